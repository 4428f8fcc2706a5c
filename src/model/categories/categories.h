#pragma once

// Colour categories.  Entries of the program (documents, goods, companies,
// organizer cards, attachments) can be tagged with categories; the program
// keeps one list of them per own company: each has a name, one of 25
// colours, an optional shortcut Ctrl+F1 .. Ctrl+F12 and the date of its last
// use, and one of them can be the click category (toggled by a plain click
// on the categories button).
//
// An entry keeps the names of its categories, not references, joined with
// TAB (CategoriesToText); so a category can leave the program's list while
// entries keep its name.  Such a name draws in colour 0.
//
// Stored form of the program's list (company settings, section "inne", key
// "Kateg"): one record per category, records joined with 0x96, the six
// fields of a record joined with 0x95: the name, the colour as decimal text,
// the shortcut as decimal text, FirstUse "1"/"0", LastUsed as a packed
// date-time of 7 bytes, ClickCategory "1"/"0".
//
// The pictures of categories (swatches, bands, backgrounds) are drawn by the
// control kit (controls/categories/category_images.h) from the layouts given
// here.

#include "store/bigger_ini_file.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

// ---- Colours ---------------------------------------------------------------------

// One row of the colour table: colour values 0x00BBGGRR.  A swatch has a
// frame and a vertical gradient from Top to Bottom; text on a Dark colour is
// drawn in white, otherwise in black.
struct CategoryColorRow {
    std::string Name;  // empty for rows 0 and 26
    bool Dark = false;
    std::uint32_t Frame = 0;
    std::uint32_t Top = 0;
    std::uint32_t Bottom = 0;
};

// Row 0 is no colour; rows 1..25 are the colours a category can take; row 26
// is the look of an entry without any known category.
inline constexpr int kNoCategoryColor = 0;
inline constexpr int kLastCategoryColor = 25;
inline constexpr int kNoKnownCategoryRow = 26;
inline constexpr int kCategoryColorRows = 27;

const std::array<CategoryColorRow, kCategoryColorRows>& CategoryColorTable();
// The row of a colour number; row 0 for a number outside the table.
const CategoryColorRow& CategoryColorRowOf(int color);

// ---- The program's list ---------------------------------------------------------

class TKategoria : public util::TStrClass2 {
public:
    static constexpr int kNoShortcut = 0;
    static constexpr int kLastShortcut = 12;  // Ctrl+F12

    // Stored.
    std::string Name;
    std::uint8_t Color = kNoCategoryColor;  // 0..25
    std::int32_t Shortcut = kNoShortcut;    // n = Ctrl+F<n>
    bool FirstUse = false;                  // a default category never used yet
    DateTime LastUsed = 0;
    bool ClickCategory = false;

    // Not stored: they live while one entry's categories are being ticked.
    bool Used = false;      // ticked for the entry being edited
    bool Extra = false;     // named by the entry, not in the program's list
    DateTime UseOrder = 0;  // the order of the ticked categories

    // The six stored fields.  Reading is lenient: a missing field reads as
    // empty, a colour that is not a number 0..25 as 0, a shortcut that is not
    // a number as 0, a LastUsed that does not decode as 0; FirstUse and
    // ClickCategory are true for "1" or "true" in any letter case.
    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;
    // Copies every field, the ones not stored included.
    void Assign(const TKategoria& source);
    // Used := flag; ticking also stamps UseOrder and LastUsed with now and
    // clears FirstUse.
    void SetUsed(bool flag, DateTime now = util::Now());
};

class TKategorieLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 6;
    // Where the main window keeps the list.
    static constexpr std::string_view kSettingsSection = "inne";
    static constexpr std::string_view kSettingsKey = "Kateg";

    // Help contexts of the category windows.
    int HelpContextAll = 0;
    int HelpContextClick = 0;
    int HelpContextAdd = 0;
    // A rename or merge was confirmed in the all-categories window: the
    // pairs (old name, new name) in the order they were made.
    std::function<void(const util::TStringList& oldNames, const util::TStringList& newNames)> OnRename;
    // The categories changed.
    std::function<void()> OnChange;

    TKategorieLista() : TStrList2(kFieldCount) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TKategoria* GetItem(int index) const { return static_cast<TKategoria*>(Items(index)); }

    // The six default categories of a new company, the blue one the click
    // category, all waiting to be renamed on their first use.
    void SetDefaults();
    // Copies the categories with all their fields and the help contexts; not
    // the events.
    void Assign(const TKategorieLista& source);

    // The last category of that name, case ignored; none when none.
    [[nodiscard]] TKategoria* FindByName(std::string_view name) const;
    // The last category with that shortcut; none for kNoShortcut.
    [[nodiscard]] TKategoria* FindByShortcut(int shortcut) const;
    // All names in list order.
    util::TStringList GetNames() const;
    // The ticked categories by UseOrder, earliest first.
    std::vector<TKategoria*> GetUsedInOrder() const;
    void ClearUsed();
    // Frees every category that is Extra and not ticked.
    void DeleteUnusedExtras();
    // The last category marked as the click category; none when none.
    TKategoria* GetClickCategory() const;
    // Makes the category the only click category; none clears the mark.
    void SetClickCategory(const TKategoria* category);

    // Reads the list from the company settings; without the key the list
    // gets the defaults.
    void LoadFromSettings(store::TBiggerIniFile& settings);
    void SaveToSettings(store::TBiggerIniFile& settings) const;
};

// ---- One entry's categories -------------------------------------------------------

// The horizontal band of one name in a picture of an entry's categories.
struct CategoryBand {
    int Start = 0;
    int Width = 0;
    int NameIndex = 0;  // index of the name in the entry's list
};

// A small colour mark of a further category on an event's background.
struct CategoryMark {
    int Color = kNoCategoryColor;
    int X = 0;
    int Y = 0;
};

// The background of an event in the calendar: a gradient in the row of the
// entry's main category, its further categories as small marks.
struct CategoryBackground {
    int MainRow = kNoKnownCategoryRow;
    bool Dark = false;
    std::vector<CategoryMark> Marks;
};

// The category names of one entry in the entry's order (compared ignoring
// case), bound to the program's list, which it does not own.  The routines
// that look names up raise util::AssertionFailed when no list is bound.
class TUzyteKategorie : public util::TStringList {
public:
    // The marks of further categories on a background: their size, the
    // distance between neighbours and the width the background keeps free.
    static constexpr int kMarkWidth = 11;
    static constexpr int kMarkHeight = 12;
    static constexpr int kMarkStep = 12;
    static constexpr int kMinBackgroundWidth = 51;

    TKategorieLista* Categories() const { return categories_; }
    void SetCategories(TKategorieLista* categories) { categories_ = categories; }

    // The colour of a name in the program's list; 0 for a name not in it.
    int ColorOf(std::string_view name) const;
    // The colour of the entry's last name; none without names.
    [[nodiscard]] std::optional<int> LastNameColor() const;
    // The bands of a picture of the given width, left to right: the entry's
    // last name leftmost, one pixel between neighbours.
    std::vector<CategoryBand> SplitWidth(int width) const;
    // The name whose band contains x (both ends included); "" when none.
    std::string CategoryAt(int x, int width) const;
    // The layout of an event background of the given size.
    CategoryBackground BackgroundLayout(int width, int height) const;

private:
    const TKategorieLista& Bound() const;

    TKategorieLista* categories_ = nullptr;
};

// ---- Free routines -----------------------------------------------------------------

// The names joined with TAB.
std::string CategoriesToText(const util::TStringList& names);
// Clears the list and fills it with the TAB-separated names of the text; an
// empty text gives no names.
void TextToCategories(util::TStringList& names, std::string_view text);
// Applies the pairs (oldNames[i], newNames[i]) in order: a name equal to
// oldNames[i] (case ignored) is deleted when newNames[i] is already among
// the names, else replaced by it.  True when any name was touched.
bool RenameCategories(util::TStringList& names, const util::TStringList& oldNames, const util::TStringList& newNames);

}  // namespace orv::model
