/*
 * Saves and restores a list's column arrangement as text and lets the user change it from the
 * header's context menu. GetLayout writes the sort, the lock and three fields per column;
 * SetLayout reads them back by position, so the two must change together. Whichever of showEvent
 * and SetLayout runs first fixes initialLayout_, which IsInitialLayout compares with and the
 * menu's restore entry returns to.
 */
#include "controls/grids/vst_columns.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/lists/vst_model.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <algorithm>
#include <vector>

namespace orv::controls {

using namespace orv::literals;

TVSTColumns::TVSTColumns(QWidget* parent) : TCustomVSTListBox(parent)
{
    setObjectName("VSTColumns");
    SetHeaderVisible(true);
    SetHeaderHeight(23);
    SetDefaultNodeHeight(20);
    VstHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VstHeader(), &QHeaderView::customContextMenuRequested, this, [this](QPoint pos) {
        if (showHeader_)
            BuildHeaderMenu()->popup(VstHeader()->mapToGlobal(pos));
    });
    UpdateColumnModes();
}

int TVSTColumns::AddColumn(int width, const std::string& caption, bool visible)
{
    return TCustomVSTListBox::AddColumn(TColumnDef{.Width = width,
                                                   .Caption = caption,
                                                   .Visible = visible,
                                                   .Clickable = true,
                                                   .Draggable = true,
                                                   .Resizable = true});
}

std::string TVSTColumns::GetLayout() const
{
    using util::IntToPacked;
    std::string text = IntToPacked(SortColumn());
    text += util::kRecordSeparator;
    text += IntToPacked(static_cast<int>(SortDirection()));
    text += util::kRecordSeparator;
    text += locked_ ? "1" : "0";
    text += util::kRecordSeparator;
    // Columns go in index order, not display order, so column c owns fields 3c to 3c + 2: with two
    // columns swapped, the positions read 1, then 0.
    text += util::JoinEach(static_cast<size_t>(ColumnCount()), util::kFieldSeparator, [this](size_t i) {
        const int c = static_cast<int>(i);
        std::string fields = IntToPacked(ColumnPosition(c));
        fields += util::kFieldSeparator;
        fields += IntToPacked(ColumnWidth(c));
        fields += util::kFieldSeparator;
        fields += IsColumnVisible(c) ? "1" : "0";
        return fields;
    });
    return text;
}

void TVSTColumns::SetLayout(const std::string& text)
{
    // Recorded before anything is applied, so the incoming text cannot become the initial layout.
    // An empty first text then has nothing to restore.
    if (!initialLayout_) {
        initialLayout_ = GetLayout();
        if (text.empty())
            return;
    }
    const std::string applied = text.empty() ? *initialLayout_ : text;
    const util::TStringList parts = util::SplitToList(applied, util::kRecordSeparator);
    auto part = [&parts](int i) { return i < parts.Count() ? parts[i] : std::string(); };
    SetSortColumn(util::PackedToInt(part(0), SortColumn()));
    SetSortDirection(util::PackedToInt(part(1), static_cast<int>(SortDirection())) == 1 ? TSortDirection::Descending
                                                                                        : TSortDirection::Ascending);
    SetLocked(part(2) == "1");

    const util::TStringList fields = util::SplitToList(part(3), util::kFieldSeparator);
    const int columns = ColumnCount();
    // Two columns need exactly six fields. On a mismatch the sort and lock set above stay, and
    // leaving before the next step keeps auto-resize as it was.
    if (columns == 0 || fields.Count() != 3 * columns)
        return;
    const bool autoResize = HeaderAutoResize();
    SetHeaderAutoResize(false);
    std::vector<std::pair<int, int>> order;  // (position, column)
    for (int c = 0; c < columns; ++c) {
        order.emplace_back(util::PackedToInt(fields[3 * c], c), c);
        SetColumnWidth(c, util::PackedToInt(fields[3 * c + 1], ColumnWidth(c)));
        SetColumnVisible(c, fields[3 * c + 2] == "1");
    }
    // Placing the columns from the left, each move leaves the places
    // already filled as they are.
    std::stable_sort(order.begin(), order.end());
    // The rank counts, not the stored number: positions 2, 0, 1 sort to columns 1, 2, 0.
    // Duplicates fall back to column order and gaps close up, so each column still gets its own
    // place.
    for (int position = 0; position < columns; ++position)
        SetColumnPosition(order[static_cast<size_t>(position)].second, position);
    SetHeaderAutoResize(autoResize);
}

bool TVSTColumns::IsInitialLayout() const
{
    if (!initialLayout_)
        return true;
    const util::TStringList now = util::SplitToList(GetLayout(), util::kRecordSeparator);
    const util::TStringList initial = util::SplitToList(*initialLayout_, util::kRecordSeparator);
    if (now.Count() != initial.Count())
        return false;
    for (int i = 0; i + 1 < now.Count(); ++i)
        if (now[i] != initial[i])
            return false;
    const util::TStringList nowFields = util::SplitToList(now[now.Count() - 1], util::kFieldSeparator);
    const util::TStringList initialFields = util::SplitToList(initial[initial.Count() - 1], util::kFieldSeparator);
    if (nowFields.Count() != initialFields.Count())
        return false;
    // The width is the second field of three: with auto-size column 2, field 7 is skipped. The -1
    // matches no index, so without such a column each width counts.
    const int autoWidth = AutoSizeColumn() >= 0 ? 3 * AutoSizeColumn() + 1 : -1;
    for (int i = 0; i < nowFields.Count(); ++i)
        if (i != autoWidth && nowFields[i] != initialFields[i])
            return false;
    return true;
}

void TVSTColumns::SetLocked(bool value)
{
    locked_ = value;
    UpdateColumnModes();
}

void TVSTColumns::SetShowHeader(bool value)
{
    // An unchanged value leaves the lock alone: a new list has its header on and is locked, and
    // SetShowHeader(true) does not unlock it.
    if (value == showHeader_)
        return;
    showHeader_ = value;
    VstHeader()->setContextMenuPolicy(value ? Qt::CustomContextMenu : Qt::NoContextMenu);
    SetLocked(!value);
}

void TVSTColumns::showEvent(QShowEvent* event)
{
    // Taken before the base class handles the event, so that no width it may adjust gets in; later
    // shows keep the first one.
    if (!initialLayout_)
        initialLayout_ = GetLayout();
    TCustomVSTListBox::showEvent(event);
}

TMyPopupMenu* TVSTColumns::BuildHeaderMenu()
{
    // The previous menu dies here, so a pointer from an earlier call must not be kept.
    delete menu_;
    menu_ = new TMyPopupMenu(this);
    menu_->setObjectName("pmColumns");
    for (int c = 0; c < ColumnCount(); ++c) {
        std::string caption = ColumnCaption(c);
        if (caption.empty())
            caption = ColumnHint(c);
        // Qt reads a single & in a menu text as a shortcut mark; doubled, it is shown as it is.
        QAction* item = menu_->addAction(ToQString(caption).replace('&', "&&"));
        item->setCheckable(true);
        item->setChecked(IsColumnVisible(c));
        item->setEnabled(!locked_);
        connect(item, &QAction::triggered, this, [this, c](bool checked) { SetColumnVisible(c, checked); });
    }
    menu_->addSeparator();
    // This entry stays enabled while the others are greyed, or a locked list could not be unlocked
    // from its menu.
    QAction* lock = menu_->addAction(ToQString("Zablokuj"));
    lock->setObjectName("miZablokuj");
    lock->setCheckable(true);
    lock->setChecked(locked_);
    connect(lock, &QAction::triggered, this, [this] { SetLocked(!locked_); });
    QAction* original = menu_->addAction(ToQString("Oryginalne"));
    original->setObjectName("miOryginalne");
    original->setEnabled(!locked_);
    connect(original, &QAction::triggered, this, [this] { RestoreOriginal(); });
    return menu_;
}

void TVSTColumns::RestoreOriginal()
{
    if (!prompts_)
        throw util::AssertionFailed();
    // Only an explicit yes goes on; the empty text makes SetLayout apply the initial layout.
    if (prompts_->Show("Czy na pewno chcesz przywrócić oryginalne kolumny?"_w, util::PromptKind::kQuestion,
                       util::PromptButtons::kYesNo) == util::kPromptYes)
        SetLayout({});
}

}  // namespace orv::controls
