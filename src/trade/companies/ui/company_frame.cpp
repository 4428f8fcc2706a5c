#include "trade/companies/ui/company_frame.h"

#include "controls/accounts/konto_memo.h"
#include "controls/accounts/nip_memo.h"
#include "controls/contacts/address_combo.h"
#include "controls/contacts/contacts_memo.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;

namespace {

// The field's height: one line of the memo.
void OneLine(controls::TPullMemo3* memo)
{
    memo->SetWordWrap(false);
    memo->SetMinLines(1);
    memo->SetMaxLines(1);
    memo->setFixedHeight(memo->GetMemo()->OneLineHeight(memo->DefaultHeight()));
}

// Loads a packed list of the record; a list that cannot be read is logged
// and shows as the empty list (the next save writes what the user enters).
template <typename List>
void LoadRecordList(List& list, store::TBiggerIniFile& companies, const std::string& identifier, const char* key)
{
    try {
        list.SetAsString(companies.ReadString(identifier, key, ""));
    } catch (const std::exception& error) {
        platform::LogLine("Nieczytelne pole „"_w + key + "” firmy „"_w + identifier + "”: "_w + error.what());
        list.SetAsString("");
    }
}

}  // namespace

TFirma::TFirma(util::UserPrompts& prompts, QWidget* parent) : QWidget(parent), prompts_(prompts)
{
    setObjectName("Firma");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gb_ = new QGroupBox(this);
    gb_->setObjectName("gb");
    outer->addWidget(gb_);
    grid_ = new QGridLayout(gb_);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(6);

    cbFirma_ = NewMemo("cbFirma", 300);
    cbNazwa_ = NewMemo("cbNazwa", 380);
    cbUlica_ = NewMemo("cbUlica", 300);
    cbKod_ = NewMemo("cbKod", 80);
    cbMiasto_ = NewMemo("cbMiasto", 200);
    cbNIP_ = new controls::TNipMemo(gb_);
    cbNIP_->setObjectName("cbNIP");
    cbNIP_->setMinimumWidth(150);
    OneLine(cbNIP_);
    cbNIP_->SetUpperCaseAll(true);
    cbREGON_ = NewMemo("cbREGON", 130);
    cbREGON_->SetUpperCaseAll(true);
    cbBDO_ = NewMemo("cbBDO", 130);
    cbBDO_->SetUpperCaseAll(true);
    cbKonto_ = new controls::TKontoMemo(prompts_, gb_);
    cbKonto_->setObjectName("cbKonto");
    cbKonto_->setMinimumWidth(300);
    OneLine(cbKonto_);
    cbKonto_->SetAccounts(&accounts_);
    cbNabywca_ = new controls::TAdresCombo(prompts_, gb_);
    cbNabywca_->setObjectName("cbNabywca");
    cbNabywca_->setMinimumWidth(200);
    cbNabywca_->setFixedHeight(cbUlica_->height());
    cbNabywca_->SetUlica(cbUlica_);
    cbNabywca_->SetKod(cbKod_);
    cbNabywca_->SetMiasto(cbMiasto_);
    connect(cbNabywca_, &controls::TAdresCombo::wybranoAdres, this, [this] {
        if (!loading_)
            buyerPicked_ = true;
    });
    cbKontakty_ = new controls::TKontaktyMemo(gb_);
    cbKontakty_->setObjectName("cbKontakty");
    cbKontakty_->setMinimumWidth(130);
    OneLine(cbKontakty_);
    cbKontakt_ = NewMemo("cbKontakt", 230);
    cbKontakty_->SetEdit(cbKontakt_);
    cxInne_ = new QCheckBox(ToQString("Opcje »"_w), gb_);
    cxInne_->setObjectName("cxInne");
    // The card tabs it shows are the organizer's.
    cxInne_->setEnabled(false);
    cxInne_->setToolTip(ToQString("Karty organizera (zadania, projekty, pliki) firmy nie są jeszcze dostępne."_w));

    lbFirma_ = AddLabel("Iden&tyfikator:", cbFirma_, 0, 0);
    grid_->addWidget(cbFirma_, 0, 1, 1, 3);
    AddLabel("Naz&wa:", cbNazwa_, 1, 0);
    grid_->addWidget(cbNazwa_, 1, 1, 1, 3);
    AddLabel("Uli&ca:", cbUlica_, 2, 0);
    grid_->addWidget(cbUlica_, 2, 1, 1, 3);
    AddLabel("&Kod:", cbKod_, 3, 0);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(cbKod_);
    cityRow->addSpacing(8);
    auto* lbMiasto = new QLabel(ToQString("&Miasto:"), gb_);
    lbMiasto->setObjectName("lbMiasto");
    lbMiasto->setBuddy(cbMiasto_);
    controls::KeepTextRoom(lbMiasto);
    cityRow->addWidget(lbMiasto);
    cityRow->addWidget(cbMiasto_, 1);
    grid_->addLayout(cityRow, 3, 1, 1, 3);
    AddLabel("N&IP:", cbNIP_, 4, 0);
    grid_->addWidget(cbNIP_, 4, 1);
    lbREGON_ = AddLabel("&REGON:", cbREGON_, 4, 2);
    grid_->addWidget(cbREGON_, 4, 3);
    AddLabel("Ko&nto:", cbKonto_, 5, 0);
    grid_->addWidget(cbKonto_, 5, 1, 1, 3);
    lbBDO_ = AddLabel("BDO:", cbBDO_, 6, 0);
    grid_->addWidget(cbBDO_, 6, 1);
    AddLabel("Naby&wca:", cbNabywca_, 7, 0);
    grid_->addWidget(cbNabywca_, 7, 1, 1, 3);
    AddLabel("Typy kontaktu:", cbKontakty_, 8, 0);
    grid_->addWidget(cbKontakty_, 8, 1);
    AddLabel("Kontakt:", cbKontakt_, 8, 2);
    grid_->addWidget(cbKontakt_, 8, 3);
    grid_->addWidget(cxInne_, 9, 0, 1, 4);
    grid_->setColumnStretch(3, 1);
    grid_->setRowStretch(10, 1);

    SetCaption("Firma");
    SetLayoutMode(0);
    // The identifier first, then the fields as they stand.
    setTabOrder(cbFirma_, cbNazwa_);
    setTabOrder(cbNazwa_, cbUlica_);
    setTabOrder(cbUlica_, cbKod_);
    setTabOrder(cbKod_, cbMiasto_);
    setTabOrder(cbMiasto_, cbNIP_);
    setTabOrder(cbNIP_, cbREGON_);
    setTabOrder(cbREGON_, cbKonto_);
    setTabOrder(cbKonto_, cbBDO_);
    setTabOrder(cbBDO_, cbNabywca_);
    setTabOrder(cbNabywca_, cbKontakty_);
    setTabOrder(cbKontakty_, cbKontakt_);
}

TFirma::~TFirma() = default;

controls::TPullMemo3* TFirma::NewMemo(const char* name, int minimumWidth)
{
    auto* memo = new controls::TPullMemo3(gb_);
    memo->setObjectName(name);
    memo->setMinimumWidth(minimumWidth);
    OneLine(memo);
    return memo;
}

QLabel* TFirma::AddLabel(const char* caption, QWidget* field, int row, int column)
{
    auto* label = new QLabel(ToQString(caption), gb_);
    label->setObjectName(QString("lb") + field->objectName().mid(2));
    label->setBuddy(field);
    controls::KeepTextRoom(label);
    grid_->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void TFirma::SetStores(const CompanyFrameStores& stores)
{
    stores_ = stores;
    addresses_.SetKodInfo(stores.KodInfo);
    cbKontakty_->SetTypesForNew(stores.ContactTypes);
    cbKontakty_->SetShowPrompt(stores.Common && stores.Common->ReadBool("last", "contactprompt", true));
}

void TFirma::SetCaption(const std::string& caption) { gb_->setTitle(ToQString(caption)); }

void TFirma::SetOwnCompanyWindow(bool on)
{
    ownCompanyWindow_ = on;
    lbFirma_->setVisible(!on);
    cbFirma_->setVisible(!on);
    cxInne_->setVisible(!on);
    if (on)
        SetCaption("Firma");
}

bool TFirma::IsOwnCompany() const { return util::AnsiSameText(current_, kOwnCompany); }

void TFirma::SetLayoutMode(int mode)
{
    layoutMode_ = mode;
    const bool four = mode == 4;
    for (QWidget* widget : {static_cast<QWidget*>(lbREGON_), static_cast<QWidget*>(cbREGON_),
                            static_cast<QWidget*>(lbBDO_), static_cast<QWidget*>(cbBDO_)})
        widget->setVisible(four);
}

std::string TFirma::IdentifierText() const { return cbFirma_->GetText(); }

void TFirma::SetIdentifierText(const std::string& identifier)
{
    loading_ = true;
    cbFirma_->SetText(identifier);
    loading_ = false;
}

void TFirma::LoadCompany()
{
    loading_ = true;
    current_ = util::Trim(IdentifierText());
    loaded_ = current_;
    buyerPicked_ = false;
    firstInvalid_ = nullptr;
    store::TBiggerIniFile* companies = stores_.Companies;
    const bool stored = companies && !current_.empty();
    auto read = [&](const char* key) { return stored ? companies->ReadString(current_, key, "") : std::string(); };

    // The addresses, the buyer address last chosen bound to the fields.
    if (stored)
        LoadRecordList(addresses_, *companies, current_, "Adr");
    else
        addresses_.SetAsString("");
    cbNabywca_->SetAddresses(&addresses_);
    cbNabywca_->SetCurrentIndex(stored ? companies->ReadInteger(current_, "OstAdr", 0) : 0);
    cbNabywca_->BindEdits();
    cbNabywca_->Refresh(false);

    if (stored)
        LoadRecordList(accounts_, *companies, current_, "Konta");
    else
        accounts_.SetAsString("");
    cbKonto_->SetAccounts(&accounts_);
    cbKonto_->SelectNearest(stored ? companies->ReadInteger(current_, "Konto", 0) : 0);

    std::string name = read("Nazwa");
    if (name.empty() && !IsOwnCompany())
        name = current_;
    cbNazwa_->SetText(name);
    cbNIP_->SetText(read("NIP"));
    // The own company's identifier stays as it is.
    cbFirma_->SetReadOnly(IsOwnCompany());
    SetLayoutMode(IsOwnCompany() ? 4 : 0);
    cbREGON_->SetText(layoutMode_ == 4 ? read("REGON") : std::string());
    cbBDO_->SetText(layoutMode_ == 4 ? read("BDO") : std::string());
    cbKontakty_->SetContacts(util::SplitToList(read("Tel"), util::kFieldSeparator));
    loading_ = false;
    cbNIP_->Recheck();
}

void TFirma::SaveCompany()
{
    store::TBiggerIniFile* companies = stores_.Companies;
    const std::string identifier = util::Trim(IdentifierText());
    if (!companies || identifier.empty())
        return;
    auto writeText = [&](const char* key, const std::string& text) {
        companies->WriteStringDefault(identifier, key, text, "");
    };
    writeText("Nazwa", cbNazwa_->GetText());
    writeText("NIP", cbNIP_->GetText());
    if (layoutMode_ == 4) {
        writeText("REGON", cbREGON_->GetText());
        writeText("BDO", cbBDO_->GetText());
    }
    cbNabywca_->CommitEdits(controls::TCommitWhen::kAlways);
    (void)cbNabywca_->DropTemporary();
    if (buyerPicked_)
        companies->WriteIntegerDefault(identifier, "OstAdr", std::max(cbNabywca_->GetCurrentIndex(), 0), 0);
    companies->WriteString(identifier, "Adr", addresses_.GetAsString());
    companies->WriteIntegerDefault(identifier, "Konto", std::max(cbKonto_->IndexOfChosen(), 0), 0);
    writeText("Konta", accounts_.GetAsString());
    const util::TStringList& contacts = cbKontakty_->Contacts();
    writeText("Tel", util::JoinWithChar(contacts.ToVector(), util::kFieldSeparator));
    // The examples have done their work once a company has a contact.
    if (cbKontakty_->ShowPrompt() && contacts.Count() > 0 && stores_.Common) {
        stores_.Common->WriteBool("last", "contactprompt", false);
        cbKontakty_->SetShowPrompt(false);
    }
    current_ = identifier;
}

std::string TFirma::Noun() const
{
    const std::string caption = controls::FromQString(gb_->title());
    if (caption == "Odbiorca")
        return "odbiorcy";
    if (caption == "Dostawca")
        return "dostawcy";
    if (caption == "Zleceniodawca")
        return "zleceniodawcy";
    return "firmy";
}

std::string TFirma::ValidateCompany(const RequiredCompanyFields& required)
{
    firstInvalid_ = nullptr;
    const std::string noun = Noun();
    std::string message;
    auto fault = [&](QWidget* field, const std::string& text) {
        message += util::ReplaceAll(text, "%s", noun);
        if (!firstInvalid_)
            firstInvalid_ = field;
    };
    auto empty = [](const controls::TPullMemo3* memo) { return util::Trim(memo->GetText()).empty(); };
    if (util::Trim(IdentifierText()).empty()) {
        fault(cbFirma_, "Nie określono %s. "_w);
        return message;
    }
    if (empty(cbNazwa_))
        fault(cbNazwa_, "Nie podano nazwy %s. ");
    if (required.Street && empty(cbUlica_))
        fault(cbUlica_, "Nie określono ulicy %s. "_w);
    const bool codeOptional = stores_.Settings && stores_.Settings->ReadBool("inne", "niewymkod", false);
    if (required.PostalCode && !codeOptional && empty(cbKod_))
        fault(cbKod_, "Nie podano kodu pocztowego %s. ");
    if (required.City && empty(cbMiasto_))
        fault(cbMiasto_, "Nie określono miasta %s. "_w);
    if (required.Nip && empty(cbNIP_))
        fault(cbNIP_, "Nie podano numeru identyfikacji podatkowej %s. ");
    if (layoutMode_ == 4 && empty(cbREGON_))
        fault(cbREGON_, "Nie określono numeru REGON %s. "_w);
    if (required.Account && util::Trim(cbKonto_->GetAccountNumber()).empty() && empty(cbKonto_))
        fault(cbKonto_, "Nie podano numeru rachunku bankowego %s. ");
    return message;
}

std::string TFirma::Check(const CompanyCheckOptions& options)
{
    const bool address = !options.RelaxedAddress;
    return ValidateCompany(
        {.Nip = options.OwnCompany, .Street = address, .Account = false, .City = address, .PostalCode = address});
}

QWidget* TFirma::FieldWidget(CompanyField field) const
{
    switch (field) {
    case CompanyField::kIdentifier: return cbFirma_;
    case CompanyField::kFullName: return cbNazwa_;
    case CompanyField::kStreet: return cbUlica_;
    case CompanyField::kCity: return cbMiasto_;
    case CompanyField::kFirstInvalid: return firstInvalid_;
    }
    return nullptr;
}

std::string TFirma::FieldText(CompanyField field) const
{
    if (auto* memo = dynamic_cast<controls::TPullMemo3*>(FieldWidget(field)))
        return memo->GetText();
    return {};
}

void TFirma::Focus(CompanyField field)
{
    if (QWidget* widget = FieldWidget(field); widget && widget->isVisible())
        widget->setFocus();
}

}  // namespace orv::trade::ui

namespace orv::trade::ui {

// ---- The document editor's use of the block ----

void TFirma::SetDocumentLink(CompanyDocumentLink link) { link_ = std::move(link); }

void TFirma::ShowDocumentCompany(const DocumentCompanyCopy& copy)
{
    SetIdentifierText(copy.Identifier);
    ForceReload();
    SetDocumentNameNip(copy.NameAndNip);
}

DocumentCompanyCopy TFirma::DocumentCompany() const
{
    return {.Identifier = util::Trim(IdentifierText()),
            .BuyerAddress = {},
            .ShippingAddress = {},
            .PrintShipping = false,
            .NameAndNip = documentNameNip_ ? cbNazwa_->GetText() + "\t" + cbNIP_->GetText() : std::string()};
}

void TFirma::SetDocumentNameNip(const std::string& text)
{
    const std::size_t tab = text.find('\t');
    if (text.empty() || tab == std::string::npos)
        return;
    loading_ = true;
    cbNazwa_->SetText(text.substr(0, tab));
    cbNIP_->SetText(text.substr(tab + 1));
    loading_ = false;
    documentNameNip_ = true;
}

bool TFirma::IsNewCompany() const
{
    const std::string identifier = util::Trim(IdentifierText());
    return !identifier.empty() && !util::AnsiSameText(identifier, kOwnCompany) && stores_.Companies &&
           !stores_.Companies->ValueExists(identifier, "Adr");
}

bool TFirma::SetCompanyName(const std::string& identifier)
{
    if (util::Trim(identifier).empty())
        return false;
    SetIdentifierText(identifier);
    LoadCompany();
    return true;
}

void TFirma::ForceReload()
{
    remembered_ = {};
    documentNameNip_ = false;
    LoadCompany();
}

void TFirma::LoadSave(bool, bool) { SaveCompany(); }

void TFirma::ApplyCompanyDefaults(unsigned flags)
{
    if (!link_.Header)
        return;
    trade::ApplyCompanyDefaults({.Companies = stores_.Companies,
                                 .Identifier = util::Trim(IdentifierText()),
                                 .Flags = flags,
                                 .Remembered = &remembered_},
                                *link_.Header);
}

}  // namespace orv::trade::ui
