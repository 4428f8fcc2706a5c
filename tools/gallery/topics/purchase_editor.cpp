// The purchase in the document editor: its values frame in place of the
// positions, two amounts of two rates and one of a rate since removed from
// the list, and the frame "Niewymagane" holding the currency, the payment
// method and the due date.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/documents/purchase_values.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/currency_feature.h"
#include "trade/editor/ui/features/purchase_values_feature.h"
#include "trade/records/document_record.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;

// Pictures the document editor opened on a stored purchase. The purchase is first written to the
// stores in three parts, the company, the document record and the purchase values, and the editor
// then gets only the stores and the key to find it by. The currency and purchase values features
// have to be in the services before those are moved into the editor.
void PurchaseEditor()
{
    // A purchase has no positions table here, hence the nullptr; record.Write below gets nullptr
    // in its place for the same reason.
    gallery::EditorScene stores("koszty", nullptr);
    trade::VatRateList rates;
    gallery::QuietPrompts prompts;
    trade::HeaderFieldSettings fieldSettings;
    // Set before the field table is built, because the table takes the settings in its
    // constructor.
    fieldSettings.LedgerOn = true;
    trade::HeaderFieldTable fields(fieldSettings, [](SectionCode) { return true; });
    trade::DocumentRecordContext context;
    context.Kind = SectionCode::kPurchase;
    context.Fields = &fields;
    context.Rates = &rates;

    // The year and month, 202612, stand before the document's number and agree with the issue date
    // below. The record, the purchase values and the editor must all use this same key, or the
    // editor would not open what was written.
    const char* key = "202612FV 118/12/2026";
    trade::DocumentRecord record;
    record.IssueDate = util::EncodeDate(2026, 12, 14);
    record.SaleDate = util::EncodeDate(2026, 12, 12);
    record.PaymentMethod = "przelewem";
    record.Counterparty = "ŁĄKA-ROL"_w;
    record.Pricing = {.PurchasePricesNet = true, .NetCalculation = true};
    // Stored under the same short name as record.Counterparty, which is what ties the document to
    // this company.
    gallery::StoreCompany(stores.Companies, "ŁĄKA-ROL"_w, "Łąka-Rol Sp. z o.o."_w, "796-00-12-342",
                          "ul. Żwirki i Wigury 7"_w, "26-600", "Radom");
    record.Write(context, stores.Header, nullptr, key);
    trade::WritePurchaseValues(stores.Header, key,
                               {.Lines = {{{.RateLabel = "23 %", .Amount = Currency::FromDouble(1250.4)},
                                           {.RateLabel = "8 %", .Amount = Currency::FromDouble(312.5)},
                                           {.RateLabel = "7 %", .Amount = Currency::FromDouble(45)}}},
                                .Remarks = "Nawozy i worki, dostawa grudniowa"},
                               true);

    // The services point at the stores, prompts, rates and fields of this function, so these are
    // declared before the editor and are destroyed after it.
    trade::ui::DocumentEditorServices services{
        .Stores = stores.Stores(), .Prompts = &prompts, .Rates = &rates, .Fields = &fields, .Context = context};
    services.Features.push_back(trade::ui::CurrencyFeature::Factory());
    services.Features.push_back(trade::ui::PurchaseValuesFeature::Factory());
    trade::ui::TDocumentEditor editor(std::move(services), key);
    gallery::ShowEditor(editor);
    Present(&editor, "purchase-editor");
}

}  // namespace

ORV_GALLERY_TOPIC(purchase_editor, 1, PurchaseEditor);
