/*
 * Holds the colour table, turns categories into stored fields and back, and works out how an
 * entry's categories are laid out in pictures. An entry carries names, so its colours are found by
 * looking a name up with FindByName and using the category's Color as a row of the table. During
 * editing SetUsed ticks categories and GetUsedInOrder returns them by tick time;
 * DeleteUnusedExtras relies on the same ticks, so after ClearUsed it would drop every extra.
 * TUzyteKategorie draws nothing: it returns bands, marks and rows as numbers, and needs
 * SetCategories before colours are asked for.
 */
#include "model/categories/categories.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

// A colour written as 0xRRGGBB, as the program's value 0x00BBGGRR.
constexpr std::uint32_t Rgb(std::uint32_t rrggbb)
{
    // Swaps the outer bytes and keeps the middle one: 0xA71D23 becomes 0x231DA7.
    return (rrggbb & 0xFF) << 16 | (rrggbb & 0xFF00) | (rrggbb >> 16 & 0xFF);
}

CategoryColorRow Row(std::string name, bool dark, std::uint32_t frame, std::uint32_t top, std::uint32_t bottom)
{
    return {std::move(name), dark, Rgb(frame), Rgb(top), Rgb(bottom)};
}

// Any other text, that of a missing field included, reads as false.
bool TextToBool(std::string_view text) { return text == "1" || AnsiSameText(text, "true"); }

// The field at index, or "" when the record has fewer fields.
std::string_view FieldAt(const TStringList& fields, int index)
{
    return index < fields.Count() ? std::string_view(fields[index]) : std::string_view();
}

int IndexOfIgnoringCase(const TStringList& names, std::string_view name)
{
    for (int i = 0; i < names.Count(); ++i)
        if (AnsiSameText(names[i], name))
            return i;
    return -1;
}

}  // namespace

// ---- Colours ---------------------------------------------------------------------

const std::array<CategoryColorRow, kCategoryColorRows>& CategoryColorTable()
{
    // Built once, on the first call. A row's position is the colour number that categories store,
    // so inserting or reordering rows would recolour saved categories.
    static const std::array<CategoryColorRow, kCategoryColorRows> table = {
        Row("", false, 0xACA899, 0xFFFFFF, 0xFFFFFF),
        Row("Czerwony"_w, false, 0xA71D23, 0xF2B1B2, 0xE56970),
        Row("Pomarańczowy"_w, false, 0xAD4D0D, 0xF9CCA7, 0xF4985A),
        Row("Brzoskwiniowy"_w, false, 0xB48002, 0xFFE9A8, 0xFFCC53),
        Row("Żółty"_w, false, 0x9A9519, 0xFFFCB3, 0xFFF95B),
        Row("Zielony"_w, false, 0x377E2D, 0xC4E8BE, 0x88D37F),
        Row("Morski"_w, false, 0x2C7E65, 0xB9E8DA, 0x80D4B8),
        Row("Oliwkowy"_w, false, 0x64743E, 0xD8E1C6, 0xB3C38F),
        Row("Niebieski"_w, false, 0x28518E, 0xB7C9EE, 0x779FDB),
        Row("Fioletowy"_w, false, 0x4D318D, 0xCABBE8, 0x967DD3),
        Row("Kasztanowy"_w, false, 0x813D5F, 0xE3C4D2, 0xC587A6),
        Row("Jasnostalowy"_w, false, 0x455677, 0xEBE9ED, 0xC7CEDE),
        Row("Stalowy"_w, true, 0x2F394D, 0x7C89A4, 0x4B5A79),
        Row("Jasnoszary"_w, false, 0x4F4F4F, 0xD1D1D1, 0xA8A8A8),
        Row("Szary"_w, true, 0x333333, 0x808080, 0x535353),
        Row("Czarny"_w, true, 0x000000, 0x5B5B5B, 0x070707),
        Row("Ciemnoczerwony"_w, true, 0x661217, 0xD62430, 0xAC1E25),
        Row("Ciemnopomarańczowy"_w, true, 0x662E08, 0xF06D15, 0xB14F0E),
        Row("Ciemnobrzoskwiniowy"_w, true, 0x664901, 0xD8AA40, 0xAC7C06),
        Row("Ciemnożółty"_w, false, 0x7A7A1D, 0xCAC400, 0x999501),
        Row("Ciemnozielony"_w, true, 0x2C6625, 0x44A639, 0x357A2B),
        Row("Ciemnomorski"_w, true, 0x266652, 0x3CB08B, 0x2E7D64),
        Row("Ciemnooliwkowy"_w, true, 0x434D29, 0x869A55, 0x5F6D3A),
        Row("Ciemnoniebieski"_w, true, 0x1F3A66, 0x3467B8, 0x2B5291),
        Row("Ciemnofioletowy"_w, true, 0x2B1B4D, 0x694AB3, 0x503390),
        Row("Ciemnokasztanowy"_w, true, 0x4D2539, 0xA44F79, 0x83385F),
        Row("", false, 0x5D8CC9, 0xFEFEFF, 0xC0D3EA),
    };
    return table;
}

const CategoryColorRow& CategoryColorRowOf(int color)
{
    const auto& table = CategoryColorTable();
    // Row 26 passes this check on purpose: BackgroundLayout uses it for entries without a known
    // category. A negative number or one from 27 up gets row 0.
    return color >= 0 && color < kCategoryColorRows ? table[static_cast<size_t>(color)] : table[0];
}

// ---- TKategoria ---------------------------------------------------------------------

void TKategoria::SaveToStrings(TStringList& fields) const
{
    // The positions are the stored format and must match those in LoadFromStrings. Used, Extra and
    // UseOrder are left out because they belong to a single editing session.
    fields.SetStrings(0, Name);
    fields.SetStrings(1, std::to_string(Color));
    fields.SetStrings(2, std::to_string(Shortcut));
    fields.SetStrings(3, BoolToDigitText(FirstUse));
    fields.SetStrings(4, DateTimeToPacked(LastUsed));
    fields.SetStrings(5, BoolToDigitText(ClickCategory));
}

void TKategoria::LoadFromStrings(const TStringList& fields)
{
    Name = std::string(FieldAt(fields, 0));
    std::int32_t number = 0;
    // The upper limit is 25, not the last row of the table, so a stored "26" reads as 0 and no
    // category can take the look reserved for unknown ones.
    Color = TryStrToInt(FieldAt(fields, 1), number) && number >= kNoCategoryColor && number <= kLastCategoryColor
                ? static_cast<std::uint8_t>(number)
                : kNoCategoryColor;
    Shortcut = TryStrToInt(FieldAt(fields, 2), number) ? number : kNoShortcut;
    FirstUse = TextToBool(FieldAt(fields, 3));
    try {
        // A date that does not decode costs only the date: the error is logged and reading goes on
        // with the click mark, so one bad field does not stop the load.
        LastUsed = PackedToDateTime(FieldAt(fields, 4), 0);
    } catch (const ConvertError& error) {
        platform::LogLine("reading the last use of the category \"" + Name + "\": " + error.what());
        LastUsed = 0;
    }
    ClickCategory = TextToBool(FieldAt(fields, 5));
}

void TKategoria::Assign(const TKategoria& source)
{
    if (this != &source)
        *this = source;
}

void TKategoria::SetUsed(bool flag, DateTime now)
{
    // Unticking leaves UseOrder and LastUsed as they were, so the last use is not rolled back.
    // Ticking again stamps a new UseOrder, which moves the category behind those ticked earlier.
    Used = flag;
    if (flag) {
        UseOrder = now;
        LastUsed = now;
        FirstUse = false;
    }
}

// ---- TKategorieLista ------------------------------------------------------------------

std::unique_ptr<TStrClass> TKategorieLista::NewItem() const { return std::make_unique<TKategoria>(); }

void TKategorieLista::SetDefaults()
{
    struct Default {
        const char* word;  // UTF-8
        std::uint8_t color;
    };
    // The numbers are rows of the colour table, for example 8 for the blue category. The words are
    // UTF-8 and are converted below, because names are kept in Windows-1250.
    static constexpr Default kDefaults[] = {{"Czerwona", 1},     {"Fioletowa", 9}, {"Niebieska", 8},
                                            {"Pomarańczowa", 2}, {"Zielona", 5},   {"Żółta", 4}};
    // An index into kDefaults, so it has to follow when the entries are reordered.
    static constexpr int kClickDefault = 2;  // the blue one
    Clear();
    for (int i = 0; i < static_cast<int>(std::size(kDefaults)); ++i) {
        auto category = std::make_unique<TKategoria>();
        category->Name = platform::Utf8ToWin1250(kDefaults[i].word) + " Kategoria";
        category->Color = kDefaults[i].color;
        category->FirstUse = true;
        category->ClickCategory = i == kClickDefault;
        Add(std::move(category));
    }
}

void TKategorieLista::Assign(const TKategorieLista& source)
{
    // Without this check, assigning a list to itself would clear the source before it is copied.
    if (this == &source)
        return;
    Clear();
    SetCapacity(source.Count());
    for (int i = 0; i < source.Count(); ++i) {
        auto copy = std::make_unique<TKategoria>();
        copy->Assign(*source.GetItem(i));
        Add(std::move(copy));
    }
    HelpContextAll = source.HelpContextAll;
    HelpContextClick = source.HelpContextClick;
    HelpContextAdd = source.HelpContextAdd;
}

TKategoria* TKategorieLista::FindByName(std::string_view name) const
{
    // Searching from the end decides between duplicates: if two names differ only in case, the
    // later category wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (AnsiSameText(GetItem(i)->Name, name))
            return GetItem(i);
    return nullptr;
}

TKategoria* TKategorieLista::FindByShortcut(int shortcut) const
{
    // Categories without a shortcut all hold this value, so a search for it would return one that
    // has none.
    if (shortcut == TKategoria::kNoShortcut)
        return nullptr;
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->Shortcut == shortcut)
            return GetItem(i);
    return nullptr;
}

TStringList TKategorieLista::GetNames() const
{
    TStringList names;
    names.SetCapacity(Count());
    for (int i = 0; i < Count(); ++i)
        names.Add(GetItem(i)->Name);
    return names;
}

std::vector<TKategoria*> TKategorieLista::GetUsedInOrder() const
{
    std::vector<TKategoria*> used;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Used)
            used.push_back(GetItem(i));
    // The stable sort keeps list order for categories ticked with the same time stamp.
    std::stable_sort(used.begin(), used.end(),
                     [](const TKategoria* a, const TKategoria* b) { return a->UseOrder < b->UseOrder; });
    return used;
}

void TKategorieLista::ClearUsed()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->Used = false;
}

void TKategorieLista::DeleteUnusedExtras()
{
    // Runs backwards because a deletion shifts the later items down; going forwards would skip the
    // one after each deleted category.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->Extra && !GetItem(i)->Used)
            DeleteAt(i);
}

TKategoria* TKategorieLista::GetClickCategory() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->ClickCategory)
            return GetItem(i);
    return nullptr;
}

void TKategorieLista::SetClickCategory(const TKategoria* category)
{
    // Compares addresses, not names, so a category that is not an element of this list clears
    // every mark, just as null does.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->ClickCategory = GetItem(i) == category;
}

void TKategorieLista::LoadFromSettings(store::TBiggerIniFile& settings)
{
    // The presence of the key decides, not its content: a list saved empty stays empty and does
    // not get the defaults back.
    if (settings.ValueExists(kSettingsSection, kSettingsKey))
        SetAsString(settings.ReadString(kSettingsSection, kSettingsKey, ""));
    else
        SetDefaults();
}

void TKategorieLista::SaveToSettings(store::TBiggerIniFile& settings) const
{
    settings.WriteString(kSettingsSection, kSettingsKey, GetAsString());
}

// ---- TUzyteKategorie --------------------------------------------------------------------

const TKategorieLista& TUzyteKategorie::Bound() const
{
    if (categories_ == nullptr)
        throw AssertionFailed();
    return *categories_;
}

int TUzyteKategorie::ColorOf(std::string_view name) const
{
    const TKategoria* category = Bound().FindByName(name);
    return category != nullptr ? category->Color : kNoCategoryColor;
}

std::optional<int> TUzyteKategorie::LastNameColor() const
{
    // Called for its check alone, so that a missing list raises the error even when the entry has
    // no names.
    Bound();
    if (Empty())
        return std::nullopt;
    return ColorOf(Strings(Count() - 1));
}

std::vector<CategoryBand> TUzyteKategorie::SplitWidth(int width) const
{
    const int n = Count();
    std::vector<CategoryBand> bands;
    if (n == 0)
        return bands;
    // A single band has no neighbour and takes the full width; the formula below would leave it
    // one pixel short.
    if (n == 1) {
        bands.push_back({0, width, 0});
        return bands;
    }
    // The leftmost band takes the remainder. Width 100 with 3 names gives b = 33 and r = 1, so the
    // bands start at 0, 34 and 67 with widths 33, 32 and 33, for names 2, 1 and 0.
    const int b = width / n;
    const int r = width % n;
    bands.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int start = k == 0 ? 0 : k * b + r;
        const int bandWidth = k == 0 ? b + r - 1 : k == n - 1 ? b : b - 1;
        bands.push_back({start, bandWidth, n - 1 - k});
    }
    return bands;
}

std::string TUzyteKategorie::CategoryAt(int x, int width) const
{
    for (const CategoryBand& band : SplitWidth(width))
        if (x >= band.Start && x <= band.Start + band.Width)
            return Strings(band.NameIndex);
    return {};
}

CategoryBackground TUzyteKategorie::BackgroundLayout(int width, int height) const
{
    const TKategorieLista& list = Bound();
    CategoryBackground background;
    const TKategoria* main = nullptr;
    // The main category is the last name the list still knows; unknown names after it are passed
    // over.
    for (int i = Count() - 1; i >= 0 && main == nullptr; --i)
        main = list.FindByName(Strings(i));
    background.MainRow = main != nullptr ? main->Color : kNoKnownCategoryRow;
    background.Dark = CategoryColorRowOf(background.MainRow).Dark;

    std::vector<const TKategoria*> further;
    for (int i = Count() - 1; i >= 0; --i) {
        // Stops before one more mark would leave less than the minimum free. At width 100 a fourth
        // mark leaves 52 and fits, while a fifth would leave 40, so four is the limit.
        if (width - kMarkStep * (static_cast<int>(further.size()) + 1) < kMinBackgroundWidth)
            break;
        const TKategoria* category = list.FindByName(Strings(i));
        // Comparing addresses also keeps out a second spelling of the main category's name, since
        // both resolve to the same object.
        if (category != nullptr && category != main)
            further.push_back(category);
    }
    // The first collected mark is leftmost, the last one at width - 14.
    const int count = static_cast<int>(further.size());
    // Three marks at width 100 and height 40 get X 62, 74 and 86, all with Y 25. The last mark, 11
    // by 12 pixels, thus ends 3 pixels from the right and bottom edges.
    for (int j = 0; j < count; ++j)
        background.Marks.push_back(
            {further[static_cast<size_t>(j)]->Color, width - 14 - kMarkStep * (count - 1 - j), height - 15});
    return background;
}

// ---- Free routines -----------------------------------------------------------------

std::string CategoriesToText(const TStringList& names) { return JoinStrings(names, kListSeparator); }

void TextToCategories(TStringList& names, std::string_view text) { SplitIntoStrings(names, text, kListSeparator); }

bool RenameCategories(TStringList& names, const TStringList& oldNames, const TStringList& newNames)
{
    bool touched = false;
    // Each pair works on the result of the pairs before it, so (A, B) followed by (B, C) turns A
    // into C. The order of the pairs therefore matters, and newNames needs an entry for each old
    // name.
    for (int i = 0; i < oldNames.Count(); ++i) {
        const int index = IndexOfIgnoringCase(names, oldNames[i]);
        if (index < 0)
            continue;
        if (IndexOfIgnoringCase(names, newNames[i]) >= 0)
            names.Delete(index);
        else
            names.SetStrings(index, newNames[i]);
        touched = true;
    }
    return touched;
}

}  // namespace orv::model
