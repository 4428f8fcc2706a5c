// The one-time conversions of an older company's data, run on stores of any
// content: the quantities from hundredths to thousandths (positions "uz",
// goods "dost"), the ledger's business events of the old layout with its
// backup file, the numbering kept for EU invoices and corrections with the
// advance event, and the lump-sum columns from the factory ledger file.
// Each completes or refuses with the program's error; the quantities leave
// every other key as it was; a restructured ledger reads without a lost
// reference; the lump-sum columns reach every section.

#include "fuzz_stores.h"

#include "app/migration/data_conversions.h"
#include "model/document_numbering.h"
#include "model/document_services.h"
#include "store/ref_ini.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/text/locale_compare.h"

namespace fs = std::filesystem;
using namespace orv::app;
using orv::fuzz::Contents;
using orv::fuzz::MemoryIni;
using orv::store::TTextIniFile;

namespace {

// The lines of the store but those of the key (in any case, as the store
// finds keys).
std::vector<std::string> ContentsWithout(orv::store::TBiggerIniFile& store, const std::string& key)
{
    std::vector<std::string> lines;
    for (const std::string& line : Contents(store))
        if (!orv::util::AnsiSameText(std::string_view(line).substr(0, line.find('=')), key))
            lines.push_back(line);
    return lines;
}

void Quantities(orv::fuzz::TInput& input)
{
    const std::unique_ptr<TTextIniFile> positions = MemoryIni(input.Text());
    const std::unique_ptr<TTextIniFile> goods = MemoryIni(input.Rest());
    const std::vector<std::string> positionsBefore = ContentsWithout(*positions, "uz");
    const std::vector<std::string> goodsBefore = ContentsWithout(*goods, "dost");
    RescaleUsedQuantities(*positions);
    RescaleStockQuantities(*goods);
    ORV_FUZZ_CHECK(ContentsWithout(*positions, "uz") == positionsBefore);
    ORV_FUZZ_CHECK(ContentsWithout(*goods, "dost") == goodsBefore);
}

void LedgerEvents(orv::fuzz::TInput& input)
{
    const fs::path folder = orv::fuzz::FreshFolder("ledger");
    const std::unique_ptr<TTextIniFile> old = MemoryIni(input.Text());
    orv::fuzz::WriteFile(folder / "skarb.bak", input.Text());
    const std::unique_ptr<TTextIniFile> documents = MemoryIni(input.Rest());

    orv::store::TSqliteFile database(folder / "data.db");
    {
        // The old layout: plain values.
        orv::store::TSqliteBiggerIniFile plain(database, "skarb");
        orv::fuzz::CopyStore(*old, plain);
    }
    orv::store::TRefIni ledger(database, "skarb");
    try {
        orv::store::TSqliteTransaction transaction(database);
        (void)RestructureLedgerEvents(
            {.Ledger = ledger, .LedgerBackup = folder / "skarb.bak", .Documents = {documents.get()}});
        transaction.Commit();
    } catch (const orv::Error&) {
        return;
    }
    orv::util::TStringList sections;
    ledger.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        orv::util::TStringList keys;
        ledger.ReadSection(sections[s], keys);
        for (int k = 0; k < keys.Count(); ++k)
            (void)ledger.ReadString(sections[s], keys[k], "");
    }
}

void Numbering(orv::fuzz::TInput& input)
{
    const std::unique_ptr<TTextIniFile> settings = MemoryIni(input.Text());
    const std::unique_ptr<TTextIniFile> ledger = MemoryIni(input.Text());
    const std::unique_ptr<TTextIniFile> eu = MemoryIni(input.Text());
    const std::unique_ptr<TTextIniFile> corrections = MemoryIni(input.Rest());
    try {
        KeepOldNumbering(
            {.Settings = *settings, .Ledger = *ledger, .EuInvoices = eu.get(), .Corrections = corrections.get()});
    } catch (const orv::Error&) {}
}

void LumpSum(orv::fuzz::TInput& input)
{
    const std::unique_ptr<TTextIniFile> ledger = MemoryIni(input.Text());
    const fs::path factory = orv::fuzz::ScratchFolder() / "skarb.imp";
    orv::fuzz::WriteFile(factory, input.Rest());
    const bool had = ledger->ValueExists("domyslne", "205");
    try {
        AddLumpSumColumns(*ledger, factory);
    } catch (const orv::Error&) {
        return;
    }
    TTextIniFile file(factory);
    if (had || !file.ValueExists("lumpsum", "205"))
        return;
    const std::string columns = file.ReadString("lumpsum", "205", "");
    orv::util::TStringList sections;
    ledger->ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s)
        ORV_FUZZ_CHECK(ledger->ReadString(sections[s], "205", "") == columns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    switch (input.Byte() % 4) {
    case 0: Quantities(input); break;
    case 1: LedgerEvents(input); break;
    case 2: Numbering(input); break;
    default: LumpSum(input); break;
    }
    return 0;
}
