/*
 * Turns what is typed or picked in the search field into the criterion the bound list applies.
 * Text changes reach TextChanged, which opens a dialog when the text is one of the two command
 * items, hands the resulting text to the list and emits changed() if the applied criterion came
 * out different. Programmatic writes go through ShowText, which holds quiet_ so that they are not
 * taken for typing. lastText_ keeps the text from before a command item was picked. SetRegister
 * must come before SetKind, because without a register no list is found and the field stays
 * unbound.
 */
#include "controls/search/search_memo.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/forms/my_dialogs.h"
#include "controls/search/criteria_form.h"
#include "model/search/criteria_register.h"
#include "platform/win1250.h"
#include "util/flag_hold.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

#include <memory>
#include <optional>
#include <vector>

namespace orv::controls {

using namespace orv::literals;
using model::TSzukacz;

namespace {

// The cross of the button that empties the field.
QPixmap ClearGlyph(const QColor& color)
{
    QPixmap glyph(9, 9);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6));
    painter.drawLine(QPointF(1, 1), QPointF(8, 8));
    painter.drawLine(QPointF(8, 1), QPointF(1, 8));
    return glyph;
}

}  // namespace

// The button is a child of the field, which therefore owns it, and it takes no focus, so a click
// leaves the cursor in the text. Clearing uses plain SetText rather than ShowText, so the list
// hears of the empty text as if the user had deleted it.
TSzukaczMemo::TSzukaczMemo(util::UserPrompts& prompts, QWidget* parent)
    : TPullMemo3(parent), prompts_(prompts), clearButton_(new TrmSpeedButton2(this))
{
    clearButton_->setObjectName("btnWyczysc");
    clearButton_->SetGlyph(ClearGlyph(QColor(96, 96, 96)));
    clearButton_->SetPressedGlyph(ClearGlyph(Qt::black));
    clearButton_->setFocusPolicy(Qt::NoFocus);
    clearButton_->hide();
    connect(clearButton_, &QToolButton::clicked, this, [this] { SetText(std::string()); });
    SetWordWrap(false);
    connect(this, &TPullMemo3::fieldChanged, this, [this] { TextChanged(); });
    SetOnPullDown([this](TPullMemo&, bool&) { RefreshItems(); });
    connect(this, &TPullMemo3::closedUp, this, [this] { ClosedUp(); });
    connect(this, &TPullMemo3::listCreated, this, [this] {
        GetMemo()->GetList()->OnPaintText = [this](int row, int, QFont& font, QColor&) {
            if (IsBoldItem(row))
                font.setBold(true);
        };
    });
    SetOnKeyDown([this](int& key, Qt::KeyboardModifiers modifiers) {
        // Esc is used up here only while there is text to empty and the drop-down is closed.
        // Otherwise the key is left as it is, so Esc can still close the list.
        if (key == Qt::Key_Escape && modifiers == Qt::NoModifier && !GetMemo()->IsDroppedDown() && !GetText().empty()) {
            SetText(std::string());
            key = 0;
        }
    });
}

TSzukaczMemo::~TSzukaczMemo() = default;

void TSzukaczMemo::SetKind(model::SectionCode kind)
{
    model::TSzukaczeLista* list = register_ ? register_->FindByKind(kind) : nullptr;
    // Binding the same list again must not overwrite what the user has typed since.
    if (list == list_)
        return;
    list_ = list;
    if (!list_)
        return;
    // The list already holds this text as its last search, so it is shown quietly and changed() is
    // not emitted; a caller that switches kinds refreshes its own entries.
    ShowText(list_->LastText());
    lastText_ = list_->LastText();
    if (IsMemoFocused())
        RefreshItems();
}

TSzukacz* TSzukaczMemo::GetActiveCriteria() const { return list_ ? &list_->Current() : nullptr; }

// isHidden asks for an explicit hide, so a field whose window is not on screen yet still counts by
// its text.
bool TSzukaczMemo::IsEmpty() const { return isHidden() || util::Trim(GetText()).empty(); }

std::string TSzukaczMemo::SecondaryItem() const
{
    const TSzukacz* secondary = list_ ? list_->Secondary() : nullptr;
    return "<Kryteria pomocnicze: "_w + (secondary ? secondary->Nazwa : std::string("Brak")) + ">";
}

// The secondary item must stay last, because IsBoldItem recognises it by its row. Without a list
// the drop-down is emptied.
void TSzukaczMemo::RefreshItems()
{
    util::TStringList items;
    if (list_) {
        items = list_->GetCaptions(true);
        items.Add(std::string(kEditItem));
        items.Add(SecondaryItem());
    }
    SetItems(items);
}

bool TSzukaczMemo::IsBoldItem(int row) const
{
    const util::TStringList& items = GetItems();
    if (!list_ || row < 0 || row >= items.Count())
        return false;
    // The saved criteria carry their criterion; the recent texts nothing.
    if (items.Objects(row) != nullptr)
        return true;
    return row == items.Count() - 1 && list_->Secondary() != nullptr;
}

void TSzukaczMemo::ShowText(const std::string& text)
{
    // While quiet_ is held TextChanged returns at once, so the clear button and the layout have to
    // be brought up to date here. lastText_ is left alone; callers that show a new text set it
    // themselves.
    util::FlagHold quiet(quiet_);
    SetText(text);
    clearButton_->setVisible(!text.empty());
    AdjustLayout();
}

void TSzukaczMemo::TextChanged()
{
    if (quiet_)
        return;
    const std::string text = GetText();
    if (list_) {
        // A copy is needed because the dialogs and SetSearchText below may alter the current
        // criterion in place, which would leave nothing to compare with.
        std::unique_ptr<util::TStrObj> before = list_->NewItem();
        before->Assign(list_->Current());
        // Picking a command item puts its caption into the field. The previous text goes back
        // before the dialog opens, so the caption is not searched for as words.
        if (util::AnsiSameText(util::Trim(text), kEditItem)) {
            ShowText(lastText_);
            EditCriteria(true);
        } else if (text == SecondaryItem()) {
            ShowText(lastText_);
            // The list shows the new choice at once; the typed words are
            // searched again below, now with the chosen criterion.
            if (ChooseSecondary() && isVisible())
                GetMemo()->DropDown();
        }
        // The text is read again because a command branch may have replaced it: after picking the
        // edit item with "abc" in the field, "abc" or the edited criterion's name is applied here.
        list_->SetSearchText(GetText());
        if (!updating_ && !list_->Current().IsEqual(*before))
            emit changed();
    }
    lastText_ = GetText();
    clearButton_->setVisible(!lastText_.empty());
    AdjustLayout();
}

bool TSzukaczMemo::ChooseSecondary()
{
    if (!list_)
        return false;
    std::vector<std::string> choices = list_->GetCaptions(false).ToVector();
    choices.insert(choices.begin(), "Brak");
    model::TSzukaczeLista* list = list_;
    const std::optional<std::string> value =
        prompts_.AskValue({.Caption = "Kryteria pomocnicze",
                           .Prompt = "Kiedy szukam słów, zastosuj również kryteria:"_w,
                           .Value = list_->Secondary() ? list_->Secondary()->Nazwa : std::string("Brak"),
                           .Kind = util::ValueKind::kChoice,
                           .Items = std::move(choices),
                           .Accepts =
                               [list](const std::string& v) {
                                   return v.empty() || v == "Brak" || list->FindOtherWithName(v, nullptr) != nullptr;
                               },
                           .HelpContext = list_->GetHelpContext(true)});
    // No value means the question was cancelled and the secondary criterion stays as it was. An
    // empty answer or "Brak" is a real choice and clears it.
    if (!value)
        return false;
    list_->ChooseSecondary(value->empty() || *value == "Brak" ? nullptr : list_->FindOtherWithName(*value, nullptr));
    return true;
}

TSzukacz* TSzukaczMemo::EditCriteria(bool fromDropDown)
{
    // The source in editor_ is asked only once a list is bound, so an editor built on demand is
    // not created for nothing.
    TSzukaczForm* editor = list_ && editor_ ? editor_() : nullptr;
    if (!editor)
        return nullptr;
    model::TSzukaczeLista& list = *list_;
    // The editor writes into the criteria while the user types, so the snapshot has to be taken
    // before Prepare for a cancel to bring the old state back.
    const model::TSzukaczeListaSnapshot snapshot = list.TakeSnapshot();
    TSzukacz* named = list.FindOtherWithName(GetText(), nullptr);
    TSzukacz* initial = fromDropDown ? named : list.Secondary();
    editor->setWindowTitle(QString::fromUtf8("Edycja kryteriów"));
    editor->Prepare(list, initial);
    const bool accepted = editor->exec() == mrOk;
    // This has to be read before RestoreControls, after which the editor shows no criterion.
    TSzukacz* lastShown = editor->CurrentCriterion();
    // The editor lets go of the criteria before a cancel frees them.
    editor->RestoreControls();

    TSzukacz* result = nullptr;
    if (!accepted) {
        list.RestoreSnapshot(snapshot);
        // The secondary criterion is asked for again, since the pointer in initial may not outlive
        // the restored snapshot.
        if (!fromDropDown)
            result = list.Secondary();
    } else {
        list.AcceptEdit();
        util::FlagHold updating(updating_);
        // The field takes the name of the criterion shown last. If none is left but one was open
        // at the start, the field is emptied; if there was none at either end, the typed words
        // stay.
        if (fromDropDown) {
            if (lastShown)
                ShowText(lastShown->Nazwa);
            else if (initial)
                ShowText(std::string());
            // ShowText bypassed TextChanged, so the list has to be given the text explicitly.
            list.ReapplySearchText(GetText());
        } else {
            result = lastShown;
            // The user may have deleted this criterion in the editor, so the pointer is looked up
            // in the list before its name is read. A renamed criterion shows its new name.
            if (named)
                ShowText(list.IndexOf(named) >= 0 ? named->Nazwa : std::string());
        }
        lastText_ = GetText();
    }
    RefreshItems();
    return result;
}

void TSzukaczMemo::ClosedUp()
{
    if (!list_ || IsEmpty())
        return;
    list_->RememberSearch(GetText());
}

int TSzukaczMemo::GetRightExtraWidth() const
{
    // As wide as the drop-down button: the style draws its arrow area in
    // that width whatever the glyph.
    if (!clearButton_->isVisibleTo(this))
        return 0;
    // isVisibleTo, tested above, is true even before the window is shown, so the first layout
    // already reserves this room.
    return std::max({clearButton_->WantedWidth(), ButtonWidth(), style()->pixelMetric(QStyle::PM_ScrollBarExtent)});
}

void TSzukaczMemo::AdjustLayout()
{
    TPullMemo3::AdjustLayout();
    if (!clearButton_)
        return;
    const int width = GetRightExtraWidth();
    // With a field 200 wide and 24 high and both buttons 17 wide, the left edge is 200 - 17 - 2 -
    // 17 = 164 and the height 22, which leaves 2 pixels before the drop-down button.
    clearButton_->setGeometry(this->width() - ButtonWidth() - 2 - width, 1, width, height() - 2);
    clearButton_->raise();
}

}  // namespace orv::controls
