/*
 * Keeps an address object, the caption of its picker and three text memos in step. Texts flow from
 * the memos into current_ in CommitOnExit and back out in Refresh, which runs for each live combo
 * showing the same object. A property on the street memo names the combo whose handlers the memos
 * carry, so BindEdits makes the former one let go before it connects. Refresh raises updating_
 * while it writes the memos, to keep that apart from typing. The list owns the addresses, so the
 * bare pointers here are checked with InList where an address may have been removed.
 */
#include "controls/contacts/address_combo.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "model/named_addresses.h"
#include "model/postal_codes.h"
#include "platform/win1250.h"
#include "util/company/company_data.h"
#include "util/text/text_helpers.h"

#include <QActionGroup>
#include <QApplication>
#include <QScopedValueRollback>
#include <QVariant>

#include <algorithm>

namespace orv::controls {

using model::TAdres;
using namespace orv::literals;

namespace {

// The street memo's record of the combo its group is bound to.
constexpr const char* kBoundCombo = "orvBoundAddressCombo";

// A menu caption showing "&" as itself.
QString MenuCaption(const std::string& text) { return ToQString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The most cities the city memo offers.
constexpr int kMaxCitySuggestions = 200;

struct AddressParts {
    std::string name, street, postalCode, city, nip;
};

AddressParts ParseBlock(const std::string& text, const util::TStringList& knownCities)
{
    AddressParts parts;
    util::ParseCompanyDataBlock(text, parts.name, parts.street, parts.postalCode, parts.city, parts.nip, &knownCities);
    return parts;
}

bool IsBlank(const TPullMemo3* memo) { return util::Trim(memo->GetText()).empty(); }

}  // namespace

TAdresCombo::TAdresCombo(util::UserPrompts& prompts, QWidget* parent) : TGlyphComboBox(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("cbAdres"));
}

TAdresCombo::~TAdresCombo()
{
    // The callbacks given to SetOnValidateText and SetOnKeyDown hold this, and Qt does not remove
    // them with the object as it does connections.
    if (IsBound())
        UnbindEdits();
}

std::vector<TAdresCombo*> TAdresCombo::LiveCombos()
{
    // Searches the widgets of the whole application, so combos in other windows that show the same
    // address are found without registering.
    std::vector<TAdresCombo*> combos;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* combo = qobject_cast<TAdresCombo*>(widget))
            combos.push_back(combo);
    return combos;
}

void TAdresCombo::SetAddresses(model::TAdresyLista* addresses)
{
    addresses_ = addresses;
    // Only the pointers change here; the caption and memos keep their texts until the next
    // Refresh.
    if (!InList(current_))
        current_ = nullptr;
    if (!InList(previousCurrent_))
        previousCurrent_ = nullptr;
}

bool TAdresCombo::InList(const TAdres* adr) const { return adr && addresses_ && addresses_->IndexOf(adr) >= 0; }

model::TKodInfo* TAdresCombo::KodInfo() const { return addresses_ ? addresses_->KodInfo() : nullptr; }

// ---- Binding -----------------------------------------------------------------------------

bool TAdresCombo::IsBound() const
{
    // Turns false by itself when another combo writes its own mark or a memo is destroyed.
    return ulica_ && kod_ && miasto_ && ulica_->property(kBoundCombo).value<QObject*>() == this;
}

void TAdresCombo::BindEdits()
{
    if (!ulica_ || !kod_ || !miasto_ || IsBound())
        return;
    // The memos serve one combo at a time: the one bound before lets go.
    if (auto* other = qobject_cast<TAdresCombo*>(ulica_->property(kBoundCombo).value<QObject*>()))
        other->UnbindEdits();
    for (TPullMemo3* memo : {kod_.data(), ulica_.data(), miasto_.data()}) {
        connect(memo, &TPullMemo3::fieldChanged, this, [this, memo] { EditChange(memo); });
        connect(memo, &TPullMemo3::exited, this, [this, memo] { CommitOnExit(memo); });
    }
    ulica_->SetOnValidateText([this](TMemo2*, std::string& text) { ValidateUlica(text); });
    // Noted at key down, since ValidateKod gets the text alone and cannot tell a deletion from
    // typing.
    kod_->SetOnKeyDown([this](int& key, Qt::KeyboardModifiers) { lastKeyBackspace_ = key == Qt::Key_Backspace; });
    kod_->SetOnValidateText([this](TMemo2*, std::string& text) { ValidateKod(text); });
    connect(miasto_, &TPullMemo3::entered, this, [this] { FillCitySuggestions(miasto_); });
    // Written last: the former combo's UnbindEdits clears this same property, and from here on
    // Refresh may write the memos.
    ulica_->setProperty(kBoundCombo, QVariant::fromValue(static_cast<QObject*>(this)));
}

void TAdresCombo::UnbindEdits()
{
    for (TPullMemo3* memo : {kod_.data(), ulica_.data(), miasto_.data()}) {
        disconnect(memo, &TPullMemo3::fieldChanged, this, nullptr);
        disconnect(memo, &TPullMemo3::exited, this, nullptr);
    }
    ulica_->SetOnValidateText(nullptr);
    kod_->SetOnKeyDown(nullptr);
    kod_->SetOnValidateText(nullptr);
    disconnect(miasto_, &TPullMemo3::entered, this, nullptr);
    ulica_->setProperty(kBoundCombo, QVariant());
}

void TAdresCombo::FocusChanged()
{
    TGlyphComboBox::FocusChanged();
    if (hasFocus()) {
        // What the fields hold goes into their address before the picker
        // shows its own there, though the fields never saw the focus leave
        // (typed into while their window was not active).
        if (auto* bound =
                qobject_cast<TAdresCombo*>(ulica_ ? ulica_->property(kBoundCombo).value<QObject*>() : nullptr))
            bound->CommitEdits(TCommitWhen::kAlways);
        // Binding comes before Refresh, which fills the memos only of a bound combo.
        BindEdits();
        Refresh(false);
    }
}

bool TAdresCombo::AnyMemoFocused() const
{
    return ulica_->IsMemoFocused() || kod_->IsMemoFocused() || miasto_->IsMemoFocused();
}

// ---- Edits ---------------------------------------------------------------------------------

void TAdresCombo::EditChange(TPullMemo3* sender)
{
    if (!updating_)
        emit editChanged(sender);
}

void TAdresCombo::CommitEdits(TCommitWhen when)
{
    if (!IsBound())
        return;
    if (when == TCommitWhen::kOnlyWhileEditing && !AnyMemoFocused())
        return;
    // A null sender skips the postal-code steps and the focus test, so the texts are taken even
    // while a memo is still being edited.
    CommitOnExit(nullptr);
}

void TAdresCombo::CommitOnExit(TPullMemo3* sender)
{
    // Runs even when the focus only moves to another memo of the group: leaving the code may fill
    // the city, leaving the city stores the pair of code and city.
    if (sender == kod_)
        FillCityFromCode(kod_->GetText());
    else if (sender == miasto_)
        RememberCity();
    // Going from code to city, say, is not the end of the edit; the address takes the texts once
    // the focus has left all three.
    if (sender && AnyMemoFocused())
        return;
    if (!current_)
        return;
    current_->Street = ulica_->GetText();
    current_->PostalCode = kod_->GetText();
    current_->City = miasto_->GetText();
    TAdres* edited = current_;
    for (TAdresCombo* combo : LiveCombos())
        if (combo->current_ == edited)
            combo->Refresh(false);
}

void TAdresCombo::FillCityFromCode(const std::string& code)
{
    model::TKodInfo* kodInfo = KodInfo();
    if (!kodInfo || !miasto_->GetText().empty())
        return;
    const std::string city = kodInfo->Get(code);
    if (city.empty())
        return;
    // Holds back editChanged for this write and then restores the former value, also when a caller
    // had set it.
    const QScopedValueRollback<bool> hold(updating_, true);
    miasto_->SetText(city);
}

void TAdresCombo::RememberCity()
{
    if (model::TKodInfo* kodInfo = KodInfo())
        kodInfo->Put(kod_->GetText(), miasto_->GetText());
}

void TAdresCombo::FillCitySuggestions(TPullMemo3* sender)
{
    if (model::TKodInfo* kodInfo = KodInfo()) {
        util::TStringList& items = miasto_->GetItems();
        items.BeginUpdate();
        kodInfo->FillList(items, kMaxCitySuggestions);
        items.EndUpdate();
    }
    emit miastoEntered(sender);
}

void TAdresCombo::ValidateKod(std::string& text)
{
    // The parser is given the city suggestions as known cities, so they are loaded even if the
    // user never entered the city memo.
    if (miasto_->GetItems().Empty())
        FillCitySuggestions(nullptr);
    const std::string& pasted = kod_->GetMemo()->PastedText();
    const AddressParts parts = ParseBlock(pasted.empty() ? text : pasted, miasto_->GetItems());
    // Splits only a block of code and city with nothing else, and only into a blank city. From
    // "00-950 Warszawa" the code memo keeps 00-950 and the city memo gets Warszawa.
    if (!parts.postalCode.empty() && !parts.city.empty() && parts.name.empty() && parts.street.empty() &&
        parts.nip.empty() && IsBlank(miasto_)) {
        text = parts.postalCode;
        miasto_->SetText(parts.city);
        return;
    }
    // Codes that start with a letter, such as D-10115, skip the mask.
    if (postalMask_ && !text.empty() && text[0] >= '0' && text[0] <= '9') {
        // With the mask, 00950 becomes 00-950, six characters, which is the whole code the next
        // test waits for; 00-95 has five and starts no lookup.
        text = util::ApplyInputMask(text, util::kPostalCodeMask, lastKeyBackspace_ ? 0 : 1);
        // The city of the whole code, which the memo does not hold yet.
        if (text.size() == 6 && kod_->IsMemoFocused())
            FillCityFromCode(text);
    }
}

void TAdresCombo::ValidateUlica(std::string& text)
{
    if (miasto_->GetItems().Empty())
        FillCitySuggestions(nullptr);
    const std::string& pasted = ulica_->GetMemo()->PastedText();
    const AddressParts parts = ParseBlock(pasted.empty() ? text : pasted, miasto_->GetItems());
    // A street memo with text still qualifies when all of it is selected, since the paste replaces
    // it; code and city must be blank, so nothing typed there is lost.
    if (!parts.street.empty() && !parts.postalCode.empty() && !parts.city.empty() && parts.name.empty() &&
        parts.nip.empty() && (IsBlank(ulica_) || ulica_->GetMemo()->WholeTextSelected()) && IsBlank(kod_) &&
        IsBlank(miasto_)) {
        text = parts.street;
        kod_->SetText(parts.postalCode);
        miasto_->SetText(parts.city);
    }
    // Runs for typed streets as well as for one just cut out of a block.
    text = util::NormalizeStreetPrefix(text);
}

// ---- Current address --------------------------------------------------------------------

std::string TAdresCombo::GetAddressText() const { return current_ ? model::AddressListTextToTabText(*current_) : ""; }

void TAdresCombo::SetAddressText(std::string_view text)
{
    if (text.empty() || !addresses_)
        return;
    auto adr = std::make_unique<TAdres>();
    TAdres::SetText(*adr, text);
    TAdres* shown = addresses_->FindSame(*adr);
    if (!shown) {
        // The mark makes the address temporary; previousCurrent_ keeps the one to return to when
        // DropTemporary removes it.
        adr->Deleted = true;
        previousCurrent_ = current_;
        shown = adr.get();
        addresses_->Add(std::move(adr));
    }
    SetCurrent(shown);
}

void TAdresCombo::SetCurrent(TAdres* adr)
{
    current_ = adr;
    Refresh(false);
}

int TAdresCombo::GetCurrentIndex() const
{
    if (!addresses_)
        return -1;
    // Sorted first, so the index matches the order of the menu, which CreateMenu sorts too.
    addresses_->Sort();
    const TAdres* adr = current_ && current_->Deleted ? previousCurrent_ : current_;
    return adr ? addresses_->IndexOf(adr) : -1;
}

void TAdresCombo::SetCurrentIndex(int index)
{
    // Besides having nothing to choose, an empty list would give std::clamp the bounds 0 and -1,
    // which it does not allow.
    if (!addresses_ || addresses_->Empty())
        return;
    // With three addresses, -5 selects index 0 and 7 selects index 2.
    SetCurrent(addresses_->GetItem(std::clamp(index, 0, addresses_->Count() - 1)));
}

TAdres* TAdresCombo::FallbackAddress()
{
    // Tested against the list, as previousCurrent_ may itself have been a temporary address that
    // is gone.
    if (InList(previousCurrent_))
        return previousCurrent_;
    if (addresses_->Empty())
        addresses_->Add(std::make_unique<TAdres>());
    return addresses_->GetItem(0);
}

bool TAdresCombo::DropTemporary()
{
    if (!addresses_)
        return false;
    // From here current_ and previousCurrent_ of a combo over this list may point at removed
    // addresses, so they go through InList before use.
    addresses_->RemoveMarked(true);
    // Another combo over the same list may have shown a removed address.
    for (TAdresCombo* combo : LiveCombos()) {
        if (combo == this || combo->addresses_ != addresses_)
            continue;
        if (!combo->InList(combo->previousCurrent_))
            combo->previousCurrent_ = nullptr;
        if (combo->current_ && !combo->InList(combo->current_))
            combo->SetCurrent(combo->FallbackAddress());
    }
    // A combo with no current address fails this test too, so it ends up with the fallback and
    // returns true.
    if (InList(current_))
        return false;
    SetCurrent(FallbackAddress());
    return true;
}

void TAdresCombo::Refresh(bool fire)
{
    UpdateCaption();
    if (IsBound()) {
        {
            // Ends before the signal below, so what a wybranoAdres() handler writes to the memos
            // is not held back from editChanged.
            const QScopedValueRollback<bool> hold(updating_, true);
            ulica_->SetText(current_ ? current_->Street : std::string());
            kod_->SetText(current_ ? current_->PostalCode : std::string());
            miasto_->SetText(current_ ? current_->City : std::string());
        }
        if (fire) {
            emit wybranoAdres();
            ulica_->setFocus();
        }
    } else if (fire) {
        emit wybranoAdres();
    }
}

void TAdresCombo::UpdateCaption()
{
    // A copy, so what OnSetText changes is shown without touching the address's own name.
    std::string caption = current_ ? current_->GetCaption() : std::string();
    if (OnSetText)
        OnSetText(caption);
    SetText(caption);
}

// ---- Menu ---------------------------------------------------------------------------------

std::unique_ptr<TMyPopupMenu> TAdresCombo::CreateMenu()
{
    auto menu = std::make_unique<TMyPopupMenu>(this);
    menu->setObjectName(QStringLiteral("AddressMenu"));
    if (addresses_) {
        addresses_->Sort();
        auto* group = new QActionGroup(menu.get());
        for (int i = 0; i < addresses_->Count(); ++i) {
            TAdres* adr = addresses_->GetItem(i);
            QAction* item = menu->addAction(MenuCaption(adr->GetCaption()));
            item->setObjectName(QStringLiteral("miAdres%1").arg(i));
            item->setCheckable(true);
            item->setChecked(adr == current_);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [this, adr] {
                // The action holds a bare pointer, and the address may have left the list while
                // the menu was open.
                if (!InList(adr))
                    return;
                current_ = adr;
                Refresh(true);
            });
        }
    }
    menu->addSeparator();
    if (IsBound()) {
        auto command = [&](const char* name, const std::string& caption, void (TAdresCombo::*run)()) {
            QAction* item = menu->addAction(MenuCaption(caption));
            item->setObjectName(QString::fromLatin1(name));
            connect(item, &QAction::triggered, this, run);
        };
        command("miDodajAdres", "Dodaj adres", &TAdresCombo::AddAddress);
        command("miUsunAdres", "Usuń adres"_w, &TAdresCombo::DeleteAddress);
        command("miZmienNazwe", "Zmień nazwę"_w, &TAdresCombo::RenameAddress);
    }
    if (!opcja_.empty()) {
        QAction* option = menu->addAction(MenuCaption(opcja_));
        option->setObjectName(QStringLiteral("miOpcja"));
        option->setCheckable(true);
        option->setChecked(optionChecked_);
        connect(option, &QAction::triggered, this, [this](bool checked) {
            // Set before the signal and the caption, so both the receiver and OnSetText see the
            // new state in OptionChecked().
            optionChecked_ = checked;
            emit opcjaClicked();
            UpdateCaption();
        });
    }
    return menu;
}

void TAdresCombo::DoPullDown()
{
    std::unique_ptr<TMyPopupMenu> menu = CreateMenu();
    QAction* chosen = ExecMenu(*menu, mapToGlobal(QPoint(0, height())));
    // The drop-down is closed before the command runs, since deleting and renaming open a prompt;
    // menu lives on to the end, which keeps chosen valid.
    CloseUp();
    if (chosen)
        emit chosen->triggered(chosen->isChecked());
}

void TAdresCombo::AddAddress()
{
    if (!addresses_)
        return;
    auto adr = std::make_unique<TAdres>();
    // Taken while adr still owns the address; the move below hands it to the list.
    current_ = adr.get();
    addresses_->Add(std::move(adr));
    Refresh(true);
}

void TAdresCombo::DeleteAddress()
{
    if (!addresses_ || !InList(current_))
        return;
    if (addresses_->Count() == 1) {
        prompts_.Show("Jedynego adresu nie można usunąć."_w, util::PromptKind::kInformation, util::PromptButtons::kOk);
        return;
    }
    const std::string question =
        util::ReplaceAll("Czy na pewno chcesz usunąć adres „%s”?"_w, "%s", current_->GetCaption());
    if (prompts_.Show(question, util::PromptKind::kQuestion, util::PromptButtons::kYesNo, {.DefaultIndex = 0}) !=
        util::kPromptYes)
        return;
    // The question may have let other work change the list.
    if (!InList(current_) || addresses_->Count() < 2)
        return;
    addresses_->Sort();
    TAdres* deleted = current_;
    int index = addresses_->IndexOf(deleted);
    // Collected before the deletion, while current_ still points at a live address; afterwards
    // these combos get a new one.
    std::vector<TAdresCombo*> showing;
    for (TAdresCombo* combo : LiveCombos()) {
        if (combo->current_ == deleted)
            showing.push_back(combo);
        if (combo->previousCurrent_ == deleted)
            combo->previousCurrent_ = nullptr;
    }
    addresses_->DeleteAt(index);
    // The next address slides into the freed index. Of three, deleting index 0 shows the former
    // second; deleting index 2 leaves two, so index 1 is shown.
    index = std::min(index, addresses_->Count() - 1);
    for (TAdresCombo* combo : showing) {
        combo->current_ =
            combo->addresses_ && index < combo->addresses_->Count() ? combo->addresses_->GetItem(index) : nullptr;
        combo->Refresh(true);
    }
}

void TAdresCombo::RenameAddress()
{
    if (!current_)
        return;
    const std::string prompt =
        util::ReplaceAll("Podaj nazwę dla adresu „%s” lub pozostaw to pole puste, aby użyć główej nazwy:"_w, "%s",
                         current_->GetCaption());
    TAdres* renamed = current_;
    const std::optional<std::string> name = prompts_.AskValue({.Caption = "Zmień nazwę"_w,
                                                               .Prompt = prompt,
                                                               .Value = current_->AddressName,
                                                               .Accepts = [](const std::string&) { return true; }});
    // Only a missing answer stops here; an empty name is a valid one and goes on.
    if (!name)
        return;
    if (!InList(renamed))
        return;
    // A name of blanks alone becomes empty.
    renamed->AddressName = util::Trim(*name);
    for (TAdresCombo* combo : LiveCombos())
        if (combo->current_ == renamed)
            combo->UpdateCaption();
}

}  // namespace orv::controls
