#include "trade/editor/ui/document_editor.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/mem_memo.h"
#include "controls/memos/mem_utils.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "trade/documents/document_loader.h"
#include "trade/editor/document_positions.h"
#include "trade/editor/ui/header_frame.h"
#include "trade/goods/position_goods.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/positions/ui/price_menu.h"
#include "trade/records/used_deliveries.h"
#include "util/amounts/amounts.h"
#include "util/dates/month_keys.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;
using model::SectionCode;

namespace {

template <typename T> T* Named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

constexpr const char* kUsualUnit = "szt.";

std::string MemoText(const controls::TMemo2* memo) { return memo ? util::Trim(memo->Text()) : std::string(); }

// The remembering fields of the editor and of its positions frame, not
// those of a window it opened.  They are picked by hand: laid on the main
// window's page the editor is not their window, and they lie bare on it,
// in no drop-down host.
std::vector<controls::TMemMemo*> RememberingFields(const QWidget& editor)
{
    std::vector<controls::TMemMemo*> fields;
    for (controls::TMemMemo* memo : editor.findChildren<controls::TMemMemo*>())
        if (memo->Mem() && memo->window() == editor.window())
            fields.push_back(memo);
    return fields;
}

bool IsConfirmKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

TDocumentEditor::TDocumentEditor(DocumentEditorServices services, std::string key, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), key_(std::move(key)),
      host_(services_.Goods, services_.GoodsOptions, [this] { MarkChanged(); }), entry_(*services_.Rates, host_),
      priceOptions_(services_.PriceOptions)
{
    setObjectName("DocumentEditor");
    state_.Section = services_.Context.Kind;
    state_.Page = EditorPage::kDocuments;
    BuildWindow();
    Load();
    FocusFirstField();
}

void TDocumentEditor::FocusFirstField()
{
    // The counterparty is typed first.
    cbFirma->setFocus();
}

TDocumentEditor::~TDocumentEditor() = default;

bool TDocumentEditor::IsShown(HeaderField field) const
{
    return services_.Fields && services_.Fields->IsHeaderFieldUsed(services_.Context.Kind, field);
}

void TDocumentEditor::BuildWindow()
{
    const SectionCode kind = services_.Context.Kind;
    auto* layout = new QVBoxLayout(this);
    lbNaglowek = Named<QLabel>(this, "lbNaglowek");
    QFont headline = lbNaglowek->font();
    headline.setBold(true);
    if (headline.pointSizeF() > 0)
        headline.setPointSizeF(headline.pointSizeF() * 1.3);
    else
        headline.setPixelSize(headline.pixelSize() * 13 / 10);
    lbNaglowek->setFont(headline);
    layout->addWidget(lbNaglowek);

    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    // The counterparty.
    gbFirma = Named<QGroupBox>(this, "gbFirma");
    gbFirma->setTitle(
        ToQString(kind == SectionCode::kOrder || kind == SectionCode::kPurchase ? "Dostawca" : "Nabywca"));
    auto* firm = new QGridLayout(gbFirma);
    cbFirma = OneLineMemo(gbFirma, "cbFirma");
    cbNabywca = OneLineMemo(gbFirma, "cbNabywca");
    cbNabywca->setFixedHeight(cbNabywca->OneLineHeight(23) * 3);
    auto addFirm = [&](const std::string& caption, QWidget* field, int row) {
        auto* label = new QLabel(ToQString(caption), gbFirma);
        label->setBuddy(field);
        controls::KeepTextRoom(label);
        firm->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        firm->addWidget(field, row, 1);
    };
    addFirm("Iden&tyfikator:", cbFirma, 0);
    addFirm("Naby&wca:", cbNabywca, 1);
    firm->setRowStretch(2, 1);
    top->addWidget(gbFirma, 1);

    // The header fields, laid out for the kind.
    Ogolne = new TOgolneFrame(this);
    gb = Ogolne;
    cbMiejsceWystawienia = Ogolne->cbMiejsceWystawienia;
    edDataWystawienia = Ogolne->edDataWystawienia;
    edDelyDate = Ogolne->edDelyDate;
    cbSposobZaplaty = Ogolne->cbSposobZaplaty;
    edTermin = Ogolne->edTermin;
    cbSrodekTransportu = Ogolne->cbSrodekTransportu;
    cbTytul = Ogolne->cbTytul;
    cbWystawil = Ogolne->cbWystawil;
    cbUwagi = Ogolne->cbUwagi;
    cbUwagi2 = Ogolne->cbUwagi2;
    ArrangeEditorForKind();
    top->addWidget(gb, 2);

    // The positions.
    Pozycje = new TPozycje(this);
    entry_.State().DocumentOpen = true;
    // Connected before the handlers' own "Dodaj": the flag is up while the
    // position is added.
    connect(Pozycje->btnDodaj, &QPushButton::clicked, this, [this] { adding_ = true; });
    handlers_ =
        new PositionFieldHandlers(*Pozycje, entry_, *services_.Rates, services_.Positions,
                                  {.MayLeavePosition = [this] { return MayLeavePosition(); },
                                   .ConfirmRemove =
                                       [this](const RemoveQuestion& question) {
                                           const bool yes =
                                               !services_.Prompts ||
                                               services_.Prompts->Show(question.Text, app::PromptKind::kQuestion,
                                                                       app::PromptButtons::kYesNo) == app::kPromptYes;
                                           // The removed position's table goes with it.
                                           if (yes)
                                               itemised_.RemovePosition(entry_.State().CurrentRow);
                                           return yes ? RemoveAnswer::kYes : RemoveAnswer::kNo;
                                       },
                                   .PositionsChanged = [this] { ShowTotals(); },
                                   .TypedPositionAdded =
                                       [this] {
                                           StartEntry();
                                           Pozycje->cbNazwa->setFocus();
                                       }});
    connect(Pozycje->btnDodaj, &QPushButton::clicked, this, [this] { adding_ = false; });
    connect(Pozycje->btnImportuj, &QPushButton::clicked, this, [this] {
        if (!services_.Importer)
            return;
        if (auto rows = services_.Importer->TryChoosePositions(services_.Context.Kind))
            AddImportedPositions(std::move(*rows));
    });
    priceMenu_ = new PriceMenuController(*Pozycje, *handlers_, entry_,
                                         {.Modes = &record_.Pricing, .Options = &priceOptions_, .Context = [this] {
                                              return PriceMenuContext{.Kind = services_.Context.Kind,
                                                                      .RateListHasZeroPercent =
                                                                          services_.Rates->HasZeroPercent()};
                                          }});
    connect(priceMenu_, &PriceMenuController::switched, this, [this](const PriceModeSwitch&) {
        MarkChanged();
        ShowTotals();
    });
    layout->addWidget(Pozycje, 1);

    // The totals per rate and the amount to pay.
    auto* bottom = new QHBoxLayout;
    gridSumy = Named<controls::TVSTGrid>(this, "gridSumy");
    for (const char* caption : {"Stawka", "Netto", "VAT", "Brutto"})
        gridSumy->AddColumn(std::max(90, QFontMetrics(gridSumy->font()).horizontalAdvance(caption) + 16), caption);
    gridSumy->SetDefaultNodeHeight(22);
    gridSumy->SetHeaderHeight(23);
    gridSumy->setMinimumHeight(23 + 22 * 3 + 4);
    gridSumy->setMaximumHeight(23 + 22 * 5 + 4);
    gridSumy->setMinimumWidth(4 * 90 + 8);
    bottom->addWidget(gridSumy);
    auto* right = new QVBoxLayout;
    lbDoZaplaty = Named<QLabel>(this, "lbDoZaplaty");
    QFont strong = lbDoZaplaty->font();
    strong.setBold(true);
    lbDoZaplaty->setFont(strong);
    right->addWidget(lbDoZaplaty);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    btnFakturyOK = Named<QPushButton>(this, "btnFakturyOK");
    btnFakturyOK->setText("OK");
    btnFakturyOK->setToolTip("Ctrl+Enter");
    btnFakturyAnuluj = Named<QPushButton>(this, "btnFakturyAnuluj");
    btnFakturyAnuluj->setText("Anuluj");
    if (IsShown(HeaderField::kSpecyfikacjaButton)) {
        btnSpecyfikacja = Named<QPushButton>(this, "btnSpecyfikacja");
        btnSpecyfikacja->setText("Specyfikacja");
        btnSpecyfikacja->setAutoDefault(false);
        buttons->addWidget(btnSpecyfikacja);
        connect(btnSpecyfikacja, &QPushButton::clicked, this, &TDocumentEditor::OpenItemisedList);
    }
    btnAkceptuj = Named<QPushButton>(this, "btnAkceptuj");
    btnAkceptuj->setAutoDefault(false);
    btnAkceptuj->hide();
    buttons->addWidget(btnAkceptuj);
    connect(btnAkceptuj, &QPushButton::clicked, this, &TDocumentEditor::AcceptIntoNewDocument);
    buttons->addStretch();
    buttons->addWidget(btnFakturyOK);
    buttons->addWidget(btnFakturyAnuluj);
    right->addLayout(buttons);
    bottom->addLayout(right, 1);
    layout->addLayout(bottom);

    // Enter in the entry panel adds the position; Ctrl+Enter confirms.
    btnFakturyOK->setAutoDefault(false);
    btnFakturyAnuluj->setAutoDefault(false);
    Pozycje->btnDodaj->setDefault(true);
    connect(btnFakturyOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnFakturyAnuluj, &QPushButton::clicked, this, &TDocumentEditor::reject);

    for (controls::TMemo2* memo : {cbMiejsceWystawienia, cbSposobZaplaty, cbSrodekTransportu, cbTytul, cbWystawil,
                                   cbUwagi, cbUwagi2, cbFirma, cbNabywca, Ogolne->cbPrzyczyna, Ogolne->cbFaktura,
                                   Ogolne->cbSADNr, Ogolne->cbGodzina, Ogolne->cbKierowca, Ogolne->cbMojeUwagi})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { MarkChanged(); });
    for (controls::TMyDateTimePicker* date :
         {edDataWystawienia, edDelyDate, edTermin, Ogolne->edDataFaktury, Ogolne->edSADData})
        connect(date, &QDateTimeEdit::dateTimeChanged, this, [this] { MarkChanged(); });
    for (controls::TMyComboBox* combo : {Ogolne->cbPotrzFakt, Ogolne->cbDrukujCeny})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
    for (controls::TMyCalc* calc : {Ogolne->edSADKurs, Ogolne->edIloscPojemnikow})
        connect(calc, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    connect(Ogolne->cxAktualizuj, &QCheckBox::toggled, this, [this] { MarkChanged(); });
    // "Bieżący" is kept at once, not with the save.
    connect(Ogolne->cxBiezacy, &QCheckBox::clicked, this, [this](bool checked) { WriteCurrentMark(checked); });
    ApplyButtons();
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);
    resize(1000, 700);
}

void TDocumentEditor::ArrangeEditorForKind()
{
    EditorLayoutInput input = services_.Layout;
    input.Kind = services_.Context.Kind;
    if (services_.Fields) {
        input.Settings = services_.Fields->Settings();
        input.Payable = services_.Fields->IsPayable(input.Kind);
    }
    layout_ = trade::ArrangeEditorForKind(input);
    Ogolne->Arrange(layout_);
    Ogolne->setVisible(layout_.HeaderFrameShown);
}

void TDocumentEditor::ApplyButtons()
{
    btnFakturyOK->setText(ToQString(layout_.OkCaption));
    btnFakturyOK->setVisible(layout_.OkShown);
    Pozycje->setVisible(layout_.PositionsFrameShown);
    // The buttons of the kinds that have them, where the editor holds them.
    const struct {
        const char* name;
        bool shown;
    } buttons[] = {{"btnZamow", layout_.OrderButtonShown},
                   {"btnSpecyfikacja", layout_.SpecyfikacjaButtonShown},
                   {"btnPomocniczyZakup", layout_.AuxiliaryPurchaseButtonShown},
                   {"btnPowtarzanie", layout_.RepeatButtonShown},
                   {"btnPodglad", layout_.PreviewShown}};
    for (const auto& button : buttons)
        if (auto* widget = findChild<QPushButton*>(button.name))
            widget->setVisible(button.shown);
    if (auto* preview = findChild<QPushButton*>("btnPodglad"))
        preview->setText(ToQString(layout_.PreviewCaption));
}

void TDocumentEditor::WriteCurrentMark(bool checked)
{
    record_.Current = checked;
    store::TBiggerIniFile* header = services_.Stores.Header;
    if (!header || key_.empty())
        return;
    if (checked)
        header->WriteBool(key_, "Biez", true);
    else
        header->DeleteKey(key_, "Biez");
}

void TDocumentEditor::Load()
{
    ++state_.LoadingCounter;
    store::TBiggerIniFile& header = *services_.Stores.Header;
    DocumentLoadOptions options = services_.Load;
    if (services_.Stores.Settings)
        options.LastUsed = ReadLastUsedValues(*services_.Stores.Settings, services_.Context.Kind);
    if (options.DefaultPaymentDays == DocumentLoadOptions{}.DefaultPaymentDays)
        options.DefaultPaymentDays = services_.Save.DefaultPaymentDays;
    const LoadedDocument loaded = LoadDocument(services_.Context, header, services_.Stores.Positions, key_, options);
    record_ = loaded.Record;
    isNew_ = loaded.IsNew;
    itemised_.Load(record_);
    number_ = util::StripMonthKey(key_);
    const SectionCode kind = services_.Context.Kind;
    const std::string title = model::DocumentKindWithNumber(kind, key_, model::kNominative);
    setWindowTitle(ToQString(title));
    lbNaglowek->setText(ToQString(title));
    controls::KeepTextRoom(lbNaglowek);

    cbMiejsceWystawienia->SetWindowText(record_.PlaceOfIssue);
    const DateTime issue = record_.IssueDate > 0 ? record_.IssueDate : util::YearMonthKeyToDate(key_);
    edDataWystawienia->SetDate(issue);
    edDelyDate->SetDate(record_.SaleDate > 0 ? record_.SaleDate : issue);
    edTermin->SetDate(loaded.DueDate ? *loaded.DueDate : issue + services_.Save.DefaultPaymentDays);
    TOgolneFrame& o = *Ogolne;
    o.cbPrzyczyna->SetWindowText(record_.CorrectionReason);
    o.cbFaktura->SetWindowText(loaded.InvoiceNumberShown);
    o.edDataFaktury->SetDate(record_.InvoiceDate > 0 ? record_.InvoiceDate : issue);
    o.cbSADNr->SetWindowText(record_.SadNumber);
    o.edSADData->SetDate(record_.SadDate > 0 ? record_.SadDate : issue);
    o.edSADKurs->SetValue(record_.SadRate);
    o.cbGodzina->SetWindowText(FormatTimeRange({.From = record_.TimeFrom, .To = record_.TimeTo}));
    o.cbKierowca->SetWindowText(record_.Driver);
    o.edIloscPojemnikow->SetValueInt(record_.ContainerCount);
    o.cbMojeUwagi->SetWindowText(record_.OwnRemarks);
    o.cbDrukujCeny->SetAsBoolean(record_.PrintPrices);
    o.cbPotrzFakt->SetItemIndex(std::clamp(record_.InvoiceNeeded, 0, 2));
    o.cbZdarzenie->clear();
    if (loaded.Event)
        o.cbZdarzenie->AddItem(loaded.Event->Name);
    o.cbWaluta->clear();
    o.cbWaluta->AddItem(loaded.CurrencyCode.empty() ? std::string("PLN") : loaded.CurrencyCode);
    if (const HeaderPlace* currency = layout_.Find(HeaderControl::kWaluta))
        o.cbWaluta->setEnabled(currency->Enabled && loaded.CurrencyEnabled);
    // Documents made from this one fix its goods and its stock.
    o.cxAktualizuj->setChecked(loaded.UpdateStockChecked);
    o.cxAktualizuj->setEnabled(!loaded.Locked);
    o.cxBiezacy->setChecked(record_.Current);
    Pozycje->cbNazwa->setReadOnly(loaded.Locked);
    base_ = loaded.Base;
    acceptCaption_ = loaded.AcceptCaption;
    btnAkceptuj->setText(ToQString(acceptCaption_));
    btnAkceptuj->setVisible(!acceptCaption_.empty());
    cbSposobZaplaty->SetWindowText(record_.PaymentMethod);
    cbSrodekTransportu->SetWindowText(record_.Transport);
    cbTytul->SetWindowText(record_.Title);
    cbWystawil->SetWindowText(record_.Issuer);
    cbUwagi->SetWindowText(record_.Remarks);
    cbUwagi2->SetWindowText(record_.Remarks2);
    cbFirma->SetWindowText(record_.Counterparty);
    cbNabywca->SetWindowText(record_.BuyerAddress);

    handlers_->SetDocument(kind, record_.Pricing);
    // The units and codes are those of the goods records (the loading read
    // them).
    entry_.SetRows(PositionRowsOf(record_));
    handlers_->ShowRows();
    StartEntry();
    ShowTotals();
    state_.ChangeMarker.clear();
    --state_.LoadingCounter;
    // The fields read their remembered entries again when next entered.
    if (controls::TMemUtils* memory = controls::MemUtils())
        memory->ResetMems(RememberingFields(*this));
    if (!record_.DamagedPositions.empty() && services_.Prompts)
        services_.Prompts->Show(DamagedPositionsMessage(record_, title), app::PromptKind::kWarning,
                                app::PromptButtons::kOk);
}

void TDocumentEditor::MarkChanged() { trade::MarkChanged(state_); }

void TDocumentEditor::AddImportedPositions(std::vector<PositionRow> rows)
{
    if (rows.empty())
        return;
    std::vector<PositionRow> all = entry_.Rows();
    for (PositionRow& row : rows) {
        if (row.Unit.empty())
            row.Unit = host_.GoodsOf(row.Name).Unit;
        if (row.Unit.empty())
            row.Unit = kUsualUnit;
        all.push_back(std::move(row));
    }
    entry_.SetRows(std::move(all));
    handlers_->ShowRows();
    StartEntry();
    MarkChanged();
    ShowTotals();
}

bool TDocumentEditor::EntryHasText() const { return !util::Trim(entry_.Entry().Name).empty(); }

PositionCheckInput TDocumentEditor::EntryCheck() const
{
    const PositionRow& entry = entry_.Entry();
    PositionCheckInput input;
    input.Kind = services_.Context.Kind;
    input.Name = util::Trim(entry.Name);
    input.VatLabel = entry.VatLabel;
    input.KindForcesRate = services_.Rates && services_.Rates->ZeroRateIndex(input.Kind) >= 0;
    input.Pkwiu = entry.Pkwiu;
    input.Unit = entry.Unit;
    input.Price = entry.Price;
    input.NetPrices = entry_.Context().Calculation.PriceIsNet;
    input.Quantity = entry.Quantity;
    input.Discount = entry.Discount;
    for (const PositionRow& row : entry_.Rows())
        input.Rows.push_back({.Name = row.Name, .Price = row.Price, .Discount = row.Discount});
    input.SelectedRow = entry_.State().CurrentRow;
    return input;
}

bool TDocumentEditor::MayLeavePosition()
{
    // An untouched new position is passed over, except by "Dodaj".
    if (state_.LoadingCounter > 0 || !services_.Prompts ||
        (entry_.State().CurrentRow < 0 && !EntryHasText() && !adding_))
        return true;
    const CheckResult check = CheckPositionEntry(EntryCheck(), *services_.Prompts);
    if (!check.Ok && check.Focus)
        FocusField(*check.Focus);
    if (!check.Ok)
        return false;
    if (!isVisible())
        return true;
    if (!StoreEntryGoods()) {
        FocusField(CheckedField::kName);
        return false;
    }
    return true;
}

bool TDocumentEditor::StoreEntryGoods()
{
    if (!services_.Goods)
        return true;
    const PositionRow& entry = entry_.Entry();
    const SectionCode kind = services_.Context.Kind;
    const std::function<KindStorePair(SectionCode)>& storesOf = services_.Load.StoresOfKind;
    try {
        StorePositionGoods(*services_.Goods,
                           {.Name = entry.Name,
                            .Unit = entry.Unit,
                            .Pkwiu = entry.Pkwiu,
                            .VatLabel = entry.VatLabel,
                            .RateCurrent = entry.VatCurrent},
                           {.Rules = {.Kind = kind,
                                      .KindForcesRate = services_.Rates && services_.Rates->ZeroRateIndex(kind) >= 0,
                                      .OwnSymbols = services_.Context.Options.OwnSymbols},
                            .PositionsOf = [&storesOf](SectionCode of) -> store::TBiggerIniFile* {
                                return storesOf ? storesOf(of).Positions : nullptr;
                            },
                            .OpenKey = key_});
    } catch (const std::exception& error) {
        if (services_.Prompts)
            services_.Prompts->Show("Nie udało się zapisać danych towaru „"_w + util::Trim(entry.Name) + "”.\n\n"_w +
                                        error.what(),
                                    app::PromptKind::kError, app::PromptButtons::kOk);
        return false;
    }
    return true;
}

void TDocumentEditor::StartEntry()
{
    ++state_.LoadingCounter;
    ++entry_.State().SuppressCount;
    entry_.StartNewPosition({.OneUnit = services_.Positions.OneUnitForNew, .Discount = {}});
    entry_.SetUnit(kUsualUnit);
    const SectionCode kind = services_.Context.Kind;
    int rate = services_.Rates ? services_.Rates->ZeroRateIndex(kind) : -1;
    // The company's default rate, when its list has it.
    if (const int usual = services_.Rates ? services_.Rates->IndexOf(services_.Positions.DefaultVat) : -1;
        rate < 0 && services_.Rates && usual < services_.Rates->Count())
        rate = usual;
    if (rate < 0 && services_.Rates) {
        // The highest rate is the usual one.
        for (int i = 0; i < services_.Rates->Count(); ++i)
            if (rate < 0 || services_.Rates->Value(i) > services_.Rates->Value(rate))
                rate = i;
    }
    if (rate >= 0)
        entry_.SetVatLabel(services_.Rates->Labels()[static_cast<size_t>(rate)]);
    --entry_.State().SuppressCount;
    Pozycje->Grid()->SetItemIndex(-1);
    handlers_->LoadFields();
    --state_.LoadingCounter;
}

void TDocumentEditor::FocusField(CheckedField field)
{
    QWidget* target = nullptr;
    switch (field) {
    case CheckedField::kName: target = Pozycje->cbNazwa; break;
    case CheckedField::kOrderAs: target = Pozycje->cbZamowJako; break;
    case CheckedField::kVatRate: target = Pozycje->cbStawkaVAT; break;
    case CheckedField::kPkwiu: target = Pozycje->cbPKWiU; break;
    case CheckedField::kGtu: target = Pozycje->cbGTU; break;
    case CheckedField::kUnit: target = Pozycje->cbJm; break;
    case CheckedField::kSalePrice: target = Pozycje->edSprzedaz; break;
    case CheckedField::kPurchasePrice: target = Pozycje->edZakup; break;
    case CheckedField::kQuantity: target = Pozycje->edIlosc; break;
    case CheckedField::kPaymentMethod: target = cbSposobZaplaty; break;
    case CheckedField::kTransport: target = cbSrodekTransportu; break;
    case CheckedField::kIssuer: target = cbWystawil; break;
    case CheckedField::kPlaceOfIssue: target = cbMiejsceWystawienia; break;
    case CheckedField::kCounterparty: target = cbFirma; break;
    case CheckedField::kInvoiceNumber:
    case CheckedField::kBusinessEvent:
    case CheckedField::kCorrectionReason: break;
    }
    if (target && target->isVisible())
        target->setFocus();
}

VatTotals TDocumentEditor::Totals() const
{
    return PositionTotals(*services_.Rates, entry_.Rows(), entry_.Context().Calculation);
}

void TDocumentEditor::ShowTotals()
{
    const VatTotals totals = Totals();
    std::vector<std::vector<std::string>> rows;
    for (int rate = 0; rate < totals.RateCount(); ++rate) {
        const auto i = static_cast<size_t>(rate);
        if (totals.Used[i])
            rows.push_back({services_.Rates->Name(rate), util::FormatAmount(totals.Net[i]),
                            util::FormatAmount(totals.Vat[i]), util::FormatAmount(totals.Gross[i])});
    }
    rows.push_back({"Razem", util::FormatAmount(totals.TotalNet), util::FormatAmount(totals.TotalVat),
                    util::FormatAmount(totals.TotalGross())});
    gridSumy->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int column = 0; column < 4; ++column)
            gridSumy->SetCell(column, row + 1, rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    lbDoZaplaty->setText(
        ToQString("Do zapłaty: "_w + util::FormatAmount(AmountToPay(totals, services_.Context.Kind, base_)) + " zł"_w));
    controls::KeepTextRoom(lbDoZaplaty);
}

std::string TDocumentEditor::CounterpartyWarning() const
{
    if (MemoText(cbFirma).empty())
        return "Nie podano kontrahenta. "_w;
    return {};
}

std::string TDocumentEditor::CurrentKey() const
{
    return util::DateToYearMonthKey(edDataWystawienia->Date()) + number_;
}

DocumentRecord TDocumentEditor::BuildRecord() const
{
    DocumentRecord record = record_;
    record.PlaceOfIssue = MemoText(cbMiejsceWystawienia);
    record.IssueDate = util::DateOf(edDataWystawienia->Date());
    record.SaleDate = util::DateOf(edDelyDate->Date());
    record.InvoiceDate = record.IssueDate;
    record.PaymentMethod = MemoText(cbSposobZaplaty);
    record.Transport = MemoText(cbSrodekTransportu);
    record.Title = MemoText(cbTytul);
    record.Issuer = MemoText(cbWystawil);
    record.Remarks = MemoText(cbUwagi);
    record.Remarks2 = MemoText(cbUwagi2);
    record.Counterparty = MemoText(cbFirma);
    record.BuyerAddress = cbNabywca->Text();
    const TOgolneFrame& o = *Ogolne;
    record.CorrectionReason = MemoText(o.cbPrzyczyna);
    const std::string invoice = MemoText(o.cbFaktura);
    record.InvoiceNumber = invoice == "n/d" ? std::string() : invoice;
    if (IsShown(HeaderField::kInvoiceDate))
        record.InvoiceDate = util::DateOf(o.edDataFaktury->Date());
    record.SadNumber = MemoText(o.cbSADNr);
    record.SadDate = util::DateOf(o.edSADData->Date());
    record.SadRate = o.edSADKurs->Value();
    const TimeRange range = ParseTimeRange(MemoText(o.cbGodzina));
    record.TimeFrom = range.From;
    record.TimeTo = range.To;
    record.Driver = MemoText(o.cbKierowca);
    record.ContainerCount = o.edIloscPojemnikow->ValueInt();
    record.OwnRemarks = MemoText(o.cbMojeUwagi);
    record.PrintPrices = o.cbDrukujCeny->AsBoolean();
    record.InvoiceNeeded = std::max(o.cbPotrzFakt->ItemIndex(), 0);
    record.UpdateStock = o.cxAktualizuj->isChecked();
    record.Positions = StoredPositions(entry_.Rows());
    record.UsedDeliveries = StoredQuantities(entry_.Rows());
    itemised_.Store(record);
    return record;
}

bool TDocumentEditor::Confirm()
{
    if (!services_.Prompts)
        return false;
    const SectionCode kind = services_.Context.Kind;
    const std::string key = CurrentKey();
    const DateTime issue = util::DateOf(edDataWystawienia->Date());

    ConfirmRequest request;
    HeaderCheckInput& check = request.Check;
    check.Kind = kind;
    check.Key = key;
    check.OpenedKey = key_;
    if (services_.Save.FindDuplicateNumber && key != key_)
        check.DuplicateKey = services_.Save.FindDuplicateNumber(kind, number_, issue, key_);
    check.CheckPosition = [this]() -> CheckResult {
        // An untouched entry row of a document that has positions is no
        // position: nothing to check or keep.
        if (entry_.State().CurrentRow < 0 && !EntryHasText() && !entry_.Rows().empty())
            return {};
        const CheckResult result = CheckPositionEntry(EntryCheck(), *services_.Prompts);
        // A typed position is kept as the document's last row.
        if (result.Ok && entry_.State().CurrentRow < 0) {
            entry_.AddRow();
            handlers_->ShowRows();
            ShowTotals();
        }
        return result;
    };
    check.PaymentMethodShown = IsShown(HeaderField::kPaymentMethod);
    check.PaymentMethod = MemoText(cbSposobZaplaty);
    check.TransportShown = IsShown(HeaderField::kTransport);
    check.Transport = MemoText(cbSrodekTransportu);
    check.IssuerShown = IsShown(HeaderField::kIssuer);
    check.Issuer = MemoText(cbWystawil);
    check.PlaceOfIssueShown = IsShown(HeaderField::kPlaceOfIssue);
    check.PlaceOfIssue = MemoText(cbMiejsceWystawienia);
    check.CounterpartyWarning = CounterpartyWarning();
    check.LedgerOn = services_.LedgerOn;
    check.AmountToPay = [this] { return AmountToPay(Totals(), services_.Context.Kind, base_); };

    request.Save.Context = services_.Context;
    request.Save.Context.Options.UpdateStockEnabled =
        !Ogolne->cxAktualizuj->isHidden() && Ogolne->cxAktualizuj->isEnabled();
    request.Save.Key = key;
    request.Save.OldKey = key_;
    request.Save.Number = number_;
    request.Save.Editor = {.IsNew = isNew_,
                           .Changed = state_.IsChanged(),
                           .CurrentBoxVisible = !Ogolne->cxBiezacy->isHidden(),
                           .DueDate = IsShown(HeaderField::kDueDate)
                                          ? std::optional<DateTime>(util::DateOf(edTermin->Date()))
                                          : std::nullopt,
                           .TimeText = MemoText(Ogolne->cbGodzina),
                           .SpecyfikacjaOptionsChanged = itemised_.OptionsChanged()};
    request.StorePositionGoods = [this] { return StoreEntryGoods(); };
    // A document without a name in the entry and with a single row is not
    // offered for printing.
    request.WithoutPrintOffer = withoutPrintOffer_ || entry_.Rows().empty();

    ConfirmServices services{.Stores = services_.Stores, .Save = services_.Save, .Output = services_.Output};
    const ConfirmResult result = ConfirmDocument(
        services, request, [this] { return BuildRecord(); }, *services_.Prompts);
    switch (result.Outcome) {
    case ConfirmOutcome::kRefused:
        if (result.Focus)
            FocusField(*result.Focus);
        return false;
    case ConfirmOutcome::kSaveFailed: return false;
    case ConfirmOutcome::kSavedAndOpen:
    case ConfirmOutcome::kSavedAndClosed: break;
    }
    key_ = result.Key;
    state_.ChangeMarker.clear();
    // The saved document's texts join the fields' remembered entries.
    if (controls::TMemUtils* memory = controls::MemUtils()) {
        const std::vector<controls::TMemMemo*> fields = RememberingFields(*this);
        memory->SaveMems(fields);
        memory->ResetMems(fields);
    }
    if (services_.Saved)
        services_.Saved(key_);
    if (result.Outcome == ConfirmOutcome::kSavedAndOpen) {
        Load();
        return true;
    }
    closingConfirmed_ = true;
    accept();
    return true;
}

bool TDocumentEditor::FinishEditing()
{
    if (!state_.IsChanged() || !services_.Prompts)
        return true;
    const int answer =
        services_.Prompts->Show(SaveChangesQuestion(services_.Context.Kind, key_, false), app::PromptKind::kWarning,
                                app::PromptButtons::kYesNo, {.CustomButtons = "Anuluj"});
    if (answer == app::kPromptYes)
        return Confirm();
    if (answer == app::kPromptNo) {
        state_.ChangeMarker.clear();
        return true;
    }
    return false;
}

void TDocumentEditor::reject()
{
    if (FinishEditing() && isVisible()) {
        closingConfirmed_ = true;
        QDialog::reject();
    }
}

bool TDocumentEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Enter confirms from any field, also from the memos that would
    // take it as a line break.
    if (event->type() == QEvent::ShortcutOverride && IsConfirmKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsConfirmKey(*static_cast<QKeyEvent*>(event))) {
        Confirm();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDocumentEditor::closeEvent(QCloseEvent* event)
{
    if (closingConfirmed_ || FinishEditing()) {
        closingConfirmed_ = true;
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

}  // namespace orv::trade::ui
