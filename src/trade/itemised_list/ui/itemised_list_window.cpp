/*
 * Shows an itemised list as a title box, a heading grid, one grid per goods name and a remarks
 * box, and writes edits straight into the list and options objects that the caller passed by
 * reference. BuildPages draws all of it from those objects, so a change of options means storing
 * them first and then building again. The options dialog works on a copy instead, which is taken
 * over after OK. Both windows fill their fields in code, so a flag in each (building_, loading_)
 * keeps that from being taken for the user's typing. Closing must go through done(), which ends an
 * open cell edit first.
 */
#include "trade/itemised_list/ui/itemised_list_window.h"

#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "trade/itemised_list/ui/template_prompts.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;

namespace {

// Left alignment is also the result for a value outside the three cases, so the switch breaks out
// to the final return.
Qt::Alignment QtAlign(SpecyfikacjaAlign align)
{
    switch (align) {
    case SpecyfikacjaAlign::kRight: return Qt::AlignRight | Qt::AlignVCenter;
    case SpecyfikacjaAlign::kCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case SpecyfikacjaAlign::kLeft: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The size code is used directly as a pixel height and held to 11..16, the codes the options
// window offers: a stored 20 gives 16 pixels, a stored 0 gives 11.
QFont OptionsFont(const TSpecyfikacjaOpcje& options)
{
    QFont font(ToQString(options.FontName()));
    font.setPixelSize(std::clamp(options.FontSizeCode(), 11, 16));
    return font;
}

// The first key typed into an empty cell becomes a capital.
class CapitalDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // textEdited is raised by the user's edits and not by setText, so the correction below
            // doesn't call this handler again. The editor is the context object, so the connection
            // ends with it.
            QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                // A length of one is what counts as the first key, so cutting "ab" down to "a"
                // gives a capital too, while a longer pasted text stays as it is.
                if (text.size() == 1 && text != text.toUpper()) {
                    const std::string upper(1, util::AnsiUpperChar(FromQString(text)[0]));
                    line->setText(ToQString(upper));
                }
            });
        }
        return editor;
    }
};

// Cuts the window's fields off from it.  QWidget's destructor deletes them
// after the window's own part is gone, and a focused field still ends its
// edit then (a spin box reports editingFinished as it loses the focus).
void DisconnectFields(QWidget* window)
{
    // findChildren searches the whole tree, so grids and memos nested in the pages are reached as
    // well. Lambdas connected with the window as context are cut off too.
    for (QObject* field : window->findChildren<QObject*>())
        field->disconnect(window);
}

// The order must match kAlignValues, because the combo box index picks the value there. The names
// are UTF-8 and are converted to Windows-1250 before ToQString.
constexpr const char* kAlignNames[] = {"Od lewej", "Wyśrodkowana", "Do prawej"};
constexpr SpecyfikacjaAlign kAlignValues[] = {SpecyfikacjaAlign::kLeft, SpecyfikacjaAlign::kCenter,
                                              SpecyfikacjaAlign::kRight};

}  // namespace

// ---- TSpecyfikacjaOpcjeForm ----

TSpecyfikacjaOpcjeForm::TSpecyfikacjaOpcjeForm(const TSpecyfikacjaOpcje& options, QWidget* parent) : QDialog(parent)
{
    setObjectName("SpecyfikacjaOpcjeForm");
    setWindowTitle("Opcje");
    setMinimumSize(539, 134);
    // The form edits its own copy; the caller's options stay untouched until it reads Options()
    // after OK.
    options_.Assign(options);

    edKolumn_ = new QSpinBox(this);
    edKolumn_->setObjectName("edKolumn");
    edKolumn_->setRange(1, 25);
    edKolumn_->setValue(options_.Columns());
    edWierszy_ = new QSpinBox(this);
    edWierszy_->setObjectName("edWierszy");
    edWierszy_->setRange(2, 25);
    edWierszy_->setValue(std::clamp(options_.Rows(), 2, 25));
    cbKolumna_ = new QComboBox(this);
    cbKolumna_->setObjectName("cbKolumna");
    cbWyrownanie_ = new QComboBox(this);
    cbWyrownanie_->setObjectName("cbWyrownanie");
    for (const char* name : kAlignNames)
        cbWyrownanie_->addItem(ToQString(platform::Utf8ToWin1250(name)));
    cbRozmiar_ = new QComboBox(this);
    cbRozmiar_->setObjectName("cbRozmiar");
    // Item 0 stands for code 11, so the index is the code minus 11: code 13 is item 2. storeRest
    // adds the 11 back.
    for (int code = 11; code <= 16; ++code)
        cbRozmiar_->addItem(QString::fromStdString(FontPointSizeText(code)));
    cbRozmiar_->setCurrentIndex(std::clamp(options_.FontSizeCode(), 11, 16) - 11);
    cbCzcionka_ = new QComboBox(this);
    cbCzcionka_->setObjectName("cbCzcionka");
    cbCzcionka_->setEditable(true);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cbCzcionka_->addItems(families);
    // The edit text is set after the families are added, because the first item put into an empty
    // combo box becomes current and would replace it. The box is editable, so a font that isn't
    // installed here still shows by its name.
    cbCzcionka_->setEditText(ToQString(options_.FontName()));

    auto* form = new QFormLayout;
    const auto row = [&](const char* name, const std::string& text, QWidget* field) {
        auto* label = new QLabel(ToQString(text), this);
        label->setObjectName(name);
        // The buddy makes the label's & shortcut move the focus to the field.
        label->setBuddy(field);
        controls::KeepTextRoom(label);
        form->addRow(label, field);
    };
    row("lbKolumn", "&Liczba kolumn:", edKolumn_);
    row("lbWierszy", "&Wstępna liczba wierszy:"_w, edWierszy_);
    row("lbKolumna", "W&yrównanie kolumny:"_w, cbKolumna_);
    row("lbWyrownanie", "Wy&bierz:", cbWyrownanie_);
    row("lbRozmiar", "&Rozmiar czcionki:", cbRozmiar_);
    row("lbCzcionka", "&Czcionka:", cbCzcionka_);
    auto* btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    auto* btnCancel = new QPushButton("Anuluj", this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The spin boxes' line edits leave no room above the Polish capitals.
    const QMargins room = controls::AccentOverhang(edKolumn_->font());
    for (QSpinBox* spin : {edKolumn_, edWierszy_})
        spin->setMinimumHeight(spin->sizeHint().height() + 2 * (room.top() + room.bottom()) + 2);

    // loading_ is still true here, so this fills the column list from options_ without storing
    // anything or setting changed_.
    ApplyColumns();
    // A column count that has been typed but not yet applied is stored before the dialog closes.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (edKolumn_->value() != options_.Columns())
            ApplyColumns();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The column list is rebuilt when the edit ends and not on each key, so typing 12 doesn't
    // first cut the list to 1 column. The signal also comes when the field merely loses the focus;
    // the comparison keeps that from counting as a change.
    connect(edKolumn_, &QSpinBox::editingFinished, this, [this] {
        if (edKolumn_->value() != options_.Columns())
            ApplyColumns();
    });
    connect(cbKolumna_, &QComboBox::currentIndexChanged, this, [this] { ShowAlignment(); });
    connect(cbWyrownanie_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Without the loading_ test, merely picking another column would set changed_, since
        // ShowAlignment moves this combo box. The index tests cover a moment when either list has
        // no current item.
        if (loading_ || index < 0 || cbKolumna_->currentIndex() < 0)
            return;
        options_.SetAlignment(cbKolumna_->currentIndex(), kAlignValues[index]);
        changed_ = true;
    });
    // Any of the three fields stores all three. Values that were clamped for display are therefore
    // written back with the first change: stored rows of 1 show as 2 and become 2 once the font is
    // altered.
    const auto storeRest = [this] {
        if (loading_)
            return;
        options_.SetRows(edWierszy_->value());
        options_.SetFontSizeCode(cbRozmiar_->currentIndex() + 11);
        options_.SetFontName(util::Trim(FromQString(cbCzcionka_->currentText())));
        changed_ = true;
    };
    connect(edWierszy_, &QSpinBox::valueChanged, this, storeRest);
    connect(cbRozmiar_, &QComboBox::currentIndexChanged, this, storeRest);
    connect(cbCzcionka_, &QComboBox::currentTextChanged, this, storeRest);
    // This comes last, so that nothing set up above counts as the user's change.
    loading_ = false;
}

// Without this, a spin box losing the focus during destruction would call ApplyColumns on an
// options_ that is already gone.
TSpecyfikacjaOpcjeForm::~TSpecyfikacjaOpcjeForm() { DisconnectFields(this); }

// Takes over the column count from the spin box, except while loading, then refills the column
// list and shows the alignment of column 1.
void TSpecyfikacjaOpcjeForm::ApplyColumns()
{
    if (!loading_) {
        options_.SetColumns(edKolumn_->value());
        changed_ = true;
    }
    // The old value is kept and put back rather than set to false, because the constructor calls
    // this while loading_ must stay true.
    const bool wasLoading = loading_;
    loading_ = true;
    // Clearing and refilling raise currentIndexChanged, which runs ShowAlignment in between;
    // loading_ keeps those steps from storing an alignment.
    cbKolumna_->clear();
    for (int column = 1; column <= options_.Columns(); ++column)
        cbKolumna_->addItem(QString("Kolumna %1").arg(column));
    cbKolumna_->setCurrentIndex(0);
    loading_ = wasLoading;
    ShowAlignment();
}

void TSpecyfikacjaOpcjeForm::ShowAlignment()
{
    const bool wasLoading = loading_;
    loading_ = true;
    // The index is -1 while the column list is being cleared, and max turns that into column 0.
    const SpecyfikacjaAlign align = options_.Alignment(std::max(cbKolumna_->currentIndex(), 0));
    for (int i = 0; i < 3; ++i)
        if (kAlignValues[i] == align)
            cbWyrownanie_->setCurrentIndex(i);
    loading_ = wasLoading;
}

// ---- TSpecyfikacjaForm ----

TSpecyfikacjaForm::TSpecyfikacjaForm(std::vector<std::string> entries, TSpecyfikacja& itemisedList,
                                     TSpecyfikacjaOpcje& options, TSpecyfikacjaSzablony& templates,
                                     ItemisedListWindowOptions windowOptions, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), itemisedList_(itemisedList), options_(options),
      templates_(templates), windowOptions_(windowOptions)
{
    // The check comes before any widget is made, so a window without prompts is never opened.
    if (!windowOptions_.Prompts)
        throw util::AssertionFailed();
    setObjectName("SpecyfikacjaForm");
    setWindowTitle(ToQString("Specyfikacja   [Tab] Następna komórka   [F6] Następna pozycja"_w));
    QFont arial("Arial");
    arial.setPointSize(9);
    setFont(arial);

    pnlStrony_ = new QWidget(this);
    pnlStrony_->setObjectName("pnlStrony");
    tcStrony_ = new QTabBar(pnlStrony_);
    tcStrony_->setObjectName("tcStrony");
    auto* stack = new QStackedWidget(pnlStrony_);
    stack->setObjectName("stStrony");
    auto* pages = new QVBoxLayout(pnlStrony_);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(tcStrony_);
    pages->addWidget(stack, 1);
    connect(tcStrony_, &QTabBar::currentChanged, this, &TSpecyfikacjaForm::ShowPage);
    // F6 (Shift+F6 back) moves on from any field of the window.
    auto moveOn = [this](const char* name, QKeySequence key, bool forward) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcut(key);
        addAction(action);
        // Inside a grid Tab moves from cell to cell, so leaving the grid needs its own key.
        // focusNextPrevChild goes to the next or previous field of the whole window.
        connect(action, &QAction::triggered, this, [this, forward] { focusNextPrevChild(forward); });
    };
    moveOn("aNastepna", QKeySequence(Qt::Key_F6), true);
    moveOn("aPoprzednia", QKeySequence(Qt::SHIFT | Qt::Key_F6), false);

    // This panel is in no layout, so ApplyOptions can stretch it over the whole window while the
    // pages are rebuilt.
    pnlHide_ = new QWidget(this);
    pnlHide_->setObjectName("pnlHide");
    pnlHide_->hide();

    auto* btnZamknij = new QPushButton("&Zamknij", this);
    btnZamknij->setObjectName("btnZamknij");
    auto* btnOpcje = new QPushButton("&Opcje", this);
    btnOpcje->setObjectName("btnOpcje");
    auto* btnSzablony = new QPushButton("&Szablony", this);
    btnSzablony->setObjectName("btnSzablony");
    // Push buttons in a dialog are auto-default by nature, and Enter pressed in a field could then
    // trigger one of them.
    for (QPushButton* button : {btnZamknij, btnOpcje, btnSzablony})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOpcje);
    buttons->addWidget(btnSzablony);
    buttons->addStretch(1);
    buttons->addWidget(btnZamknij);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlStrony_, 1);
    layout->addLayout(buttons);

    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOpcje, &QPushButton::clicked, this, [this] {
        TSpecyfikacjaOpcjeForm form(options_, this);
        // Cancel, or OK without a change, skips the rebuild.
        if (form.exec() == QDialog::Accepted && form.Changed())
            ApplyOptions(form.Options());
    });
    connect(btnSzablony, &QPushButton::clicked, this, [this, btnSzablony] {
        QMenu menu(this);
        std::vector<std::string> names;
        for (int i = 0; i < templates_.Count(); ++i)
            names.push_back(templates_.Items(i)->Name());
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return util::AnsiCompareText(a, b) < 0; });
        // Each action keeps a copy of the name and looks the template up when it is chosen, so no
        // template pointer is held in the menu.
        for (const std::string& name : names)
            connect(menu.addAction(ToQString(name)), &QAction::triggered, this, [this, name] {
                if (const TSpecyfikacjaSzablon* found = templates_.FindByName(name))
                    ApplyOptions(*found);
            });
        menu.addSeparator();
        connect(menu.addAction("&Zapisz szablon"), &QAction::triggered, this, &TSpecyfikacjaForm::SaveTemplate);
        QAction* remove = menu.addAction(ToQString("&Usuń szablon"_w));
        remove->setEnabled(templates_.Count() > 0);
        connect(remove, &QAction::triggered, this, &TSpecyfikacjaForm::DeleteTemplate);
        menu.exec(btnSzablony->mapToGlobal(QPoint(0, btnSzablony->height())));
    });

    // The title, the headings, the positions and the remarks.
    entries_.insert(entries_.begin(), {"Tytuł"_w, "Nagłówek"_w});
    // From here on entries_ holds the title at 0, the headings at 1, position i at i + 2 and the
    // remarks last; three goods names give six entries. This is done once, before BuildPages,
    // which runs again for each change of options and relies on this order.
    entries_.push_back("Uwagi");
    BuildPages();
}

// An edit left open is dropped: done() ends it while the window is whole.
TSpecyfikacjaForm::~TSpecyfikacjaForm() { DisconnectFields(this); }

int TSpecyfikacjaForm::PageCount() const { return static_cast<int>(pages_.size()); }

QTableWidget* TSpecyfikacjaForm::PositionGrid(int position) const
{
    // The heading grid takes slot 0, so position 0 is grids_[1]. A negative or too large position
    // gives null.
    const size_t index = static_cast<size_t>(position) + 1;
    return position >= 0 && index < grids_.size() ? grids_[index] : nullptr;
}

// Throws away the old pages, works out how many entries fit the screen, and builds each entry
// again from the list and the options.
void TSpecyfikacjaForm::BuildPages()
{
    building_ = true;
    auto* stack = pnlStrony_->findChild<QStackedWidget*>("stStrony");
    while (tcStrony_->count() > 0)
        tcStrony_->removeTab(0);
    // Deleting a page deletes the labels, memos and grids on it, so the pointers kept in grids_
    // and titleMemo_ have to be cleared along with pages_.
    for (QWidget* page : pages_)
        delete page;
    pages_.clear();
    grids_.clear();
    titleMemo_ = nullptr;

    const QFont font = OptionsFont(options_);
    const int h = QFontMetrics(font).height();
    const int rowHeight = h + 4;
    const int tableHeight = std::max(options_.Rows(), 1) * rowHeight + 4;
    // With a font height of 15 and 5 rows, a row takes 19, the table 5 * 19 + 4 = 99, and the
    // entry with its label 15 + 12 + 99 = 126 pixels.
    const int entryHeight = h + 12 + tableHeight;
    int screenHeight = windowOptions_.ScreenHeight;
    if (screenHeight <= 0) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        screenHeight = screen ? screen->availableGeometry().height() : 768;
    }
    const int entryCount = static_cast<int>(entries_.size());
    // On a height of 1080, entries of 126 pixels give 880 / 126 = 6 per page. The lower bound of 1
    // covers an entry taller than the screen and keeps the divisions below from dividing by zero.
    entriesPerPage_ = std::max(1, (screenHeight - 200) / entryHeight);
    // Rounds up: 13 entries at 6 per page need (13 + 5) / 6 = 3 pages.
    const int pageCount = (entryCount + entriesPerPage_ - 1) / entriesPerPage_;

    for (int p = 0; p < pageCount; ++p) {
        auto* page = new QWidget(stack);
        page->setObjectName(QString("pnlStrona%1").arg(p + 1));
        auto* column = new QVBoxLayout(page);
        column->setSpacing(2);
        pages_.push_back(page);
        // Pages and tabs are added in the same order, because ShowPage uses the tab's index as the
        // stack's index.
        stack->addWidget(page);
        tcStrony_->addTab(QString("Strona %1").arg(p + 1));
    }
    for (int i = 0; i < entryCount; ++i) {
        QWidget* page = pages_[static_cast<size_t>(i / entriesPerPage_)];
        EntryKind kind = EntryKind::kPosition;
        if (i == 0)
            kind = EntryKind::kTitle;
        else if (i == 1)
            kind = EntryKind::kHeadings;
        else if (i == entryCount - 1)
            kind = EntryKind::kRemarks;
        // The first position has i = 2, so it is numbered "1." in the caption while BuildEntry
        // gets position 0.
        const std::string caption = kind == EntryKind::kPosition
                                        ? std::to_string(i - 1) + ". " + entries_[static_cast<size_t>(i)]
                                        : entries_[static_cast<size_t>(i)];
        QWidget* control = BuildEntry(kind, i - 2, caption, page);
        // The heading grid's fixed row comes on top of its table rows.
        const int fixedRow = kind == EntryKind::kHeadings
                                 ? static_cast<QTableWidget*>(control)->horizontalHeader()->sizeHint().height()
                                 : 0;
        // Equal minimum and maximum fix the height that the page count was worked out from; a grid
        // with more rows scrolls.
        control->setMinimumHeight(tableHeight + fixedRow);
        control->setMaximumHeight(tableHeight + fixedRow);
    }
    // The stretch goes in after all entries of the page, to push them to the top.
    for (QWidget* page : pages_)
        static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    tcStrony_->setVisible(pageCount >= 2);
    tcStrony_->setCurrentIndex(0);
    // Called directly because the tab strip sends no currentChanged when tab 0 is already current.
    ShowPage(0);
    building_ = false;
}

// Adds a label and its field to the page, and returns the field so that the caller can set its
// height. For kHeadings this is always a QTableWidget, which BuildPages relies on in its cast.
QWidget* TSpecyfikacjaForm::BuildEntry(EntryKind kind, int position, const std::string& caption, QWidget* page)
{
    const QFont font = OptionsFont(options_);
    QFont bold = font;
    bold.setBold(true);
    auto* label = new QLabel(page);
    label->setFont(kind == EntryKind::kPosition ? font : bold);
    const QString full = ToQString(caption);
    label->setText(full);
    label->setToolTip(full);
    controls::KeepTextRoom(label);
    page->layout()->addWidget(label);

    if (kind == EntryKind::kTitle || kind == EntryKind::kRemarks) {
        auto* memo = new QPlainTextEdit(page);
        memo->setObjectName(kind == EntryKind::kTitle ? "memTytul" : "memUwagi");
        memo->setFont(bold);
        memo->setPlainText(ToQString(kind == EntryKind::kTitle ? options_.Title() : itemisedList_.Remarks()));
        // Connected after the text is set, so filling the memo doesn't mark anything as changed.
        // The title belongs to the options and the remarks to the list, hence the two separate
        // flags. The cleaned text is stored while the memo keeps what was typed.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, kind] {
            const std::string text = util::TrimRight(CleanStoredText(FromQString(memo->toPlainText())));
            if (kind == EntryKind::kTitle) {
                options_.SetTitle(text);
                optionsChanged_ = true;
            } else {
                itemisedList_.SetRemarks(text);
                itemisedListChanged_ = true;
            }
        });
        if (kind == EntryKind::kTitle)
            titleMemo_ = memo;
        label->setBuddy(memo);
        page->layout()->addWidget(memo);
        return memo;
    }

    const bool heading = kind == EntryKind::kHeadings;
    const TSpecyfikacjaPozycja& table = heading ? options_.Headings() : itemisedList_.GetItem(position);
    auto* grid = new QTableWidget(page);
    grid->setObjectName(heading ? QString("grdNaglowek") : QString("grdPozycja%1").arg(position + 1));
    grid->setFont(heading ? bold : font);
    // A view doesn't take ownership of its delegate, so the grid is given as its parent.
    grid->setItemDelegate(new CapitalDelegate(grid));
    grid->verticalHeader()->hide();
    // The height comes from the plain font, also for the bold heading grid, to agree with
    // rowHeight in BuildPages.
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    grid->horizontalHeader()->setVisible(heading);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setShowGrid(true);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setTabKeyNavigation(true);
    grid->setColumnCount(options_.Columns());
    // The row count in the options is a minimum: with 5 set and 8 stored, the grid gets 8 rows, so
    // stored text stays within reach.
    grid->setRowCount(std::max(options_.Rows(), table.RowCount()));
    for (int column = 0; column < options_.Columns(); ++column) {
        grid->setColumnWidth(column, options_.Width(column));
        // An empty header item keeps Qt from showing its default column numbers.
        if (heading)
            grid->setHorizontalHeaderItem(column, new QTableWidgetItem(QString()));
        for (int row = 0; row < grid->rowCount(); ++row) {
            // The list takes the column first, while the grid takes the row first.
            auto* item = new QTableWidgetItem(ToQString(table.GetCell(column, row)));
            item->setTextAlignment(QtAlign(options_.Alignment(column)));
            grid->setItem(row, column, item);
        }
    }
    // Connected once the cells are filled, so their first texts aren't reported. The headings are
    // passed on as position -1.
    connect(grid, &QTableWidget::cellChanged, this, [this, grid, position, heading](int row, int column) {
        CellChanged(grid, heading ? -1 : position, row, column);
    });
    // The other grids hide their headers, so the widths are dragged in the heading grid and copied
    // to them by ColumnResized.
    if (heading)
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int width) { ColumnResized(column, width); });
    label->setBuddy(grid);
    page->layout()->addWidget(grid);
    // The headings are entry 1 and so are built before the positions; HeadingGrid and PositionGrid
    // depend on that order.
    grids_.push_back(grid);
    return grid;
}

void TSpecyfikacjaForm::CellChanged(QTableWidget* grid, int position, int row, int column)
{
    if (building_)
        return;
    QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return;
    const std::string typed = FromQString(item->text());
    const std::string text = CleanStoredText(typed);
    if (text != typed) {
        // setText raises cellChanged again, and building_ makes that nested call return at once.
        building_ = true;
        item->setText(ToQString(text));
        building_ = false;
    }
    TSpecyfikacjaPozycja& table = position < 0 ? options_.Headings() : itemisedList_.GetItem(position);
    // cellChanged also comes when the text is the same as before, and such an edit must not set a
    // changed flag.
    if (table.GetCell(column, row) == text)
        return;
    table.SetCell(column, row, text);
    (position < 0 ? optionsChanged_ : itemisedListChanged_) = true;
}

void TSpecyfikacjaForm::ColumnResized(int column, int width)
{
    if (building_ || column >= options_.Columns())
        return;
    // Keeps a resize reported during the copying from starting this again. The heading grid is
    // skipped because it already has the new width.
    building_ = true;
    options_.SetWidth(column, width);
    for (QTableWidget* grid : grids_)
        if (grid != HeadingGrid())
            grid->setColumnWidth(column, width);
    optionsChanged_ = true;
    building_ = false;
}

void TSpecyfikacjaForm::ShowPage(int index)
{
    auto* stack = pnlStrony_->findChild<QStackedWidget*>("stStrony");
    // The index is -1 after the last tab is removed, and while BuildPages runs a tab may have no
    // page in the stack yet; both are ignored.
    if (index >= 0 && index < stack->count())
        stack->setCurrentIndex(index);
}

void TSpecyfikacjaForm::ApplyOptions(const TSpecyfikacjaOpcje& options)
{
    // The options are stored before the rebuild because BuildPages reads options_. Cell and memo
    // edits already committed are in the list or the options by then, so they come back with the
    // new pages.
    options_.Assign(options);
    optionsChanged_ = true;
    pnlHide_->setGeometry(rect());
    pnlHide_->show();
    pnlHide_->raise();
    BuildPages();
    pnlHide_->hide();
}

void TSpecyfikacjaForm::SaveTemplate()
{
    if (!windowOptions_.Prompts)
        return;
    std::vector<std::string> names;
    for (int i = 0; i < templates_.Count(); ++i)
        names.push_back(templates_.Items(i)->Name());
    // Cancel gives no value; that and a name of nothing but spaces store no template.
    const std::optional<std::string> name = windowOptions_.Prompts->TryAskTemplateName("Zapisz szablon", names);
    if (name && !util::Trim(*name).empty())
        templates_.Store(CleanStoredText(util::Trim(*name)), options_);
}

void TSpecyfikacjaForm::DeleteTemplate()
{
    if (!windowOptions_.Prompts || templates_.Count() == 0)
        return;
    std::vector<std::string> names;
    for (int i = 0; i < templates_.Count(); ++i)
        names.push_back(templates_.Items(i)->Name());
    const std::optional<std::string> name = windowOptions_.Prompts->TryChooseTemplateToDelete(names);
    if (name && templates_.FindByName(*name))
        templates_.Remove(*name);
}

void TSpecyfikacjaForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QWidget* target = nullptr;
    // The focus goes to the first part still to be filled in: an empty title, then headings
    // without rows, then the first position, or the headings if there are no positions.
    if (titleMemo_ && options_.Title().empty())
        target = titleMemo_;
    else if (HeadingGrid() && options_.Headings().RowCount() == 0)
        target = HeadingGrid();
    else
        target = PositionGrid(0) ? PositionGrid(0) : HeadingGrid();
    if (target) {
        target->setFocus();
        if (auto* grid = qobject_cast<QTableWidget*>(target)) {
            grid->setCurrentCell(0, 0);
            // The cell editor is opened from the event loop, after this event has been handled.
            // With the grid as context, the timer does nothing if a rebuild has deleted the grid
            // meanwhile.
            QTimer::singleShot(1, grid, [grid] { grid->editItem(grid->currentItem()); });
        }
    }
}

void TSpecyfikacjaForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape. Edits are already in the caller's objects, so there is
    // nothing to take back and the window closes as accepted.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSpecyfikacjaForm::done(int result)
{
    // An open cell editor ends its edit first.
    // The cell editor commits its text when it loses the focus.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // Closing by the title bar arrives as Rejected and is reported as Accepted too. Whether
    // something was edited is told by ItemisedListChanged and OptionsChanged, not by this result.
    QDialog::done(result == QDialog::Rejected ? QDialog::Accepted : result);
}

}  // namespace orv::trade::ui
