/*
 * Edits the sections of a cost estimate directly in the owner's list, one section at a time.
 * Picking a row, by click or from code, goes through SelectionChanged, which first has
 * ValidateEdited release the section being left and then fills the fields while guard_ is held.
 * From then on each handler writes its field into the edited section, or into the one above it for
 * the sum link, and emits changed(). Link edits and removals also run ApplyChanges, which hands
 * the owner the old snapshot before renewing it. Load has to come first, since without a list the
 * handlers do nothing to any section.
 */
#include "trade/estimates/ui/section_editor.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/forms/named_widget.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/mem_utils.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace orv::trade::ui {

using controls::Named;
using controls::ToQString;
using namespace orv::literals;

// The trailing space matters: ValidateEdited may append the percent message directly, giving "Nie
// podano nazwy sekcji. Procent sumy wynosi zero."
std::string EmptySectionNameMessage() { return "Nie podano nazwy sekcji. "; }
std::string RepeatedSectionNameMessage() { return "Nazwa sekcji powtarza się. "_w; }
std::string ZeroSumPercentMessage() { return "Procent sumy wynosi zero."; }
std::string GoOnQuestion(const std::string& message)
{
    return message + "\n\n" + "Czy mimo wszystko chcesz kontynuować?"_w;
}
std::string OnlySectionMessage() { return "Jedynej sekcji nie można usunąć."_w; }
std::string DeleteSectionQuestion() { return "Czy na pewno chcesz usunąć wybraną sekcję?"_w; }
std::string HighestSectionMessage() { return "To jest najwyższa sekcja kosztorysu."_w; }
std::string FirstPositionItem() { return "(Pierwsza pozycja)"; }

namespace {

// Holds the frame's fill guard for its life.
class Guard {
public:
    // A counter rather than a flag, because guards nest: SelectionChanged holds one (1),
    // ShowSumFields adds another (2), and the handlers stay silent until both are gone (0).
    explicit Guard(int& count) : count_(count) { ++count_; }
    ~Guard() { --count_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    int& count_;
};

}  // namespace

// The prompts are kept by reference and must outlive the frame. The snapshot starts as an empty
// list, so Snapshot() is not null even before Load.
TSekcje::TSekcje(util::UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts), snapshot_(std::make_unique<TGrupyLista>())
{
    setObjectName("Sekcje");
    BuildFrame();
}

TSekcje::~TSekcje() = default;

void TSekcje::BuildFrame()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gb_ = Named<QGroupBox>(this, "gb");
    gb_->setTitle(ToQString("Edycja sekcji"));
    outer->addWidget(gb_);
    auto* layout = new QVBoxLayout(gb_);

    auto* top = new QHBoxLayout;
    lxSekcje_ = Named<controls::TVSTListBox>(gb_, "lxSekcje");
    lxSekcje_->setMinimumSize(180, 96);
    top->addWidget(lxSekcje_, 1);
    auto* buttons = new QVBoxLayout;
    btnDodaj_ = new controls::TFitButton("Dodaj", gb_);
    btnDodaj_->setObjectName("btnDodaj");
    // Qt makes push buttons in a dialog auto-default, so a focused one would take over as the
    // default button. That is switched off here because edEnter decides which button is the
    // default.
    btnDodaj_->setAutoDefault(false);
    btnUsun_ = new controls::TFitButton("Usuń"_w, gb_);
    btnUsun_->setObjectName("btnUsun");
    btnUsun_->setAutoDefault(false);
    buttons->addWidget(btnDodaj_);
    buttons->addWidget(btnUsun_);
    buttons->addStretch();
    top->addLayout(buttons);
    layout->addLayout(top, 1);

    auto* fields = new QGridLayout;
    const auto label = [this](const std::string& text, QWidget* buddy) {
        auto* caption = new QLabel(ToQString(text), gb_);
        caption->setBuddy(buddy);
        return caption;
    };
    cbNazwa_ = Named<controls::TPullMemo3>(gb_, "cbNazwa");
    // The title is a single line: no drop button, no wrapping, one line at least and at most, and
    // a fixed height to match.
    cbNazwa_->SetBtnVisible(false);
    cbNazwa_->SetWordWrap(false);
    cbNazwa_->SetMinLines(1);
    cbNazwa_->SetMaxLines(1);
    cbNazwa_->setMinimumWidth(180);
    cbNazwa_->setFixedHeight(cbNazwa_->GetMemo()->OneLineHeight(23));
    cbNazwa_->GetMemo()->RememberAs("grupy");
    fields->addWidget(label("Tytuł:"_w, cbNazwa_), 0, 0);
    fields->addWidget(cbNazwa_, 0, 1);
    cxDrukuj_ = new controls::TMyCheckBox("Drukuj tytuł"_w, gb_);
    cxDrukuj_->setObjectName("cxDrukuj");
    fields->addWidget(cxDrukuj_, 1, 1);
    cxSuma_ = new controls::TMyCheckBox("Wstaw sumę wyższej sekcji:"_w, gb_);
    cxSuma_->setObjectName("cxSuma");
    fields->addWidget(cxSuma_, 2, 0, 1, 2);
    cbTowar_ = Named<controls::TMyComboBox>(gb_, "cbTowar");
    cbTowar_->setMinimumWidth(180);
    fields->addWidget(label("Suma jako:", cbTowar_), 3, 0);
    fields->addWidget(cbTowar_, 3, 1);
    edProcent_ = Named<controls::TMyCalc>(gb_, "edProcent");
    edProcent_->SetDisplayFormat(",0.###%");
    edProcent_->setMinimumWidth(90);
    fields->addWidget(label("Wartość sumy:"_w, edProcent_), 4, 0);
    fields->addWidget(edProcent_, 4, 1, Qt::AlignLeft);
    cxSzablon_ = new controls::TMyCheckBox("Zawartość tej sekcji w nowych kosztorysach"_w, gb_);
    cxSzablon_->setObjectName("cxSzablon");
    fields->addWidget(cxSzablon_, 5, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    btnPowrot_ = new controls::TFitPngButton(gb_);
    btnPowrot_->setObjectName("btnPowrot");
    btnPowrot_->SetCaption("OK - powrót do informacji ogólnych"_w);
    btnPowrot_->setAutoDefault(false);
    layout->addStretch();
    layout->addWidget(btnPowrot_);

    // The row number sent with the signal is dropped, as SelectionChanged reads the current row
    // from the list itself.
    connect(lxSekcje_, &controls::TVSTListBox::rowClicked, this, [this] { SelectionChanged(); });
    connect(btnDodaj_, &QPushButton::clicked, this, [this] { btnDodajClick(); });
    connect(btnUsun_, &QPushButton::clicked, this, [this] { btnUsunClick(); });
    connect(btnPowrot_, &QPushButton::clicked, this, [this] { Close(); });
    connect(cbNazwa_, &controls::TPullMemo3::entered, this, [this] { cbNazwaEnter(); });
    connect(cbNazwa_, &controls::TPullMemo3::fieldChanged, this, [this] { cbNazwaChange(); });
    connect(cbNazwa_, &controls::TPullMemo3::exited, this, [this] { cbNazwaExit(); });
    // The check boxes are connected by clicked, which Qt sends for a user's click but not for
    // setChecked, so filling the fields does not run these handlers.
    connect(cxDrukuj_, &QCheckBox::clicked, this, [this] { cxDrukujClick(); });
    connect(cxSuma_, &QCheckBox::clicked, this, [this] { cxSumaClick(); });
    connect(cbTowar_, &controls::TMyComboBox::changed, this, [this] { cbTowarChange(); });
    connect(edProcent_, &controls::TMyCalc::changed, this, [this] { edProcentChange(); });
    // Typing is followed as well as changed, so the percent on the section is up to date before
    // the field is left.
    connect(edProcent_, &QLineEdit::textEdited, this, [this] { edProcentChange(); });
    connect(cxSzablon_, &QCheckBox::clicked, this, [this] { cxSzablonClick(); });
    // Entering any other field of the frame.
    for (QWidget* field :
         std::initializer_list<QWidget*>{lxSekcje_, cxDrukuj_, cxSuma_, cbTowar_, edProcent_, cxSzablon_})
        field->installEventFilter(this);
}

// The event is only observed and then passed on, so the field still gets its focus. The title
// field is not watched here, because cbNazwaEnter calls edEnter itself.
bool TSekcje::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        edEnter();
    return QWidget::eventFilter(watched, event);
}

void TSekcje::Load(TGrupyLista& sections, int selected, bool editable, bool matchesTemplate,
                   std::vector<std::string> goodsNames)
{
    list_ = &sections;
    // Dropped before any row is selected: the pointer may belong to the list of an earlier Load,
    // and SelectionChanged would otherwise validate it against the new one.
    edited_ = nullptr;
    SetNameRows();
    btnDodaj_->setEnabled(editable);
    btnUsun_->setEnabled(editable);
    if (controls::TMemUtils* memory = controls::MemUtils())
        memory->ResetMems({cbNazwa_->GetMemo()});
    {
        // Filling the combo box may report a change, which must not be stored as the goods of a
        // sum.
        const Guard guard(guard_);
        util::TStringList goods;
        goods.Add(FirstPositionItem());
        for (std::string& name : goodsNames)
            goods.Add(std::move(name));
        cbTowar_->SetItems(goods);
    }
    cxSzablon_->setEnabled(matchesTemplate);
    // An index outside the list is brought to the nearest row: 7 with three sections gives 2. For
    // an empty list the inner max turns -1 into 0, since clamp needs an upper bound not below the
    // lower one.
    lxSekcje_->SetItemIndex(std::clamp(selected, 0, std::max(list_->Count() - 1, 0)));
    SelectionChanged();
    show();
    lxSekcje_->setFocus();
    // The copies read their contents with the sections' own labels.
    snapshot_ = std::make_unique<TGrupyLista>(sections.Labels());
    snapshot_->CopyFrom(sections);
}

// The highlighted row. It can differ from EditedIndex while the selection is moving, when the row
// has already changed but the fields still belong to the section being left.
int TSekcje::SelectedIndex() const { return lxSekcje_->ItemIndex(); }

// Looked up at each call instead of being stored, so it stays right after rows are added or
// removed; -1 when no section is being edited.
int TSekcje::EditedIndex() const { return list_ && edited_ ? list_->IndexOf(edited_) : -1; }

// The link shown for a section is read and written through this. With section 2 edited it gives
// section 1; with section 0, or none edited, it gives null and the link handlers store nothing.
TGrupa* TSekcje::SectionAbove() const
{
    const int index = EditedIndex();
    return index > 0 ? list_->GetItem(index - 1) : nullptr;
}

void TSekcje::SetNameRows()
{
    util::TStringList names;
    if (list_)
        for (const std::string& name : list_->CreateNameList())
            names.Add(name);
    lxSekcje_->SetItems(names);
}

// Does nothing when there is no memo helper, so the frame also works without one.
void TSekcje::SaveAndResetMems()
{
    if (controls::TMemUtils* memory = controls::MemUtils()) {
        memory->SaveMems({cbNazwa_->GetMemo()});
        memory->ResetMems({cbNazwa_->GetMemo()});
    }
}

// Sets the row first because SelectionChanged reads it from the list. Adding and removing a
// section select their new row through here too, and so get the same check and refill as a click.
void TSekcje::lxSekcjeClick(int index)
{
    lxSekcje_->SetItemIndex(index);
    SelectionChanged();
}

void TSekcje::SelectionChanged()
{
    if (!list_)
        return;
    const int index = lxSekcje_->ItemIndex();
    TGrupa* section = index >= 0 && index < list_->Count() ? list_->GetItem(index) : nullptr;
    // Picking the row already being edited neither asks the questions again nor refills the
    // fields.
    if (section == edited_)
        return;
    // On refusal ValidateEdited has already put the highlight back on the section at fault, so the
    // fields and the row still agree.
    if (edited_ && !ValidateEdited())
        return;
    {
        const Guard guard(guard_);
        // Must be set before the fields are filled, as ShowSumFields and ShowContentState find
        // their section through it.
        edited_ = section;
        cbNazwa_->GetMemo()->SetTextSilently(section ? section->Name() : std::string());
        // Taken from the field after filling, so that a later exit without typing is not seen as a
        // change of title.
        nameOnEntry_ = cbNazwa_->GetText();
        cxDrukuj_->setChecked(section && section->PrintTitle);
        ShowSumFields();
        ShowContentState();
    }
    SaveAndResetMems();
}

void TSekcje::ShowSumFields()
{
    const TGrupa* above = SectionAbove();
    const Guard guard(guard_);
    cxSuma_->setChecked(above && above->SumToNext);
    // Called for its enabling part only: with the guard held it switches the goods and percent
    // fields on or off and returns before storing anything. The highest section cannot raise the
    // message here, because without a section above the box was just unchecked.
    cxSumaClick();
    // Item 0 stands for empty goods. With goods A and B the items are 0 first position, 1 A, 2 B,
    // so stored goods "B" select item 2. Stored goods that are not on offer select -1, leaving the
    // choice blank instead of showing the first position.
    int item = 0;
    if (above && !above->SumGoods().empty()) {
        item = -1;
        for (int i = 1; i < cbTowar_->count(); ++i)
            if (util::AnsiSameText(controls::FromQString(cbTowar_->itemText(i)), above->SumGoods())) {
                item = i;
                break;
            }
    }
    cbTowar_->SetItemIndex(item);
    edProcent_->SetValue(above ? above->SumPercent : Currency{});
}

void TSekcje::ShowContentState()
{
    // Grayed: content taken from an earlier cost estimate and not renewed.
    const TGrupa* section = edited_;
    if (section && !section->ContentInNew && section->Content.Count() > 0) {
        // Setting the partial state also makes a Qt check box tristate, so the other path has to
        // switch that off again for the next section.
        cxSzablon_->setCheckState(Qt::PartiallyChecked);
        return;
    }
    cxSzablon_->setTristate(false);
    cxSzablon_->setChecked(section && section->ContentInNew);
}

// Checks the title stored on the section, which cbNazwaChange keeps in step with the field, but
// takes the link and the percent from the controls. Both outcomes matter to callers: false leaves
// edited_ set, true clears it, so later steps must not count on an edited section.
bool TSekcje::ValidateEdited()
{
    const int index = EditedIndex();
    // No section, or one that is no longer in the list: nothing can be questioned, so the caller
    // may go on.
    if (index < 0) {
        edited_ = nullptr;
        return true;
    }
    std::string message;
    bool nameError = false;
    if (util::Trim(edited_->Name()).empty()) {
        message = EmptySectionNameMessage();
        nameError = true;
    } else {
        for (int i = 0; i < list_->Count(); ++i)
            if (i != index && util::AnsiSameText(list_->GetItem(i)->Name(), edited_->Name())) {
                message = RepeatedSectionNameMessage();
                nameError = true;
                break;
            }
    }
    // A percent of zero matters only when the link is on, and the highest section has nothing
    // above it to sum. This message is added to a title message, so one question can cover both.
    if (cxSuma_->isChecked() && index > 0 && edProcent_->Value() == Currency{})
        message += ZeroSumPercentMessage();
    if (!message.empty()) {
        const int selected = lxSekcje_->ItemIndex();
        // The highlight moves to the questioned section while the prompt is open. It goes back to
        // the row the user picked only on "yes"; on refusal it stays here.
        lxSekcje_->SetItemIndex(index);
        if (prompts_.Show(GoOnQuestion(message), util::PromptKind::kWarning, util::PromptButtons::kYesNo) !=
            util::kPromptYes) {
            if (isVisible()) {
                // With both faults present the title gets the focus first.
                if (nameError)
                    cbNazwa_->setFocus();
                else
                    edProcent_->setFocus();
            }
            return false;
        }
        lxSekcje_->SetItemIndex(selected);
    }
    edited_ = nullptr;
    return true;
}

// The signal comes last, after the title has been settled and the frame hidden, so the owner can
// switch to the reported section at once.
bool TSekcje::Close()
{
    if (!ValidateEdited())
        return false;
    SaveAndResetMems();
    cbNazwaExit();
    edited_ = nullptr;
    hide();
    emit returned(SelectedIndex());
    return true;
}

void TSekcje::edEnter()
{
    if (btnDodaj_->isEnabled())
        btnDodaj_->setDefault(true);
}

void TSekcje::cbNazwaEnter()
{
    if (guard_ > 0)
        return;
    nameOnEntry_ = cbNazwa_->GetText();
    edEnter();
}

// Each edit goes straight to the section, but the row text and namesChanged() wait for
// cbNazwaExit, so the lists are not rebuilt on every keystroke.
void TSekcje::cbNazwaChange()
{
    if (guard_ > 0 || !edited_)
        return;
    edited_->SetName(cbNazwa_->GetText());
    emit changed();
}

void TSekcje::cbNazwaExit()
{
    if (guard_ > 0 || !list_)
        return;
    const std::string typed = cbNazwa_->GetText();
    // What the record keeps: the bytes it reserves are replaced.
    const std::string name = util::ReplaceReservedChars(typed);
    if (name != typed) {
        const Guard guard(guard_);
        // Set silently, so that the cleaned text is not reported as another edit.
        cbNazwa_->GetMemo()->SetTextSilently(name);
    }
    // A change the field has not told yet is taken over here.
    if (edited_ && edited_->Name() != name) {
        edited_->SetName(name);
        emit changed();
    }
    // Compared with the text at entry, so leaving an untouched title emits no namesChanged().
    if (typed == nameOnEntry_)
        return;
    // A second exit, such as one caused by the frame hiding, then finds nothing new to tell.
    nameOnEntry_ = name;
    emit namesChanged();
    const int row = lxSekcje_->ItemIndex();
    if (row >= 0 && row < lxSekcje_->Items().Count()) {
        lxSekcje_->Items().SetStrings(row, name);
        lxSekcje_->RefreshItems();
    }
}

void TSekcje::cxDrukujClick()
{
    if (guard_ > 0 || !edited_)
        return;
    // The printing of a title does not touch the sums, so ApplyChanges is not called, unlike in
    // the link handlers.
    edited_->PrintTitle = cxDrukuj_->isChecked();
    emit changed();
}

// Serves both the user's click and ShowSumFields. It refuses the link on the highest section, sets
// which link fields are enabled, and only outside a fill stores the link. Ticking it on section 2
// sets SumToNext on section 1.
void TSekcje::cxSumaClick()
{
    const int index = edited_ ? EditedIndex() : SelectedIndex();
    if (index == 0 && cxSuma_->isChecked()) {
        {
            // The guard ends before the message is shown, so it is not held while the prompt waits
            // for an answer.
            const Guard guard(guard_);
            cxSuma_->setChecked(false);
        }
        prompts_.Show(HighestSectionMessage(), util::PromptKind::kInformation, util::PromptButtons::kOk);
        return;
    }
    const bool linked = cxSuma_->isChecked() && index > 0;
    cbTowar_->setEnabled(linked);
    edProcent_->setEnabled(linked);
    if (guard_ > 0)
        return;
    TGrupa* above = SectionAbove();
    if (!above)
        return;
    above->SumToNext = cxSuma_->isChecked();
    emit changed();
    ApplyChanges();
}

void TSekcje::cbTowarChange()
{
    TGrupa* above = SectionAbove();
    if (guard_ > 0 || !above)
        return;
    const int item = cbTowar_->ItemIndex();
    // The reverse of ShowSumFields: item 0 and no selection (-1) are stored as empty goods, any
    // later item as its text.
    above->SetSumGoods(item > 0 ? cbTowar_->Text() : std::string());
    emit changed();
    ApplyChanges();
}

void TSekcje::edProcentChange()
{
    TGrupa* above = SectionAbove();
    if (guard_ > 0 || !above)
        return;
    above->SumPercent = edProcent_->Value();
    emit changed();
    ApplyChanges();
}

void TSekcje::cxSzablonClick()
{
    if (guard_ > 0 || !edited_)
        return;
    // A click on the grayed box checks it; from then on the box has two
    // states.
    const bool checked = cxSzablon_->checkState() != Qt::Unchecked;
    cxSzablon_->setTristate(false);
    cxSzablon_->setChecked(checked);
    edited_->ContentInNew = checked;
    // Unchecking discards the stored content, and checking again does not bring it back here. With
    // the content empty, ShowContentState later shows the box unchecked, not grayed.
    if (!checked)
        edited_->Content.Clear();
    emit changed();
}

void TSekcje::btnDodajClick()
{
    // The section being left is checked before anything is added, so a refusal leaves the list and
    // its rows as they were.
    if (!list_ || !ValidateEdited())
        return;
    cbNazwaExit();
    list_->AddSection({});
    // Row numbers are used as section indexes, so the list box gets its blank row in the same
    // place, at the end.
    lxSekcje_->Items().Add({});
    lxSekcje_->RefreshItems();
    lxSekcjeClick(list_->Count() - 1);
    if (isVisible())
        cbNazwa_->setFocus();
    // The section choice lists the new section at once.
    emit namesChanged();
    emit changed();
}

void TSekcje::btnUsunClick()
{
    if (!list_)
        return;
    // A title still being typed is taken over first, and stays so even if the removal is then
    // refused.
    cbNazwaExit();
    if (list_->Count() <= 1) {
        prompts_.Show(OnlySectionMessage(), util::PromptKind::kInformation, util::PromptButtons::kOk);
        return;
    }
    const int index = SelectedIndex();
    if (index < 0 || index >= list_->Count())
        return;
    if (prompts_.Show(DeleteSectionQuestion(), util::PromptKind::kQuestion, util::PromptButtons::kYesNo) !=
        util::kPromptYes)
        return;
    // Cleared before the deletion: the pointer would dangle afterwards, and the selection below
    // would question a section that is gone.
    if (list_->GetItem(index) == edited_)
        edited_ = nullptr;
    list_->DeleteAt(index);
    lxSekcje_->Items().Delete(index);
    lxSekcje_->RefreshItems();
    // The section that moved up takes the row, or the new last one when the end was removed:
    // deleting index 2 of three gives min(2, 1) = 1.
    lxSekcjeClick(std::min(index, list_->Count() - 1));
    emit sectionRemoved();
    emit changed();
    // The snapshot handed over here still holds the removed section, so the owner can compare with
    // the state before the removal.
    ApplyChanges();
}

void TSekcje::ApplyChanges()
{
    if (!list_)
        return;
    // The order is essential: the owner needs the state before the change, and renewing the
    // snapshot first would leave it no difference to find.
    emit applyChanges(*snapshot_);
    snapshot_->CopyFrom(*list_);
}

}  // namespace orv::trade::ui
