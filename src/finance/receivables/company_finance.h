#pragma once

// What the company block and the companies page ask of the receivables,
// over the company's document index ("Dok", TDokiFirmy):
//   - the debt of the company: the unpaid remainder of its payable
//     documents, the document open in the editor left out, signed by the
//     way the money goes (negative: the own company owes it); available
//     while cash and bank (module 2) is installed;
//   - the documents of a company whose name or NIP is about to change keep
//     the name and NIP they were issued with ("NazNIP");
//   - the documents of a renamed company name its new identifier.
//
// The payment window the debt button would open is not in the program yet:
// the button says so in its tip, and ShowUnpaid (never reached through
// the button) tells the user so.

#include "finance/receivables/receivable_context.h"
#include "trade/companies/company_services.h"

#include <functional>
#include <string>

namespace orv::util {
class UserPrompts;
}

namespace orv::finance {

class CompanyFinance : public trade::CompanyDebts, public trade::CompanyDocumentsUpdate {
public:
    // moduleInstalled: whether module 2 (cash and bank) is installed;
    // prompts: where ShowUnpaid speaks (null: nowhere).
    CompanyFinance(ReceivableContext& context, std::function<bool()> moduleInstalled,
                   util::UserPrompts* prompts = nullptr);

    // trade::CompanyDebts
    bool Available() const override;
    bool CanShowUnpaid() const override { return false; }
    Currency Outstanding(const std::string& company, model::SectionCode openKind, const std::string& openKey) override;
    void ShowUnpaid(const std::string& company, model::SectionCode openKind, const std::string& openKey) override;

    // trade::CompanyDocumentsUpdate: the documents without their own copy
    // of the name and NIP take the company's as its record holds them now.
    void UpdateCompanyDocuments(const std::string& company) override;

    // The company's record was renamed from oldIdentifier (its index came
    // with it): its documents name the new identifier; when it replaced a
    // company, that company's documents, which name the new identifier
    // already, join the index.
    void MoveCompanyDocuments(const std::string& oldIdentifier, const std::string& newIdentifier, bool replacing);

private:
    ReceivableContext& context_;
    std::function<bool()> moduleInstalled_;
    util::UserPrompts* prompts_;
};

}  // namespace orv::finance
