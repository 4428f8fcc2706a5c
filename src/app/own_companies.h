#pragma once

// The own companies of an installation (TMojeFirmyLista of TMojaFirma), kept
// in dirs.dat section "firmy": key "lista" the packed list, key "ostatnia"
// the Id of the company in use.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

struct TMojaFirma {
    // Three characters of 0-9 and a-z; empty for the first company.
    std::string Id;
    // An explicit data folder (Windows-1250); empty: the folder follows from Id.
    std::string Path;
};

class TMojeFirmyLista {
public:
    // The packed list: records separated by 0x96, the two fields by 0x95.
    void SetAsString(std::string_view text);
    std::string GetAsString() const;

    // The company whose Id equals id without regard to case; null when none.
    [[nodiscard]] const TMojaFirma* FindById(std::string_view id) const;

    std::vector<TMojaFirma>& Items() { return items_; }
    const std::vector<TMojaFirma>& Items() const { return items_; }

private:
    std::vector<TMojaFirma> items_;
};

// The data folder of a company: the common folder with "." + Id added to its
// last name ("data" gives "data.abc"), or the company's own Path.
std::filesystem::path CompanyDataFolder(const std::filesystem::path& commonFolder, const TMojaFirma& company);

}  // namespace orv::app
