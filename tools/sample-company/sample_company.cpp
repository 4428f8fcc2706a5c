// orv_sample_company <data folder> <documents per kind>
//
// Writes data.db in the folder (adding to one that is there): goods,
// counterparties, and the given number of documents of every trade kind
// spread over the twelve months before the current one, each with its
// header keys and one position column.

#include "app/kinds/kind_maps.h"
#include "model/section_codes.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// The trade kinds whose documents are keyed by month key and number.
const std::vector<int> kKinds = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: orv_sample_company <data folder> <documents per kind>\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    fs::create_directories(folder);
    orv::store::TSqliteFile db(folder / "data.db");
    const int companies = 50;
    const int goods = 200;
    {
        orv::store::TSqliteBiggerIniFile adresy(db, "adresy");
        for (int i = 1; i <= companies; ++i) {
            const std::string name = "Kontrahent "_w + std::to_string(i) + " sp. z o.o.";
            adresy.WriteString(name, "Ulica", "ul. Długa "_w + std::to_string(i));
            adresy.WriteString(name, "Miasto", "Łódź"_w);
        }
        orv::store::TSqliteBiggerIniFile towary(db, "towary");
        for (int i = 1; i <= goods; ++i)
            towary.WriteString("Towar "_w + std::to_string(i), "Cena", orv::util::IntToPacked(100 * i));
    }
    int year = 0;
    int month = 0;
    int day = 0;
    orv::util::DecodeDate(orv::util::Now(), year, month, day);
    for (const int code : kKinds) {
        const auto names = orv::app::KindStoreNamesOf(orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(code)));
        orv::store::TSqliteBiggerIniFile headers(db, std::string(names.Header));
        const std::string itemsName =
            names.Items.empty() ? std::string(names.Header) + "poz" : std::string(names.Items);
        orv::store::TSqliteBiggerIniFile items(db, itemsName);
        db.BeginTransaction();
        for (int i = 0; i < count; ++i) {
            const int back = i % 12;
            const int m = (month - 1 - back + 24) % 12 + 1;
            const int y = year - ((month - 1 - back) < 0 ? 1 : 0);
            const orv::DateTime issued = orv::util::EncodeDate(y, m, 1 + i % 28);
            const std::string key = orv::util::DateToYearMonthKey(issued) + std::to_string(i + 1) + "/" +
                                    std::to_string(m) + "/" + std::to_string(y);
            headers.WriteString(key, "DWyst", orv::util::DateToPacked(issued));
            headers.WriteString(key, "Odbior", "Kontrahent "_w + std::to_string(1 + i % companies) + " sp. z o.o.");
            items.WriteString(key, "0", "Towar "_w + std::to_string(1 + i % goods));
        }
        db.EndTransaction();
    }
    std::cout << "documents per kind: " << count << ", kinds: " << kKinds.size() << "\n";
    return 0;
}
