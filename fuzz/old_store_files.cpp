// The import of the oldest stores, run on stores and files of any content:
// the companies (with dostawcy.dat and the own company of the settings),
// the positions of the old layout (one key per goods), the old quantities
// column, the goods' old stock keys, and company names with blanks around.
// Each completes or refuses with the program's error; a document whose
// positions could not be converted keeps them as they were; the companies'
// import leaves the own company in place.

#include "fuzz_stores.h"

#include "app/migration/old_store_import.h"

namespace fs = std::filesystem;
using namespace orv::app;
using orv::fuzz::MemoryIni;
using orv::store::TTextIniFile;

namespace {

// The lines of one section.
std::vector<std::string> SectionLines(orv::store::TBiggerIniFile& store, const std::string& section)
{
    orv::util::TStringList lines;
    store.ReadSectionValues(section, lines);
    return lines.ToVector();
}

void Companies(orv::fuzz::TInput& input)
{
    const std::unique_ptr<TTextIniFile> settings = MemoryIni(input.Text());
    const std::unique_ptr<TTextIniFile> companies = MemoryIni(input.Text());
    const fs::path suppliers = orv::fuzz::ScratchFolder() / "dostawcy.dat";
    orv::fuzz::WriteFile(suppliers, input.Rest());
    try {
        TrimCompanyNames(*companies);
        ImportOldCompanies({.Settings = *settings, .Companies = *companies, .SuppliersFile = suppliers});
    } catch (const orv::Error&) {
        return;
    }
    ORV_FUZZ_CHECK(companies->SectionExists("Moja firma"));
}

void Positions(orv::fuzz::TInput& input, bool quantities)
{
    const std::unique_ptr<TTextIniFile> positions = MemoryIni(input.Text());
    const std::unique_ptr<TTextIniFile> goods = MemoryIni(input.Rest());
    const std::unique_ptr<TTextIniFile> before = MemoryIni("");
    orv::fuzz::CopyStore(*positions, *before);
    try {
        if (quantities) {
            ConvertUsedQuantities(*positions);
            return;
        }
        for (const UnconvertedDocument& document : ConvertPositionStore(*positions, *goods))
            ORV_FUZZ_CHECK(SectionLines(*positions, document.Section) == SectionLines(*before, document.Section));
    } catch (const orv::Error&) {}
}

void Stock(orv::fuzz::TInput& input, std::uint8_t choice)
{
    const std::unique_ptr<TTextIniFile> goods = MemoryIni(input.Rest());
    try {
        ImportGoodsStock({.Goods = *goods,
                          .Now = orv::fuzz::kToday,
                          .SalePricesNet = (choice & 16) != 0,
                          .PurchasePricesNet = (choice & 32) != 0});
    } catch (const orv::Error&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    switch (choice % 4) {
    case 0: Companies(input); break;
    case 1: Positions(input, false); break;
    case 2: Positions(input, true); break;
    default: Stock(input, choice); break;
    }
    return 0;
}
