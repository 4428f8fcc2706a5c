// The currency of a document: the open currency field of an invoice in
// euro (złoty, each currency with its rate, one to be fetched marked "*",
// "<Edytuj waluty>"), and the currency frame laid over the header box.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/fields/my_combo_box.h"
#include "controls/text/qt_text.h"
#include "model/currencies.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/currency_feature.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <QAbstractItemView>
#include <QApplication>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Writes one day's rates for four currencies into a local list, then opens a sales invoice whose
// editor works on that list. The helper fills the rate record of a code and day through the
// pointer the list hands back, adding the currency if needed. From the sell rate it takes 98% as
// buy and 99% as mid, so 4.3 gives 4.214 and 4.257. The topic stores the invoice first, builds the
// editor from its key, and then works the currency field.
void Rate(model::TWalutyLista& currencies, const char* code, DateTime day, double units, double sell, bool derived)
{
    // Both lookups are followed without a null check, so the call relies on FindOrAdd with true
    // yielding an entry.
    model::TKursWaluty* record = currencies.FindOrAdd(code, true)->Rates.RateForDate(day);
    record->Multiplier = Currency::FromDouble(units);
    record->BuyRate = Currency::FromDouble(sell * 0.98);
    record->MidRate = Currency::FromDouble(sell * 0.99);
    record->SellRate = Currency::FromDouble(sell);
    record->Derived = derived;
}

void DocumentCurrency()
{
    gallery::EditorScene stores("faktury", "faktpoz");
    trade::VatRateList rates;
    trade::HeaderFieldTable fields(trade::HeaderFieldSettings{}, [](model::SectionCode) { return true; });
    trade::DocumentRecordContext context;
    context.Kind = model::SectionCode::kSalesInvoice;
    context.Fields = &fields;
    context.Rates = &rates;

    const DateTime day = util::EncodeDate(2026, 12, 14);
    model::TWalutyLista currencies;
    // The four calls share the invoice's day. USD is the one entered with the derived flag set,
    // and HUF is quoted for 100 units, not for one.
    Rate(currencies, "EUR", day, 1, 4.3, false);
    Rate(currencies, "USD", day, 1, 3.9812, true);
    Rate(currencies, "HUF", day, 100, 1.1235, false);
    Rate(currencies, "GBP", day, 1, 5.1840, false);

    trade::DocumentRecord record = gallery::ElektroMaxInvoice(stores.Companies);
    // The price of 430 is a round multiple of the euro sell rate: 430 / 4.3 = 100. The mid rate of
    // 4.257 would give about 101.01.
    record.Positions = {{.Name = "Kawa ziarnista"_w, .Price = Currency::FromUnits(430), .VatLabel = "23 %"}};
    record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(1)});
    const std::string key = "2026127/12/2026";
    record.Write(context, stores.Header, &*stores.Positions, key);

    gallery::QuietPrompts prompts;
    // The editor receives pointers to the rates, the fields, the prompts and the currency list, so
    // these are declared earlier and outlive it.
    trade::ui::TDocumentEditor editor({.Stores = stores.Stores(),
                                       .Prompts = &prompts,
                                       .Rates = &rates,
                                       .Fields = &fields,
                                       .Context = context,
                                       .Features = {trade::ui::CurrencyFeature::Factory({.Currencies = &currencies})}},
                                      key);
    gallery::ShowEditor(editor);
    // Euro chosen: the position shows 100,00 EUR.
    controls::TMyComboBox& field = *editor.Ogolne()->cbWaluta();
    // The entries carry more than the code, hence the match on the start of the text.
    field.setCurrentIndex(field.findText(controls::ToQString("EUR"), Qt::MatchStartsWith));
    field.showPopup();
    QApplication::processEvents();
    Present(field.view()->window(), "document-currency-field");
    field.hidePopup();

    // "<Edytuj waluty>": the frame in the header's place.
    field.setCurrentIndex(field.count() - 1);
    // Lets the change of index take effect before the editor is pictured.
    QApplication::processEvents();
    Present(&editor, "document-currency-frame");
}

}  // namespace

// The 2 equals the number of Present calls above and has to change with them.
ORV_GALLERY_TOPIC(document_currency, 2, DocumentCurrency);
