// The editor of a correction made from a two-position invoice, one
// position zeroed: "Wyzeruj" in place of "Usuń", the reason, and the
// amount to pay measured against the invoice.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/document_links.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;

// Writes one record twice, first as an invoice and then, with a new date, a reason and changed
// quantities, as a correction, and opens the editor on the second. OneCorrection ties the two keys
// together, so that loading the correction can find the invoice it was made from. The context's
// Kind must be switched before each write, and the editor receives the context as it was last set,
// for a correction.
constexpr const char* kInvoice = "20261218/12/2026";
constexpr const char* kCorrection = "2026121/K/12/2026";

// The correction was made from the invoice.
class OneCorrection : public trade::DerivedDocuments {
public:
    std::optional<std::vector<trade::DocumentRef>> MadeFrom(SectionCode kind, std::string_view key) const override
    {
        // Both kind and key must match. For anything else nullopt says that no origin is known,
        // which is different from an empty list.
        if (kind != SectionCode::kCorrection || key != kCorrection)
            return std::nullopt;
        return std::vector<trade::DocumentRef>{{SectionCode::kSalesInvoice, kInvoice}};
    }
    // Nothing is reported as made from the document, whichever one is asked about.
    bool HasDerived(SectionCode, std::string_view) const override { return false; }
};

void CorrectionEditor()
{
    // The scene keeps every kind in one pair of tables.
    gallery::EditorScene stores("faktury", "faktpoz");
    trade::VatRateList rates;
    gallery::QuietPrompts prompts;
    trade::HeaderFieldTable fields(trade::HeaderFieldSettings{}, [](SectionCode kind) {
        // Accepts code 1 and the codes 5 to 13 inclusive: 4 and 14 are refused, 5 and 13 pass.
        const int code = model::ToInt(kind);
        return code == 1 || (code >= 5 && code <= 13);
    });
    trade::DocumentRecord record = gallery::LakaRolInvoice(stores.Companies, util::EncodeDate(2026, 12, 3));
    trade::DocumentRecordContext context;
    context.Fields = &fields;
    context.Rates = &rates;
    context.Kind = SectionCode::kSalesInvoice;
    // Has to be saved before the record is altered below, as the correction reuses the same
    // object.
    record.Write(context, stores.Header, &*stores.Positions, kInvoice);
    // The correction: the sacks returned.
    context.Kind = SectionCode::kCorrection;
    record.IssueDate = util::EncodeDate(2026, 12, 14);
    record.CorrectionReason = "Zwrot towaru";
    // One quantity for each position, in order: 40 stay on the first and the second drops to zero.
    // The zeroed position remains in the record.
    record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(40), Currency()});
    record.Write(context, stores.Header, &*stores.Positions, kCorrection);

    OneCorrection derived;
    trade::DocumentLoadOptions load;
    // The options hold only a pointer, so the object must outlive the editor. It is declared
    // earlier for that.
    load.Derived = &derived;
    // The invoice and the correction lie in the same two tables, so the answer does not depend on
    // the kind.
    load.StoresOfKind = [&stores](SectionCode) { return trade::KindStorePair{&stores.Header, &*stores.Positions}; };
    trade::ui::TDocumentEditor editor({.Stores = stores.Stores(),
                                       .Prompts = &prompts,
                                       .Rates = &rates,
                                       .Fields = &fields,
                                       .Context = context,
                                       .Load = load,
                                       .CorrectionBaseKind = SectionCode::kSalesInvoice},
                                      kCorrection);
    gallery::ShowEditor(editor);
    gallery::Present(&editor, "correction-editor");
}

}  // namespace

// One picture, the editor opened on the correction.
ORV_GALLERY_TOPIC(correction_editor, 1, CorrectionEditor);
