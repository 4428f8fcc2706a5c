#pragma once

// The recycle bin of the company open now, as the place where the archive
// of a deleted own company is kept: an entry of kind 150 and key
// "Moja firma" with the deleted company's identifier.

#include "app/companies/company_switch.h"

namespace orv::app {

class SessionCompanyBin : public DeletedCompanyBin {
public:
    explicit SessionCompanyBin(Session& session) : session_(session) {}
    bool TakeCompanyArchive(const std::filesystem::path& zipFile, const std::string& companyId) override;

private:
    Session& session_;
};

}  // namespace orv::app
