// RR invoices: the "Faktura RR" window with a farmer's identity document
// and the refund rate.

#include "gallery_scenes.h"

#include "platform/win1250.h"
#include "trade/orders/ui/rr_form.h"
#include "util/dates/date_time.h"

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

void RrInvoices()
{
    trade::ui::TRRForm window({.Farmer = {.Series = "ABC",
                                          .Number = "123456",
                                          .Date = util::EncodeDate(2021, 5, 4),
                                          .IssuedBy = "Prezydent Miasta Łodzi"_w},
                               .RefundRate = Currency::FromRaw(65000)});
    window.show();
    Present(&window, "rr-invoice-window");
}

}  // namespace

ORV_GALLERY_TOPIC(rr_invoices, 1, RrInvoices);
