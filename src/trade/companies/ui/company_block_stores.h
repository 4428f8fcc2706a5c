#pragma once

// The stores a company block works with in the open company: the
// companies store "adresy", the common store "parametry", the company
// settings "ovconfig", the postal-code memory "kodinfo.lst" and the contact
// types offered to every company ("firmy"/"kontakty").  Every host of a
// block (the document editor, the own-company card) keeps one for as long
// as its block shows the company.

#include "app/session/session.h"
#include "trade/companies/ui/company_frame.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>

namespace orv::model {
class TKodInfo;
}

namespace orv::trade::ui {

class CompanyBlockStores {
public:
    // The session's company databases must be open.  A postal-code memory
    // that cannot be read is logged and the block goes without it.
    explicit CompanyBlockStores(app::Session& session);
    // The postal codes typed are kept in "kodinfo.lst".
    ~CompanyBlockStores();
    CompanyBlockStores(const CompanyBlockStores&) = delete;
    CompanyBlockStores& operator=(const CompanyBlockStores&) = delete;

    CompanyFrameStores Stores();
    // The contact types the user added in the block are kept for the next
    // company ("firmy"/"kontakty"); nothing is written when they did not
    // change.
    void KeepContactTypes();

private:
    app::Session& session_;
    std::unique_ptr<model::TKodInfo> kodInfo_;
    util::TStringList contactTypes_;
    std::string contactTypesRead_;
};

}  // namespace orv::trade::ui
