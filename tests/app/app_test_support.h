#pragma once

// Helpers of the main window's tests: prompts that record what would have
// been shown and answer as told, a private home, and factory databases made
// for the test.

#include "app/lifecycle/fiscal_report_watch.h"
#include "app/migration/conversion_flags.h"
#include "app/modules/modules.h"
#include "app/queries/list_row_look.h"
#include "app/session/session.h"
#include "app/startup/startup.h"
#include "platform/registry_values.h"
#include "platform/system_language.h"
#include "recording_prompts.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {

// The ledger's booking of monthly fiscal reports, recorded.
class RecordingFiscalLedger : public app::FiscalReportLedger {
public:
    void PostMonthFiscalReport(DateTime month) override { posted.push_back(month); }
    std::vector<DateTime> posted;
};

// Factory databases as the program ships them, in a folder of the test.
inline void WriteFactoryData(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    {
        store::TSqliteFile data(folder / "data.db");
        store::TSqliteBiggerIniFile skarb(data, "skarb");
        skarb.WriteString("domyslne", "zdarz", "x");
        store::TSqliteBiggerIniFile ovconfig(data, "ovconfig");
        app::MarkConversionsDone(ovconfig);
    }
    {
        store::TSqliteFile common(folder / "common.db");
        store::TSqliteBiggerIniFile parametry(common, "parametry");
        parametry.WriteString("inne", "wersja", "1");
    }
}

// The factory ledger definitions beside the program (skarb.imp), which the
// conversion of an older ledger or of a company added empty reads: one
// JPK-marked column of the sales register and of the purchase register, and
// a tax book of one column for the section "domyslne" a company starts with.
inline void WriteFactoryLedgerFile(const std::filesystem::path& programFolder)
{
    std::filesystem::create_directories(programFolder);
    std::ofstream(programFolder / "skarb.imp", std::ios::binary)
        << "[jpkvat]\r\n"
           R"(201=<k><k i="sk" n="S" t="3" v="23 %" j="tns:K_19|tns:K_20"/></k>)"
           "\r\n"
           R"(202=<k><k i="po" n="P" t="3" v="23 %" j="tns:K_42|tns:K_43"/></k>)"
           "\r\n"
           "[domyslne]\r\n"
           R"(200=<k><k i="k9" n="P" t="1" p="0"/></k>)"
           "\r\n";
}

// Every file below the folder, relative to it, for "nothing was written".
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every section, key and value of the store, for "nothing changed".
inline std::string Dump(store::TBiggerIniFile& store)
{
    std::string text;
    util::TStringList sections;
    store.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        text += "[" + sections[i] + "]\n";
        util::TStringList lines;
        store.ReadSectionValues(sections[i], lines);
        for (int j = 0; j < lines.Count(); ++j)
            text += lines[j] + "\n";
    }
    return text;
}

// A session started on a private home with factory data: the stores of the
// first own company are open.
// The document facts of a program whose document part keeps nothing: no
// document is invoiced, derived or payable; the rows show their kind, their
// categories and the current mark.
class PlainDocumentFacts : public app::DocumentFacts {
public:
    bool FaktApplies(model::SectionCode) const override { return false; }
    bool UpdatedStock(model::SectionCode, std::string_view) const override { return false; }
    bool HasDerived(model::SectionCode, std::string_view) const override { return false; }
    bool IsPayable(model::SectionCode, std::string_view) const override { return false; }
    std::pair<Currency, Currency> Receivable(model::SectionCode, std::string_view) const override { return {}; }
};

class StartedSession {
public:
    static constexpr std::string_view kModules = "m0,m2,m3,m4,m6,m11,m13";

    StartedSession()
    {
        WriteFactoryData(program_.Path() / "defaults" / "data");
        WriteFactoryLedgerFile(program_.Path());
        // The modules of a shop that keeps the tax book: invoices with their
        // extensions, trade, cash, transfers and JPK.
        platform::WriteRegistryValue(platform::RegistryRoot::CurrentUser, app::kModulesRegistryKey,
                                     app::kModulesRegistryValue, std::string(kModules));
        session_ = std::make_unique<app::Session>(
            app::SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
        started_ = app::RunStartup(*session_, {.Prompts = &prompts_, .LanguageId = [] {
                                                   return platform::kPolishLanguageId;
                                               }}) == app::StartupOutcome::kStarted;
    }
    bool Started() const { return started_; }
    app::Session& Get() { return *session_; }
    RecordingPrompts& Prompts() { return prompts_; }

private:
    TempHome home_;
    TempDir program_{"orv-program"};
    RecordingPrompts prompts_;
    std::unique_ptr<app::Session> session_;
    bool started_ = false;
};

}  // namespace orv::test
