// The document editor with a sales invoice of three positions.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "model/document_numbering.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/number_window.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Stores a sales invoice of three positions, opens it in the editor, and then shows the number
// window twice: for the next invoice and for a change of number. The invoice has to be written
// before the editor is built, because the editor is given its key. Both number questions share one
// set of numbering schemes and the header store that holds the invoice. The date service returns a
// fixed day, so the numbering does not depend on the clock.
class FixedDate : public model::TDocumentServices {
public:
    DateTime GetNewDocumentDate(model::SectionCode) override { return util::EncodeDate(2026, 12, 14); }
};

void DocumentEditor()
{
    gallery::EditorScene stores("faktury", "faktpoz");
    trade::VatRateList rates;
    trade::HeaderFieldTable fields(trade::HeaderFieldSettings{}, [](model::SectionCode) { return true; });
    // The context points to the fields and the rates, and it serves both the writing of the record
    // and the editor.
    trade::DocumentRecordContext context;
    context.Kind = model::SectionCode::kSalesInvoice;
    context.Fields = &fields;
    context.Rates = &rates;

    trade::DocumentRecord record;
    record.IssueDate = util::EncodeDate(2026, 12, 14);
    record.SaleDate = record.IssueDate;
    record.PlaceOfIssue = "Kraków"_w;
    record.PaymentMethod = "przelewem";
    record.Issuer = "Anna Wiśniewska"_w;
    record.Remarks = "Dziękujemy, Zapraszamy!"_w;
    record.Counterparty = "ELEKTRO-MAX";
    gallery::StoreCompany(stores.Companies, "ELEKTRO-MAX", "Elektro-Max Sp. z o.o.", "677-10-23-456",
                          "ul. Świętokrzyska 12"_w, "30-015", "Kraków"_w);
    // Discount is set on the first position alone.
    record.Positions = {{.Name = "Kabel miedziany żółto-zielony 3x2,5 mm"_w,
                         .Discount = Currency::FromUnits(5),
                         .Price = Currency::FromDouble(4.85),
                         .VatLabel = "23 %"},
                        {.Name = "Gniazdo podwójne z uziemieniem"_w,
                         .Price = Currency::FromDouble(18.4),
                         .VatLabel = "23 %"},
                        {.Name = "Montaż instalacji – usługa"_w, .Price = Currency::FromUnits(650), .VatLabel = "8 %"}};
    // The quantities follow the order of the positions: 125 of the cable at 4.85 make 606.25
    // before its discount, 12 sockets at 18.40 make 220.80, and one service makes 650.
    record.UsedDeliveries =
        trade::PackPositionQuantities({Currency::FromUnits(125), Currency::FromUnits(12), Currency::FromUnits(1)});
    // The key is 202612, the year and month of issue, followed by the number 7/12/2026.
    const std::string key = "2026127/12/2026";
    record.Write(context, stores.Header, &*stores.Positions, key);

    gallery::QuietPrompts prompts;
    trade::ui::TDocumentEditor editor(
        {.Stores = stores.Stores(), .Prompts = &prompts, .Rates = &rates, .Fields = &fields, .Context = context}, key);
    gallery::ShowEditor(editor);
    Present(&editor, "document-editor-invoice");

    // The number question of the next invoice.
    FixedDate date;
    model::TNumberingOptions options;
    model::TNumeracjaKartotek schemes({.Settings = stores.Settings, .Options = options, .Services = date});
    trade::NumberQuestion question = trade::NewNumberQuestion(model::SectionCode::kSalesInvoice);
    // The number after 7/12/2026, which the stored invoice already has.
    question.Number = "8/12/2026";
    // A pointer into the schemes, so they must outlive both questions and their windows.
    question.Scheme = &schemes.ForKind(model::SectionCode::kSalesInvoice);
    question.Store = &stores.Header;
    question.Date = util::EncodeDate(2026, 12, 14);
    {
        // The block destroys this window before the next one is opened.
        trade::ui::TNowy number(question);
        number.show();
        Present(&number, "document-number");
    }

    // "Zmień nr" on the open invoice: the number changed to one that is free.
    trade::NumberQuestion change = trade::ui::ChangeNumberQuestion(model::SectionCode::kSalesInvoice, "7/12/2026");
    change.Number = "17/12/2026";
    // Same scheme as the first question, as both concern sales invoices.
    change.Scheme = question.Scheme;
    change.Store = &stores.Header;
    trade::ui::TNowy changeWindow(change);
    // Gets the old number, while the question itself carries the new one; set before the window is
    // shown.
    changeWindow.SetChangeMode("7/12/2026");
    changeWindow.show();
    Present(&changeWindow, "document-number-change");
}

}  // namespace

// The 3 covers the editor and the two number windows.
ORV_GALLERY_TOPIC(document_editor, 3, DocumentEditor);
