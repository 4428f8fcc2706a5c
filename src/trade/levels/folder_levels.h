#pragma once

// The levels of a company per goods folder: which price level the goods of
// a folder take for the company ('' = all goods, the company's default).
// Kept in the company record's key "FPoz": records joined by 0x96, each
// the folder, 0x95 and the level key with its own separators escaped.

#include "trade/levels/price_levels.h"
#include "util/records/str_class.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::trade {

inline constexpr const char* kFolderLevelsKey = "FPoz";

class TFolderPoziom : public util::TStrClass2 {
public:
    std::string Folder{};
    std::string Key{};

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;
};

// What the average of the company's levels counts.
struct FolderLevelAverageOptions {
    // "towary"/"foldery", "towary"/"wlpoz" and "towary"/"foldpoz" all on.
    bool FolderLevels = false;
    // Whether a folder stands in the goods folder tree; null: every one
    // does.
    std::function<bool(const std::string&)> FolderExists{};
};

class TFolderPoziomLista : public util::TStrList2 {
public:
    TFolderPoziomLista() : util::TStrList2(2) {}

    std::unique_ptr<util::TStrClass> NewItem() const override { return std::make_unique<TFolderPoziom>(); }
    TFolderPoziom* Get(int index) const { return static_cast<TFolderPoziom*>(Items(index)); }

    // The level key of the folder: the last record whose folder equals it
    // exactly or without regard to case; '' when none.
    std::string GetLevel(std::string_view folder) const;
    // The last matching record takes the key; a record is appended when
    // none matches.
    void SetLevel(std::string_view folder, std::string_view key);
    // The average percent of the records with a level, rounded to two
    // decimals; 0 when none counts.
    Currency AverageLevelPercent(const FolderLevelAverageOptions& options) const;
    // The folders whose level key is exactly the key, in record order.
    util::TStringList FoldersWithLevel(std::string_view key) const;
    // The folders the level key is given as the level choice lists them:
    // sorted without regard to case and joined by ", ", the company's
    // default (no folder) shown as allFolders.
    std::string FoldersText(std::string_view key, std::string_view allFolders) const;
};

}  // namespace orv::trade
