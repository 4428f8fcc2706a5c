/*
 * Moves view choices between the company settings and plain structs, and keeps the positions view
 * while the program runs. PositionsViewMemory holds a stored view and, while an editor is
 * followed, a reader of its live one; editor_ and read_ are set and cleared together. Leave turns
 * the live view back into a stored one.
 */
#include "trade/periphery/view_settings.h"

#include "store/bigger_ini_file.h"

namespace orv::trade {

namespace {

constexpr const char* kSection = "firmy";
constexpr const char* kEditorKey = "firma-inne";
constexpr const char* kCompaniesKey = "firmy-inne";
constexpr const char* kTermsKey = "firma-inne-term";

constexpr const char* kKindSection = "ostatnie";
constexpr const char* kKindKey = "towrodz";
constexpr const char* kColumnsSection = "towary";
constexpr const char* kColumnsKey = "kolumny3";
constexpr int kGoodsKind = static_cast<int>(PositionKind::kGoods);

}  // namespace

bool CompanyPanelsShownByDefault(bool module9, bool module10) { return module9 || module10; }

CompanyPanelViews LoadCompanyPanelViews(store::TBiggerIniFile& settings, bool shownByDefault)
{
    return {.EditorOptions = settings.ReadBool(kSection, kEditorKey, shownByDefault),
            .CompaniesOptions = settings.ReadBool(kSection, kCompaniesKey, shownByDefault),
            .Terms = settings.ReadBool(kSection, kTermsKey, shownByDefault)};
}

// shownByDefault must be the value the next load uses: a choice equal to the default leaves no
// key, so a panel saved as shown under true would load as hidden under false.
void SaveCompanyPanelViews(store::TBiggerIniFile& settings, const CompanyPanelViews& views, bool shownByDefault)
{
    settings.WriteBoolDefault(kSection, kEditorKey, views.EditorOptions, shownByDefault);
    settings.WriteBoolDefault(kSection, kCompaniesKey, views.CompaniesOptions, shownByDefault);
    settings.WriteBoolDefault(kSection, kTermsKey, views.Terms, shownByDefault);
}

PositionsView LoadPositionsView(store::TBiggerIniFile& settings)
{
    // The mask keeps the low seven bits before the range check: 130 gives 2, a valid kind, while 0
    // or 7 falls back to goods.
    const int kind = settings.ReadInteger(kKindSection, kKindKey, kGoodsKind) & 0x7F;
    const bool known = kind >= kGoodsKind && kind <= static_cast<int>(PositionKind::kOutsideOffer);
    return {.Kind = static_cast<PositionKind>(known ? kind : kGoodsKind),
            .ColumnLayout = settings.ReadString(kColumnsSection, kColumnsKey, "")};
}

void SavePositionsView(store::TBiggerIniFile& settings, const PositionsView& view)
{
    settings.WriteInteger(kKindSection, kKindKey, static_cast<int>(view.Kind) & 0x7F);
    settings.WriteString(kColumnsSection, kColumnsKey, view.ColumnLayout);
}

// The earlier reader is called before it is replaced, so its frame must still exist here.
void PositionsViewMemory::Follow(const void* editor, Reader read)
{
    // An editor still followed (one that goes later) has its view kept.
    if (read_)
        view_ = read_();
    editor_ = editor;
    read_ = std::move(read);
}

void PositionsViewMemory::Leave(const void* editor)
{
    // With no editor followed, editor_ is null and read_ is empty, so a null argument must not get
    // past this test. Call Leave while the frame still exists, since read_ reads it.
    if (!editor || editor != editor_)
        return;
    view_ = read_();
    editor_ = nullptr;
    read_ = nullptr;
}

}  // namespace orv::trade
