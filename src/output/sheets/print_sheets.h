#pragma once

// The XSL sheets of the printouts.  Each template kind ("faktura",
// "zeszyt", ...) has one or more sheets, one of them current; each sheet
// names the printout languages it supports, the first being the language
// of the kind's printouts.  The lists of all kinds are kept packed in the
// common store "parametry", section "inne", key "arkusze".
//
// Stored form of a sheet (four fields): file name without folder and
// ".xsl", name shown in the menus, current as "0"/"1", languages joined by
// the tab character.  A kind entry has two fields: the kind and its sheet
// list's escaped packed text.

#include "util/records/str_class.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::output {

// The languages a new sheet supports, from its file name.
using SheetLanguagesSource = std::function<std::vector<std::string>(std::string_view fileName)>;
// None for "mojafirma" and "utils"; "pl" for every other name, followed by
// "en" for "eksportowa".
std::vector<std::string> DefaultSheetLanguages(std::string_view fileName);

// The name of the standard sheet every printed kind gets.
inline constexpr std::string_view kStandardSheetName = "Standardowy";

class TArkusz : public util::TStrClass2 {
public:
    explicit TArkusz(SheetLanguagesSource languages = DefaultSheetLanguages) : languages_(std::move(languages)) {}

    std::string FileName;
    std::string Name;
    bool Current = false;
    std::vector<std::string> Languages;

    void SaveToStrings(util::TStringList& fields) const override;
    // A record of three fields (written before sheets had languages) gets
    // the default languages of its file name.
    void LoadFromStrings(const util::TStringList& fields) override;

    // The sheet file: templatesFolder / (FileName + ".xsl").
    std::filesystem::path GetFileName(const std::filesystem::path& templatesFolder) const;

private:
    SheetLanguagesSource languages_;
};

class TArkuszeLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 4;
    explicit TArkuszeLista(SheetLanguagesSource languages = DefaultSheetLanguages)
        : TStrList2(kFieldCount), languages_(std::move(languages))
    {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TArkusz* GetItem(int index) const { return static_cast<TArkusz*>(Items(index)); }
    // A new sheet appended to the list.
    TArkusz* Append(std::string fileName, std::string name, std::vector<std::string> languages);

    // The last sheet whose Current is set; none when none is.
    [[nodiscard]] TArkusz* GetCurrent() const;
    // Current for sheet, not for every other sheet of the list.
    void SetCurrent(const TArkusz* sheet);

    const SheetLanguagesSource& LanguagesSource() const { return languages_; }

private:
    SheetLanguagesSource languages_;
};

class TArkuszeDok : public util::TStrClass2 {
public:
    explicit TArkuszeDok(SheetLanguagesSource languages = DefaultSheetLanguages) : Sheets(std::move(languages)) {}

    std::string Kind;
    TArkuszeLista Sheets;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;
};

class TArkuszeDokLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 2;
    explicit TArkuszeDokLista(SheetLanguagesSource languages = DefaultSheetLanguages)
        : TStrList2(kFieldCount), languages_(std::move(languages))
    {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TArkuszeDok* GetItem(int index) const { return static_cast<TArkuszeDok*>(Items(index)); }

    struct FindOptions {
        // Append the kind when it is missing, and its standard sheet when its
        // list is empty.
        bool Create = false;
    };
    // The last entry of the kind (compared exactly); none when there is
    // none and nothing is created.
    [[nodiscard]] TArkuszeDok* FindOrAdd(std::string_view kind, FindOptions options);
    // The current sheet of the kind (its entry and standard sheet made when
    // missing).  A list in which no sheet is marked current has its first
    // sheet as the current one.
    TArkusz* GetCurrentSheet(std::string_view kind);
    // Every kind prints with its standard sheet again (added when missing).
    void ResetToStandardSheets();
    // All languages of all sheets, sorted, without duplicates.
    std::vector<std::string> GetAllLanguages() const;

    // The lists from the common store (section "inne", key "arkusze") and
    // back.
    void Load(store::TBiggerIniFile& parametry);
    void Save(store::TBiggerIniFile& parametry) const;

private:
    SheetLanguagesSource languages_;
};

}  // namespace orv::output
