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

TFirma::TFirma(QWidget* parent) : QWidget(parent)
{
    setObjectName("Firma");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gb = new QGroupBox(this);
    gb->setObjectName("gb");
    outer->addWidget(gb);
    grid_ = new QGridLayout(gb);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(6);

    cbFirma = NewMemo("cbFirma", 300);
    cbNazwa = NewMemo("cbNazwa", 380);
    cbUlica = NewMemo("cbUlica", 300);
    cbKod = NewMemo("cbKod", 80);
    cbMiasto = NewMemo("cbMiasto", 200);
    cbNIP = new controls::TNipMemo(gb);
    cbNIP->setObjectName("cbNIP");
    cbNIP->setMinimumWidth(150);
    OneLine(cbNIP);
    cbNIP->SetUpperCaseAll(true);
    cbREGON = NewMemo("cbREGON", 130);
    cbREGON->SetUpperCaseAll(true);
    cbBDO = NewMemo("cbBDO", 130);
    cbBDO->SetUpperCaseAll(true);
    cbKonto = new controls::TKontoMemo(gb);
    cbKonto->setObjectName("cbKonto");
    cbKonto->setMinimumWidth(300);
    OneLine(cbKonto);
    cbKonto->SetAccounts(&accounts_);
    cbNabywca = new controls::TAdresCombo(gb);
    cbNabywca->setObjectName("cbNabywca");
    cbNabywca->setMinimumWidth(200);
    cbNabywca->setFixedHeight(cbUlica->height());
    cbNabywca->SetUlica(cbUlica);
    cbNabywca->SetKod(cbKod);
    cbNabywca->SetMiasto(cbMiasto);
    connect(cbNabywca, &controls::TAdresCombo::wybranoAdres, this, [this] {
        if (!loading_)
            buyerPicked_ = true;
    });
    cbKontakty = new controls::TKontaktyMemo(gb);
    cbKontakty->setObjectName("cbKontakty");
    cbKontakty->setMinimumWidth(130);
    OneLine(cbKontakty);
    cbKontakt = NewMemo("cbKontakt", 230);
    cbKontakty->SetEdit(cbKontakt);
    cxInne = new QCheckBox(ToQString("Opcje »"_w), gb);
    cxInne->setObjectName("cxInne");
    // The card tabs it shows are the organizer's.
    cxInne->setEnabled(false);
    cxInne->setToolTip(ToQString("Karty organizera (zadania, projekty, pliki) firmy nie są jeszcze dostępne."_w));

    lbFirma_ = AddLabel("Iden&tyfikator:", cbFirma, 0, 0);
    grid_->addWidget(cbFirma, 0, 1, 1, 3);
    AddLabel("Naz&wa:", cbNazwa, 1, 0);
    grid_->addWidget(cbNazwa, 1, 1, 1, 3);
    AddLabel("Uli&ca:", cbUlica, 2, 0);
    grid_->addWidget(cbUlica, 2, 1, 1, 3);
    AddLabel("&Kod:", cbKod, 3, 0);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(cbKod);
    cityRow->addSpacing(8);
    auto* lbMiasto = new QLabel(ToQString("&Miasto:"), gb);
    lbMiasto->setObjectName("lbMiasto");
    lbMiasto->setBuddy(cbMiasto);
    controls::KeepTextRoom(lbMiasto);
    cityRow->addWidget(lbMiasto);
    cityRow->addWidget(cbMiasto, 1);
    grid_->addLayout(cityRow, 3, 1, 1, 3);
    AddLabel("N&IP:", cbNIP, 4, 0);
    grid_->addWidget(cbNIP, 4, 1);
    lbREGON_ = AddLabel("&REGON:", cbREGON, 4, 2);
    grid_->addWidget(cbREGON, 4, 3);
    AddLabel("Ko&nto:", cbKonto, 5, 0);
    grid_->addWidget(cbKonto, 5, 1, 1, 3);
    lbBDO_ = AddLabel("BDO:", cbBDO, 6, 0);
    grid_->addWidget(cbBDO, 6, 1);
    AddLabel("Naby&wca:", cbNabywca, 7, 0);
    grid_->addWidget(cbNabywca, 7, 1, 1, 3);
    AddLabel("Typy kontaktu:", cbKontakty, 8, 0);
    grid_->addWidget(cbKontakty, 8, 1);
    AddLabel("Kontakt:", cbKontakt, 8, 2);
    grid_->addWidget(cbKontakt, 8, 3);
    grid_->addWidget(cxInne, 9, 0, 1, 4);
    grid_->setColumnStretch(3, 1);
    grid_->setRowStretch(10, 1);

    SetCaption("Firma");
    SetLayoutMode(0);
    // The identifier first, then the fields as they stand.
    setTabOrder(cbFirma, cbNazwa);
    setTabOrder(cbNazwa, cbUlica);
    setTabOrder(cbUlica, cbKod);
    setTabOrder(cbKod, cbMiasto);
    setTabOrder(cbMiasto, cbNIP);
    setTabOrder(cbNIP, cbREGON);
    setTabOrder(cbREGON, cbKonto);
    setTabOrder(cbKonto, cbBDO);
    setTabOrder(cbBDO, cbNabywca);
    setTabOrder(cbNabywca, cbKontakty);
    setTabOrder(cbKontakty, cbKontakt);
}

TFirma::~TFirma() = default;

controls::TPullMemo3* TFirma::NewMemo(const char* name, int minimumWidth)
{
    auto* memo = new controls::TPullMemo3(gb);
    memo->setObjectName(name);
    memo->setMinimumWidth(minimumWidth);
    OneLine(memo);
    return memo;
}

QLabel* TFirma::AddLabel(const char* caption, QWidget* field, int row, int column)
{
    auto* label = new QLabel(ToQString(caption), gb);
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
    cbKontakty->SetTypesForNew(stores.ContactTypes);
    cbKontakty->SetShowPrompt(stores.Common && stores.Common->ReadBool("last", "contactprompt", true));
}

void TFirma::SetCaption(const std::string& caption) { gb->setTitle(ToQString(caption)); }

void TFirma::SetOwnCompanyWindow(bool on)
{
    ownCompanyWindow_ = on;
    lbFirma_->setVisible(!on);
    cbFirma->setVisible(!on);
    cxInne->setVisible(!on);
    if (on)
        SetCaption("Firma");
}

bool TFirma::IsOwnCompany() const { return util::AnsiSameText(current_, kOwnCompany); }

void TFirma::SetLayoutMode(int mode)
{
    layoutMode_ = mode;
    const bool four = mode == 4;
    for (QWidget* widget : {static_cast<QWidget*>(lbREGON_), static_cast<QWidget*>(cbREGON),
                            static_cast<QWidget*>(lbBDO_), static_cast<QWidget*>(cbBDO)})
        widget->setVisible(four);
}

std::string TFirma::IdentifierText() const { return cbFirma->GetText(); }

void TFirma::SetIdentifierText(const std::string& identifier)
{
    loading_ = true;
    cbFirma->SetText(identifier);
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
    cbNabywca->SetAddresses(&addresses_);
    cbNabywca->SetCurrentIndex(stored ? companies->ReadInteger(current_, "OstAdr", 0) : 0);
    cbNabywca->BindEdits();
    cbNabywca->Refresh(false);

    if (stored)
        LoadRecordList(accounts_, *companies, current_, "Konta");
    else
        accounts_.SetAsString("");
    cbKonto->SetAccounts(&accounts_);
    cbKonto->SelectNearest(stored ? companies->ReadInteger(current_, "Konto", 0) : 0);

    std::string name = read("Nazwa");
    if (name.empty() && !IsOwnCompany())
        name = current_;
    cbNazwa->SetText(name);
    cbNIP->SetText(read("NIP"));
    // The own company's identifier stays as it is.
    cbFirma->SetReadOnly(IsOwnCompany());
    SetLayoutMode(IsOwnCompany() ? 4 : 0);
    cbREGON->SetText(layoutMode_ == 4 ? read("REGON") : std::string());
    cbBDO->SetText(layoutMode_ == 4 ? read("BDO") : std::string());
    cbKontakty->SetContacts(util::SplitToList(read("Tel"), util::kFieldSeparator));
    loading_ = false;
    cbNIP->Recheck();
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
    writeText("Nazwa", cbNazwa->GetText());
    writeText("NIP", cbNIP->GetText());
    if (layoutMode_ == 4) {
        writeText("REGON", cbREGON->GetText());
        writeText("BDO", cbBDO->GetText());
    }
    cbNabywca->CommitEdits(controls::TCommitWhen::kAlways);
    (void)cbNabywca->DropTemporary();
    if (buyerPicked_)
        companies->WriteIntegerDefault(identifier, "OstAdr", std::max(cbNabywca->GetCurrentIndex(), 0), 0);
    companies->WriteString(identifier, "Adr", addresses_.GetAsString());
    companies->WriteIntegerDefault(identifier, "Konto", std::max(cbKonto->IndexOfChosen(), 0), 0);
    writeText("Konta", accounts_.GetAsString());
    const util::TStringList& contacts = cbKontakty->Contacts();
    writeText("Tel", util::JoinWithChar(contacts.ToVector(), util::kFieldSeparator));
    // The examples have done their work once a company has a contact.
    if (cbKontakty->ShowPrompt() && contacts.Count() > 0 && stores_.Common) {
        stores_.Common->WriteBool("last", "contactprompt", false);
        cbKontakty->SetShowPrompt(false);
    }
    current_ = identifier;
}

std::string TFirma::Noun() const
{
    const std::string caption = controls::FromQString(gb->title());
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
        fault(cbFirma, "Nie określono %s. "_w);
        return message;
    }
    if (empty(cbNazwa))
        fault(cbNazwa, "Nie podano nazwy %s. ");
    if (required.Street && empty(cbUlica))
        fault(cbUlica, "Nie określono ulicy %s. "_w);
    const bool codeOptional = stores_.Settings && stores_.Settings->ReadBool("inne", "niewymkod", false);
    if (required.PostalCode && !codeOptional && empty(cbKod))
        fault(cbKod, "Nie podano kodu pocztowego %s. ");
    if (required.City && empty(cbMiasto))
        fault(cbMiasto, "Nie określono miasta %s. "_w);
    if (required.Nip && empty(cbNIP))
        fault(cbNIP, "Nie podano numeru identyfikacji podatkowej %s. ");
    if (layoutMode_ == 4 && empty(cbREGON))
        fault(cbREGON, "Nie określono numeru REGON %s. "_w);
    if (required.Account && util::Trim(cbKonto->GetAccountNumber()).empty() && empty(cbKonto))
        fault(cbKonto, "Nie podano numeru rachunku bankowego %s. ");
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
    case CompanyField::kIdentifier: return cbFirma;
    case CompanyField::kFullName: return cbNazwa;
    case CompanyField::kStreet: return cbUlica;
    case CompanyField::kCity: return cbMiasto;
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
