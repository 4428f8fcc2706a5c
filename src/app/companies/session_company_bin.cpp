/*
 * Moves the ZIP archive of a deleted company into a new entry of the session's recycle bin. If the
 * file cannot be placed or the bin cannot be saved, the entry is deleted again.
 */
#include "app/companies/session_company_bin.h"

#include "app/recycle/recycle_bin.h"
#include "app/session/session.h"
#include "util/files/files.h"

#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;

bool SessionCompanyBin::TakeCompanyArchive(const fs::path& zipFile, const std::string& companyId)
{
    TKosz* bin = session_.RecycleBin();
    if (!bin)
        return false;
    const fs::path entry = bin->AddItem(model::SectionCode::kCompanies, "Moja firma", companyId);
    std::error_code ec;
    fs::rename(zipFile, entry, ec);
    if (ec) {
        // Another file system: copied, then the temporary file goes.
        if (!util::CopyFileReplacing(zipFile, entry)) {
            // Relies on the entry just added being the last one in the bin.
            bin->DeleteItem(bin->Count() - 1);
            return false;
        }
        fs::remove(zipFile, ec);
    }
    if (!bin->Save()) {
        bin->DeleteItem(bin->Count() - 1);
        return false;
    }
    return true;
}

}  // namespace orv::app
