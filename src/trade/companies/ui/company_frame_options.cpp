// The company block: its events, the address pickers, the price list, the
// folder, "Opcje »", the debt button, the document's own copy of the
// company and the block lent to another host.

#include "trade/companies/ui/company_frame.h"

#include "controls/accounts/konto_memo.h"
#include "controls/accounts/nip_memo.h"
#include "controls/contacts/address_combo.h"
#include "controls/contacts/contacts_memo.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/text/qt_text.h"
#include "model/document_kinds.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "trade/levels/company_discount.h"
#include "trade/levels/folder_levels.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;
using model::SectionCode;

namespace {

// The person of the choice whose name is the text, case aside, shown under
// that person's own spelling; another text stays.
void ShowPersonOf(controls::TPullMemo3& field, const model::TWyborPracownika& choice,
                  model::TPracownicyLista* employees)
{
    const std::string typed = util::Trim(field.GetText());
    if (typed.empty() || !employees)
        return;
    util::TStringList people;
    choice.ResolveInto(people, employees);
    // The first match decides. With "Anna" in the list, a typed "anna" becomes "Anna", while
    // "Anna" itself is not set again and so causes no further change.
    for (int i = 0; i < people.Count(); ++i) {
        if (util::AnsiSameText(people[i], typed)) {
            if (people[i] != typed)
                field.SetText(people[i]);
            return;
        }
    }
}

}  // namespace

TFirma::~TFirma()
{
    // The fields lose the focus while QWidget's destructor closes the
    // block, after the block's own members are gone: they report nothing
    // more.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    QObject::disconnect(FCombo_, nullptr, this, nullptr);
    // These hooks are plain callbacks, not Qt connections, so the disconnects above do not reach
    // them; each one holds this block and has to be emptied by hand.
    cbNazwa_->SetOnValidateText(nullptr);
    cbNabywca_->OnSetText = nullptr;
    cbOdbiorca_->OnSetText = nullptr;
    cbNIP_->OnListaFirm = nullptr;
    cbNIP_->OnNipFirmy = nullptr;
    cbNIP_->OnOtwarta = nullptr;
    // The pickers and the account field let go of the lists, which go
    // before them: a field left then commits into nothing.
    cbNabywca_->SetAddresses(nullptr);
    cbOdbiorca_->SetAddresses(nullptr);
    cbKonto_->SetAccounts(nullptr);
}

// Ties each control to the block. Handlers that test loading_ ignore texts set by a load, so that
// only the user's own changes raise the picked and typed flags or rebuild the identifier.
void TFirma::ConnectControls()
{
    connect(cbFirma_, &controls::TPullMemo3::fieldChanged, this, [this] { FirmaChange(false); });
    for (controls::TPullMemo3* memo : {cbNazwa_, cbUlica_, cbKod_, cbMiasto_}) {
        connect(memo, &controls::TPullMemo3::fieldChanged, this, [this, memo] {
            if (loading_)
                return;
            EditChange();
            // ValidateName raises the flag just before the name changes. It is read before being
            // reset, so it serves one change only; a change in another of these fields discards
            // it.
            const bool forced = memo == cbNazwa_ && forcedNameChange_;
            forcedNameChange_ = false;
            UpdateAutoIdentifier(forced);
        });
    }
    for (controls::TPullMemo3* memo :
         {static_cast<controls::TPullMemo3*>(cbNIP_), cbNazwa_, cbUlica_, cbKod_, cbMiasto_})
        connect(memo, &controls::TPullMemo3::entered, this, [this] { DocumentFieldEntered(); });
    // The NIP is wired apart from the address fields because its change goes through NipChanged
    // and has no forced form.
    connect(cbNIP_, &controls::TPullMemo3::fieldChanged, this, [this] {
        EditChange();
        NipChanged();
    });
    for (controls::TPullMemo3* memo :
         {cbREGON_, cbBDO_, cbKontakt_, cbReceived_, static_cast<controls::TPullMemo3*>(cbKonto_)})
        connect(memo, &controls::TPullMemo3::fieldChanged, this, [this] { EditChange(); });
    connect(cbKonto_, &controls::TKontoMemo::kontoChanged, this, [this] { EditChange(); });
    connect(cbKontakty_, &controls::TKontaktyMemo::changed, this, [this] { EditChange(); });
    connect(cbOpiekun_, &controls::TPullMemo3::fieldChanged, this, [this] {
        if (loading_)
            return;
        // Remembered for the exit handler below, which reports the caretaker to the persons
        // service only when the text came from the user and not from a load.
        caretakerTyped_ = true;
        EditChange();
    });
    cbOpiekun_->SetOnValidateText([](controls::TMemo2*, std::string& text) { text = CapitalizePersonName(text); });
    cbReceived_->SetOnValidateText([](controls::TMemo2*, std::string& text) { text = CapitalizePersonName(text); });
    // Leaving: the employee's own spelling; a typed caretaker becomes the
    // own company's person.
    connect(cbOpiekun_, &controls::TPullMemo3::exited, this, [this] {
        ShowPersonOf(*cbOpiekun_, caretaker_, stores_.Employees);
        const std::string typed = util::Trim(cbOpiekun_->GetText());
        if (caretakerTyped_ && !typed.empty() && services_.Persons)
            services_.Persons->CaretakerTyped(typed);
    });
    connect(cbReceived_, &controls::TPullMemo3::exited, this, [this] {
        // The people offered here are those of the company shown, so without a company the text
        // stays as typed.
        if (!current_.empty())
            ShowPersonOf(*cbReceived_, model::TWyborPracownika(current_, ""), stores_.Employees);
    });
    // The list is resolved at each entry, so it follows changes to the employees or to the choice
    // made since the last one.
    connect(cbOpiekun_, &controls::TPullMemo3::entered, this, [this] {
        util::TStringList people;
        caretaker_.ResolveInto(people, stores_.Employees);
        cbOpiekun_->SetItems(people);
    });
    connect(cbReceived_, &controls::TPullMemo3::entered, this, [this] {
        if (current_.empty())
            return;
        util::TStringList people;
        model::TWyborPracownika(current_, "").ResolveInto(people, stores_.Employees);
        cbReceived_->SetItems(people);
    });
    cbNazwa_->SetOnValidateText([this](controls::TMemo2*, std::string& text) { ValidateName(*cbNazwa_, text); });
    connect(cbNazwa_, &controls::TPullMemo3::exited, this, [this] { NameLeft(); });

    connect(cbCeny_, &controls::TPullMemo3::entered, this, [this] { PriceListEntered(); });
    connect(cbCeny_, &controls::TPullMemo3::fieldChanged, this, [this] {
        if (loading_)
            return;
        // Set before PriceListChange runs, so that whatever the document does in answer already
        // finds the price list marked as picked by the user.
        pricePicked_ = true;
        EditChange();
        PriceListChange(false);
    });

    // With exactly one address the text becomes "j/w"; with none, or with two or more, it stays as
    // the picker made it.
    cbNabywca_->OnSetText = [this](std::string& text) {
        if (addresses_.Count() == 1)
            text = "j/w";
    };
    // The two pickers are compared by the address object they point to, not by its text. When both
    // point to one address and the option is ticked in the document editor, the text reads "j/w
    // (drukuj)"; on the companies page it stays "j/w".
    cbOdbiorca_->OnSetText = [this](std::string& text) {
        if (!cbOdbiorca_->Current() || cbOdbiorca_->Current() != cbNabywca_->Current())
            return;
        text = "j/w";
        if (cbOdbiorca_->OptionChecked() && placement_.Host != CompanyFrameHost::kCompaniesPage)
            text += " (drukuj)";
    };
    connect(cbNabywca_, &controls::TAdresCombo::wybranoAdres, this, [this] {
        if (loading_)
            return;
        buyerPicked_ = true;
        {
            // Choosing a buyer address moves the delivery address along. The delivery picker's
            // signals are blocked meanwhile, otherwise its own handler would set shippingPicked_
            // as if the user had chosen that address too.
            const QSignalBlocker quiet(cbOdbiorca_);
            cbOdbiorca_->SetCurrent(cbNabywca_->Current());
        }
        EditChange();
        tcKartoteki_->setCurrentIndex(0);
        UpdateAddressCaptions();
    });
    connect(cbOdbiorca_, &controls::TAdresCombo::wybranoAdres, this, [this] {
        if (loading_)
            return;
        shippingPicked_ = true;
        EditChange();
        UpdateAddressCaptions();
    });
    connect(cbOdbiorca_, &controls::TAdresCombo::opcjaClicked, this, [this] {
        EditChange();
        UpdateAddressCaptions();
    });
    for (controls::TAdresCombo* picker : {cbNabywca_, cbOdbiorca_})
        connect(picker, &controls::TAdresCombo::editChanged, this, [this] { EditChange(); });

    connect(FCombo_, &controls::TTreeCombo::changed, this, [this] { FolderChanged(); });
    connect(FCombo_, &controls::TTreeCombo::exited, this, [this] { FolderLeft(); });
    connect(cxInne_, &QCheckBox::clicked, this, [this] { OptionsClicked(); });
    connect(tcKartoteki_, &QTabBar::currentChanged, this, [this](int index) { ShowPage(index); });
    connect(btnDlug_, &QPushButton::clicked, this, [this] { DebtClicked(); });

    cbNIP_->OnListaFirm = [this] { return AllIdentifiers(); };
    // Without a company store the answer is an empty NIP.
    cbNIP_->OnNipFirmy = [this](const std::string& company) {
        return stores_.Companies ? stores_.Companies->ReadString(company, "NIP", "") : std::string();
    };
    cbNIP_->OnOtwarta = [this] { return current_; };
    connect(cbNIP_, &controls::TNipMemo::companyClicked, this,
            [this](const std::string& company) { NipClicked(company); });
    connect(cbNIP_, &controls::TNipMemo::nowyPoprawny, this, [this] { NewValidNip(); });
}

// ---- The address pickers ----------------------------------------------------------------

void TFirma::UpdateAddressCaptions()
{
    // Both captions are refreshed together, because the delivery text depends on which address the
    // buyer picker holds.
    cbNabywca_->UpdateCaption();
    cbOdbiorca_->UpdateCaption();
}

// ---- The price list ---------------------------------------------------------------------

void TFirma::PriceListEntered()
{
    if (!stores_.Companies)
        return;
    // The choices are gathered anew at each entry, as they depend on the company shown at that
    // moment.
    util::TStringList choices;
    for (const std::string& choice : PriceListChoices(*stores_.Companies, current_))
        choices.Add(choice);
    cbCeny_->SetItems(choices);
}

// Turns a price list name into the key used for comparison. Outer spaces are trimmed before
// hashing, so "Hurt" and "Hurt " give the same key.
std::string TFirma::PriceKeyOf(const std::string& priceList) const
{
    // No price list (a hidden field or an empty name): the general prices.
    const std::string name = util::Trim(priceList);
    return PriceFieldShown() && !name.empty() ? util::ShortHashKey(name) : std::string();
}

// Tells the document when the effective price list has changed. Keys are compared, not texts, so
// going from a hidden field to an empty name is no change: both give the empty key.
void TFirma::PriceListChange(bool forced)
{
    const bool shown = PriceFieldShown();
    const std::string key = PriceKeyOf(cbCeny_->GetText());
    const bool changed = key != priceKey_;
    // Stored even when the document is not told, so that the next comparison starts from the list
    // now in force. A forced change, a block being parked or restored and a document that is no
    // trade document all stay silent.
    priceKey_ = key;
    if (changed && shown && !stashing_ && !forced && model::IsTradeDocument(link_.Kind) && link_.PricesChanged)
        link_.PricesChanged();
}

// ---- The folder -------------------------------------------------------------------------

void TFirma::FolderChanged()
{
    if (loading_)
        return;
    const std::string folder = FCombo_->GetFolder();
    // A folder differing only in letter case is not an edit, though folderShown_ still takes the
    // new spelling.
    if (EntryOpen() && !util::AnsiSameText(folder, folderShown_))
        EditChange();
    folderShown_ = folder;
    // The folder is remembered as last used, per document kind, only with no company or a new one
    // shown. Moving a stored company to another folder therefore leaves that setting alone.
    if ((current_.empty() || IsNewCompany()) && Settings())
        store::CompanySettings(*Settings())
            .LastUsed()
            .SetCompanyFolderOf(model::DocumentKindKey(placement_.Section), folder);
}

void TFirma::FolderLeft()
{
    // The identifier's drop-down lists the companies of the folder shown.
    if (!stores_.Folders || !placement_.Autocomplete)
        return;
    const std::unique_ptr<util::TStringList> listed = stores_.Folders->ValuesOf(FCombo_->GetFolder(), true);
    // A folder that yields no list leaves the drop-down with its former entries.
    if (listed)
        cbFirma_->SetItems(*listed);
}

// ---- "Opcje »" --------------------------------------------------------------------------

void TFirma::OptionsClicked()
{
    // The layout is arranged before the state is stored, and only the main host outside the
    // own-company window stores it; a block in any other role leaves the remembered state as it
    // was.
    ArrangeLayout();
    if (hostMemory_ && placement_.MainHost && !ownCompanyWindow_)
        hostMemory_->SetOptionsShown(placement_.Host, OptionsShown());
}

// ---- The debt ---------------------------------------------------------------------------

std::string TFirma::OpenDocumentKey() const
{
    // An empty key means that no document is open. Both debt methods then ask with the goods
    // section instead of the section of the placement.
    return IsDocumentHost() && placement_.MainHost && link_.DocumentKey ? link_.DocumentKey() : std::string();
}

// Brings the button in line with the debts service: no service, nothing owed, owed and payable, or
// owed without a payment window. It has to run again whenever the company or its debt may have
// changed, as nothing here watches for that.
void TFirma::UpdateDebtButton()
{
    CompanyDebts* debts = services_.Debts;
    QFont font = btnDlug_->font();
    // The font is the button's own and may still be bold from the company shown before, so it
    // starts from plain each time.
    font.setBold(false);
    if (!debts || !debts->Available()) {
        btnDlug_->setText(ToQString(DebtCaption(std::nullopt)));
        btnDlug_->setToolTip(ToQString("Należności firm prowadzi moduł należności, którego nie zainstalowano."_w));
        btnDlug_->setEnabled(false);
        btnDlug_->setFont(font);
        return;
    }
    btnDlug_->setToolTip({});
    // Stays zero without a company. The caption is then made from a zero amount, which differs
    // from the missing amount passed above when there is no service.
    Currency amount{};
    if (!current_.empty()) {
        const std::string key = OpenDocumentKey();
        amount = debts->Outstanding(current_, key.empty() ? SectionCode::kGoods : placement_.Section, key);
    }
    btnDlug_->setText(ToQString(DebtCaption(amount)));
    // Any amount other than zero counts, a negative one included.
    const bool owed = amount != Currency{};
    font.setBold(owed);
    btnDlug_->setFont(font);
    btnDlug_->setEnabled(owed && debts->CanShowUnpaid());
    // Without the payment window the amount owed still reads as one, in
    // the button's own colour; the tip says what the button will do.
    QPalette palette = btnDlug_->palette();
    const bool waiting = owed && !debts->CanShowUnpaid();
    // The palette stays with the button from one call to the next. When the amount is not waiting,
    // the application's disabled colour is put back, or the stronger colour of an earlier company
    // would remain.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     waiting ? palette.color(QPalette::Active, QPalette::ButtonText)
                             : QApplication::palette(btnDlug_).color(QPalette::Disabled, QPalette::ButtonText));
    btnDlug_->setPalette(palette);
    // A disabled button says why; an enabled one needs no tip.
    std::string tip;
    if (!owed)
        tip = current_.empty() ? "Nie wybrano firmy."_w : "Firma nie ma długu."_w;
    else if (waiting)
        tip = "Rozliczanie dokumentów firmy w oknie „Spłata” nie jest jeszcze dostępne w programie."_w;
    btnDlug_->setToolTip(ToQString(tip));
}

void TFirma::DebtClicked()
{
    CompanyDebts* debts = services_.Debts;
    if (!debts || !debts->Available() || current_.empty())
        return;
    const std::string key = OpenDocumentKey();
    debts->ShowUnpaid(current_, key.empty() ? SectionCode::kGoods : placement_.Section, key);
    // The amount is asked for again once the call returns, since documents may have been settled
    // in the meantime.
    UpdateDebtButton();
}

// ---- The document editor's use of the block ---------------------------------------------

void TFirma::SetDocumentLink(CompanyDocumentLink link) { link_ = std::move(link); }

// Shows a company as the document recorded it. The company itself is loaded first and the
// document's addresses, name and NIP are laid over it; in the other order the reload could replace
// them.
void TFirma::ShowDocumentCompany(const DocumentCompanyCopy& copy)
{
    SetIdentifierText(copy.Identifier);
    ForceReload();
    // The former value is put back at the end rather than false, so that a call made during
    // another load does not end that load early.
    const bool was = loading_;
    loading_ = true;
    // A document keeps its address in the tab form, or as the lines typed
    // into it ("ul. Polna 1", "00-950 Warszawa"): both show as fields.
    auto tabForm = [](const std::string& text) {
        return text.empty() ? text : model::AddressListTextToTabText(model::AddressFromDocumentText(text));
    };
    const std::string buyer = tabForm(copy.BuyerAddress);
    if (!buyer.empty())
        cbNabywca_->SetAddressText(buyer);
    // A document without a delivery address shows the buyer's in both pickers. When both are
    // empty, the addresses that came with the company stay.
    const std::string shipping = copy.ShippingAddress.empty() ? buyer : tabForm(copy.ShippingAddress);
    if (!shipping.empty())
        cbOdbiorca_->SetAddressText(shipping);
    cbOdbiorca_->SetOptionChecked(copy.PrintShipping);
    loading_ = was;
    UpdateAddressCaptions();
    SetDocumentNameNip(copy.NameAndNip);
    // Cleared last, because showing a document's copy is not an edit, whatever the steps above did
    // to the flag.
    dirty_ = false;
}

// The counterpart of ShowDocumentCompany: it gathers the block into the form that method takes
// back, and changes nothing in the block.
DocumentCompanyCopy TFirma::DocumentCompany() const
{
    // The buyer address as the fields show it, committed or not.
    std::string buyer;
    if (const model::TAdres* current = cbNabywca_->Current()) {
        model::TAdres shown;
        shown.Street = cbUlica_->GetText();
        shown.PostalCode = cbKod_->GetText();
        shown.City = cbMiasto_->GetText();
        // The address name and the fifth text come from the chosen address, as the three fields do
        // not hold them; without this they would be lost from the document.
        shown.AddressName = current->AddressName;
        shown.FifthText = current->FifthText;
        buyer = model::AddressListTextToTabText(shown);
    } else if (!util::Trim(cbUlica_->GetText() + cbKod_->GetText() + cbMiasto_->GetText()).empty()) {
        // Typed text without a chosen address still makes a buyer address. When all three fields
        // are blank the address stays empty.
        model::TAdres shown;
        shown.Street = cbUlica_->GetText();
        shown.PostalCode = cbKod_->GetText();
        shown.City = cbMiasto_->GetText();
        buyer = model::AddressListTextToTabText(shown);
    }
    const bool sameAddress = !cbOdbiorca_->Current() || cbOdbiorca_->Current() == cbNabywca_->Current();
    // Name and NIP are filled in only while the block shows the document's own. Otherwise the text
    // is empty, which SetDocumentNameNip ignores when the document is shown again, so the
    // company's stored data is used.
    return {.Identifier = util::Trim(IdentifierText()),
            .BuyerAddress = buyer,
            .ShippingAddress = sameAddress ? buyer : cbOdbiorca_->GetAddressText(),
            .PrintShipping = cbOdbiorca_->OptionChecked(),
            .NameAndNip = documentNameNip_ ? cbNazwa_->GetText() + "\t" + cbNIP_->GetText() : std::string()};
}

// Answers only for the company on screen, outer spaces and case aside; for another identifier, or
// an empty block, there is no value and the caller has to look elsewhere.
std::optional<ShownCompany> TFirma::ShownCompanyOf(std::string_view identifier) const
{
    const std::string shown = util::Trim(IdentifierText());
    if (shown.empty() || !util::AnsiSameText(shown, util::Trim(identifier)))
        return std::nullopt;
    ShownCompany company{.Name = cbNazwa_->GetText(), .Nip = cbNIP_->GetText()};
    // REGON and BDO are read from their fields in this layout alone. In the others they come from
    // the store, and stay empty if the company has no section there.
    if (layoutMode_ == 4) {
        company.Regon = cbREGON_->GetText();
        company.Bdo = cbBDO_->GetText();
    } else if (stores_.Companies && !current_.empty() && stores_.Companies->SectionExists(current_)) {
        // Not shown here: the card's own.
        company.Regon = stores_.Companies->ReadString(current_, "REGON", "");
        company.Bdo = stores_.Companies->ReadString(current_, "BDO", "");
    }
    // The address the fields edit as they show it, committed or not; the
    // other as chosen.
    auto addressOf = [this](const controls::TAdresCombo& picker) {
        model::TAdres address;
        const model::TAdres* current = picker.Current();
        // The three fields belong to the picker bound to them, and to the buyer when the delivery
        // picker is not bound. With neither bound, the buyer takes the field texts and the
        // delivery address keeps its own.
        const bool edited = picker.IsBound() || (&picker == cbNabywca_ && !cbOdbiorca_->IsBound());
        if (current) {
            address.Street = current->Street;
            address.PostalCode = current->PostalCode;
            address.City = current->City;
            address.AddressName = current->AddressName;
            address.FifthText = current->FifthText;
        }
        if (edited) {
            address.Street = cbUlica_->GetText();
            address.PostalCode = cbKod_->GetText();
            address.City = cbMiasto_->GetText();
        }
        return address;
    };
    company.BuyerAddress = addressOf(*cbNabywca_);
    const model::TAdres* shipping = cbOdbiorca_->Current();
    company.ShippingAddress =
        !shipping || shipping == cbNabywca_->Current() ? company.BuyerAddress : addressOf(*cbOdbiorca_);
    company.Contacts = cbKontakty_->Contacts().ToVector();
    // The account is copied into an object of the result's own, so the caller does not depend on
    // the block's account list. With none chosen, Account is left unset.
    if (const model::TKonto* chosen = cbKonto_->Chosen()) {
        model::TKonto account;
        account.Number = chosen->Number;
        account.Name = chosen->Name;
        account.Currency = chosen->Currency;
        account.Bank = chosen->Bank;
        account.SWIFT = chosen->SWIFT;
        company.Account = std::move(account);
    }
    return company;
}

void TFirma::SetDocumentNameNip(const std::string& text)
{
    // The first tab splits name from NIP: "Alfa", a tab and "123" give tab = 4, so the name is
    // characters 0 to 3 and the NIP starts at 5. Text without a tab changes nothing, not even
    // documentNameNip_.
    const std::size_t tab = text.find('\t');
    if (text.empty() || tab == std::string::npos)
        return;
    const bool was = loading_;
    loading_ = true;
    cbNazwa_->SetText(text.substr(0, tab));
    cbNIP_->SetText(text.substr(tab + 1));
    loading_ = was;
    documentNameNip_ = true;
}

void TFirma::DocumentFieldEntered()
{
    if (!documentNameNip_ || loading_)
        return;
    // The user turns to the company: its record's name and NIP come back.
    store::TBiggerIniFile* companies = stores_.Companies;
    // Without a store or a current company there is no record to return to, and both fields become
    // empty.
    const bool stored = companies && !current_.empty();
    loading_ = true;
    cbNazwa_->SetText(stored ? companies->ReadString(current_, "Nazwa", "") : std::string());
    cbNIP_->SetText(stored ? companies->ReadString(current_, "NIP", "") : std::string());
    loading_ = false;
    // Lowered before the document is told: if it then reads DocumentCompany, it gets an empty
    // NameAndNip and not the record's data as a copy of its own.
    documentNameNip_ = false;
    if (link_.Changed)
        link_.Changed();
}

bool TFirma::IsNewCompany() const
{
    const std::string identifier = util::Trim(IdentifierText());
    // What makes a company new is the missing "Adr" value, not a missing section. The own company
    // is never new, and without a store the answer is false.
    return !identifier.empty() && !util::AnsiSameText(identifier, kOwnCompany) && stores_.Companies &&
           !stores_.Companies->ValueExists(identifier, "Adr");
}

// Switches the block to the given company. A blank identifier returns false and changes nothing.
// The company already shown, case aside, is not loaded again, so its fields keep their present
// texts.
bool TFirma::SetCompanyName(const std::string& identifier)
{
    const std::string trimmed = util::Trim(identifier);
    if (trimmed.empty())
        return false;
    SetIdentifierText(identifier);
    if (!util::AnsiSameText(trimmed, current_))
        LoadIdentifier(false);
    // Reset after the load, so that nothing set during it remains. The identifier now counts as
    // neither typed nor generated, which makes UpdateAutoIdentifier leave a company with stored
    // addresses alone.
    orphan_.clear();
    typedByHand_ = false;
    generated_ = false;
    UpdateEmptyBlock();
    return true;
}

void TFirma::ApplyCompanyDefaults(unsigned flags)
{
    if (!link_.Header)
        return;
    const bool priceLevels = SettingOn(store::PriceSettings::kPriceLevels);
    const std::string identifier = util::Trim(current_);
    // The company's levels per goods folder (its default level under no
    // folder); the goods' folder is asked while goods folders are on.
    std::string folderLevels;
    // The levels are read only while price levels are switched on; otherwise the text stays empty
    // and the defaults are applied without them.
    if (stores_.Companies && !identifier.empty() && priceLevels)
        folderLevels = stores_.Companies->ReadString(identifier, kFolderLevelsKey, "");
    // The position discount is the company's "Rab": its levels come in as
    // the level, not once more as a discount.
    trade::ApplyCompanyDefaults({.Companies = stores_.Companies,
                                 .Identifier = identifier,
                                 .Flags = flags,
                                 .Remembered = &remembered_,
                                 .Keys = {},
                                 .PriceLevels = priceLevels,
                                 .GoodsLevel = -1,
                                 .FolderLevels = folderLevels,
                                 .GoodsFolder = SettingOn(store::FolderSettings::kGoodsFolders)
                                                    ? services_.GoodsFolderOf
                                                    : std::function<std::string(const std::string&)>(),
                                 .Discount = {}},
                                *link_.Header);
}

// ---- Lent to another host ---------------------------------------------------------------

void TFirma::StashForCalendar(bool park)
{
    // Parks the whole state of the block in parked_, or brings it back. stashing_ is up
    // throughout, so PriceListChange does not report the swap to the document as a change of
    // prices. A return with nothing parked does nothing; a second parking replaces the first.
    stashing_ = true;
    if (park) {
        // Address text still being typed is committed first, since the addresses are saved from
        // addresses_ and not from the street, postcode and city fields.
        cbNabywca_->CommitEdits(controls::TCommitWhen::kAlways);
        auto kept = std::make_unique<Parked>();
        kept->IdentifierText = IdentifierText();
        kept->Current = current_;
        kept->Loaded = loaded_;
        kept->FolderText = FCombo_->GetFolder();
        kept->FolderAtLoad = folderAtLoad_;
        kept->Orphan = orphan_;
        kept->Name = cbNazwa_->GetText();
        kept->Nip = cbNIP_->GetText();
        kept->Regon = cbREGON_->GetText();
        kept->Bdo = cbBDO_->GetText();
        kept->Prices = cbCeny_->GetText();
        kept->Caretaker = cbOpiekun_->GetText();
        kept->CaretakerChoice = caretaker_.GetAsString();
        kept->Received = cbReceived_->GetText();
        kept->Contacts = util::JoinWithChar(cbKontakty_->Contacts().ToVector(), util::kFieldSeparator);
        // Positions are kept instead of pointers: the list is rebuilt from its text on return, and
        // pointers to its former addresses would no longer hold.
        kept->Buyer = cbNabywca_->GetCurrentIndex();
        kept->Shipping = cbOdbiorca_->GetCurrentIndex();
        kept->PrintShipping = cbOdbiorca_->OptionChecked();
        kept->Addresses = addresses_.GetAsString();
        kept->Accounts = accounts_.GetAsString();
        kept->Account = cbKonto_->IndexOfChosen();
        kept->LayoutMode = layoutMode_;
        kept->Dirty = dirty_;
        kept->TypedByHand = typedByHand_;
        kept->Generated = generated_;
        kept->BuyerPicked = buyerPicked_;
        kept->ShippingPicked = shippingPicked_;
        kept->PricePicked = pricePicked_;
        kept->DocumentNameNip = documentNameNip_;
        kept->CaretakerTyped = caretakerTyped_;
        kept->Remembered = remembered_;
        kept->LunexaEmail = lunexaEmail_;
        kept->LunexaActive = lunexaActive_;
        kept->LunexaShowPrices = lunexaShowPrices_;
        parked_ = std::move(kept);
        // The borrower's first switch has nothing of the parked company to
        // write.
        dirty_ = false;
    } else if (parked_) {
        // Copied out and released before anything is restored, so one parked state is brought back
        // once only.
        const Parked kept = *parked_;
        parked_.reset();
        // Holds off the handlers that would otherwise take the restored texts for the user's
        // edits.
        loading_ = true;
        cbFirma_->SetText(kept.IdentifierText);
        current_ = kept.Current;
        loaded_ = kept.Loaded;
        orphan_ = kept.Orphan;
        // The layout comes early because the price key worked out further down depends on whether
        // the price field is shown.
        SetLayoutMode(kept.LayoutMode);
        // The order matters: the list is filled, then handed to the pickers, and only then do the
        // saved positions mean the same addresses as before.
        addresses_.SetAsString(kept.Addresses);
        cbNabywca_->SetAddresses(&addresses_);
        cbOdbiorca_->SetAddresses(&addresses_);
        cbNabywca_->BindEdits();
        cbNabywca_->SetCurrentIndex(kept.Buyer);
        cbOdbiorca_->SetCurrentIndex(kept.Shipping);
        cbOdbiorca_->SetOptionChecked(kept.PrintShipping);
        // The accounts follow the same order: the list, the field's link to it, then the position
        // that was chosen.
        accounts_.SetAsString(kept.Accounts);
        cbKonto_->SetAccounts(&accounts_);
        cbKonto_->SelectNearest(kept.Account);
        cbNazwa_->SetText(kept.Name);
        cbNIP_->SetText(kept.Nip);
        cbREGON_->SetText(kept.Regon);
        cbBDO_->SetText(kept.Bdo);
        cbCeny_->SetText(kept.Prices);
        caretaker_.SetAsString(kept.CaretakerChoice);
        cbOpiekun_->SetText(kept.Caretaker);
        cbReceived_->SetText(kept.Received);
        cbKontakty_->SetContacts(util::SplitToList(kept.Contacts, util::kFieldSeparator));
        FCombo_->SetFolder(kept.FolderText);
        folderAtLoad_ = kept.FolderAtLoad;
        folderShown_ = kept.FolderText;
        loading_ = false;
        // The flags follow the texts, so that anything a change handler did to them while the
        // texts were being set is overwritten with the parked values.
        dirty_ = kept.Dirty;
        typedByHand_ = kept.TypedByHand;
        generated_ = kept.Generated;
        buyerPicked_ = kept.BuyerPicked;
        shippingPicked_ = kept.ShippingPicked;
        pricePicked_ = kept.PricePicked;
        documentNameNip_ = kept.DocumentNameNip;
        caretakerTyped_ = kept.CaretakerTyped;
        remembered_ = kept.Remembered;
        lunexaEmail_ = kept.LunexaEmail;
        lunexaActive_ = kept.LunexaActive;
        lunexaShowPrices_ = kept.LunexaShowPrices;
        // The key is set directly and not through PriceListChange, so the next real change is
        // compared with the restored list.
        priceKey_ = PriceKeyOf(kept.Prices);
        // These read the restored addresses, texts and company, so they have to come after all of
        // them.
        UpdateAddressCaptions();
        UpdateEmptyBlock();
        UpdateDebtButton();
    }
    stashing_ = false;
}

}  // namespace orv::trade::ui
