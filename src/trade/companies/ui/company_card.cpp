/*
 * Puts the company block into a dialog with OK and Anuluj and carries its data between the stores
 * and the program. CompanyFrameSetup lends the block the postal codes and contact types between
 * Begin and End. TCompanyCard loads through LoadCompanyPage and saves through SaveCompanyPage,
 * handing itself over as the page host, so the page logic calls back into its private overrides.
 * User edits reach MarkChanged, and changed_ decides whether FinishEditing has anything to ask.
 */
#include "trade/companies/ui/company_card.h"

#include "controls/accounts/konto_memo.h"
#include "controls/contacts/address_combo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "model/postal_codes.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/documents/editor_state.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace orv::trade::ui {

using controls::ToQString;
using namespace orv::literals;

namespace {

// The shared contact types when none are stored.
util::TStringList DefaultContactTypes() { return {"Telefon", "E-mail", "WWW"}; }

}  // namespace

// ---- CompanyFrameSetup ----

CompanyFrameSetup::CompanyFrameSetup() = default;

CompanyFrameSetup::~CompanyFrameSetup() = default;

void CompanyFrameSetup::Begin(const CompanyFrameSetupStores& stores)
{
    stores_ = stores;
    // The old memory goes before a new one is made, so with an empty file path the block gets a
    // null KodInfo, not the memory of an earlier Begin.
    kodInfo_.reset();
    if (!stores.KodInfoFile.empty())
        kodInfo_ = std::make_unique<model::TKodInfo>(stores.KodInfoFile);
    // The defaults stand only for a key never written: a list the user
    // emptied stays empty.
    if (!stores.Settings || !store::IsStored(*stores.Settings, store::CompanyCardSettings::kContacts)) {
        contactTypes_ = DefaultContactTypes();
    } else {
        const std::string stored = store::CompanySettings(*stores.Settings).Companies().Contacts();
        contactTypes_ = stored.empty() ? util::TStringList() : util::SplitToList(stored, util::kFieldSeparator);
    }
    // The list is joined the same way here and in End. Comparing the two texts is what tells End
    // whether the user changed anything.
    contactTypesRead_ = util::JoinWithChar(contactTypes_.ToVector(), util::kFieldSeparator);
}

CompanyFrameStores CompanyFrameSetup::FrameStores()
{
    return {.Companies = stores_.Companies,
            .Common = stores_.Common,
            .Settings = stores_.Settings,
            .KodInfo = kodInfo_.get(),
            .ContactTypes = &contactTypes_};
}

// May run twice, from done and again from the destructor: contactTypesRead_ then equals the joined
// types and kodInfo_ is already null, so the second call does nothing. If the write throws,
// contactTypesRead_ is left alone and the next call tries again.
void CompanyFrameSetup::End()
{
    const std::string types = util::JoinWithChar(contactTypes_.ToVector(), util::kFieldSeparator);
    if (types != contactTypesRead_ && stores_.Settings) {
        store::Write(*stores_.Settings, store::CompanyCardSettings::kContacts, types);
        contactTypesRead_ = types;
    }
    // The postal codes typed are written to their file.
    kodInfo_.reset();
}

// ---- TCompanyCard ----

TCompanyCard::TCompanyCard(CompanyCardServices services, const std::string& identifier, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), identifier_(identifier)
{
    setObjectName("CompanyCard");
    setWindowTitle(ToQString(identifier_));
    // Begin has to run before FrameStores, which hands out the pointer to the postal-code memory
    // that Begin creates.
    setup_.Begin(services_.Stores);
    auto* layout = new QVBoxLayout(this);
    frame_ = new TFirma(*services_.Prompts, this);
    CompanyFrameStores stores = setup_.FrameStores();
    // The links stay a raw pointer that the button handlers and host callbacks read later, so the
    // object behind it has to outlive the card.
    if (const CompanyCardLinks* links = services_.Links) {
        stores.Folders = links->Folders;
        stores.Employees = links->Employees;
        frame_->SetStores(stores);
        frame_->SetServices(links->FrameServices);
    } else {
        frame_->SetStores(stores);
    }
    if (services_.Links && services_.Links->HostMemory)
        PlaceCompanyFrame(*frame_, CompanyFrameHost::kCompaniesPage, model::SectionCode::kCompanies,
                          *services_.Links->HostMemory);
    else
        frame_->SetCaption("Firma");
    layout->addWidget(frame_, 1);
    auto* buttons = new QHBoxLayout;
    // The company's address printed (envelope, label) or copied as three
    // lines; there when the program offers them.
    const CompanyCardLinks* links = services_.Links;
    // The two buttons come as a pair: if either callback is missing, neither is shown.
    if (links && links->PrintAddress && links->CopyAddress) {
        auto* print = new QPushButton("Drukuj adres", this);
        print->setObjectName("btnFirmyDrukujAdres");
        auto* copy = new QPushButton("Kopiuj adres", this);
        copy->setObjectName("btnFirmyKopiujAdres");
        buttons->addWidget(print);
        buttons->addWidget(copy);
        // The handlers read identifier_ at the click, so after a save under a new identifier they
        // pass the new one.
        connect(print, &QPushButton::clicked, this, [this] { services_.Links->PrintAddress(identifier_); });
        connect(copy, &QPushButton::clicked, this, [this] { services_.Links->CopyAddress(identifier_); });
    }
    buttons->addStretch(1);
    btnFirmyOK_ = new QPushButton("OK", this);
    btnFirmyOK_->setObjectName("btnFirmyOK");
    btnAnuluj_ = new QPushButton("Anuluj", this);
    btnAnuluj_->setObjectName("btnFirmyAnuluj");
    buttons->addWidget(btnFirmyOK_);
    buttons->addWidget(btnAnuluj_);
    layout->addLayout(buttons);
    connect(btnFirmyOK_, &QPushButton::clicked, this, [this] { (void)Confirm(); });
    connect(btnAnuluj_, &QPushButton::clicked, this, [this] {
        // Cleared before the dialog closes, so that a FinishEditing called afterwards finds no
        // change to ask about.
        changed_ = false;
        reject();
    });
    // Every change the user makes in the block marks the card changed.
    for (auto* memo : frame_->findChildren<controls::TPullMemo3*>())
        connect(memo, &controls::TPullMemo3::fieldChanged, this, [this] { MarkChanged(); });
    for (auto* addresses : frame_->findChildren<controls::TAdresCombo*>()) {
        connect(addresses, &controls::TAdresCombo::wybranoAdres, this, [this] { MarkChanged(); });
        connect(addresses, &controls::TAdresCombo::editChanged, this, [this] { MarkChanged(); });
    }
    for (auto* accounts : frame_->findChildren<controls::TKontoMemo*>())
        connect(accounts, &controls::TKontoMemo::kontoChanged, this, [this] { MarkChanged(); });
    // The loading comes after the connections are made; loading_ keeps the signals of fields being
    // filled from marking the card changed.
    Load();
}

TCompanyCard::~TCompanyCard()
{
    // The block's fields commit their text as they go with the window:
    // nothing of theirs reaches the card once it is going.
    QObject::disconnect(frame_, nullptr, this, nullptr);
    // Disconnecting the block alone would not be enough, because the constructor connected the
    // memos, address pickers and account fields inside it directly to the card.
    for (QObject* field : frame_->findChildren<QObject*>())
        QObject::disconnect(field, nullptr, this, nullptr);
    try {
        setup_.End();
    } catch (const std::exception& error) {
        // A destructor cannot ask; the contact types stay as stored.
        platform::LogLine(std::string("Nie zapisano typów kontaktu: ") + error.what());
    }
}

// accept and reject both end here. The contact types are written before the dialog closes, so an
// exception from the write leaves it open.
void TCompanyCard::done(int result)
{
    setup_.End();
    QDialog::done(result);
}

CompanyPageServices TCompanyCard::PageServices()
{
    return {.Frame = frame_,
            .Host = this,
            .Prompts = services_.Prompts,
            .Stores = {.Companies = services_.Stores.Companies,
                       .SecondCompanies = nullptr,
                       .Folders = services_.Links ? services_.Links->Folders : nullptr}};
}

void TCompanyCard::Load()
{
    // A counter, so that a load started inside another still counts as loading until the outer one
    // ends. OpeningInProgress reports the same state to the page logic.
    ++loading_;
    LoadCompanyPage(identifier_, PageServices());
    setWindowTitle(ToQString(identifier_));
    changed_ = false;
    --loading_;
}

void TCompanyCard::MarkChanged()
{
    // changeMarked goes out only when the card turns from unchanged to changed; further edits stay
    // silent until a save or a load clears changed_.
    if (loading_ == 0) {
        const bool before = changed_;
        changed_ = true;
        if (!before)
            emit changeMarked();
    }
}

void TCompanyCard::FocusFirstField()
{
    if (util::Trim(frame_->FieldText(CompanyField::kFullName)).empty())
        frame_->Focus(CompanyField::kFullName);
    else
        frame_->Focus(CompanyField::kStreet);
}

// Saves through the page logic and returns true only for kSaved. CloseEditor merely sets
// closeAfterSave_, so the dialog closes here at the end, once identifier_ is up to date and Saved
// has been told. An exception is shown to the user and leaves changed_ as it was, so the edits
// still count as unsaved.
bool TCompanyCard::Confirm()
{
    if (!services_.Prompts)
        return false;
    closeAfterSave_ = false;
    CompanySaveOutcome outcome = CompanySaveOutcome::kRefused;
    try {
        outcome = SaveCompanyPage(PageServices());
    } catch (const std::exception& error) {
        services_.Prompts->Show("Nie udało się zapisać danych firmy „"_w + identifier_ + "”.\n\n"_w + error.what(),
                                util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
    if (outcome != CompanySaveOutcome::kSaved)
        return false;
    // The save can store the company under a new identifier, so it is taken from the block again
    // before Saved is called with it.
    identifier_ = frame_->LoadedIdentifier();
    changed_ = false;
    if (services_.Saved)
        services_.Saved(identifier_);
    if (closeAfterSave_)
        accept();
    return true;
}

bool TCompanyCard::FinishEditing()
{
    if (!changed_ || !services_.Prompts)
        return true;
    // The first callback saves and passes on whether that worked; the second loads the stored
    // company again, which drops the edits and clears changed_.
    return AskToKeepChanges(
        *services_.Prompts, "Czy zapisać zmiany w firmie „"_w + identifier_ + "”?"_w, [this] { return Confirm(); },
        [this] { Load(); });
}

bool TCompanyCard::DeleteCompany(CardRemover& remover)
{
    // Taken before the delete, because the folder tree still has to be searched for this
    // identifier afterwards.
    const std::string identifier = frame_->LoadedIdentifier();
    if (DeleteOpenCompany(PageServices(), remover, true) != CompanyDeleteOutcome::kDeleted)
        return false;
    // A company its documents still name keeps its record for them, as a
    // counterparty only: the list no longer shows it.
    if (util::TTrTree* folders = services_.Links ? services_.Links->Folders : nullptr)
        if (folders->RemoveValue(identifier))
            folders->SetModified(true);
    changed_ = false;
    reject();
    return true;
}

std::string TCompanyCard::StoredText(const std::string& identifier, const char* key) const
{
    store::TBiggerIniFile* companies = services_.Stores.Companies;
    return companies ? companies->ReadString(identifier, key, "") : std::string();
}

void TCompanyCard::FocusOkButton() { btnFirmyOK_->setFocus(); }

void TCompanyCard::MakeOkDefault() { btnFirmyOK_->setDefault(true); }

bool TCompanyCard::CompanyDataMissing(const std::string& identifier)
{
    store::TBiggerIniFile* companies = services_.Stores.Companies;
    // The block writes "Adr" with every record it saves, even for an empty address list, so the
    // key shows that company data exists. Without a companies store the data counts as missing.
    return !companies || !companies->ValueExists(identifier, "Adr");
}

void TCompanyCard::BeginCardChange(const std::string& oldIdentifier)
{
    if (services_.Links && services_.Links->BeginChange)
        services_.Links->BeginChange(oldIdentifier);
}

void TCompanyCard::EndCardChange(const std::string& newIdentifier, const std::string& oldIdentifier)
{
    if (services_.Links && services_.Links->EndChange)
        services_.Links->EndChange(newIdentifier, oldIdentifier);
}

void TCompanyCard::UpdateCompanyDocuments(const std::string& identifier)
{
    CompanyDocumentsUpdate* documents = services_.Links ? services_.Links->FrameServices.DocumentsUpdate : nullptr;
    // A company whose "Dok" entry is empty has nothing to update here, and neither has a card
    // without a document updater.
    if (!documents || identifier.empty() || StoredText(identifier, "Dok").empty())
        return;
    // Only a new name or NIP makes the documents keep the old ones.
    const auto* nip = frame_->findChild<controls::TPullMemo3*>("cbNIP");
    // The fields are compared with the stored record, so this has to run before the new name and
    // NIP are written; afterwards both sides would agree and the documents would not be updated.
    // Outer spaces make no difference.
    const bool sameName =
        util::AnsiSameText(util::Trim(frame_->cbNazwa()->GetText()), util::Trim(StoredText(identifier, "Nazwa")));
    const bool sameNip =
        !nip || util::AnsiSameText(util::Trim(nip->GetText()), util::Trim(StoredText(identifier, "NIP")));
    if (!sameName || !sameNip)
        documents->UpdateCompanyDocuments(identifier);
}

void TCompanyCard::MoveCompanyDocuments(const std::string& oldIdentifier, const std::string& newIdentifier,
                                        bool replacing)
{
    // An empty old identifier means there is no earlier company whose documents could move.
    if (services_.Links && services_.Links->MoveDocuments && !oldIdentifier.empty())
        services_.Links->MoveDocuments(oldIdentifier, newIdentifier, replacing);
}

void TCompanyCard::ReloadList()
{
    if (services_.Links && services_.Links->FrameServices.ReloadList)
        services_.Links->FrameServices.ReloadList();
}

void TCompanyCard::AutoSaveNow()
{
    if (services_.Links && services_.Links->AutoSave)
        services_.Links->AutoSave();
}

}  // namespace orv::trade::ui
