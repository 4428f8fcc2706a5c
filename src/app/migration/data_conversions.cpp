#include "app/migration/data_conversions.h"

#include "app/session/session.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <system_error>

namespace orv::app {

namespace fs = std::filesystem;

bool RunConversionOnce(store::TSqliteFile& database, store::TBiggerIniFile& settings, std::string_view flag,
                       const std::function<void()>& conversion)
{
    if (settings.ReadBool("inne", flag, false))
        return false;
    store::TSqliteTransaction transaction(database);
    conversion();
    settings.WriteBool("inne", flag, true);
    transaction.Commit();
    return true;
}

namespace {

// The date of a stored date-time text; 0 when it is missing or unreadable.
double StoredDate(store::TBiggerIniFile& store, const std::string& section, std::string_view key, double now)
{
    const std::string text = store.ReadString(section, key, "");
    if (text.empty())
        return 0;
    try {
        return util::ParseStoredDateTime(text, now);
    } catch (const orv::Error&) {
        return 0;
    }
}

}  // namespace

std::vector<RefiledDocument> AddMonthKeys(store::TBiggerIniFile& header, store::TBiggerIniFile* positions, double now)
{
    std::vector<RefiledDocument> refiled;
    util::TStringList sections;
    header.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string name = sections[i];
        double date = StoredDate(header, name, "DWyst", now);
        const bool valid = date >= 2;
        if (!valid) {
            date = StoredDate(header, name, "DSprz", now);
            if (date < 2)
                date = now;
        }
        const std::string newName = util::DateToYearMonthKey(date) + name;
        header.RenameSection(name, newName);
        if (positions && positions->SectionExists(name))
            positions->RenameSection(name, newName);
        if (!valid)
            refiled.push_back({name, newName});
    }
    return refiled;
}

void ConvertGoToRows(store::TBiggerIniFile& settings)
{
    if (!settings.ValueExists("przejdzdo", "pokaz"))
        return;
    const int rows = settings.ReadInteger("przejdzdo", "pokaz", 8);
    settings.WriteString("przejdzdo", "pokaz",
                         util::CurrToPacked(orv::Currency::FromRaw(static_cast<std::int64_t>(rows) * 10000 + 5000)));
}

void ConvertJpkV7Marks(store::TBiggerIniFile& ledger)
{
    const double october2020 = util::YearMonthKeyToDate("202010");
    util::TStringList sections;
    ledger.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& section = sections[i];
        if (section != "domyslne" && util::YearMonthKeyToDate(section) < october2020)
            continue;
        if (!ledger.ValueExists(section, "202"))
            continue;
        std::string tree = ledger.ReadString(section, "202", "");
        tree = util::ReplaceAll(tree, "tns:K_45", "tns:K_42");
        tree = util::ReplaceAll(tree, "tns:K_46", "tns:K_43");
        ledger.WriteString(section, "202", tree);
    }
}

void MarkReceiptsGross(store::TBiggerIniFile& receipts)
{
    util::TStringList sections;
    receipts.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        receipts.WriteBool(sections[i], "NDruk", false);
        receipts.DeleteKey(sections[i], "Netto");
    }
}

void RenamePrintFiles(const fs::path& dataFolder)
{
    std::error_code error;
    for (const auto& [from, to] : {std::pair{"print.dat", "text.dat"}, std::pair{"print.lst", "text.lst"}}) {
        if (fs::exists(dataFolder / from))
            fs::rename(dataFolder / from, dataFolder / to, error);
    }
}

void SetFirstRunHints(store::TBiggerIniFile& parametry, bool noInvoices)
{
    parametry.WriteInteger("inne", "lighten", noInvoices ? 1 : 0);
    for (const char* key : {"contactprompt", "printhint", "notatniktip"})
        parametry.WriteBool("last", key, noInvoices);
}

void RunDataConversions(Session& session)
{
    store::TSqliteFile& data = session.DataDatabase();
    store::TBiggerIniFile& settings = session.Ovconfig();
    (void)RunConversionOnce(data, settings, "imp.goto", [&] { ConvertGoToRows(settings); });
    (void)RunConversionOnce(data, settings, "imp.jpkv7", [&] { ConvertJpkV7Marks(session.Skarb()); });
    if (store::TBiggerIniFile* receipts = session.GetKindStore(model::SectionCodeFromInt(2)))
        (void)RunConversionOnce(data, settings, "imp.netrec", [&] { MarkReceiptsGross(*receipts); });
    // The common store's flag lives in "parametry".
    if (!session.Parametry().ReadBool("inne", "imp.li", false)) {
        const bool noInvoices = session.Faktury().SectionCount() == 0;
        (void)RunConversionOnce(session.CommonDatabase(), session.Parametry(), "imp.li",
                                [&] { SetFirstRunHints(session.Parametry(), noInvoices); });
    }
    if (!settings.ReadBool("inne", "imp.textdat", false)) {
        RenamePrintFiles(session.Folders().Data);
        settings.WriteBool("inne", "imp.textdat", true);
    }
}

}  // namespace orv::app
