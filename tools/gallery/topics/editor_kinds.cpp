// The document editor laid out for several kinds: a delivery note with the
// hour and driver, an order and an export invoice while a ledger is on, a
// correction and a receipt.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <functional>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;

// Runs one sample document through the editor as five different kinds. A table gives each scene
// its kind, key, header settings and picture name; the loop builds the fields from the settings,
// writes the record, opens the editor on it and pictures it. The stores, VAT rates and prompts are
// shared by the scenes, while everything that depends on the kind is built anew in each pass.
void EditorKinds()
{
    gallery::EditorScene stores("faktury", "faktpoz");
    trade::VatRateList rates;
    gallery::QuietPrompts prompts;

    const struct {
        SectionCode kind;
        const char* key;
        // A std::function gives the lambdas, each of its own type, one common type for the table.
        // It must not be left empty, since the loop calls it unchecked; a scene that keeps the
        // defaults has a lambda with no body.
        std::function<void(trade::HeaderFieldSettings&)> settings;
        const char* picture;
    } scenes[] = {
        {SectionCode::kDeliveryNote, "2026123/12/2026",
         [](trade::HeaderFieldSettings& s) {
             s.DeliveryNoteHour = true;
             s.DeliveryNoteDriver = true;
         },
         "editor-kinds-delivery-note"},
        {SectionCode::kOrder, "2026124/12/2026", [](trade::HeaderFieldSettings& s) { s.LedgerOn = true; },
         "editor-kinds-order"},
        {SectionCode::kExportInvoice, "2026125/12/2026",
         [](trade::HeaderFieldSettings& s) {
             // The ledger is on for this scene and the order; the other three leave the setting at
             // its default.
             s.LedgerOn = true;
             s.DeliveryDateType = 2;
         },
         "editor-kinds-export"},
        {SectionCode::kCorrection, "202612K/2/12/2026", [](trade::HeaderFieldSettings&) {}, "editor-kinds-correction"},
        {SectionCode::kReceipt, "2026126/12/2026", [](trade::HeaderFieldSettings&) {}, "editor-kinds-receipt"},
    };
    for (const auto& scene : scenes) {
        // Fresh settings in every pass, so nothing switched on for one scene carries over to the
        // next.
        trade::HeaderFieldSettings fieldSettings;
        scene.settings(fieldSettings);
        trade::HeaderFieldTable fields(fieldSettings, [](SectionCode kind) {
            const int code = model::ToInt(kind);
            // True for code 1 and for 5 to 13 inclusive; 4 and 14, for example, give false.
            return code == 1 || (code >= 5 && code <= 13);
        });
        trade::DocumentRecordContext context;
        context.Kind = scene.kind;
        context.Fields = &fields;
        context.Rates = &rates;

        // One record carries the data of all five kinds, such as the driver, the SAD number and
        // the correction reason. What differs between scenes is the kind and the settings.
        trade::DocumentRecord record;
        record.IssueDate = util::EncodeDate(2026, 12, 14);
        record.SaleDate = record.IssueDate;
        record.InvoiceDate = record.IssueDate;
        record.SadDate = record.IssueDate;
        record.PlaceOfIssue = "Kraków"_w;
        record.PaymentMethod = "przelewem";
        record.Issuer = "Anna Wiśniewska"_w;
        record.Remarks = "Dziękujemy, Zapraszamy!"_w;
        record.Title = "Wydanie towaru z magazynu"_w;
        record.Driver = "Józef Żółkiewski"_w;
        record.TimeFrom = util::EncodeTime(8, 30, 0, 0);
        record.TimeTo = util::EncodeTime(16, 0, 0, 0);
        record.InvoiceNumber = "FZ/118/12/2026";
        record.SadNumber = "PL301000-2026-0815";
        record.SadRate = Currency::FromDouble(4.2157);
        record.CorrectionReason = "Zwrot towaru";
        record.Counterparty = "ŁĄKA-ROL"_w;
        // Repeated in each pass with the same values under the same name.
        gallery::StoreCompany(stores.Companies, "ŁĄKA-ROL"_w, "Łąka-Rol Sp. z o.o."_w, "796-00-12-342",
                              "ul. Żwirki i Wigury 7"_w, "26-600", "Radom");
        record.Positions = {{.Name = "Nawóz azotowy saletra 25 kg"_w,
                             .Price = Currency::FromDouble(89.9),
                             .VatLabel = "8 %"},
                            {.Name = "Worek jutowy", .Price = Currency::FromDouble(3.5), .VatLabel = "23 %"}};
        // One quantity for each position, in the same order: 40 at 89.90 make 3596.00 and 40 at
        // 3.50 make 140.00.
        record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(40), Currency::FromUnits(40)});
        // All kinds go into the same pair of stores; the five different keys keep the documents
        // apart.
        record.Write(context, stores.Header, &*stores.Positions, scene.key);

        // Declared last in the pass, so it is destroyed before the fields and the context it was
        // given.
        trade::ui::TDocumentEditor editor(
            {.Stores = stores.Stores(), .Prompts = &prompts, .Rates = &rates, .Fields = &fields, .Context = context},
            scene.key);
        gallery::ShowEditor(editor);
        Present(&editor, scene.picture);
    }
}

}  // namespace

// The 5 is the number of table entries, as each pass makes one picture; a new scene raises it.
ORV_GALLERY_TOPIC(editor_kinds, 5, EditorKinds);
