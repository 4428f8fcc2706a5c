/*
 * Runs the document editor's window from opening to closing. The constructor builds the widgets
 * and controllers, then Load reads the record under key_ into the header fields, the counterparty
 * block and entry_, which holds the positions while they are edited. Edits go through MarkChanged,
 * whose marker decides whether closing asks about saving. Confirm closes nested edits, gathers a
 * request, has BuildRecord turn the fields back into a record and then reloads or closes. Features
 * are called at fixed points of this path and may replace the loading, the totals or the save.
 * LoadingCounter tells the other parts that fields are being filled by code.
 */
#include "trade/editor/ui/document_editor.h"
#include "store/company_settings.h"
#include "trade/estimates/ui/section_choice.h"

#include "trade/prices/ui/position_prices.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/forms/named_widget.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/mem_memo.h"
#include "controls/memos/mem_utils.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "trade/amounts/price_modes.h"
#include "trade/companies/company_page.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/document_loader.h"
#include "trade/documents/document_stock.h"
#include "trade/editor/ui/features/waste_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/editor/ui/goods_card/component_drill_down.h"
#include "trade/editor/ui/goods_card/goods_folder_field.h"
#include "trade/goods/position_goods.h"
#include "trade/periphery/view_settings.h"
#include "trade/positions/document_positions.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/positions/ui/price_menu.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/amounts.h"
#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace orv::trade::ui {

using controls::Named;

using namespace orv::literals;
using controls::ToQString;
using model::SectionCode;

namespace {

// The last resort for a unit: StartEntry gives it to a new position, and AddImportedPositions to a
// row for which neither the import nor the goods record names one.
constexpr const char* kUsualUnit = "szt.";

// A null memo reads as empty, and trimming makes a field holding only spaces equal to an empty one
// in the stored record.
std::string MemoText(const controls::TMemo2* memo) { return memo ? util::Trim(memo->Text()) : std::string(); }

// The remembering fields of the editor and of its positions frame, not
// those of a window it opened nor those of the counterparty block (which
// keeps its own).  They are picked by hand: laid on the main window's page
// the editor is not their window, and they lie bare on it, in no drop-down
// host.
std::vector<controls::TMemMemo*> RememberingFields(const QWidget& editor, const QWidget* block)
{
    // The child search is recursive, so it also reaches memos that lie in other windows or in the
    // block; the conditions below drop those and memos without a memory. A null block excludes
    // nothing.
    std::vector<controls::TMemMemo*> fields;
    for (controls::TMemMemo* memo : editor.findChildren<controls::TMemMemo*>())
        if (memo->Mem() && memo->window() == editor.window() && !(block && block->isAncestorOf(memo)))
            fields.push_back(memo);
    return fields;
}

// The counterparty and the header side by side.  Narrower than the two,
// the row scrolls sideways and keeps its height, so that the positions and
// the buttons below stay in view.
class SideScrollRow : public QScrollArea {
public:
    // With a resizable widget the panel follows the row's width down to its own minimum, and only
    // below that does the horizontal bar appear. The vertical bar is off and the height is fixed
    // to the hints, so RowHeight must cover the whole content or its lower edge would be cut off.
    explicit SideScrollRow(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName("sbNaglowek");
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {widget() ? widget()->sizeHint().width() : 0, RowHeight()}; }
    // The small minimum width lets the window become narrower than the counterparty and header
    // together; with the panel's own minimum here the window could not shrink far enough for the
    // row to scroll.
    QSize minimumSizeHint() const override { return {200, RowHeight()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // Compares the row's width with the least width of its content. For a panel needing 900
        // pixels, a row of 850 sets scrolls_ and one of 900 clears it. The layout is asked again
        // only when the answer flips, because updateGeometry leads to further resize events; a
        // change of height does not alter this test, so it settles.
        const bool scrolls = widget() && width() < widget()->minimumSizeHint().width();
        if (scrolls != scrolls_) {
            scrolls_ = scrolls;
            updateGeometry();
        }
    }

private:
    // The row's height, with room for the scroll bar when it shows.
    int RowHeight() const
    {
        // Before setWidget there is no content and the height is 0. The bar's height comes from
        // its size hint, so it is known before the bar is laid out.
        const int content = widget() ? widget()->minimumSizeHint().height() : 0;
        return content + (scrolls_ ? horizontalScrollBar()->sizeHint().height() : 0);
    }
    bool scrolls_ = false;
};

}  // namespace

// The rates list and the header store must be given: the first is dereferenced here, the second in
// Load, both without a test. The initialisers read the member services_, since the parameter of
// the same content has been moved from by then.
TDocumentEditor::TDocumentEditor(DocumentEditorServices services, std::string key, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), features_(services_.Features), key_(std::move(key)),
      host_(
          services_.Goods, services_.GoodsOptions, [this] { MarkChanged(); }, services_.Deliveries),
      entry_(*services_.Rates, host_), priceOptions_(services_.PriceOptions)
{
    setObjectName("DocumentEditor");
    state_.Section = services_.Context.Kind;
    state_.Page = EditorPage::kDocuments;
    // These functions capture the editor inside an object the editor does not create here, so the
    // destructor empties both again. The levels are read through levels_ at each call, so a table
    // replaced by an import is seen at once.
    if (TSkladnikiUtils* composites = Composites()) {
        composites->Services().Document = [this] { return ComponentsDocument(); };
        // Components are priced at the levels of this document's table.
        composites->Services().Levels = {
            .BaseLevel = [this] { return GetBasePriceLevel(levels_.Table()); },
            .Apply = [this](int level, Currency price) { return ApplyLevelOf(entry_.Levels(), level, price); }};
    }
    // The widgets and controllers must stand before Load, which writes straight into them through
    // Ogolne_, Firma_, handlers_ and stock_. The focus comes last because it depends on which
    // parts the kind and the document left enabled or shown.
    BuildWindow();
    BindComposites();
    BindCorrection();
    Load();
    FocusFirstField();
}

// Runs from the constructor, before the window is shown. That is why the positions are tested with
// isVisibleTo(this): isVisible would be false for each child at this time, and the focus would go
// to the date instead.
void TDocumentEditor::FocusFirstField()
{
    // The counterparty is typed first; without it (a waste record) the
    // first position.
    if (Firma_->isEnabled())
        Firma_->Focus(CompanyField::kIdentifier);
    else if (Pozycje_->isVisibleTo(this))
        Pozycje_->cbNazwa()->setFocus();
    else
        edDataWystawienia_->setFocus();
}

// Without a setup the positions frame stays as it was built. Each part of the setup is optional as
// well: an empty list of GTU codes or a missing names function leaves that field's own list alone.
void TDocumentEditor::ApplyEntrySetup()
{
    const GoodsEntrySetup* setup = services_.PositionsFrame.EntrySetup;
    if (!setup)
        return;
    Pozycje_->Grid()->SetCompact(setup->CompactGrid);
    Pozycje_->FitGridHeight();
    if (setup->NamePrompt)
        Pozycje_->cbNazwa()->setPlaceholderText(controls::ToQString(GoodsNamePrompt()));
    if (!setup->GtuItems.empty()) {
        // The empty item in front lets the user take a chosen code away again.
        util::TStringList items;
        items.Add("");
        for (const std::string& item : setup->GtuItems)
            items.Add(item);
        Pozycje_->cbGTU()->SetItems(items);
    }
    if (setup->GoodsNames)
        Pozycje_->cbNazwa()->SetItems(setup->GoodsNames(services_.Context.Kind));
}

// ---- View settings: the frame takes the kind the user chose last and the
// columns the last editor left, and is followed until the editor goes.  Columns as the grid
// was built are no layout of the user's ('').  A collective order's grid,
// with its supplier column, leaves the user's columns as they were.
void TDocumentEditor::ApplyPositionsView()
{
    PositionsViewMemory* memory = services_.PositionsFrame.View;
    if (!memory)
        return;
    // The remembered view is copied into the function given to Follow, which is called after this
    // method has returned. With a supplier column in the grid that copy's layout is handed back
    // unchanged, so only the kind of position can differ.
    const PositionsView remembered = memory->Current();
    // New positions start with the kind the user chose last.
    entry_.SetNewPositionKind(remembered.Kind);
    Pozycje_->SetPositionKind(remembered.Kind);
    connect(Pozycje_, &TPozycje::kindChosen, this, [this](PositionKind kind) { entry_.SetNewPositionKind(kind); });
    Pozycje_->Grid()->SetLayout(remembered.ColumnLayout);
    memory->Follow(this, [this, remembered] {
        controls::TVSTGrid& grid = *Pozycje_->Grid();
        std::string columns = remembered.ColumnLayout;
        if (!Pozycje_->HasSupplierColumn())
            columns = grid.IsInitialLayout() ? std::string() : grid.GetLayout();
        return PositionsView{.Kind = entry_.NewPositionKind(), .ColumnLayout = std::move(columns)};
    });
}

// Needs both the goods links and the prompts. The handler below keeps the links as a plain
// pointer, so they must live as long as the folder field.
void TDocumentEditor::BindFolderField()
{
    const GoodsSaveLinks* links = services_.PositionsFrame.GoodsLinks;
    if (!links || !services_.Prompts)
        return;
    FCombo_ =
        BindGoodsFolderField(*this, *Pozycje_, *links, *services_.Prompts, services_.PositionsFrame.FolderChanges);
    if (!FCombo_)
        return;
    FCombo_->SetFolder({});
    // Leaving the folder field changes what the goods name field offers. An empty folder brings
    // back the kind's full list when the setup can supply it; otherwise the names come from the
    // folder. Goods of subfolders are included only when the company's settings say so, and
    // without settings they are left out.
    connect(FCombo_, &controls::TTreeCombo::exited, this, [this, links] {
        const std::string folder = FCombo_->GetFolder();
        const bool children = services_.Stores.Settings &&
                              store::CompanySettings(*services_.Stores.Settings).Folders().GoodsOfSubfolders();
        if (folder.empty() && services_.PositionsFrame.EntrySetup && services_.PositionsFrame.EntrySetup->GoodsNames)
            Pozycje_->cbNazwa()->SetItems(services_.PositionsFrame.EntrySetup->GoodsNames(services_.Context.Kind));
        else
            Pozycje_->cbNazwa()->SetItems(links->Queries->FolderValues(folder, children, services_.Context.Kind));
    });
}

// The editor's members are destroyed when this body ends, but its child widgets only later, in the
// base class's destructor. Whatever could still call back into the members from a widget or a
// service must therefore be cut off here.
TDocumentEditor::~TDocumentEditor()
{
    // ---- View settings: the frame's view stays for the next editor.
    if (services_.PositionsFrame.View)
        services_.PositionsFrame.View->Leave(this);
    // ---- Series of invoices: a series left waiting goes with its template.
    if (services_.Series)
        services_.Series->Abandon(services_.Context.Kind, key_);
    // An estimate left with the editor gives the template back.
    EndEstimateEditing(false);
    // The block goes after the editor's members: its fields, committing as
    // they go, reach the editor no more.
    if (Firma_) {
        Firma_->SetDocumentLink({});
        QObject::disconnect(Firma_, nullptr, this, nullptr);
    }
    ReleaseHeaderFields();
    // Takes back the functions the constructor installed; left in place, they would call into a
    // destroyed editor the next time a component is priced or its document is asked for.
    if (TSkladnikiUtils* composites = Composites()) {
        composites->Services().Document = {};
        composites->Services().Levels = {};
        composites->ClearDocument();
    }
    // The price fields' handlers read the editor's positions, which go
    // before the fields do.
    delete prices_;
    prices_ = nullptr;
}

// Without the field settings no header field counts as used. As a result the "Specyfikacja" button
// is not built, the save gets no due date, and the invoice date equals the issue date.
bool TDocumentEditor::IsShown(HeaderField field) const
{
    return services_.Fields && services_.Fields->IsHeaderFieldUsed(services_.Context.Kind, field);
}

// Several steps depend on earlier ones. ArrangeEditorForKind fills layout_ before the handlers
// read OrderButtonShown from it; the positions frame exists before its setup, view and folder
// field are applied; the handlers exist before the price menu and the stock controls that use
// them; the section choice is built before the check boxes' row picks its direction.
void TDocumentEditor::BuildWindow()
{
    // Laid on the main window's page beside its left panel, the whole editor
    // fits a 1280x800 screen: little room goes to margins.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    lbNaglowek_ = Named<QLabel>(this, "lbNaglowek");
    QFont headline = lbNaglowek_->font();
    headline.setBold(true);
    // Qt reports a negative point size for a font set in pixels, so that case is scaled in whole
    // pixels. For example 10 points become 13, and 15 pixels become 195 / 10 = 19.
    if (headline.pointSizeF() > 0)
        headline.setPointSizeF(headline.pointSizeF() * 1.3);
    else
        headline.setPixelSize(headline.pixelSize() * 13 / 10);
    lbNaglowek_->setFont(headline);
    layout->addWidget(lbNaglowek_);

    auto* row = new SideScrollRow(this);
    auto* topPanel = new QWidget(row);
    auto* top = new QHBoxLayout(topPanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(4);
    layout->addWidget(row);

    // The counterparty.
    BuildCompanyBlock();
    top->addWidget(gbFirma_, 1);

    // The header fields, laid out for the kind.
    Ogolne_ = new TOgolneFrame(this);
    gb_ = Ogolne_;
    cbMiejsceWystawienia_ = Ogolne_->cbMiejsceWystawienia();
    edDataWystawienia_ = Ogolne_->edDataWystawienia();
    edDelyDate_ = Ogolne_->edDelyDate();
    cbSposobZaplaty_ = Ogolne_->cbSposobZaplaty();
    edTermin_ = Ogolne_->edTermin();
    cbSrodekTransportu_ = Ogolne_->cbSrodekTransportu();
    cbTytul_ = Ogolne_->cbTytul();
    cbWystawil_ = Ogolne_->cbWystawil();
    cbUwagi_ = Ogolne_->cbUwagi();
    cbUwagi2_ = Ogolne_->cbUwagi2();
    ArrangeEditorForKind();
    top->addWidget(gb_, 1);
    // The panel goes in after it has its layout and both blocks, because setWidget expects the
    // layout to be in place. The scroll row owns the panel from here on.
    row->setWidget(topPanel);

    // The positions.
    Pozycje_ = new TPozycje(this);
    ApplyEntrySetup();
    ApplyPositionsView();
    BindFolderField();
    entry_.State().DocumentOpen = true;
    // Connected before the handlers' own "Dodaj": the flag is up while the
    // position is added.
    connect(Pozycje_->btnDodaj(), &QPushButton::clicked, this, [this] { adding_ = true; });
    handlers_ =
        new PositionFieldHandlers(*Pozycje_, entry_, *services_.Rates, services_.PositionsFrame.Options,
                                  {.MayLeavePosition = [this] { return MayLeavePosition(); },
                                   .ConfirmRemove =
                                       [this](const RemoveQuestion& question) {
                                           // Without prompts the removal counts as confirmed. The
                                           // itemised table is dropped before the answer is
                                           // returned, while CurrentRow still names the position
                                           // that is about to go; afterwards the index could mean
                                           // another row.
                                           const bool yes =
                                               !services_.Prompts ||
                                               services_.Prompts->Show(question.Text, util::PromptKind::kQuestion,
                                                                       util::PromptButtons::kYesNo) == util::kPromptYes;
                                           // The removed position's table goes with it.
                                           if (yes)
                                               itemised_.RemovePosition(entry_.State().CurrentRow);
                                           return yes ? RemoveAnswer::kYes : RemoveAnswer::kNo;
                                       },
                                   .PositionsChanged = [this] { ShowTotals(); },
                                   .TypedPositionAdded =
                                       [this] {
                                           // Once a typed position is in the rows, the entry is
                                           // reset and the name field focused, so that positions
                                           // can be typed one after another from the keyboard.
                                           StartEntry();
                                           Pozycje_->cbNazwa()->setFocus();
                                       },
                                   .Prompts = services_.Prompts});
    handlers_->SetOptionsSettings(services_.Stores.Settings);
    handlers_->SetOrderButtonApplies(layout_.OrderButtonShown);
    handlers_->SetPackagingTypes(
        services_.PositionsFrame.GoodsLinks ? services_.PositionsFrame.GoodsLinks->RecentPackagings : nullptr);
    // Qt runs the slots of one signal in the order they were connected. This one is connected
    // after the handlers were built, so adding_ falls only when their own work for "Dodaj" is
    // done. In between, MayLeavePosition checks even an empty new position.
    connect(Pozycje_->btnDodaj(), &QPushButton::clicked, this, [this] { adding_ = false; });
    connect(Pozycje_->btnImportuj(), &QPushButton::clicked, this, [this] {
        if (services_.PositionsFrame.Importer)
            ImportPositions();
    });
    // The menu gets a pointer into record_. Load assigns a new record to the same member instead
    // of replacing the object, so the pointer stays valid and shows the modes of the document just
    // loaded.
    priceMenu_ = new PriceMenuController(*Pozycje_, *handlers_, entry_,
                                         {.Modes = &record_.Pricing, .Options = &priceOptions_, .Context = [this] {
                                              return PriceMenuContext{.Kind = services_.Context.Kind,
                                                                      .IssuingRrInvoice = IsRrInvoice(),
                                                                      .RateListHasZeroPercent =
                                                                          services_.Rates->HasZeroPercent()};
                                          }});
    connect(priceMenu_, &PriceMenuController::switched, this, [this](const PriceModeSwitch&) {
        MarkChanged();
        ShowTotals();
    });
    BuildStockControls();
    BuildPriceRules();
    BuildPriceLevels();
    BuildDrillDown();
    // The positions take the room the rest leaves; their grid asks no more
    // than its least height, so that the editor fits the main window's page.
    Pozycje_->Grid()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    layout->addWidget(Pozycje_, 1);
    for (const auto& feature : features_.All())
        feature->BuildBelowPositions(*this, *layout);

    // The totals per rate beside the amount to pay and the buttons; a cost
    // estimate's sections between them.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    BuildTotalsGrid();
    bottom->addWidget(gridSumy_, 0, Qt::AlignTop);
    // The column menus of both grids ask through the editor's prompts.
    if (services_.Prompts) {
        gridSumy_->SetPrompts(*services_.Prompts);
        Pozycje_->Grid()->SetPrompts(*services_.Prompts);
    }
    BuildSectionChoice(*bottom);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    lbDoZaplaty_ = Named<QLabel>(this, "lbDoZaplaty");
    QFont strong = lbDoZaplaty_->font();
    strong.setBold(true);
    lbDoZaplaty_->setFont(strong);
    right->addWidget(lbDoZaplaty_);
    // The kind's buttons, then its check boxes (ArrangeBottomButtons fills
    // both rows; the check boxes stand one under the other where the
    // sections take the room), and OK with "Anuluj" at the bottom right.
    auto* buttons = new QHBoxLayout;
    bottomBar_ = buttons;
    right->addLayout(buttons);
    // The cast gives the two branches a common type, as neither layout class converts to the
    // other.
    checkBar_ = SekcjaWybor_ ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    checkBar_->setSpacing(4);
    right->addLayout(checkBar_);
    right->addStretch(1);
    auto* confirm = new QHBoxLayout;
    confirm->addStretch(1);
    btnFakturyOK_ = Named<QPushButton>(this, "btnFakturyOK");
    btnFakturyOK_->setText("OK");
    btnFakturyOK_->setToolTip("Ctrl+Enter");
    btnFakturyAnuluj_ = Named<QPushButton>(this, "btnFakturyAnuluj");
    btnFakturyAnuluj_->setText("Anuluj");
    confirm->addWidget(btnFakturyOK_);
    confirm->addWidget(btnFakturyAnuluj_);
    right->addLayout(confirm);
    // For kinds without this field the button is not made at all, so other code must test the
    // pointer before using it, as ImportPositions does.
    if (IsShown(HeaderField::kSpecyfikacjaButton)) {
        btnSpecyfikacja_ = Named<QPushButton>(this, "btnSpecyfikacja");
        btnSpecyfikacja_->setText("Specyfikacja");
        btnSpecyfikacja_->setAutoDefault(false);
        buttons->addWidget(btnSpecyfikacja_);
        connect(btnSpecyfikacja_, &QPushButton::clicked, this, &TDocumentEditor::OpenItemisedList);
    }
    // "Zamów" of cost estimates, "Pomocniczy Zakup" of orders: hidden until
    // the order buttons' feature offers them (ArrangeBottomButtons places
    // them).
    for (const auto& [name, caption] :
         {std::pair{"btnZamow", "Zamów"_w}, std::pair{"btnPomocniczyZakup", "Pomocniczy Zakup"_w}}) {
        // No member keeps these two buttons. Button() finds them by object name, so a name changed
        // here has to be changed there too.
        auto* button = Named<QPushButton>(this, name);
        button->setText(ToQString(caption));
        button->setAutoDefault(false);
        button->hide();
    }
    btnAkceptuj_ = Named<QPushButton>(this, "btnAkceptuj");
    btnAkceptuj_->setAutoDefault(false);
    btnAkceptuj_->hide();
    buttons->addWidget(btnAkceptuj_);
    connect(btnAkceptuj_, &QPushButton::clicked, this, &TDocumentEditor::AcceptIntoNewDocument);
    buttons->addStretch();
    bottom->addLayout(right, 1);
    layout->addLayout(bottom);

    // Enter in the entry panel adds the position; Ctrl+Enter confirms.
    btnFakturyOK_->setAutoDefault(false);
    btnFakturyAnuluj_->setAutoDefault(false);
    Pozycje_->btnDodaj()->setDefault(true);
    connect(btnFakturyOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    // Ctrl+Enter confirms from any field of the editor, also from the memos
    // that would take a plain Enter as a line break.
    aZatwierdz_ = new QAction(ToQString("Zatwierdź"_w), this);
    aZatwierdz_->setObjectName("aZatwierdz");
    // Return on the main keys and Enter on the numeric pad are different keys to Qt, so both are
    // listed.
    aZatwierdz_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    aZatwierdz_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(aZatwierdz_);
    connect(aZatwierdz_, &QAction::triggered, this, [this] { Confirm(); });
    connect(btnFakturyAnuluj_, &QPushButton::clicked, this, &TDocumentEditor::reject);

    // These signals also fire while Load writes the fields. Load empties the change marker after
    // it has filled them, so that a document just opened does not ask to be saved.
    for (controls::TMemo2* memo :
         {cbMiejsceWystawienia_, cbSposobZaplaty_, cbSrodekTransportu_, cbTytul_, cbWystawil_, cbUwagi_, cbUwagi2_,
          Ogolne_->cbPrzyczyna(), Ogolne_->cbFaktura(), Ogolne_->cbSADNr(), Ogolne_->cbGodzina(), Ogolne_->cbKierowca(),
          Ogolne_->cbMojeUwagi()})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { MarkChanged(); });
    for (controls::TMyDateTimePicker* date :
         {edDataWystawienia_, edDelyDate_, edTermin_, Ogolne_->edDataFaktury(), Ogolne_->edSADData()})
        connect(date, &QDateTimeEdit::dateTimeChanged, this, [this] { MarkChanged(); });
    for (controls::TMyComboBox* combo : {Ogolne_->cbPotrzFakt(), Ogolne_->cbDrukujCeny()})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
    // textEdited fires for typing only, not for values set by code, unlike the change signals used
    // for the memos and dates above.
    for (controls::TMyCalc* calc : {Ogolne_->edSADKurs(), Ogolne_->edIloscPojemnikow()})
        connect(calc, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    connect(Ogolne_->cxAktualizuj(), &QCheckBox::toggled, this, [this] { MarkChanged(); });
    // "Bieżący" is kept at once, not with the save.
    connect(Ogolne_->cxBiezacy(), &QCheckBox::clicked, this, [this](bool checked) { WriteCurrentMark(checked); });
    BindHeaderFields();
    RememberHeaderValues();
    HookIssuerField();
    BuildPreviewButton();  // the preview
    ApplyButtons();
    // Features attach when the window is complete, so they can look for any button or field built
    // above.
    AttachFeatures();
    resize(1000, 700);
}

void TDocumentEditor::BuildStockControls()
{
    // The functions are called later and read the editor's state at that moment. Busy follows
    // LoadingCounter, and HasDerived follows the lock Load found. Without a goods store the
    // deliveries are withheld too. The drill-down is built after these controls, so DrillLevels
    // tests for it and answers with no levels until it exists.
    PositionStockServices stock{
        .Deliveries = services_.Goods ? services_.Deliveries : nullptr,
        .Goods = services_.Goods,
        .Companies = services_.Stores.Companies,
        .Busy = [this] { return state_.LoadingCounter > 0; },
        .HasDerived = [this] { return locked_; },
        .MarkChanged = [this] { MarkChanged(); },
        // The counterparty block names the supplier.
        .OrderCompany = [this] { return util::Trim(Firma_->IdentifierText()); },
        .OrderDeliveryChosen = [this](const std::string& supplier,
                                      int position) { TakeSupplierOfDelivery(supplier, position); },
        .Prompts = services_.Prompts,
        .GoodsRecordChange =
            [this](const std::string& goods, const std::function<void()>& change) {
                RecordGoodsChange(services_.PositionsFrame.GoodsLinks ? services_.PositionsFrame.GoodsLinks->CardChanges
                                                                      : nullptr,
                                  goods, change);
            },
        .Components = Composites(),
        .DrillLevels = [this] { return drill_ ? drill_->Drill().StockLevels() : std::vector<StockGrid>(); }};
    // The stock options depend on the deliveries' stock-keeping rule as well as on the settings.
    // If either is missing, the options keep their defaults.
    if (stock.Deliveries && services_.Stores.Settings)
        stock.Options =
            ReadPositionStockOptions(*services_.Stores.Settings, stock.Deliveries->Setup().Rules->StockKeeping);
    // A cost estimate reserves stock itself.
    stock.ReservationsInUse =
        services_.PositionsFrame.ReservationsInUse || services_.Context.Kind == SectionCode::kCostEstimate;
    stock_ = new PositionStockControls(*Pozycje_, entry_, *handlers_, std::move(stock));
    // Set only now, because the function uses stock_ as soon as the handlers show an entry.
    handlers_->SetEntryShown([this] { stock_->UpdatePositionStock(); });
}

// Starts from the layout input of the services and puts this document's kind and the field
// settings over it. Without the field settings the input's own settings and payable mark stay in
// force. The result is kept in layout_, which the buttons and the currency field consult later.
void TDocumentEditor::ArrangeEditorForKind()
{
    EditorLayoutInput input = services_.Layout;
    input.Kind = services_.Context.Kind;
    if (services_.Fields) {
        input.Settings = services_.Fields->Settings();
        input.Payable = services_.Fields->IsPayable(input.Kind);
    }
    // Must follow the assignment of Settings above, which would overwrite the mark.
    input.Settings.CollectiveOrder = IsCollectiveOrder();  // the collective order
    // The namespace is spelled out to reach the free function; the bare name would find this
    // method.
    layout_ = trade::ArrangeEditorForKind(input);
    Ogolne_->Arrange(layout_);
    Ogolne_->setVisible(layout_.HeaderFrameShown);
}

// The window's OK button, the positions frame and the optional buttons follow layout_. Optional
// buttons are looked up by name, and one that was not built is passed over.
void TDocumentEditor::ApplyButtons()
{
    btnFakturyOK_->setText(ToQString(layout_.OkCaption));
    btnFakturyOK_->setVisible(layout_.OkShown);
    Pozycje_->setVisible(layout_.PositionsFrameShown);
    // The buttons of the kinds that have them, where the editor holds them.
    const struct {
        const char* name;
        bool shown;
    } buttons[] = {{"btnSpecyfikacja", layout_.SpecyfikacjaButtonShown}, {"btnPowtarzanie", layout_.RepeatButtonShown}};
    for (const auto& button : buttons)
        if (auto* widget = findChild<QPushButton*>(button.name))
            widget->setVisible(button.shown);
}

void TDocumentEditor::AttachFeatures()
{
    for (const auto& feature : features_.All())
        feature->Attach(*this);
}

std::string TDocumentEditor::CounterpartyIdentifier() const { return Firma_->IdentifierText(); }

QPushButton* TDocumentEditor::Button(EditorButton button)
{
    switch (button) {
    case EditorButton::kPodglad: return btnPodglad_;
    case EditorButton::kZamow: return findChild<QPushButton*>("btnZamow");
    case EditorButton::kPomocniczyZakup: return findChild<QPushButton*>("btnPomocniczyZakup");
    }
    return nullptr;
}

void TDocumentEditor::RepriceAll()
{
    RenewPrices(RepriceRows::kAll);
    ShowTotals();
}

// The order matters through the short circuit: when the side frames refuse to close, the component
// levels are not touched and the caller stops.
bool TDocumentEditor::CloseNestedEdits() { return CloseSideFrames(false) && CloseComponentLevels(); }

void TDocumentEditor::RenewSums()
{
    RecalcEstimate();
    ShowTotals();
}

// isHidden tells whether the button itself was hidden. isVisible would also be false while the
// window is not yet shown, and an RR invoice would then be missed during loading.
bool TDocumentEditor::IsRrInvoice() const { return !Ogolne_->btnRR()->isHidden(); }

// The mark is written both to record_ and to the store. record_ needs it because BuildRecord
// starts from that copy and does not read the check box, so an old value would come back with the
// next save. A document without a key has nothing to write to yet and carries the mark in record_
// alone. Unchecked is stored as a missing entry, not as a false one.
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

// Built anew at each call, so that the last used values reflect what was saved since. A number of
// payment days equal to the default of a freshly made options object counts as not given, and the
// save options' number takes its place.
DocumentLoadOptions TDocumentEditor::DocumentLoadOptionsNow() const
{
    DocumentLoadOptions options = services_.Load;
    if (services_.Stores.Settings)
        options.LastUsed = ReadLastUsedValues(*services_.Stores.Settings, services_.Context.Kind);
    if (options.DefaultPaymentDays == DocumentLoadOptions{}.DefaultPaymentDays)
        options.DefaultPaymentDays = services_.Save.DefaultPaymentDays;
    return options;
}

// Collects one price per position in the record's order, so index i belongs to position i,
// together with whether those prices are net under the record's own pricing modes.
LoadedPrices TDocumentEditor::PricesOfPositions(SectionCode kind, const DocumentRecord& record)
{
    LoadedPrices prices{.Net = IsNetPricing(kind, record.Pricing)};
    for (const DocumentPosition& position : record.Positions)
        prices.Prices.push_back(position.Price);
    return prices;
}

// Runs at construction and again after a save that keeps the editor open, so it must reset
// everything that belongs to the previous state. While LoadingCounter is raised, MayLeavePosition
// lets every position go and the stock controls see the editor as busy.
void TDocumentEditor::Load()
{
    ++state_.LoadingCounter;
    store::TBiggerIniFile& header = *services_.Stores.Header;
    LoadedDocument loaded =
        LoadDocument(services_.Context, header, services_.Stores.Positions, key_, DocumentLoadOptionsNow());
    // A feature keeping the document elsewhere (the waste register's month
    // record) puts it in place, its stock given back.
    bool readInstead = false;
    // The call stands before the "or" so that each feature is asked. The other way round, the
    // first one to answer true would keep the rest from being called.
    for (const auto& feature : features_.All())
        readInstead = feature->ReadInstead(loaded) || readInstead;
    // The working set shows the stock without this document.
    positionStock_.clear();
    // Skipped when a feature put the document in place, since that feature has already given its
    // stock back and a second return would count the same quantities twice.
    if (services_.Save.Stock && !readInstead)
        positionStock_ = services_.Save.Stock->GiveBackAtLoad(services_.Context.Kind, key_,
                                                              PricesOfPositions(services_.Context.Kind, loaded.Record));
    record_ = loaded.Record;
    loadedEvent_ = loaded.Event;
    isNew_ = loaded.IsNew;
    LoadComposites();
    LoadComputedGoods();
    // A typed price or rate makes the rows of the same goods in a cost
    // estimate's other sections candidates for "Nowe ceny" as well.
    entry_.SetOtherRowsMarks([this](const std::string& name, const std::string& label, Currency basePrice) {
        if (TGrupyLista* sections = Sections())
            for (int i = 0; i < sections->Count(); ++i)
                if (i != currentSection_)
                    ClearRowMarks(sections->GetItem(i)->Rows, -1, name, label, basePrice);
    });
    itemised_.Load(record_);
    // Keeps only the number part of the key. CurrentKey puts the month of the date shown in front
    // of it again, so the number survives a change of date.
    number_ = util::StripMonthKey(key_);
    const SectionCode kind = services_.Context.Kind;
    // The collective order is titled by its name alone, also when a crash
    // left it behind and it is opened from the list.
    const std::string title =
        IsCollectiveOrder() ? number_ : model::DocumentKindWithNumber(kind, key_, model::kNominative);
    setWindowTitle(ToQString(title));
    lbNaglowek_->setText(ToQString(title));
    controls::KeepTextRoom(lbNaglowek_);

    cbMiejsceWystawienia_->SetWindowText(record_.PlaceOfIssue);
    // A date of 0 means none was stored; the issue date then comes from the month in the key. It
    // in turn stands in for missing sale, invoice and SAD dates. A missing due date is counted
    // from it: with 14 default days, an issue date of 1 March shows 15 March.
    const DateTime issue = record_.IssueDate > 0 ? record_.IssueDate : util::YearMonthKeyToDate(key_);
    edDataWystawienia_->SetDate(issue);
    edDelyDate_->SetDate(record_.SaleDate > 0 ? record_.SaleDate : issue);
    edTermin_->SetDate(loaded.DueDate ? *loaded.DueDate : issue + services_.Save.DefaultPaymentDays);
    TOgolneFrame& o = *Ogolne_;
    o.cbPrzyczyna()->SetWindowText(record_.CorrectionReason);
    o.cbFaktura()->SetWindowText(loaded.InvoiceNumberShown);
    o.edDataFaktury()->SetDate(record_.InvoiceDate > 0 ? record_.InvoiceDate : issue);
    for (const auto& feature : features_.All())
        feature->DocumentLoaded();
    o.cbSADNr()->SetWindowText(record_.SadNumber);
    o.edSADData()->SetDate(record_.SadDate > 0 ? record_.SadDate : issue);
    o.edSADKurs()->SetValue(record_.SadRate);
    o.cbGodzina()->SetWindowText(FormatTimeRange({.From = record_.TimeFrom, .To = record_.TimeTo}));
    o.cbKierowca()->SetWindowText(record_.Driver);
    o.edIloscPojemnikow()->SetValueInt(record_.ContainerCount);
    o.cbMojeUwagi()->SetWindowText(record_.OwnRemarks);
    o.cbDrukujCeny()->SetAsBoolean(record_.PrintPrices);
    // The stored number is used as a list index, so a value outside 0 to 2 is brought to the
    // nearest end: 5 shows item 2 and -1 shows item 0.
    o.cbPotrzFakt()->SetItemIndex(std::clamp(record_.InvoiceNeeded, 0, 2));
    LoadCurrency(loaded);
    if (const HeaderPlace* currency = layout_.Find(HeaderControl::kWaluta)) {
        // The field can be changed only when three things agree: the layout enables it, the loaded
        // document allows it, and the editor has a handler for the document's currency. The hint
        // names the first obstacle found, and a settled advance invoice is named before other
        // derived documents. A layout that disables the field gives no hint here.
        const bool handled = DocumentCurrency() != nullptr;
        o.cbWaluta()->setEnabled(currency->Enabled && loaded.CurrencyEnabled && handled);
        if (currency->Enabled && !handled)
            o.cbWaluta()->setToolTip(ToQString("W tym oknie waluty dokumentu nie można zmienić."_w));
        else if (currency->Enabled && !loaded.CurrencyEnabled)
            o.cbWaluta()->setToolTip(ToQString(
                loaded.AdvanceInvoiced ? "Dokument rozlicza fakturę zaliczkową: jego waluty nie można zmienić."_w
                : loaded.HasDerived    ? "Z dokumentu wystawiono inne dokumenty: jego waluty nie można zmienić."_w
                                       : "Ten dokument nie ma waluty."_w));
    }
    // Documents made from this one fix its goods and its stock.
    o.cxAktualizuj()->setChecked(loaded.UpdateStockChecked);
    o.cxAktualizuj()->setEnabled(!loaded.Locked);
    o.cxAktualizuj()->setToolTip(
        loaded.Locked ? ToQString("Z dokumentu wystawiono inne dokumenty: jego stan magazynu jest już ustalony."_w)
                      : QString());
    // Kept beyond loading because the stock controls ask for it through HasDerived each time they
    // need to know whether other documents fix this one.
    locked_ = loaded.Locked;
    o.cxBiezacy()->setChecked(record_.Current);
    Pozycje_->cbNazwa()->setReadOnly(loaded.Locked);
    base_ = loaded.Base;
    acceptCaption_ = loaded.AcceptCaption;
    linksMayAccept_ = loaded.CanAccept;
    btnAkceptuj_->setText(ToQString(acceptCaption_));
    // An empty caption means there is nothing this document can be accepted into, so the button is
    // hidden.
    btnAkceptuj_->setVisible(!acceptCaption_.empty());
    cbSposobZaplaty_->SetWindowText(record_.PaymentMethod);
    cbSrodekTransportu_->SetWindowText(record_.Transport);
    cbTytul_->SetWindowText(record_.Title);
    cbWystawil_->SetWindowText(record_.Issuer);
    cbUwagi_->SetWindowText(record_.Remarks);
    cbUwagi2_->SetWindowText(record_.Remarks2);
    // The block shows what the document was issued with.
    Firma_->ShowDocumentCompany({.Identifier = record_.Counterparty,
                                 .BuyerAddress = record_.BuyerAddress,
                                 .ShippingAddress = record_.ReceiverAddress,
                                 .PrintShipping = record_.PrintReceiver,
                                 .NameAndNip = record_.NameAndNip});
    ComponentsDocumentLoaded();

    handlers_->SetDocument(kind, record_.Pricing);
    OpenPriceRules();
    entry_.SetDocumentOpen(true);
    // The units and codes are those of the goods records (the loading read
    // them).
    LoadPriceLevels(loaded);
    // An estimate's rows belong to its sections, so loading these provides the rows; for other
    // kinds they come straight from the record's positions.
    if (IsEstimate())
        LoadEstimateSections();
    else
        entry_.SetRows(PositionRowsOf(record_));
    handlers_->ShowRows();
    StartEntry();
    for (const auto& feature : features_.All())
        feature->PositionsLoaded();
    ShowTotals();
    // The marker is emptied after the last field and row were filled, as filling them fires the
    // change signals. The counter is stepped down and not set to 0, because loadings can nest:
    // StartEntry above raises and lowers it as well.
    state_.ChangeMarker.clear();
    --state_.LoadingCounter;
    TurnoverLevelsLoaded();
    EditDataWystawieniaEnter(*edDataWystawienia_);
    ArrangeBottomButtons();
    UpdateSpecificationButton();
    stock_->UpdatePositionStock();
    // The fields read their remembered entries again when next entered.
    if (controls::TMemUtils* memory = controls::MemUtils())
        memory->ResetMems(RememberingFields(*this, Firma_));
    // Shown at the end, so the user sees the warning over the finished document. Without prompts
    // the document opens silently.
    if (!record_.DamagedPositions.empty() && services_.Prompts)
        services_.Prompts->Show(DamagedPositionsMessage(record_, title), util::PromptKind::kWarning,
                                util::PromptButtons::kOk);
}

void TDocumentEditor::SetTitle(const std::string& title)
{
    setWindowTitle(ToQString(title));
    lbNaglowek_->setText(ToQString(title));
}

const GoodsCardChanges* TDocumentEditor::CardChanges() const
{
    return services_.PositionsFrame.GoodsLinks ? services_.PositionsFrame.GoodsLinks->CardChanges : nullptr;
}

// Compares the state before and after, so changeMarked is emitted once, at the step from unchanged
// to changed. Later edits stay quiet until a load, a save or a discard empties the marker.
void TDocumentEditor::MarkChanged()
{
    const bool before = state_.IsChanged();
    trade::MarkChanged(state_);
    if (!before && state_.IsChanged())
        emit changeMarked();
}

// Appends the rows behind the existing ones. A missing unit is looked up in the goods record, and
// if that has none either it becomes the usual unit. An empty list returns at once, so the
// document is not marked as changed for nothing.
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
    // Replacing the rows leaves the old entry and selection behind, so the grid is shown again and
    // a new entry started before the totals are counted.
    entry_.SetRows(std::move(all));
    handlers_->ShowRows();
    StartEntry();
    MarkChanged();
    ShowTotals();
}

// The importer works on copies of the rows, levels and sections, which are taken back only when it
// answers true. The itemised list and the computed goods are different: it reaches the editor's
// own objects through the pointer and the function it is given.
void TDocumentEditor::ImportPositions()
{
    // An estimate's import starts at the top level of the components
    // (another estimate merges into its sections).
    if (IsEstimate() && !CloseComponentLevels())
        return;
    const PositionsContext& context = entry_.Context();
    ImportTarget target{.Kind = services_.Context.Kind,
                        .NetPrices = context.Calculation.PriceIsNet,
                        .CurrencyRate = context.CurrencyRate,
                        .Rows = entry_.Rows(),
                        .Levels = levels_.Table(),
                        .GoodsOf = [this](std::string_view name) { return host_.GoodsOf(name); },
                        .PriceKey = Firma_->PriceKey()};
    // The rows of the components shown name their deliveries; the
    // components take the import when the level is left.
    target.ComponentsShown = drill_ && drill_->IsOpen();
    // Appended rows get their tables while the tables can be edited.
    if (btnSpecyfikacja_ && !btnSpecyfikacja_->isHidden() && !target.ComponentsShown)
        target.ItemisedList = &itemised_.List();
    // A cost estimate offers its sections; another estimate merges into
    // them.  The sum lines of an estimate source keep their prices in
    // another document.
    FillEstimateImport(target);
    // The count taken before the import shows afterwards whether goods were added, so the record's
    // text is rewritten only when there is something new.
    const int computedBefore = computed_.Count();
    target.AddComputedGood = [this](const std::string& name, Currency price) { computed_.Add(name, price); };
    if (!services_.PositionsFrame.Importer->ImportPositions(target))
        return;
    if (computed_.Count() != computedBefore && !IsEstimate())
        record_.ComputedGoods = computed_.GetAsString();
    TakeEstimateImport(target);
    // The tables are compared in packed form. If they are equal, the whole block is skipped and
    // the level chosen by hand stays as it is.
    if (PackPriceLevels(target.Levels) != PackPriceLevels(levels_.Table())) {
        // The rows kept above the components shown follow the new order.
        if (drill_)
            drill_->CarryLevels(levels_.Table(), target.Levels);
        // Must come before the table is replaced, since the new position of the manual level is
        // worked out from the old table and the new one. The same holds for the drill-down's rows
        // above.
        manualLevel_ = CarriedLevel(levels_.Table(), target.Levels, manualLevel_);
        levels_.RememberPrevious();
        levels_.Table() = target.Levels;
        levels_.RememberPrevious();
        FillPriceLevelChoices();
    }
    // The rows are set after the levels, so they are shown against the table they were imported
    // with.
    entry_.SetRows(std::move(target.Rows));
    handlers_->ShowRows();
    StartEntry();
    MarkChanged();
    ShowTotals();
}

// Copies the sections in list order, which TakeEstimateImport relies on to match them by index.
// For other kinds, or with no valid section shown, nothing is added, and the empty list later
// tells that there is nothing to take back.
void TDocumentEditor::FillEstimateImport(ImportTarget& target) const
{
    TGrupyLista* sections = Sections();
    if (!IsEstimate() || !sections || currentSection_ < 0 || currentSection_ >= sections->Count())
        return;
    // The shown section is being edited in entry_, so its rows must be written to the list first;
    // otherwise the importer would get them as they were before the latest edits.
    CaptureCurrentSection();
    for (int i = 0; i < sections->Count(); ++i) {
        const TGrupa& section = *sections->GetItem(i);
        ImportSection& into = target.Sections.emplace_back(ImportSection{.Name = section.Name(), .Rows = section.Rows});
        // Stops at the first sum line, because SumLine is then no longer negative. With goods in
        // rows 0 and 1 and a sum in row 2, SumLine becomes 2; a section without a sum keeps its
        // initial value.
        for (int row = 0; row < static_cast<int>(section.Rows.size()) && into.SumLine < 0; ++row)
            if (TGrupyUtils::IsSumLine(*sections, i, row))
                into.SumLine = row;
    }
    target.ShownSection = currentSection_;
}

// Sections are matched by index, so a list of another length is not taken at all. This runs before
// ImportPositions sets the grid's rows, which bring the shown section.
void TDocumentEditor::TakeEstimateImport(ImportTarget& target)
{
    TGrupyLista* sections = Sections();
    if (target.Sections.empty() || !sections || sections->Count() != static_cast<int>(target.Sections.size()))
        return;
    // The sections not shown take their rows with their amounts; the shown
    // one's come through the positions grid.
    const SectionPricing pricing = EstimatePricing();
    for (int i = 0; i < sections->Count(); ++i) {
        if (i == currentSection_)
            continue;
        std::vector<PositionRow>& rows = target.Sections[static_cast<size_t>(i)].Rows;
        // The importer may have changed prices or quantities, and these sections do not pass
        // through the grid, so their amounts are worked out here.
        for (PositionRow& row : rows)
            pricing.Recalculate(row);
        sections->GetItem(i)->Rows = std::move(rows);
    }
}

bool TDocumentEditor::EntryHasText() const { return !util::Trim(entry_.Entry().Name).empty(); }

// Gathers what the position check needs, without changing anything. The list of rows includes the
// one being edited, and SelectedRow tells which it is; a negative number means a new position that
// is not among them.
PositionCheckInput TDocumentEditor::EntryCheck() const
{
    const PositionRow& entry = entry_.Entry();
    PositionCheckInput input;
    input.Kind = services_.Context.Kind;
    input.Name = util::Trim(entry.Name);
    input.OrderAsRequired = input.Kind == SectionCode::kOrder && Pozycje_->Groups().Has(PositionGroup::kOrderAs);
    input.OrderAs = entry.OrderAs;
    input.VatLabel = entry.VatLabel;
    // An index of 0 or more means the kind prescribes its own rate. StartEntry uses the same
    // lookup to preselect that rate.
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

// Answers whether the user may go from the current position to another one. With an empty new
// entry, clicking a row passes without questions, while pressing "Dodaj" has adding_ raised and
// leads to the check, which can then point at the missing name. Without prompts nothing can be
// asked, so leaving is allowed.
bool TDocumentEditor::MayLeavePosition()
{
    // An untouched new position is passed over, except by "Dodaj".
    if (state_.LoadingCounter > 0 || !services_.Prompts ||
        (entry_.State().CurrentRow < 0 && !EntryHasText() && !adding_))
        return true;
    // The collective order's rows are not checked as positions, nor their
    // goods stored: a name is enough.
    if (IsCollectiveOrder() && EntryHasText())
        return true;
    // The goods are stored only from an editor that is on the screen; the entry itself is checked
    // either way.
    return CheckAndStoreEntry(isVisible());
}

// Needs the prompts, which the caller has to test first. The goods are stored only after the entry
// has passed the check, so faulty data does not reach the goods store. Either failure returns
// false and moves the focus to the field concerned, or to the name when the storing failed.
bool TDocumentEditor::CheckAndStoreEntry(bool storeGoods)
{
    const CheckResult check = CheckPositionEntry(EntryCheck(), *services_.Prompts);
    if (!check.Ok && check.Focus)
        FocusField(*check.Focus);
    if (!check.Ok)
        return false;
    if (storeGoods && !StoreEntryGoods()) {
        FocusField(CheckedField::kName);
        return false;
    }
    return true;
}

// Prefers the links of the services. Without them the editor makes its own queries and tree at the
// first call and keeps them in members, because the returned structure holds plain pointers to
// them and must not outlive the editor.
GoodsSaveLinks TDocumentEditor::GoodsLinks()
{
    if (services_.PositionsFrame.GoodsLinks)
        return *services_.PositionsFrame.GoodsLinks;
    if (!ownGoods_) {
        ownTree_ = std::make_unique<util::TTrTree>();
        const auto hasComponents = [this](std::string_view name) {
            TSkladnikiUtils* composites = Composites();
            return composites && composites->HasComponents(name);
        };
        ownGoods_ = std::make_unique<GoodsQueries>(GoodsQuerySources{.Goods = [this] { return services_.Goods; },
                                                                     .Tree = [this] { return ownTree_.get(); },
                                                                     .OrderedOnly = [this] { return &ownOrderedOnly_; },
                                                                     .Options = {},
                                                                     .Open = {},
                                                                     .HasComponents = hasComponents,
                                                                     .SearchResult = {},
                                                                     .Stock = {}});
    }
    return {.Queries = ownGoods_.get(), .Tree = ownTree_.get(), .OrderedOnly = &ownOrderedOnly_};
}

// True means that work may go on, which includes the case of nothing to store into: a missing
// goods store, prompts or settings is no refusal. An exception from the storing becomes a message
// and false, so the callers stop as for an ordinary failure.
bool TDocumentEditor::StoreEntryGoods()
{
    if (!services_.Goods || !services_.Prompts || !services_.Stores.Settings)
        return true;
    const PositionRow& entry = entry_.Entry();
    const SectionCode kind = services_.Context.Kind;
    const std::function<KindStorePair(SectionCode)>& storesOf = services_.Load.StoresOfKind;
    const GoodsSaveLinks links = GoodsLinks();
    const std::string name = util::Trim(entry.Name);
    try {
        const GoodsSaveResult saved =
            StorePositionGoods(GoodsEntryOf(entry),
                               {.Section = kind,
                                .ComponentLevel = entry_.State().ComponentLevel,
                                .KindForcesRate = services_.Rates && services_.Rates->ZeroRateIndex(kind) >= 0,
                                .OwnSymbols = services_.Context.Options.OwnSymbols,
                                .OutsideOffer = &outsideOffer_,
                                .IsOpenInEditor =
                                    [this, kind](SectionCode of, std::string_view key) {
                                        // Only this editor's own document counts as open: the same
                                        // section, and the same key regardless of letter case.
                                        return of == kind && util::AnsiSameText(key, key_);
                                    }},
                               links.Services({.Goods = *services_.Goods,
                                               .Settings = *services_.Stores.Settings,
                                               .Database = services_.Stores.Database,
                                               .Deliveries = services_.Deliveries,
                                               .PositionsOf = [&storesOf](SectionCode of) -> store::TBiggerIniFile* {
                                                   return storesOf ? storesOf(of).Positions : nullptr;
                                               },
                                               .Prompts = *services_.Prompts}));
        if (saved.ChosenKind) {
            // The counter keeps the entry's reactions down while the kind is set by code; the
            // fields are then loaded once. The kind passes through int between two enumerations,
            // so their values must stay in step.
            ++entry_.State().SuppressCount;
            entry_.SetKind(static_cast<PositionKind>(static_cast<int>(*saved.ChosenKind)));
            --entry_.State().SuppressCount;
            handlers_->LoadFields();
        }
        if (saved.DocumentChanged)
            MarkChanged();
        // A delivery identifier comes back only with some saves. Without one there is no delivery
        // to take the typed prices into, and this step is left out.
        if (saved.Ok && !saved.DeliveryId.empty())
            TakeTypedPricesIntoNewGoods(name, saved.DeliveryId);
        if (saved.Ok)
            RememberFolderLevel();
        return saved.Ok;
    } catch (const std::exception& error) {
        services_.Prompts->Show("Nie udało się zapisać danych towaru „"_w + name + "”.\n\n"_w + error.what(),
                                util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
}

// Resets the entry to a new position and selects no row. The rate is chosen in steps, each used
// only if the one before found nothing: the rate the kind prescribes, the company's default, then
// the highest in the list. With 8, 23 and 5 and neither of the first two, 23 is taken; among equal
// rates the first one stays.
void TDocumentEditor::StartEntry()
{
    // Both counters are raised for the whole reset. If clearing the grid's selection asks whether
    // the old position may be left, MayLeavePosition sees LoadingCounter and agrees without
    // checking the half-filled entry.
    ++state_.LoadingCounter;
    ++entry_.State().SuppressCount;
    entry_.StartNewPosition({.OneUnit = services_.PositionsFrame.Options.OneUnitForNew, .Discount = newDiscount_});
    entry_.SetUnit(kUsualUnit);
    const SectionCode kind = services_.Context.Kind;
    // A negative index means no rate yet. A default that is not in the list, whether reported as
    // -1 or as an index past the end, leaves it negative, so the search for the highest rate still
    // runs.
    int rate = services_.Rates ? services_.Rates->ZeroRateIndex(kind) : -1;
    // The company's default rate, when its list has it.
    if (const int usual = services_.Rates ? services_.Rates->IndexOf(services_.PositionsFrame.Options.DefaultVat) : -1;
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
    Pozycje_->Grid()->SetItemIndex(-1);
    handlers_->LoadFields();
    --state_.LoadingCounter;
}

// Leads the user to the field a check complained about. A disabled counterparty block gives no
// target, and a field the kind does not show is left alone, so the focus then stays where it was.
void TDocumentEditor::FocusField(CheckedField field)
{
    QWidget* target = nullptr;
    switch (field) {
    case CheckedField::kName: target = Pozycje_->cbNazwa(); break;
    case CheckedField::kOrderAs: target = Pozycje_->cbZamowJako(); break;
    case CheckedField::kVatRate: target = Pozycje_->cbStawkaVAT(); break;
    case CheckedField::kPkwiu: target = Pozycje_->cbPKWiU(); break;
    case CheckedField::kGtu: target = Pozycje_->cbGTU(); break;
    case CheckedField::kUnit: target = Pozycje_->cbJm(); break;
    case CheckedField::kSalePrice: target = Pozycje_->edSprzedaz(); break;
    case CheckedField::kPurchasePrice: target = Pozycje_->edZakup(); break;
    case CheckedField::kQuantity: target = Pozycje_->edIlosc(); break;
    case CheckedField::kPaymentMethod: target = cbSposobZaplaty_; break;
    case CheckedField::kTransport: target = cbSrodekTransportu_; break;
    case CheckedField::kIssuer: target = cbWystawil_; break;
    case CheckedField::kPlaceOfIssue: target = cbMiejsceWystawienia_; break;
    case CheckedField::kCounterparty: target = Firma_->isEnabled() ? Firma_ : nullptr; break;
    case CheckedField::kCorrectionReason: target = Ogolne_->cbPrzyczyna(); break;
    case CheckedField::kInvoiceNumber: target = Ogolne_->cbFaktura(); break;
    case CheckedField::kBusinessEvent: target = Ogolne_->cbZdarzenie(); break;
    }
    if (target == Firma_)
        Firma_->Focus(CompanyField::kIdentifier);
    else if (target && target->isVisible())
        target->setFocus();
}

// The first feature that offers totals replaces the usual count over the positions. Such a feature
// may use rates of its own, which it must then also offer through TotalsRates.
VatTotals TDocumentEditor::Totals() const
{
    for (const auto& feature : features_.All())
        if (std::optional<VatTotals> totals = feature->Totals())
            return *totals;
    return PositionTotals(*services_.Rates, entry_.Rows(), entry_.Context().Calculation, entry_.Composites(),
                          entry_.Context().CurrencyRate);
}

void TDocumentEditor::BuildTotalsGrid()
{
    gridSumy_ = Named<controls::TVSTGrid>(this, "gridSumy");
    // The rates' column holds a rate and "Razem", the amounts' columns an
    // amount in millions, each with its caption and the cell's margins.
    const QFontMetrics metrics(gridSumy_->font());
    const int amount = metrics.horizontalAdvance(QStringLiteral("9999999,99")) + 16;
    const int rate = metrics.horizontalAdvance(QStringLiteral("Razem")) + 24;
    for (const auto& [caption, width] :
         {std::pair{"Stawka", rate}, {"Netto", amount}, {"VAT", amount}, {"Brutto", amount}})
        gridSumy_->AddColumn(std::max(width, metrics.horizontalAdvance(caption) + 16), caption);
    gridSumy_->SetDefaultNodeHeight(18);
    gridSumy_->SetHeaderHeight(19);
    gridSumy_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitTotalsGrid();
}

void TDocumentEditor::FitTotalsGrid()
{
    // Room for three rates and "Razem" at least, so that the editor keeps
    // its height while rates come and go; more rates make it taller.
    constexpr int kRowsKept = 4;
    // The header counts as one of the grid's rows, hence the subtraction. Two rates and "Razem"
    // make a RowCount of 4, so 3 rows, and the height is kept for 4; with five rates it grows to 6
    // rows.
    const int rows = std::max(gridSumy_->RowCount() - 1, kRowsKept);
    const int frame = 2 * gridSumy_->frameWidth();
    gridSumy_->setFixedHeight(gridSumy_->header()->sizeHint().height() + rows * gridSumy_->RowHeight() + frame);
    int width = frame;
    for (int column = 0; column < gridSumy_->ColumnCount(); ++column)
        width += gridSumy_->ColumnWidth(column);
    gridSumy_->setFixedWidth(width);
}

// Purchase copy: the new purchase is dated as the field shows.
DateTime TDocumentEditor::IssueDateShown() const { return util::DateOf(edDataWystawienia_->Date()); }

// ShowTotals names each total by its index in this list, so the list must be the one the totals
// were counted with. Features are asked in the same order as in Totals.
const VatRateList& TDocumentEditor::TotalsRates() const
{
    for (const auto& feature : features_.All())
        if (const VatRateList* rates = feature->TotalsRates())
            return *rates;
    return *services_.Rates;
}

// Estimate sums are renewed first, since the totals are counted from the rows they change. Rates
// without use are left out and "Razem" is added even to an empty document.
void TDocumentEditor::ShowTotals()
{
    RecalcEstimate();
    const VatTotals totals = Totals();
    std::vector<std::vector<std::string>> rows;
    for (int rate = 0; rate < totals.RateCount(); ++rate) {
        const auto i = static_cast<size_t>(rate);
        if (totals.Used[i])
            rows.push_back({TotalsRates().Name(rate), util::FormatAmount(totals.Net[i]),
                            util::FormatAmount(totals.Vat[i]), util::FormatAmount(totals.Gross[i])});
    }
    rows.push_back({"Razem", util::FormatAmount(totals.TotalNet), util::FormatAmount(totals.TotalVat),
                    util::FormatAmount(totals.TotalGross())});
    // Row 0 of the grid is its header, so the data starts at row 1 and the count is one higher.
    // Two used rates give 3 lines and a count of 4.
    gridSumy_->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int column = 0; column < 4; ++column)
            gridSumy_->SetCell(column, row + 1, rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    FitTotalsGrid();
    lbDoZaplaty_->setText(ToQString("Do zapłaty: "_w +
                                    util::FormatAmount(AmountToPay(totals, services_.Context.Kind, base_)) + " " +
                                    CurrencyUnit()));
    controls::KeepTextRoom(lbDoZaplaty_);
    if (SekcjaWybor_)
        SekcjaWybor_->RefreshTotals(totals.TotalNet, totals.TotalVat,
                                    AmountToPay(totals, services_.Context.Kind, base_), CurrencyCode());
}

std::string TDocumentEditor::CounterpartyWarning() const
{
    if (util::Trim(Firma_->IdentifierText()).empty())
        return "Nie podano kontrahenta. "_w;
    return {};
}

// The key the document would be saved under now: the month of the date shown, followed by the
// number. Moving the date to another month thus gives a key different from key_, and Confirm
// passes both on as the new and the old key.
std::string TDocumentEditor::CurrentKey() const
{
    return util::DateToYearMonthKey(edDataWystawienia_->Date()) + number_;
}

// Starts from a copy of the loaded record, so values without a field in the window survive the
// save. It changes nothing in the editor and can be called at any time.
DocumentRecord TDocumentEditor::BuildRecord() const
{
    DocumentRecord record = record_;
    record.PlaceOfIssue = MemoText(cbMiejsceWystawienia_);
    record.IssueDate = util::DateOf(edDataWystawienia_->Date());
    record.SaleDate = util::DateOf(edDelyDate_->Date());
    // The issue date is the rule; the separate invoice date replaces it further down only for
    // kinds that show that field.
    record.InvoiceDate = record.IssueDate;
    record.PaymentMethod = MemoText(cbSposobZaplaty_);
    record.Transport = MemoText(cbSrodekTransportu_);
    record.Title = MemoText(cbTytul_);
    record.Issuer = MemoText(cbWystawil_);
    record.Remarks = MemoText(cbUwagi_);
    record.Remarks2 = MemoText(cbUwagi2_);
    // The document keeps its own copy of the counterparty; its name and NIP
    // only while the block shows those it was issued with.
    const DocumentCompanyCopy company = Firma_->DocumentCompany();
    record.Counterparty = company.Identifier;
    record.BuyerAddress = company.BuyerAddress;
    record.ReceiverAddress = company.ShippingAddress;
    record.PrintReceiver = company.PrintShipping;
    record.NameAndNip = company.NameAndNip;
    record.NameAndNipKept = !company.NameAndNip.empty();
    const TOgolneFrame& o = *Ogolne_;
    record.CorrectionReason = MemoText(o.cbPrzyczyna());
    const std::string invoice = MemoText(o.cbFaktura());
    // The field capitalises what it shows: "N/d" is the same mark.
    record.InvoiceNumber = util::AnsiSameText(invoice, "n/d") ? std::string() : invoice;
    if (IsShown(HeaderField::kInvoiceDate))
        record.InvoiceDate = util::DateOf(o.edDataFaktury()->Date());
    // Features write after the counterparty and the invoice fields, so they can override those.
    // What is set below, from the SAD number on, is written over whatever a feature put there.
    for (const auto& feature : features_.All())
        feature->StoreInto(record);
    record.SadNumber = MemoText(o.cbSADNr());
    record.SadDate = util::DateOf(o.edSADData()->Date());
    record.SadRate = o.edSADKurs()->Value();
    // The counterpart of FormatTimeRange in Load: one text field holds both ends of the range.
    const TimeRange range = ParseTimeRange(MemoText(o.cbGodzina()));
    record.TimeFrom = range.From;
    record.TimeTo = range.To;
    record.Driver = MemoText(o.cbKierowca());
    record.ContainerCount = o.edIloscPojemnikow()->ValueInt();
    record.OwnRemarks = MemoText(o.cbMojeUwagi());
    record.PrintPrices = o.cbDrukujCeny()->AsBoolean();
    // A list with nothing chosen can report a negative index, which is stored as 0.
    record.InvoiceNeeded = std::max(o.cbPotrzFakt()->ItemIndex(), 0);
    record.UpdateStock = o.cxAktualizuj()->isChecked();
    StorePositions(record, services_.Context.Kind, entry_.Rows());
    StorePriceLevels(record);
    StoreEstimateSections(record);
    // The deliveries the positions were given (at load, or chosen in the
    // position editor); the save's stock side takes them.
    record.UsedDeliveries = StoredQuantities(entry_.Rows());
    StoreComposites(record);
    itemised_.Store(record);
    return record;
}

// Returns true when the document was saved or a feature dealt with it, and false when the editor
// must stay as it is. Steps that may refuse come first, and nothing is written until
// ConfirmDocument runs.
bool TDocumentEditor::Confirm()
{
    // A feature that keeps its document itself answers OK: the collective
    // order makes orders, it is never saved (nor without its feature).
    for (const auto& feature : features_.All())
        if (const std::optional<bool> done = feature->ConfirmInstead())
            return *done;
    if (IsCollectiveOrder())
        return false;
    // The waste register is kept by its feature only, never saved as a
    // document.
    if (WasteFeature::IsWasteRegister(services_.Context.Kind)) {
        if (services_.Prompts)
            services_.Prompts->Show("To okno nie obsługuje rejestru odpadów: nie można go zapisać."_w,
                                    util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
    // Prompts are required here, as the save dereferences them below. Open side frames and
    // component levels hold edits not yet in the rows, so they have to be closed before the record
    // is built.
    if (!services_.Prompts || !CloseSideFrames(false) || !CompanyValid())
        return false;
    if (!CloseComponentLevels())
        return false;
    if (!ConfirmCurrencyRate())
        return false;
    // Every link of the sections' sums is renewed before the save.
    RecalcEstimate();
    const std::string key = CurrentKey();
    const DateTime issue = util::DateOf(edDataWystawienia_->Date());

    ConfirmRequest request;
    request.Check = HeaderCheck(key, issue);

    request.Save.Context = services_.Context;
    request.Save.Context.Options.LevelPercentages = levels_.Table().Percents;
    // The stock box counts only when it is both shown and enabled. Load disables it for a document
    // whose stock other documents have fixed.
    request.Save.Context.Options.UpdateStockEnabled =
        !Ogolne_->cxAktualizuj()->isHidden() && Ogolne_->cxAktualizuj()->isEnabled();
    request.Save.Key = key;
    request.Save.OldKey = key_;
    request.Save.Number = number_;
    request.Save.Editor = {.IsNew = isNew_,
                           .Changed = state_.IsChanged(),
                           .CurrentBoxVisible = !Ogolne_->cxBiezacy()->isHidden(),
                           .DueDate = IsShown(HeaderField::kDueDate)
                                          ? std::optional<DateTime>(util::DateOf(edTermin_->Date()))
                                          : std::nullopt,
                           .TimeText = MemoText(Ogolne_->cbGodzina()),
                           .SpecyfikacjaOptionsChanged = itemised_.OptionsChanged(),
                           .PositionStock = SavedPositionStates(services_.Context.Kind, positionStock_, entry_.Rows())};
    request.Save.Editor.RememberIssuer = RemembersIssuer();
    PutCurrency(request.Save.Editor);
    // The company typed or chosen is written with the document.
    if (Firma_->isEnabled() && !util::Trim(Firma_->IdentifierText()).empty())
        request.Save.Editor.SaveCompany = [this] {
            SaveCounterparty();
            StoreFolderLevels(util::Trim(Firma_->IdentifierText()));
        };
    request.StorePositionGoods = [this] { return StoreEntryGoods(); };
    // A document without a name in the entry and with a single row is not
    // offered for printing.
    request.WithoutPrintOffer = withoutPrintOffer_ || entry_.Rows().empty();
    // ---- Series of invoices: a series waiting for this save prints the
    // template with its copies, so the template's own offer is left out.
    const bool seriesPending = services_.Series && services_.Series->IsPendingFor(services_.Context.Kind, key_);
    if (seriesPending)
        request.WithoutPrintOffer = true;
    // Features come last, so they see the complete request and can change any part of it.
    for (const auto& feature : features_.All())
        feature->PrepareSave(request);

    ConfirmServices services{.Stores = services_.Stores, .Save = services_.Save, .Output = services_.Output};
    // The record is passed as a function, so the fields are read when ConfirmDocument asks for it
    // and not at this line.
    const ConfirmResult result = ConfirmDocument(
        services, request, [this] { return BuildRecord(); }, *services_.Prompts);
    switch (result.Outcome) {
    case ConfirmOutcome::kRefused:
        if (result.Focus)
            FocusField(*result.Focus);
        return false;
    // A failed save may have disturbed the document's stock, so it is prepared again from the
    // stored document. The fields keep what the user typed.
    case ConfirmOutcome::kSaveFailed: RestartDocumentStock(); return false;
    case ConfirmOutcome::kSavedAndOpen:
    case ConfirmOutcome::kSavedAndClosed: break;
    }
    // The new key must be in place before the steps below, as the series, the Saved function and a
    // reload all use it.
    key_ = result.Key;
    isNew_ = false;
    KeepSavedGoodsEdits();
    for (const auto& feature : features_.All())
        feature->Saved();
    state_.ChangeMarker.clear();
    // The contact types and postal codes the block gathered are kept.
    companySetup_.End();
    // A new round begins at once, because the editor may stay open after this save.
    BeginCompanyStores();
    // The saved document's texts join the fields' remembered entries.
    if (controls::TMemUtils* memory = controls::MemUtils()) {
        const std::vector<controls::TMemMemo*> fields = RememberingFields(*this, Firma_);
        memory->SaveMems(fields);
        memory->ResetMems(fields);
    }
    // ---- Series of invoices: the copies are issued and printed now, before
    // the list shows the saved month again (with the copies).
    if (seriesPending)
        services_.Series->RunAfterSave(services_.Context.Kind, key_);
    if (services_.Saved)
        services_.Saved(key_);
    // Loading again shows the document as it was stored and takes its stock out of the working set
    // for further editing.
    if (result.Outcome == ConfirmOutcome::kSavedAndOpen) {
        Load();
        return true;
    }
    // Tells closeEvent that the question of saving is settled, should a close event follow.
    closingConfirmed_ = true;
    EndEstimateEditing();
    EndGoodsEdits();
    accept();
    return true;
}

// Brings positionStock_ back to the state after opening, following a failed save. The stored
// document is read again for its prices, as the stock was taken at those and not at the ones now
// typed. A reading error is shown, or thrown on when there are no prompts.
void TDocumentEditor::RestartDocumentStock()
{
    StockDeliveries* stock = services_.Save.Stock;
    if (!stock)
        return;
    const SectionCode kind = services_.Context.Kind;
    try {
        const LoadedDocument stored = LoadDocument(services_.Context, *services_.Stores.Header,
                                                   services_.Stores.Positions, key_, DocumentLoadOptionsNow());
        positionStock_ = stock->GiveBackAtLoad(kind, key_, PricesOfPositions(kind, stored.Record));
    } catch (const std::exception& error) {
        if (services_.Prompts)
            services_.Prompts->Show("Nie udało się odczytać stanu magazynu pozycji dokumentu.\n\n"_w + error.what(),
                                    util::PromptKind::kError, util::PromptButtons::kOk);
        else
            throw;
    }
    stock_->UpdatePositionStock();
}

// Answers whether the editor may close. For a changed document the user chooses: saving runs
// Confirm, whose answer decides, and discarding empties the marker so that the question is not put
// again.
bool TDocumentEditor::FinishEditing()
{
    // The collective order has nothing to keep.
    if (!state_.IsChanged() || !services_.Prompts || IsCollectiveOrder())
        return true;
    return AskToKeepChanges(
        *services_.Prompts, SaveChangesQuestion(services_.Context.Kind, key_, false), [this] { return Confirm(); },
        [this] { state_.ChangeMarker.clear(); });
}

void TDocumentEditor::reject()
{
    // If the user chose to save, Confirm has normally closed the window through accept already.
    // The visibility test keeps the editing from being ended a second time and the accepted result
    // from turning into a rejected one.
    if (FinishEditing() && isVisible()) {
        // ---- Series of invoices: closed without the template's save.
        if (services_.Series)
            services_.Series->Abandon(services_.Context.Kind, key_);
        closingConfirmed_ = true;
        EndEstimateEditing();
        EndGoodsEdits();
        QDialog::reject();
    }
}

void TDocumentEditor::closeEvent(QCloseEvent* event)
{
    // Handles closing by the window frame. QDialog's own handler calls reject while the dialog is
    // visible, which comes back to FinishEditing; with the marker emptied by then, no second
    // question appears.
    if (closingConfirmed_ || FinishEditing()) {
        closingConfirmed_ = true;
        EndEstimateEditing();
        EndGoodsEdits();
        QDialog::closeEvent(event);
        return;
    }
    // An ignored event keeps the window open, with the edits in place, when the user cancels or
    // the save fails.
    event->ignore();
}

}  // namespace orv::trade::ui
