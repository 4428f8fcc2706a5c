/*
 * Shows and edits one company's record in a block that documents and the company card share.
 * FirmaChange decides whether a new identifier is loaded; LoadIdentifier then reads the record,
 * picks the layout and calls LoadCompanyDetails for the rest. User edits reach EditChange, which
 * sets dirty_, and LoadSave wraps WriteRecord with the change record and the update of documents.
 * loading_ keeps the program's own field changes from counting as edits. SetStores has to come
 * before a load, since without a companies store there is nothing to read and nothing is saved.
 */
#include "trade/companies/ui/company_frame.h"

#include "app/integrations/main_integrations.h"
#include "controls/accounts/konto_memo.h"
#include "controls/accounts/nip_memo.h"
#include "controls/contacts/address_combo.h"
#include "controls/contacts/contacts_memo.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "model/kind_traits.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "trade/goods/goods_queries.h"
#include "trade/levels/folder_levels.h"
#include "util/company/company_data.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;
using model::SectionCode;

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
        // Set to empty explicitly, so that entries read before the failure, or those of the
        // company shown earlier, cannot stay in the list.
        list.SetAsString("");
    }
}

}  // namespace

// BuildControls leaves the NIP, account, price and similar fields outside both grids; the first
// SetLayoutMode gives them their places. It therefore needs the controls to exist, as do the steps
// after it.
TFirma::TFirma(util::UserPrompts& prompts, QWidget* parent) : QWidget(parent), prompts_(prompts)
{
    setObjectName("Firma");
    BuildControls();
    ConnectControls();
    SetCaption("Firma");
    SetLayoutMode(0);
    SetOptionsShown(false);
}

controls::TPullMemo3* TFirma::NewMemo(QWidget* parent, const char* name, int minimumWidth)
{
    auto* memo = new controls::TPullMemo3(parent);
    memo->setObjectName(name);
    memo->setMinimumWidth(minimumWidth);
    OneLine(memo);
    return memo;
}

QLabel* TFirma::NewLabel(QWidget* parent, const std::string& caption, QWidget* field)
{
    auto* label = new QLabel(ToQString(caption), parent);
    // The name follows the field's with its first two letters replaced: "cbCombo" gives "lbCombo".
    // SetLayoutMode and SetOwnCompanyWindow find the folder label by that name, so renaming the
    // field would break the search.
    label->setObjectName(QString("lb") + field->objectName().mid(2));
    label->setBuddy(field);
    controls::KeepTextRoom(label);
    return label;
}

void TFirma::BuildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gb_ = new QGroupBox(this);
    gb_->setObjectName("gb");
    outer->addWidget(gb_);
    auto* box = new QVBoxLayout(gb_);
    box->setSpacing(4);

    auto* top = new QHBoxLayout;
    tcKartoteki_ = new QTabBar(gb_);
    tcKartoteki_->setObjectName("tcKartoteki");
    tcKartoteki_->setDrawBase(false);
    tcKartoteki_->addTab(ToQString("Odbiorca"));
    tcKartoteki_->addTab(ToQString("Inne"));
    top->addWidget(tcKartoteki_);
    top->addStretch(1);
    btnDlug_ = new QPushButton(ToQString("Dług: %"_w), gb_);
    btnDlug_->setObjectName("btnDlug");
    top->addWidget(btnDlug_);
    cxInne_ = new QCheckBox(ToQString("Opcje »"_w), gb_);
    cxInne_->setObjectName("cxInne");
    top->addWidget(cxInne_);
    box->addLayout(top);

    pages_ = new QStackedWidget(gb_);
    pnlFirma_ = new QWidget(pages_);
    pnlFirma_->setObjectName("pnlFirma");
    pnlInne_ = new QWidget(pages_);
    pnlInne_->setObjectName("pnlInne");
    pages_->addWidget(pnlFirma_);
    pages_->addWidget(pnlInne_);
    box->addWidget(pages_, 1);
    firmaGrid_ = new QGridLayout(pnlFirma_);
    firmaGrid_->setContentsMargins(0, 0, 0, 0);
    firmaGrid_->setHorizontalSpacing(8);
    firmaGrid_->setVerticalSpacing(4);
    inneGrid_ = new QGridLayout(pnlInne_);
    inneGrid_->setContentsMargins(0, 0, 0, 0);
    inneGrid_->setHorizontalSpacing(8);
    inneGrid_->setVerticalSpacing(4);

    QWidget* area = pnlFirma_;
    cbFirma_ = NewMemo(area, "cbFirma", 170);
    // Opening the companies' list chooses none: a company loads (and the
    // document changes) only when one is taken.
    cbFirma_->GetMemo()->SetEmptyOpensUnchosen(true);
    cbNazwa_ = NewMemo(area, "cbNazwa", 280);
    cbUlica_ = NewMemo(area, "cbUlica", 190);
    cbKod_ = NewMemo(area, "cbKod", 80);
    cbMiasto_ = NewMemo(area, "cbMiasto", 140);
    cbNIP_ = new controls::TNipMemo(area);
    cbNIP_->setObjectName("cbNIP");
    cbNIP_->setMinimumWidth(150);
    OneLine(cbNIP_);
    cbNIP_->SetUpperCaseAll(true);
    cbREGON_ = NewMemo(area, "cbREGON", 130);
    cbREGON_->SetUpperCaseAll(true);
    cbBDO_ = NewMemo(area, "cbBDO", 130);
    cbBDO_->SetUpperCaseAll(true);
    cbCombo_ = NewMemo(area, "cbCombo", 120);
    FCombo_ = new controls::TTreeCombo(prompts_, this);
    FCombo_->setObjectName("FCombo");
    FCombo_->SetMemo(cbCombo_);
    FCombo_->SetAllText("");
    cbKonto_ = new controls::TKontoMemo(prompts_, area);
    cbKonto_->setObjectName("cbKonto");
    cbKonto_->setMinimumWidth(260);
    OneLine(cbKonto_);
    cbKonto_->SetAccounts(&accounts_);
    cbCeny_ = NewMemo(area, "cbCeny", 150);
    cbNabywca_ = new controls::TAdresCombo(prompts_, area);
    cbNabywca_->setObjectName("cbNabywca");
    cbNabywca_->setMinimumWidth(140);
    // Both address pickers copy the height of cbUlica_ and so have to be made after it.
    cbNabywca_->setFixedHeight(cbUlica_->height());
    cbOdbiorca_ = new controls::TAdresCombo(prompts_, area);
    cbOdbiorca_->setObjectName("cbOdbiorca");
    cbOdbiorca_->setMinimumWidth(140);
    cbOdbiorca_->setFixedHeight(cbUlica_->height());
    cbOdbiorca_->SetOpcja("Zawsze drukuj adres wysyłki"_w);
    // Both pickers work on the same street, code and city fields. LoadIdentifier binds the edits
    // through cbNabywca_ alone.
    for (controls::TAdresCombo* picker : {cbNabywca_, cbOdbiorca_}) {
        picker->SetUlica(cbUlica_);
        picker->SetKod(cbKod_);
        picker->SetMiasto(cbMiasto_);
    }
    cbOpiekun_ = NewMemo(area, "cbOpiekun", 180);
    cbReceived_ = NewMemo(area, "cbReceived", 180);
    cbKontakty_ = new controls::TKontaktyMemo(area);
    cbKontakty_->setObjectName("cbKontakty");
    cbKontakty_->setMinimumWidth(130);
    OneLine(cbKontakty_);
    cbKontakt_ = NewMemo(area, "cbKontakt", 140);
    cbKontakty_->SetEdit(cbKontakt_);

    // These labels are members because SetLayoutMode moves them along with their fields. The
    // fields must already exist and be named, as NewLabel takes its name and buddy from them.
    lbFirma_ = NewLabel(area, "Iden&tyfikator:", cbFirma_);
    lbNIP_ = NewLabel(area, "N&IP:", cbNIP_);
    lbREGON_ = NewLabel(area, "&REGON:", cbREGON_);
    lbBDO_ = NewLabel(area, "BDO:", cbBDO_);
    lbKonto_ = NewLabel(area, "Ko&nto:", cbKonto_);
    lbCeny_ = NewLabel(area, "C&ena odbiorcy:", cbCeny_);
    lbOdbiorca_ = NewLabel(area, "Wysył&ka:"_w, cbOdbiorca_);
    lbOpiekun_ = NewLabel(area, "Op&iekun:", cbOpiekun_);
    lbReceived_ = NewLabel(area, "O&debrał(a):"_w, cbReceived_);

    // The rows that stay in the company area whatever the layout.
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    firmaGrid_->addWidget(lbFirma_, 0, 0, left);
    firmaGrid_->addWidget(cbFirma_, 0, 1);
    firmaGrid_->addWidget(NewLabel(area, "Fol&der:", cbCombo_), 0, 2, left);
    firmaGrid_->addWidget(cbCombo_, 0, 3);
    firmaGrid_->addWidget(NewLabel(area, "Naz&wa:", cbNazwa_), 1, 0, left);
    firmaGrid_->addWidget(cbNazwa_, 1, 1, 1, 3);
    firmaGrid_->addWidget(NewLabel(area, "Uli&ca:", cbUlica_), 2, 0, left);
    firmaGrid_->addWidget(cbUlica_, 2, 1);
    firmaGrid_->addWidget(NewLabel(area, "Naby&wca:", cbNabywca_), 2, 2, left);
    firmaGrid_->addWidget(cbNabywca_, 2, 3);
    firmaGrid_->addWidget(NewLabel(area, "&Kod:", cbKod_), 3, 0, left);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(cbKod_);
    cityRow->addSpacing(8);
    cityRow->addWidget(NewLabel(area, "&Miasto:", cbMiasto_));
    cityRow->addSpacing(6);
    cityRow->addWidget(cbMiasto_, 1);
    firmaGrid_->addLayout(cityRow, 3, 1, 1, 3);
    // Rows 4 to 6 are left free for SetLayoutMode, which lays the NIP row and the own company's
    // extra rows there; the contacts keep row 7 in every layout.
    firmaGrid_->addWidget(NewLabel(area, "Typy kontaktu:", cbKontakty_), 7, 0, left);
    firmaGrid_->addWidget(cbKontakty_, 7, 1);
    firmaGrid_->addWidget(NewLabel(area, "Kontakt:", cbKontakt_), 7, 2, left);
    firmaGrid_->addWidget(cbKontakt_, 7, 3);
    firmaGrid_->setColumnStretch(1, 1);
    firmaGrid_->setColumnStretch(3, 1);
    firmaGrid_->setRowStretch(8, 1);
    // Column 2 of the options panel is only a gap: the label and field pairs stand in columns 0
    // and 1 and in columns 3 and 4.
    inneGrid_->setColumnMinimumWidth(2, 23);
    inneGrid_->setColumnStretch(1, 1);
    inneGrid_->setColumnStretch(4, 1);

    cbNIP_->SetPrompt("");
}

// Keeps the pointers, not the data, so the stores have to live as long as the block uses them. No
// company is read here; that waits for LoadCompany or a change of identifier.
void TFirma::SetStores(const CompanyFrameStores& stores)
{
    stores_ = stores;
    addresses_.SetKodInfo(stores.KodInfo);
    FCombo_->SetTree(stores.Folders);
    cbKontakty_->SetTypesForNew(stores.ContactTypes);
    cbKontakty_->SetShowPrompt(stores.Common && store::ProgramSettings(*stores.Common).Prompts().ContactPrompt());
    ApplyViewSettings();
}

void TFirma::SetServices(CompanyFrameServices services)
{
    services_ = std::move(services);
    FCombo_->SetChangeSink(services_.FolderSink);
    UpdateEmptyBlock();
    UpdateDebtButton();
}

void TFirma::SetCaption(const std::string& caption)
{
    // Setting the same caption again leaves the user on the tab they chose; a new caption goes
    // back to the first tab.
    if (Caption() == caption)
        return;
    gb_->setTitle(ToQString(caption));
    tcKartoteki_->setCurrentIndex(0);
}

std::string TFirma::Caption() const { return controls::FromQString(gb_->title()); }

// ownCompanyWindow_ is set first because SetOptionsShown and ArrangeLayout consult it: in this
// window the options stay closed and the debt button stays hidden, whatever layout mode comes
// later.
void TFirma::SetOwnCompanyWindow(bool on)
{
    ownCompanyWindow_ = on;
    lbFirma_->setVisible(!on);
    cbFirma_->setVisible(!on);
    cxInne_->setVisible(!on);
    btnDlug_->setVisible(!on);
    // The own company is in no folder.
    cbCombo_->setVisible(!on);
    if (auto* label = pnlFirma_->findChild<QLabel*>("lbCombo"))
        label->setVisible(!on);
    if (on) {
        SetCaption("Firma");
        SetOptionsShown(false);
    }
}

void TFirma::SetPlacement(const CompanyFramePlacement& placement)
{
    placement_ = placement;
    cbFirma_->SetComplete(placement.Autocomplete);
    cbFirma_->SetArrowPullDown(placement.Autocomplete);
    // The print option belongs to documents, not to the company card.
    cbOdbiorca_->SetOpcja(placement.Host == CompanyFrameHost::kCompaniesPage ? std::string()
                                                                             : "Zawsze drukuj adres wysyłki"_w);
}

bool TFirma::SettingOn(const store::BoolSetting& setting) const
{
    return stores_.Settings && store::Read(*stores_.Settings, setting);
}

// Reads the settings that shape the block and lays it out again. The configured mode is only
// remembered here; LoadIdentifier applies it with the next company, while the mode in use is kept.
void TFirma::ApplyViewSettings()
{
    configuredMode_ = stores_.Settings ? ConfiguredLayoutMode(*stores_.Settings) : 0;
    const bool folders = SettingOn(store::FolderSettings::kCompanyFolders);
    cbCombo_->setEnabled(folders && stores_.Folders);
    cbCombo_->setToolTip(folders ? QString() : ToQString("Foldery firm włącza się w ustawieniach (Firmy: foldery)."_w));
    const int mode = layoutMode_;
    // SetLayoutMode returns at once for an unchanged mode. The -1 forces it to run, so that a
    // price or caretaker field just switched on or off appears or goes.
    layoutMode_ = -1;
    SetLayoutMode(mode < 0 ? 0 : mode);
}

bool TFirma::IsOwnCompany() const { return util::AnsiSameText(current_, kOwnCompany); }

// Without a callback entry counts as open.
bool TFirma::EntryOpen() const { return !services_.EntryOpen || services_.EntryOpen(); }

bool TFirma::InFolderTree(const std::string& identifier) const
{
    return stores_.Folders && !identifier.empty() && !stores_.Folders->FoldersOfValue(identifier).empty();
}

bool TFirma::IsDocumentHost() const
{
    return placement_.Host == CompanyFrameHost::kDocumentEditor && model::IsTradeDocument(placement_.Section);
}

// Orders, transfers, purchases, goods and waste have no price field whatever the setting says.
// Elsewhere it needs both the setting and the main host. WriteRecord asks the same question, so a
// hidden price field is not written.
bool TFirma::PriceFieldShown() const
{
    switch (placement_.Section) {
    case SectionCode::kOrder:
    case SectionCode::kTransfer:
    case SectionCode::kPurchase:
    case SectionCode::kGoods:
    case SectionCode::kWaste: return false;
    default: return SettingOn(store::CompanyCardSettings::kPrices) && placement_.MainHost;
    }
}

// Places the movable fields for one of the modes: some go to the company area, the rest to the
// options panel. Mode 4 is the own company's, and any mode not listed is laid out like 0. The
// rows, the options and the tab order have to be kept in step.
void TFirma::SetLayoutMode(int mode)
{
    if (mode == layoutMode_)
        return;
    layoutMode_ = mode;
    // The own company (mode 4) is in no folder and owes nothing to itself.
    const bool own = mode == 4 || ownCompanyWindow_;
    cbCombo_->setVisible(!own);
    if (auto* label = pnlFirma_->findChild<QLabel*>("lbCombo"))
        label->setVisible(!own);
    btnDlug_->setVisible(!own);
    QWidget* movable[] = {lbNIP_,  cbNIP_,  lbREGON_,    cbREGON_,    lbBDO_,     cbBDO_,     lbKonto_,    cbKonto_,
                          lbCeny_, cbCeny_, lbOdbiorca_, cbOdbiorca_, lbOpiekun_, cbOpiekun_, lbReceived_, cbReceived_};
    // Each field is taken out of both grids, because the earlier mode may have put it in either,
    // and hidden. Only place shows it again, so a field the new mode leaves out does not linger on
    // the screen.
    for (QWidget* widget : movable) {
        firmaGrid_->removeWidget(widget);
        inneGrid_->removeWidget(widget);
        widget->hide();
    }
    // The tab order follows the rows as they are laid out now.
    std::vector<QWidget*> tabs = {cbFirma_, cbCombo_, cbNazwa_, cbUlica_, cbNabywca_, cbKod_, cbMiasto_};
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    auto place = [&](QGridLayout* grid, QLabel* label, QWidget* field, int row, int column, int span) {
        grid->addWidget(label, row, column, left);
        grid->addWidget(field, row, column + 1, 1, span);
        label->show();
        field->show();
        tabs.push_back(field);
    };
    // The company area's NIP row (4) and the rows of the own company (5, 6).
    switch (mode) {
    // The last number is the field's span. In mode 1 the NIP takes columns 0 and 1 and the price 2
    // and 3; in mode 3 the account label stands in column 0 and its field covers columns 1 to 3.
    case 1: place(firmaGrid_, lbNIP_, cbNIP_, 4, 0, 1), place(firmaGrid_, lbCeny_, cbCeny_, 4, 2, 1); break;
    case 2: place(firmaGrid_, lbNIP_, cbNIP_, 4, 0, 1), place(firmaGrid_, lbOdbiorca_, cbOdbiorca_, 4, 2, 1); break;
    case 3: place(firmaGrid_, lbKonto_, cbKonto_, 4, 0, 3); break;
    case 4:
        place(firmaGrid_, lbNIP_, cbNIP_, 4, 0, 1);
        place(firmaGrid_, lbREGON_, cbREGON_, 4, 2, 1);
        place(firmaGrid_, lbKonto_, cbKonto_, 5, 0, 3);
        place(firmaGrid_, lbBDO_, cbBDO_, 6, 0, 1);
        break;
    default: place(firmaGrid_, lbNIP_, cbNIP_, 4, 0, 3); break;
    }
    // The options panel: two columns.
    std::vector<std::pair<QLabel*, QWidget*>> options;
    // The options take up what the mode left out of the company area: mode 2 shows the shipping
    // address there, so its options begin with the price and the account. A field listed in both
    // places would be moved by the second place call.
    switch (mode) {
    case 1: options = {{lbOdbiorca_, cbOdbiorca_}, {lbKonto_, cbKonto_}}; break;
    case 2: options = {{lbCeny_, cbCeny_}, {lbKonto_, cbKonto_}}; break;
    case 3: options = {{lbNIP_, cbNIP_}, {lbCeny_, cbCeny_}, {lbOdbiorca_, cbOdbiorca_}}; break;
    case 4: options = {{lbCeny_, cbCeny_}, {lbOdbiorca_, cbOdbiorca_}}; break;
    default: options = {{lbKonto_, cbKonto_}, {lbCeny_, cbCeny_}, {lbOdbiorca_, cbOdbiorca_}}; break;
    }
    options.emplace_back(lbOpiekun_, cbOpiekun_);
    options.emplace_back(lbReceived_, cbReceived_);
    // The contacts join the tab order before the options, since they belong to the company area
    // and the options to the other page.
    tabs.push_back(cbKontakty_);
    tabs.push_back(cbKontakt_);
    const bool prices = PriceFieldShown();
    const bool caretaker = SettingOn(store::FrameSettings::kUsersOn);
    int index = 0;
    for (const auto& [label, field] : options) {
        if ((field == cbCeny_ && !prices) || (field == cbOpiekun_ && !caretaker))
            continue;
        // Options fill the panel row by row: index 0 goes to row 0, column 0; index 1 to row 0,
        // column 3; index 2 to row 1, column 0. A skipped field does not advance the index, so it
        // leaves no hole.
        place(inneGrid_, label, field, index / 2, (index % 2) * 3, 1);
        ++index;
    }
    // The stretch goes to the first row after the last option: with 5 options (5 + 1) / 2 is 3,
    // below rows 0 to 2, and with 4 it is 2, below rows 0 and 1.
    inneGrid_->setRowStretch((index + 1) / 2, 1);
    OrderTabs(tabs);
    ArrangeLayout();
}

void TFirma::OrderTabs(const std::vector<QWidget*>& fields)
{
    // A memo lends its focus to the editor inside it, and Qt orders only
    // the widgets that take the focus: the editors are linked, then each
    // memo is lent its editor anew, which puts the memo right before it
    // (Tab must not meet a memo at its old place and jump back).
    const auto taker = [](QWidget* field) {
        // Follows the proxies to the end, since a field's proxy may itself lend the focus on.
        while (field->focusProxy())
            field = field->focusProxy();
        return field;
    };
    for (size_t i = 1; i < fields.size(); ++i)
        setTabOrder(taker(fields[i - 1]), taker(fields[i]));
    for (QWidget* field : fields)
        if (QWidget* proxy = field->focusProxy()) {
            field->setFocusProxy(nullptr);
            field->setFocusProxy(proxy);
        }
}

void TFirma::ShowPage(int index)
{
    // Only the page shown claims its width: a hidden options panel does not
    // widen the block beside the document header.
    for (int i = 0; i < pages_->count(); ++i)
        pages_->widget(i)->setSizePolicy(i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                         i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    pages_->setCurrentIndex(index);
    pages_->updateGeometry();
}

// With the options closed the tab bar is hidden and set back to the first tab, otherwise the block
// could be left on the options page with no way back. The wider top margin makes room for the
// tabs.
void TFirma::ArrangeLayout()
{
    const bool shown = OptionsShown();
    tcKartoteki_->setVisible(shown);
    if (!shown)
        tcKartoteki_->setCurrentIndex(0);
    ShowPage(tcKartoteki_->currentIndex() == 1 ? 1 : 0);
    if (auto* box = gb_->layout())
        box->setContentsMargins(9, shown ? 23 : 12, 9, 6);
    btnDlug_->setVisible(!ownCompanyWindow_ && layoutMode_ != 4);
    updateGeometry();
}

bool TFirma::OptionsShown() const { return cxInne_->isChecked(); }

void TFirma::SetOptionsShown(bool on)
{
    // The signal is blocked so that setting the box from code does not look like a click; the
    // layout is therefore updated directly below. In the own-company window the box stays
    // unchecked even when asked for.
    const QSignalBlocker quiet(cxInne_);
    cxInne_->setChecked(on && !ownCompanyWindow_);
    ArrangeLayout();
}

// ---- Loading ----------------------------------------------------------------------------

std::string TFirma::IdentifierText() const { return cbFirma_->GetText(); }

// With loading_ raised, a FirmaChange set off by the new text neither loads the company nor
// reports a change. The earlier value is restored, not simply false, so the method can be used
// during a load.
void TFirma::SetIdentifierText(const std::string& identifier)
{
    const bool was = loading_;
    loading_ = true;
    cbFirma_->SetText(identifier);
    loading_ = was;
}

void TFirma::LoadCompany() { ForceReload(); }

void TFirma::ForceReload() { FirmaChange(true); }

// Handles a changed identifier: reports it, loads the company if it should, then works out how the
// identifier came about. With clearing_ set it only forgets the current company and keeps the
// fields.
void TFirma::FirmaChange(bool forced)
{
    if (!loading_ && !forced && link_.Changed)
        link_.Changed();
    if (clearing_) {
        // The identifier generated for a name now gone: the fields typed
        // stay.
        current_.clear();
        generated_ = false;
        return;
    }
    const std::string identifier = util::Trim(IdentifierText());
    // Unless forced, a load needs a text that differs from current_, no load under way, no
    // identifier being generated, and either autocompletion or a secondary host. A main host
    // without autocompletion therefore does not load while the user types a new identifier.
    const bool load = forced || (!util::AnsiSameText(identifier, current_) && !loading_ &&
                                 (placement_.Autocomplete || !placement_.MainHost) && !generating_);
    if (load)
        LoadIdentifier(forced);
    if (loading_)
        return;
    store::TBiggerIniFile* companies = stores_.Companies;
    // Counts as typed by hand only while the user is in the field and the text names no company
    // with a stored "Adr".
    if (!generating_)
        typedByHand_ = cbFirma_->IsMemoFocused() && !forced && !identifier.empty() &&
                       !(companies && companies->ValueExists(identifier, "Adr"));
    generated_ = generating_;
    // A generated identifier becomes the current one without a load, which would overwrite the
    // fields the user is filling in.
    if (generating_ && placement_.Autocomplete)
        current_ = IdentifierText();
    // Marks a company whose record exists but which lies in no folder. WriteRecord then leaves it
    // unfiled on a plain save; EditChange clears the mark, so a save after an edit files it.
    orphan_ =
        forced && companies && companies->SectionExists(identifier) && !InFolderTree(identifier) ? identifier : "";
    UpdateEmptyBlock();
}

// Replaces the company shown with the one named in the identifier field. The previous one has to
// be saved before current_ changes, because LoadSave writes the fields under current_. A forced
// load skips that save and drops unsaved edits.
void TFirma::LoadIdentifier(bool forced)
{
    // The company shown is written first, but only when the user changed
    // it: viewing a company writes nothing.
    if (!forced && dirty_ && !clearing_ && InFolderTree(current_))
        LoadSave(true, true);
    const bool was = loading_;
    loading_ = true;
    current_ = util::Trim(IdentifierText());
    // Keeps the identifier as loaded, while current_ can move on with the field when an identifier
    // is generated or saved.
    loaded_ = current_;
    firstInvalid_ = nullptr;
    store::TBiggerIniFile* companies = stores_.Companies;
    const bool stored = companies && !current_.empty();

    if (stored)
        LoadRecordList(addresses_, *companies, current_, "Adr");
    else
        addresses_.SetAsString("");
    // Both pickers share addresses_ and get the list before an index is chosen in it. The stored
    // indexes "OstAdr" and "OstOdb" fall back to 0, the first address.
    cbNabywca_->SetAddresses(&addresses_);
    cbOdbiorca_->SetAddresses(&addresses_);
    cbNabywca_->BindEdits();
    cbNabywca_->SetCurrentIndex(stored ? companies->ReadInteger(current_, "OstAdr", 0) : 0);
    cbOdbiorca_->SetCurrentIndex(stored ? companies->ReadInteger(current_, "OstOdb", 0) : 0);
    // Cleared after the indexes are set, so that only a choice made by the user later gets
    // WriteRecord to store a new index.
    buyerPicked_ = false;
    shippingPicked_ = false;

    if (stored)
        LoadRecordList(accounts_, *companies, current_, "Konta");
    else
        accounts_.SetAsString("");
    cbKonto_->SetAccounts(&accounts_);
    cbKonto_->SelectNearest(stored ? companies->ReadInteger(current_, "Konto", 0) : 0);

    std::string name = stored ? companies->ReadString(current_, "Nazwa", "") : std::string();
    // A company with no stored name is offered its identifier as the name: an unknown "Alfa" shows
    // "Alfa" in both fields. The own company keeps an empty name.
    if (name.empty() && !IsOwnCompany() && !stashing_)
        name = current_;
    cbNazwa_->SetText(name);
    cbNIP_->SetText(stored ? companies->ReadString(current_, "NIP", "") : std::string());

    const bool secondary = !placement_.MainHost;
    cbFirma_->SetReadOnly(secondary || (IsOwnCompany() && !placement_.Autocomplete));
    const bool ownLayout = IsOwnCompany() && placement_.Host != CompanyFrameHost::kDocumentEditor;
    // The own company gets mode 4 outside the document editor, and a transfer in the editor gets
    // mode 3, whatever is configured. Mode 1 puts the price beside the NIP, so where no price
    // field is shown it gives way to mode 0.
    int mode = configuredMode_;
    if (ownLayout)
        mode = 4;
    else if (placement_.Host == CompanyFrameHost::kDocumentEditor && placement_.Section == SectionCode::kTransfer)
        mode = 3;
    else if (mode == 1 && !PriceFieldShown())
        mode = 0;
    SetLayoutMode(mode);
    if (forced)
        PresetFolder();
    // Noted after PresetFolder has run: WriteRecord moves the company from this folder to the one
    // then chosen, and forces the move only when the two differ.
    folderAtLoad_ = FCombo_->GetFolder();
    folderShown_ = folderAtLoad_;
    loading_ = was;
    // Needs the layout chosen above, because it fills REGON and BDO by layoutMode_. loading_ is
    // restored first; the method raises it itself.
    LoadCompanyDetails(forced);
    cbNIP_->Recheck();
    // Comes last, so that nothing done while filling the fields leaves the new company marked as
    // edited.
    dirty_ = false;
}

void TFirma::LoadCompanyDetails(bool forced)
{
    UpdateDebtButton();
    const bool was = loading_;
    loading_ = true;
    store::TBiggerIniFile* companies = stores_.Companies;
    const bool stored = companies && !current_.empty();
    auto read = [&](const char* key) { return stored ? companies->ReadString(current_, key, "") : std::string(); };

    // A price level the user picked survives the change to another filed company; a forced load,
    // or a company in no folder, drops it and lets the stored level in.
    if (!InFolderTree(current_) || forced)
        pricePicked_ = false;
    if (PriceFieldShown() && !pricePicked_) {
        // The level used last serves as the default when the company has none of its own.
        // WriteRecord stores it with each price it writes.
        const std::string last = Settings() ? store::CompanySettings(*Settings()).LastUsed().Prices() : std::string();
        cbCeny_->SetText(stored ? companies->ReadString(current_, "Ceny", last) : last);
    }
    caretaker_ = model::TWyborPracownika();
    // Without a stored caretaker the person service, if there is one, supplies the default name.
    if (stored && companies->ValueExists(current_, "Opi"))
        caretaker_.SetAsString(companies->ReadString(current_, "Opi", ""));
    else if (services_.Persons)
        caretaker_.SetName(services_.Persons->ForDefaults());
    cbOpiekun_->SetText(caretaker_.DisplayName(stores_.Employees));
    caretakerTyped_ = false;
    cbReceived_->SetText(read("Odeb"));
    PriceListChange(true);
    // A forced load forgets the remembered values and applies no company defaults, so reloading
    // the block does not change the document. Otherwise the defaults apply only in a document's
    // main block.
    if (forced)
        remembered_ = {};
    else if (IsDocumentHost() && placement_.MainHost && !stashing_)
        ApplyCompanyDefaults(kAllCompanyDefaults);
    // Outside mode 4 both fields are emptied. WriteRecord writes them only in mode 4, so the blank
    // fields do not erase stored numbers; the two conditions have to stay the same.
    cbREGON_->SetText(layoutMode_ == 4 ? read("REGON") : std::string());
    cbBDO_->SetText(layoutMode_ == 4 ? read("BDO") : std::string());
    cbKontakty_->SetContacts(util::SplitToList(read("Tel"), util::kFieldSeparator));
    documentNameNip_ = false;
    lunexaEmail_ = read("Lunexa-Email");
    // Without an e-mail both flags stay false and WriteRecord leaves their keys alone. A non-empty
    // e-mail also means the store exists, so companies can be used in the two reads.
    const bool market = !lunexaEmail_.empty();
    lunexaActive_ = market && companies->ReadBool(current_, "Lunexa-IsActive", true);
    lunexaShowPrices_ = market && companies->ReadBool(current_, "Lunexa-ShowPrices", true);
    loading_ = was;
    emit firmaChanged();
}

// Chooses the folder to show for the loaded company. First comes the folder open in the companies
// list, if it holds the company; then the folder the tree finds it in; and for an empty identifier
// the one last used for this kind of document. A named company in no folder gets an empty folder.
void TFirma::PresetFolder()
{
    if (!stores_.Folders)
        return;
    std::string folder;
    bool found = false;
    if (SettingOn(store::FolderSettings::kCompanyFolders) && placement_.Host == CompanyFrameHost::kCompaniesPage &&
        services_.ListFolder) {
        const std::string listed = services_.ListFolder();
        // A company may lie in several folders, so the one the user is looking at is preferred to
        // the first the tree would find.
        if (!listed.empty() && stores_.Folders->FolderContains(current_, listed)) {
            folder = listed;
            found = true;
        }
    }
    if (!found) {
        if (util::TTrItem* holder = stores_.Folders->FindFolderOf(current_); holder && !current_.empty()) {
            folder = stores_.Folders->FolderNameOf(current_);
            found = true;
        }
    }
    if (!found && current_.empty() && Settings())
        folder =
            store::CompanySettings(*Settings()).LastUsed().CompanyFolderOf(model::DocumentKindKey(placement_.Section));
    FCombo_->SetFolder(folder);
    FolderLeft();
}

// Field changes made during a load are ignored. A real edit marks the company for saving and lifts
// the orphan_ mark, so the next save files it in a folder.
void TFirma::EditChange()
{
    if (loading_)
        return;
    dirty_ = true;
    orphan_.clear();
    if (link_.Changed)
        link_.Changed();
    UpdateEmptyBlock();
}

// ---- Saving -----------------------------------------------------------------------------

void TFirma::SaveCompany()
{
    // Saves under the identifier now in the field, not the one loaded, and does so with no change
    // record and no update of documents.
    current_ = util::Trim(IdentifierText());
    LoadSave(false, false);
}

// Saves the fields under current_; without a store or an identifier it does nothing. With track
// set the write stands between Begin and End of the change record, except while stashing_. After a
// failure dirty_ stays set, so the edits still count as unsaved.
void TFirma::LoadSave(bool track, bool updateDocuments)
{
    const std::string identifier = util::Trim(current_);
    store::TBiggerIniFile* companies = stores_.Companies;
    if (!companies || identifier.empty())
        return;
    CompanyCardChanges* changes = track && !stashing_ ? services_.CardChanges : nullptr;
    if (changes)
        changes->Begin(identifier);
    try {
        // Has to precede WriteRecord: the documents are updated only if the stored name or NIP
        // differs from the field, and after the write they would be equal.
        if (updateDocuments && !documentNameNip_ && services_.DocumentsUpdate && companies->SectionExists(identifier) &&
            (companies->ReadString(identifier, "Nazwa", "") != cbNazwa_->GetText() ||
             companies->ReadString(identifier, "NIP", "") != cbNIP_->GetText()))
            services_.DocumentsUpdate->UpdateCompanyDocuments(identifier);
        WriteRecord(identifier);
    } catch (...) {
        // End is called on the failing path too, so each Begin has its match, and the exception
        // goes on to the caller.
        if (changes)
            changes->End(identifier);
        throw;
    }
    if (changes)
        changes->End(identifier);
    dirty_ = false;
}

// Lends the price level to a single save. It is cleared after a failure as well, or the next
// ordinary save would store it for another company.
void TFirma::SaveForDocument(const std::optional<std::string>& usualLevel)
{
    documentLevel_ = usualLevel;
    try {
        LoadSave(true, true);
    } catch (...) {
        documentLevel_.reset();
        throw;
    }
    documentLevel_.reset();
}

// Writes the fields into the record, key by key. It relies on the flags set while loading and
// editing to leave out what the block does not show or the user did not choose.
void TFirma::WriteRecord(const std::string& identifier)
{
    store::TBiggerIniFile& companies = *stores_.Companies;
    auto writeText = [&](const char* key, const std::string& text) {
        companies.WriteStringDefault(identifier, key, util::ReplaceReservedChars(text), "");
    };
    // With documentNameNip_ set neither the name nor the NIP is written, and LoadSave skips the
    // documents under the same flag, so the card keeps its own values.
    if (!clearing_ && !documentNameNip_)
        writeText("Nazwa", cbNazwa_->GetText());
    if (!fromNipList_ && !documentNameNip_)
        writeText("NIP", cbNIP_->GetText());
    if (layoutMode_ == 4) {
        writeText("REGON", cbREGON_->GetText());
        writeText("BDO", cbBDO_->GetText());
    }

    // The order matters: the typed street, code and city go into the address list first, then
    // temporary addresses are dropped, then the texts are cleaned. Only then is the list packed
    // into "Adr".
    cbNabywca_->CommitEdits(controls::TCommitWhen::kAlways);
    for (controls::TAdresCombo* picker : {cbNabywca_, cbOdbiorca_})
        (void)picker->DropTemporary();
    for (int i = 0; i < addresses_.Count(); ++i) {
        model::TAdres* address = addresses_.GetItem(i);
        for (std::string* text :
             {&address->Street, &address->PostalCode, &address->City, &address->AddressName, &address->FifthText})
            *text = util::ReplaceReservedChars(*text);
    }
    // Written only after a choice by the user, so saving other fields does not move the company's
    // usual address. The lower bound turns -1, no selection, into 0.
    if (buyerPicked_)
        companies.WriteIntegerDefault(identifier, "OstAdr", std::max(cbNabywca_->GetCurrentIndex(), 0), 0);
    if (shippingPicked_)
        companies.WriteIntegerDefault(identifier, "OstOdb", std::max(cbOdbiorca_->GetCurrentIndex(), 0), 0);
    companies.WriteString(identifier, "Adr", addresses_.GetAsString());
    companies.WriteIntegerDefault(identifier, "Konto", std::max(cbKonto_->IndexOfChosen(), 0), 0);
    companies.WriteStringDefault(identifier, "Konta", accounts_.GetAsString(), "");

    if (PriceFieldShown()) {
        const std::string prices = util::Trim(cbCeny_->GetText());
        companies.WriteString(identifier, "Ceny", prices);
        if (Settings())
            store::Write(*Settings(), store::LastUsedSettings::kPrices, prices);
    }

    const bool own = util::AnsiSameText(identifier, kOwnCompany);
    // Filing is skipped while stashing, without a tree, for the own company and for an orphan
    // still in no folder. If "Alfa" was loaded with a record but no folder, a save without edits
    // leaves it unfiled; once edited, orphan_ is empty and it is filed.
    if (!stashing_ && stores_.Folders && !own && (orphan_ != identifier || InFolderTree(identifier))) {
        const std::string folder = FCombo_->GetFolder();
        if (MoveItemToFolder(*stores_.Folders, {.OldFolder = folderAtLoad_,
                                                .NewFolder = folder,
                                                .Name = identifier,
                                                .InOffer = true,
                                                .Force = !util::AnsiSameText(folder, folderAtLoad_),
                                                .CreateFolder = false})) {
            // The company now lies in the new folder, so a second save has to start from there.
            folderAtLoad_ = folder;
            if (services_.ReloadList)
                services_.ReloadList();
        }
    }
    if (own && services_.OwnCompanySaved)
        services_.OwnCompanySaved();

    if (caretakerTyped_)
        caretaker_.Changed();
    caretaker_.SetName(util::ReplaceReservedChars(cbOpiekun_->GetText()));
    companies.WriteString(identifier, "Opi", caretaker_.GetAsString());
    writeText("Odeb", cbReceived_->GetText());

    std::vector<std::string> contacts = cbKontakty_->Contacts().ToVector();
    // The lines are cleaned one by one before they are joined, so the cleaning cannot touch the
    // separators at which the next load splits them.
    for (std::string& line : contacts)
        line = util::ReplaceReservedChars(line);
    companies.WriteStringDefault(identifier, "Tel", util::JoinWithChar(contacts, util::kFieldSeparator), "");
    // The examples have done their work once a company has a contact.
    if (cbKontakty_->ShowPrompt() && !contacts.empty() && stores_.Common) {
        store::Write(*stores_.Common, store::PromptSettings::kContactPrompt, false);
        cbKontakty_->SetShowPrompt(false);
    }
    if (!lunexaEmail_.empty()) {
        companies.WriteBoolDefault(identifier, "Lunexa-IsActive", lunexaActive_, true);
        companies.WriteBoolDefault(identifier, "Lunexa-ShowPrices", lunexaShowPrices_, true);
    }
    // Only SaveForDocument sets a level. An empty text is still a level and is written; only an
    // absent one skips this step.
    if (documentLevel_) {
        // The company's other folder levels stay; levels that do not read
        // are left as they are, not replaced.
        try {
            companies.WriteString(identifier, kFolderLevelsKey,
                                  WithCompanyDefaultLevel(companies.ReadString(identifier, kFolderLevelsKey, ""),
                                                          *documentLevel_));
        } catch (const util::ConvertError& error) {
            platform::LogLine("Nieczytelne pole „"_w + kFolderLevelsKey + "” firmy „"_w + identifier +
                              "”: poziom cen dokumentu nie został zapamiętany. "_w + error.what());
        }
    }
}

// ---- Validation -------------------------------------------------------------------------

std::string TFirma::ValidateCompany(const RequiredCompanyFields& required)
{
    // Collects the messages for all missing fields into one text, empty when nothing is missing.
    // The order of the checks decides which field firstInvalid_ names, and so where the focus
    // goes.
    firstInvalid_ = nullptr;
    const std::string noun = CompanyNoun(Caption());
    std::string message;
    auto fault = [&](QWidget* field, const std::string& text) {
        message += util::ReplaceAll(text, "%s", noun);
        if (!firstInvalid_)
            firstInvalid_ = field;
    };
    auto empty = [](const controls::TPullMemo3* memo) { return util::Trim(memo->GetText()).empty(); };
    if (util::Trim(IdentifierText()).empty()) {
        fault(cbFirma_, "Nie określono %s. "_w);
        // Without an identifier the other fields are not checked, so the user gets this one
        // message.
        return message;
    }
    if (empty(cbNazwa_))
        fault(cbNazwa_, "Nie podano nazwy %s. ");
    if (required.Street && empty(cbUlica_))
        fault(cbUlica_, "Nie określono ulicy %s. "_w);
    // The setting that makes the postal code optional outweighs the caller's demand for it.
    if (required.PostalCode && !SettingOn(store::CompanyCardSettings::kPostalCodeOptional) && empty(cbKod_))
        fault(cbKod_, "Nie podano kodu pocztowego %s. ");
    if (required.City && empty(cbMiasto_))
        fault(cbMiasto_, "Nie określono miasta %s. "_w);
    if (required.Nip && empty(cbNIP_))
        fault(cbNIP_, "Nie podano numeru identyfikacji podatkowej %s. ");
    if (layoutMode_ == 4 && empty(cbREGON_))
        fault(cbREGON_, "Nie określono numeru REGON %s. "_w);
    // The account counts as missing only if both the chosen number and the text in the field are
    // empty.
    if (required.Account && util::Trim(cbKonto_->GetAccountNumber()).empty() && empty(cbKonto_))
        fault(cbKonto_, "Nie podano numeru rachunku bankowego %s. ");
    return message;
}

// Adds the NIP check to the missing-field messages; the NIP itself is required only of the own
// company. The check is skipped without an identifier, and an earlier fault keeps its place as the
// first to focus.
std::string TFirma::Check(const CompanyCheckOptions& options)
{
    const bool address = !options.RelaxedAddress;
    std::string message = ValidateCompany(
        {.Nip = options.OwnCompany, .Street = address, .Account = false, .City = address, .PostalCode = address});
    // A Polish NIP whose digits or check digit are wrong is asked about
    // with the rest before the card is saved.
    if (!util::Trim(IdentifierText()).empty() &&
        !util::IsValidNip(cbNIP_->GetText(), {.AcceptOtherLength = false, .Strict = false})) {
        message +=
            util::ReplaceAll("Nieprawidłowy numer identyfikacji podatkowej %s. "_w, "%s", CompanyNoun(Caption()));
        if (!firstInvalid_)
            firstInvalid_ = cbNIP_;
    }
    return message;
}

QWidget* TFirma::FieldWidget(CompanyField field) const
{
    switch (field) {
    case CompanyField::kIdentifier: return cbFirma_;
    case CompanyField::kFullName: return cbNazwa_;
    case CompanyField::kStreet: return cbUlica_;
    case CompanyField::kCity: return cbMiasto_;
    // Null until a check has found a fault, and again after each load; FieldText then gives an
    // empty text and Focus does nothing.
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
    // A field on the page not shown, or left out by the layout, does not get the focus.
    if (QWidget* widget = FieldWidget(field); widget && widget->isVisible())
        widget->setFocus();
}

}  // namespace orv::trade::ui
