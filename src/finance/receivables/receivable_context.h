#pragma once

// What the receivables and the counterparties' document indexes need of the
// rest of the program: the document and company stores, the currencies, the
// questions of the main window (is a document payable, was a document made
// from it, which way its money goes) and the parts told about a change (the
// shared network folder, the recurrence of paid transfers and purchases,
// the organizer's lists).  The defaults do nothing and answer as a program
// without those parts.

#include "app/kinds/kind_maps.h"
#include "model/currencies.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::finance {

class ReceivableContext {
public:
    virtual ~ReceivableContext() = default;

    // The header store of a document kind (sections = document keys); null
    // for a kind without one.
    virtual store::TBiggerIniFile* HeaderStore(model::SectionCode kind) = 0;
    // The companies store "adresy" (sections = company names).
    virtual store::TBiggerIniFile& Companies() = 0;
    // The program's currencies; a receivable naming an unknown code adds it.
    virtual model::TWalutyLista& Currencies() = 0;
    // The document takes part in payments (it keeps a due date and
    // repayments, "NieZapl" and "OstSpl").
    virtual bool IsPayableDocument(model::SectionCode kind, std::string_view key) = 0;

    // Some document was made from this one.  The optional answers below
    // (false, none, null) are real ones for a context without that part.
    virtual bool HasDerived(model::SectionCode /*kind*/, std::string_view /*key*/) { return false; }
    // A new document of the kind starts paid: its first save gives it an
    // instalment of 0 on its issue date, which then follows its amount
    // ("Nowe jako zapłacone").
    virtual bool UsesPaymentSchedule(model::SectionCode /*kind*/) { return false; }
    // The rate of a currency the kind converts with.
    virtual app::RateKind RateKindOf(model::SectionCode kind);
    // The amount with the document's direction: positive when it is money
    // due to the own company.
    virtual Currency SignedByDirection(model::SectionCode kind, std::string_view key, Currency amount);
    // The amount is money due to the own company.
    virtual bool IsIncomingAmount(model::SectionCode kind, std::string_view key, Currency amount);

    // A payable document's card is about to change, and has changed, for
    // the shared network folder.
    virtual void BeginCardChange(model::SectionCode /*kind*/, std::string_view /*key*/) {}
    virtual void EndCardChange(model::SectionCode /*kind*/, std::string_view /*key*/) {}
    // A transfer or purchase became paid: the next document of its series.
    virtual void DocumentPaid(model::SectionCode kind, std::string_view key, bool notify) = 0;
    // A company's document index was saved: the organizer refreshes its
    // entry.
    virtual void CompanyIndexSaved(const std::string& company) = 0;
    // The company is in the companies folder tree (a company that is not
    // was made only as a document's counterparty).
    virtual bool CompanyInFolderTree(const std::string& company) = 0;
    // Numbers of the kind are compared from their last digit group (its
    // numbering scheme counts from the right).
    virtual bool NumbersCompareFromLast(model::SectionCode kind) = 0;
    // The document open in the editor, when the main window shows a
    // document section; none otherwise.
    struct OpenDocument {
        model::SectionCode Kind{};
        std::string Key;
    };
    virtual std::optional<OpenDocument> DocumentInEditor() = 0;
    // The organizer store "notatnik"; null: none.
    virtual store::TBiggerIniFile* Organizer() { return nullptr; }
    // The gross total of a stored document's positions as its summary
    // computes it; none where it is not known (the receivable keeps its
    // amount).
    virtual std::optional<Currency> DocumentGross(model::SectionCode /*kind*/, const std::string& /*key*/)
    {
        return std::nullopt;
    }
};

}  // namespace orv::finance
