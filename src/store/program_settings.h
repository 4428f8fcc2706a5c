#pragma once

// The settings of the program shared by every company (the common store,
// parametry) and of the folders file, one named accessor for each with its
// one default, grouped by subject:
//     store::ProgramSettings(session.Parametry()).Look().Lighten()

#include "store/setting.h"

#include <string>
#include <string_view>

namespace orv::store {

class LookSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // 1: the lightened colour theme.
    static constexpr IntSetting kLighten{"inne", "lighten", 0};
    static constexpr TextSetting kColours{"inne", "kolory", ""};
    static constexpr TextSetting kShortcuts{"inne", "skroty", ""};
    int Lighten() const { return Get(kLighten); }
    // The settings page's switch, written as a bool; while the key is
    // missing it shows the theme in use.
    bool LightenSwitch(bool themeInUse) const { return Ini().ReadBool(kLighten.Section, kLighten.Key, themeInUse); }
    void SetLightenSwitch(bool on) const { Ini().WriteBool(kLighten.Section, kLighten.Key, on); }
    std::string Colours() const { return Get(kColours); }
    std::string Shortcuts() const { return Get(kShortcuts); }
};

// The lists kept for every company.
class CommonListSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    static constexpr TextSetting kPrintSheets{"inne", "arkusze", ""};
    static constexpr TextSetting kCurrencies{"inne", "waluty", ""};
    static constexpr TextSetting kPackagings{"inne", "opako", ""};
    std::string PrintSheets() const { return Get(kPrintSheets); }
    std::string Currencies() const { return Get(kCurrencies); }
    std::string Packagings() const { return Get(kPackagings); }
};

class StartSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // The version that ran last.
    static constexpr TextSetting kVersion{"last", "version", ""};
    // The modules window opens at start.
    static constexpr BoolSetting kAskModules{"ostatnie", "modules", true};
    static constexpr BoolSetting kVersionNotes{"inne", "wersja", true};
    // The newest version an update check offered.
    static constexpr TextSetting kOfferedVersion{"inne", "wersja-ost", ""};
    static constexpr BoolSetting kListsImported{"inne", "imp.li", false};
    std::string Version() const { return Get(kVersion); }
    bool AskModules() const { return Get(kAskModules); }
    bool VersionNotes() const { return Get(kVersionNotes); }
    std::string OfferedVersion() const { return Get(kOfferedVersion); }
    bool ListsImported() const { return Get(kListsImported); }
};

// Questions and hints the user can turn off.
class PromptSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    static constexpr BoolSetting kPdfHelp{"other", "pdfhelp-ask", true};
    static constexpr BoolSetting kPrintHint{"last", "printhint", false};
    static constexpr BoolSetting kContactPrompt{"last", "contactprompt", true};
    // Its default (no invoice positions yet) is given by the caller.
    static constexpr BoolSetting kNamePrompt{"last", "nameprompt", false};
    bool PdfHelp() const { return Get(kPdfHelp); }
    bool PrintHint() const { return Get(kPrintHint); }
    bool ContactPrompt() const { return Get(kContactPrompt); }
    bool NamePrompt(bool defaultValue) const { return Get(kNamePrompt, defaultValue); }
};

class ProgramSettings {
public:
    explicit ProgramSettings(TBiggerIniFile& parametry) : ini_(&parametry) {}
    LookSettings Look() const { return LookSettings(*ini_); }
    CommonListSettings Lists() const { return CommonListSettings(*ini_); }
    StartSettings Start() const { return StartSettings(*ini_); }
    PromptSettings Prompts() const { return PromptSettings(*ini_); }

private:
    TBiggerIniFile* ini_;
};

// The folders file: the companies and the one opened last.
class DirsSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    static constexpr TextSetting kCompanies{"firmy", "lista", ""};
    static constexpr TextSetting kLastCompany{"firmy", "ostatnia", ""};
    std::string Companies() const { return Get(kCompanies); }
    std::string LastCompany() const { return Get(kLastCompany); }
};

}  // namespace orv::store
