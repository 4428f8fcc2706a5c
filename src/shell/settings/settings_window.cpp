/*
 * Runs the main settings window: a list of chapters on the left and a stack of pages on the right.
 * Page 0 of the stack is a hint, so a chapter's number equals its stack index, while the list,
 * pages_ and the help table use that number less one. The section switches of the first two
 * chapters are kept in step with goTo_ by SectionsClicked. Load fills everything at construction,
 * and done saves it once, however the window is closed.
 */
#include "shell/settings/settings_window.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/drawing/color_theme.h"
#include "controls/labels/desc_rows.h"
#include "controls/main_form.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "shell/settings/about_page.h"
#include "shell/settings/appearance_page.h"
#include "shell/settings/document_pages.h"
#include "shell/settings/option_rows.h"
#include "shell/settings/printing_page.h"
#include "shell/settings/sections_page.h"
#include "shell/settings/settings_ex_dialog.h"
#include "shell/settings/switch_pages.h"

#include <QAction>
#include <QBoxLayout>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::TDescCheck;
using controls::ToQString;
using model::SectionCode;

namespace {

// The order must match the switch in BuildChapters and the entries of kChapterHelp, which are all
// matched by position.
const char* const kChapters[] = {"1: Rodzaje dokumentów",
                                 "2: Księgowość",
                                 "3: Usługi, towary i magazyn",
                                 "4: Odbiorcy, dostawcy i organizer",
                                 "5: Dodatkowe narzędzia",
                                 "6: Szczegóły dokumentów",
                                 "7: Więcej szczegółów dokumentów",
                                 "8: Drukowanie",
                                 "9: Wygląd",
                                 "10: O programie"};
constexpr int kWindowHelp = 17000;
// Indexed by chapter number less one: chapter 8 takes entry 7, which is 19200.
const int kChapterHelp[] = {17100, 17200, 17500, 17800, 18600, 18800, 19000, 19200, 19500, 19600};

}  // namespace

TKonfiguracjaForm::TKonfiguracjaForm(SettingsEnvironment& env, QWidget* parent)
    : controls::TMyForm(parent), env_(env), rows_(std::make_unique<OptionRows>(env.Settings))
{
    setObjectName("KonfiguracjaForm");
    setWindowTitle(ToQString("Ustawienia"));
    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout();
    main->addLayout(body, 1);
    lxSpis_ = new QListWidget(this);
    lxSpis_->setObjectName("lxSpis");
    lxSpis_->setWordWrap(true);
    for (const char* chapter : kChapters)
        lxSpis_->addItem(ToQString(platform::Utf8ToWin1250(chapter)));
    // Room for the widest entry, both frame edges and 8 pixels to spare. The next line makes this
    // the maximum too, so the list keeps its width when the window grows.
    lxSpis_->setMinimumWidth(lxSpis_->sizeHintForColumn(0) + 2 * lxSpis_->frameWidth() + 8);
    lxSpis_->setMaximumWidth(lxSpis_->minimumWidth());
    body->addWidget(lxSpis_);
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    lbTytul_ = new QLabel(this);
    lbTytul_->setObjectName("lbTytul");
    QFont titleFont = lbTytul_->font();
    titleFont.setBold(true);
    // QFontInfo reports the size really in use, whereas a QFont set in pixels answers -1 for its
    // point size. A 10 point font gives a 13 point title.
    titleFont.setPointSizeF(QFontInfo(titleFont).pointSizeF() * 1.3);
    lbTytul_->setFont(titleFont);
    controls::KeepTextRoom(lbTytul_);
    right->addWidget(lbTytul_);
    notebook_ = new QStackedWidget(this);
    notebook_->setObjectName("Notebook1");
    right->addWidget(notebook_, 1);
    auto* hint = new QLabel(ToQString("«  Wybierz z listy rozdział, aby zmienić ustawienia."_w), notebook_);
    hint->setObjectName("lbWybierz");
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->setWordWrap(true);
    QFont hintFont("Verdana");
    // Colour theme 1 gets a larger plain hint, the others a small bold one.
    hintFont.setPixelSize(controls::ColorTheme() == 1 ? 19 : 12);
    hintFont.setBold(controls::ColorTheme() != 1);
    hint->setFont(hintFont);
    controls::KeepTextRoom(hint);
    // Must be added before the chapters, as its place at index 0 is what makes chapter numbers and
    // stack indexes agree.
    notebook_->addWidget(hint);

    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    btnModules_ = new controls::TFitButton("Moduły"_w, this);
    btnModules_->setObjectName("btnModules");
    btnOpenMojaFirma_ = new controls::TFitButton("Moja firma", this);
    btnOpenMojaFirma_->setObjectName("btnOpenMojaFirma");
    btnPomoc_ = new controls::TFitButton("Pomoc", this);
    btnPomoc_->setObjectName("btnPomoc");
    btnOK_ = new controls::TFitButton("&OK - zapisz i zamknij", this);
    btnOK_->setObjectName("btnOK");
    btnOK_->setDefault(true);
    buttons->addWidget(btnModules_);
    buttons->addWidget(btnOpenMojaFirma_);
    buttons->addStretch(1);
    buttons->addWidget(btnPomoc_);
    buttons->addWidget(btnOK_);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    // Ctrl+Enter confirms here as in the program's other windows.
    auto* confirm = new QAction(this);
    confirm->setObjectName("aZapiszZamknij");
    confirm->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    confirm->setShortcutContext(Qt::WindowShortcut);
    addAction(confirm);
    // Going through the button's click means that the shortcut does nothing while the button is
    // disabled.
    connect(confirm, &QAction::triggered, btnOK_, &QPushButton::click);
    // helpContext_ is read at the click, so the button opens the help of the chapter then in
    // front.
    connect(btnPomoc_, &QPushButton::clicked, this, [this] { controls::ShowHelpContext(helpContext_); });
    SetHelpContext(kWindowHelp);
    OfferWhen(btnModules_, env_.Packaged || env_.Services.StartModuleChoice, "Zmiana modułów nie jest tu dostępna."_w);
    connect(btnModules_, &QPushButton::clicked, this, [this] {
        // A packaged program closes this window with a request flag set, leaving the module change
        // to whoever opened it. Otherwise the service starts while the window stays open.
        if (env_.Packaged) {
            modulesRequested_ = true;
            accept();
        } else if (env_.Services.StartModuleChoice) {
            env_.Services.StartModuleChoice();
        }
    });
    OfferWhen(btnOpenMojaFirma_, env_.Services.OwnCompanyCard, "Dane Mojej firmy nie są tu dostępne."_w);
    connect(btnOpenMojaFirma_, &QPushButton::clicked, this, [this] {
        // Sets the request and closes; closing through accept also saves the settings.
        ownCompanyRequested_ = true;
        accept();
    });

    // The pages must exist before the list is connected and before Load, which fills their boxes
    // and ends by updating them.
    BuildChapters();
    // Rows count from 0 and chapters from 1. With no current row the list reports -1, which
    // becomes chapter 0, the hint.
    connect(lxSpis_, &QListWidget::currentRowChanged, this, [this](int row) { SelectChapter(row + 1); });
    Load();
    notebook_->setCurrentIndex(0);
    // Opens at its natural size but not below 820 by 600; showEvent fits it to the screen later.
    resize(std::max(sizeHint().width(), 820), std::max(sizeHint().height(), 600));
}

// Defined here because deleting the rows_ pointer needs the full OptionRows type.
TKonfiguracjaForm::~TKonfiguracjaForm() = default;

// A name that matches no check box counts as off, and so does a ticked box that is not visible
// within this window.
bool TKonfiguracjaForm::SwitchOn(const char* name) const
{
    const auto* check = findChild<TDescCheck*>(name);
    return check && check->isVisibleTo(this) && check->GetChecked();
}

bool TKonfiguracjaForm::Shown(const char* name) const
{
    const auto* widget = findChild<QWidget*>(name);
    return widget && widget->isVisibleTo(this);
}

// Makes the pages in chapter order, so that chapter n lands in pages_[n - 1] and at stack index n.
void TKonfiguracjaForm::BuildChapters()
{
    for (int number = 1; number <= 10; ++number) {
        const ChapterArgs args{env_, *rows_, *this, number, this};
        ChapterPage* page = nullptr;
        switch (number) {
        case 1:
        case 2: {
            auto* sections = new SectionsPage(args, number == 2);
            // Both section pages add their boxes to one map, which lets SectionsClicked treat
            // documents and ledgers together. The codes of the two pages do not overlap, so no box
            // is dropped.
            sectionChecks_.insert(sections->Checks().begin(), sections->Checks().end());
            page = sections;
            break;
        }
        case 3: page = new GoodsPage(args); break;
        case 4: page = new CompaniesPage(args); break;
        case 5: page = new ToolsPage(args); break;
        case 6: page = new DocumentsPage(args); break;
        case 7: page = new MoreDocumentsPage(args); break;
        case 8: page = new PrintingPage(args); break;
        case 9: page = new AppearancePage(args); break;
        // Reached by chapter 10 alone, given the loop's range.
        default: page = new AboutPage(args); break;
        }
        // The stack receives the scroll area around the page, so pages_ is the way to reach the
        // page itself.
        pages_.push_back(page);
        // A tall chapter scrolls: the window stays on the screen.
        notebook_->addWidget(ScrollingPage(page, notebook_));
    }
}

// Shows the detail dialog modally and returns once it has closed. The two callbacks look a box up
// by name when called, so they answer with its state at that moment.
void TKonfiguracjaForm::OpenDetailPage(const std::string& page, const std::string& caption, int helpContext,
                                       bool ordersVariant)
{
    DetailPageContext context{.Main = {.GoTo = goTo_,
                                       .Checked =
                                           [this](const char* name) {
                                               auto* check = findChild<TDescCheck*>(name);
                                               // isHidden tests the box's own state, so a box on a
                                               // chapter that is not in front can still count as
                                               // checked.
                                               return check && !check->isHidden() && check->GetChecked();
                                           },
                                       .Enabled =
                                           [this](const char* name) {
                                               auto* check = findChild<TDescCheck*>(name);
                                               return check && check->isEnabled();
                                           }},
                              .Page = page,
                              .Caption = caption,
                              .HelpContext = helpContext,
                              .OrdersVariant = ordersVariant};
    TKonfiguracjaExForm dialog(env_, context, this);
    dialog.exec();
}

void TKonfiguracjaForm::SelectChapter(int chapter)
{
    // Chapter 0 is the hint and 10 the last page. Anything else is ignored, which keeps the array
    // accesses below within bounds.
    if (chapter < 0 || chapter > 10)
        return;
    notebook_->setCurrentIndex(chapter);
    // The page's rows take their places now, not at the next turn of the
    // event loop.
    if (chapter > 0)
        if (QLayout* layout = pages_[static_cast<size_t>(chapter - 1)]->layout())
            layout->activate();
    if (chapter == 0) {
        lbTytul_->clear();
        helpContext_ = kWindowHelp;
        return;
    }
    // Needed when code rather than the list picks the chapter. The signal is blocked because
    // currentRowChanged would otherwise call this method again from within itself.
    if (lxSpis_->currentRow() != chapter - 1) {
        const QSignalBlocker block(lxSpis_);
        lxSpis_->setCurrentRow(chapter - 1);
    }
    lbTytul_->setText(lxSpis_->item(chapter - 1)->text());
    // Changing the caption's help button while shown would hide the window.
    helpContext_ = kChapterHelp[chapter - 1];
    // Called on each visit; a page that wants to act just once, like the printing page, keeps its
    // own flag.
    pages_[static_cast<size_t>(chapter - 1)]->Entered();
}

// Returns 0 while the hint is showing, otherwise the chapter number.
int TKonfiguracjaForm::Chapter() const { return notebook_->currentIndex(); }

// The list of sections is read first because the switches are set from it. Next come the shared
// rows, then the pages, which may rely on both.
void TKonfiguracjaForm::Load()
{
    goTo_ = LoadGoToList(env_.Settings, env_.Sections);
    // Setting the boxes one by one must not set off SectionsClicked, which would copy a
    // half-filled set of switches back into goTo_.
    syncing_ = true;
    for (auto& [code, check] : sectionChecks_)
        check->SetChecked(SectionOn(code));
    syncing_ = false;
    rows_->Load();
    for (ChapterPage* page : pages_)
        page->Load();
    // Runs once over the finished set, so the dependent widgets and any notice about conflicting
    // sections are right from the start.
    SectionsClicked();
}

// goTo_ needs no last update from the boxes, as SectionsClicked has kept it current at each click.
void TKonfiguracjaForm::Save()
{
    SaveGoToList(env_.Settings, goTo_, env_.Sections);
    rows_->Save();
    for (ChapterPage* page : pages_)
        page->Save();
}

void TKonfiguracjaForm::done(int result)
{
    // The result is not looked at, so Esc saves like OK. The flag keeps a second call from writing
    // everything again.
    if (!saved_) {
        saved_ = true;
        Save();
    }
    controls::TMyForm::done(result);
}

void TKonfiguracjaForm::showEvent(QShowEvent* event)
{
    controls::TMyForm::showEvent(event);
    // Later showings, for instance after hiding, must not resize the window or open the fiscal
    // printer again.
    if (firstShow_) {
        firstShow_ = false;
        FitToScreen(this);
        // When asked to open the fiscal printer, the window first goes to chapter 8 and puts the
        // focus on its button, so the user finds the right place after the service returns.
        if (openFiscalPrinter_) {
            SelectChapter(8);
            if (auto* button = findChild<QPushButton*>("btnDrukarkaFiskalna"))
                button->setFocus();
            if (env_.Services.OpenFiscalPrinter)
                env_.Services.OpenFiscalPrinter();
        }
    }
}

// Copies the switches into goTo_, settling the clash between the tax book and the lump sum ledger
// first. The messages wait until the state and the dependent widgets are settled.
void TKonfiguracjaForm::SectionsClicked()
{
    if (syncing_)
        return;
    syncing_ = true;
    // Both boxes come from the ledgers' page even when hidden, so the lookups find real entries.
    // Were a row missing from its table, operator[] would add a null pointer.
    auto* book = sectionChecks_[SectionCode::kTaxBook];
    auto* lumpSum = sectionChecks_[SectionCode::kLumpSumLedger];
    bool bookRefused = false;
    // goTo_ is rewritten further down, so SectionOn still tells the state before this click. With
    // the lump sum ledger already on, ticking the tax book gets the book unticked again.
    if (book->GetChecked() && !book->isHidden() && lumpSum->GetChecked() && !lumpSum->isHidden() &&
        SectionOn(SectionCode::kLumpSumLedger)) {
        book->SetChecked(false);
        bookRefused = true;
    }
    for (auto& [code, check] : sectionChecks_) {
        // A section counts as on when its box is ticked and enabled and the section is available,
        // so a tick left on an unavailable one has no effect.
        const bool on = check->GetChecked() && check->isEnabled() && Contains(env_.Sections.Available, code);
        SetSectionOn(goTo_, code, on, env_.Sections.Reference);
    }
    syncing_ = false;
    // Comes after goTo_ is complete, so that the pages see the new state of all sections.
    UpdateDependents();
    // This is a notice and changes nothing. It appears on each pass while both are on, including
    // the one made by Load.
    if (SectionOn(SectionCode::kSalesInvoice) && SectionOn(SectionCode::kBill))
        env_.Prompts.Show("Włączone są jednocześnie Faktury i Rachunki. Dopóki włączone będą Rachunki, na Fakturach "
                          "program wymagał będzie wyłącznie cen brutto."_w,
                          util::PromptKind::kInformation, util::PromptButtons::kOk);
    // The refusal was noted earlier and is told now, when the book's box already shows that it is
    // off.
    if (bookRefused)
        env_.Prompts.Show("Nie można włączyć Książki dopóki włączony jest Ryczałt."_w, util::PromptKind::kInformation,
                          util::PromptButtons::kOk);
}

void TKonfiguracjaForm::UpdateDependents()
{
    for (ChapterPage* page : pages_)
        page->UpdateDependents();
}

}  // namespace orv::shell
