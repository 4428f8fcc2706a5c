#pragma once

// What the company block asks of the parts above it: the debt of a
// company from its documents' index, and the rewrite of a company's name
// and NIP in its documents.  The composition fills them; null: the block
// goes without (the debt button shows "n/d").

#include "model/section_codes.h"
#include "util/amounts/currency.h"

#include <string>

namespace orv::trade {

class CompanyDebts {
public:
    virtual ~CompanyDebts() = default;
    // The receivables module is installed.
    virtual bool Available() const = 0;
    // The outstanding total of the company's payable documents, the open
    // document (kind and key; empty key: none) left out.
    virtual Currency Outstanding(const std::string& company, model::SectionCode openKind,
                                 const std::string& openKey) = 0;
    // The payment window is there for ShowUnpaid.
    virtual bool CanShowUnpaid() const { return true; }
    // The company's documents that can be paid, by date, in the payment
    // window (modal); nothing opens when there are none.
    virtual void ShowUnpaid(const std::string& company, model::SectionCode openKind, const std::string& openKey) = 0;
};

class CompanyDocumentsUpdate {
public:
    virtual ~CompanyDocumentsUpdate() = default;
    // Before the company's name or NIP changes in its record: the
    // company's documents keep the name and NIP they were issued with.
    virtual void UpdateCompanyDocuments(const std::string& company) = 0;
};

}  // namespace orv::trade
