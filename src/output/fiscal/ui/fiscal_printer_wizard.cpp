/*
 * Leads the user page by page through installing a fiscal printer, or through choosing none. Next
 * calls LeavePage, which writes the page's inputs into working_, and then ShowPage, whose
 * EnterPage fills the following page from working_. LeavePage returns false when it has already
 * switched the page itself. An EFiscalPrinterError from a leaving step or from the test printout
 * ends on kFailure. Until Finish copies the settings over, main_ is only read.
 */
#include "output/fiscal/ui/fiscal_printer_wizard.h"

#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "output/log_category.h"
#include "platform/win1250.h"
#include "util/prompts/user_prompts.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orv::output {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;

namespace {

// The first row of the makers: no printer.
const char* const kNoPrinterRow = "(Brak drukarki)";

// Each "%s" in the text receives the same value, so a text can take one value only.
std::string Formatted(const std::string& text, const std::string& value) { return util::ReplaceAll(text, "%s", value); }

// Line breaks as CR LF, whatever the memo gave.
std::string WithCrLf(const QString& text)
{
    // Folding CR LF into LF first keeps an existing pair from growing into CR CR LF: "a\r\nb"
    // becomes "a\nb" and then "a\r\nb" again.
    return util::ReplaceAll(util::ReplaceAll(FromQString(text), "\r\n", "\n"), "\n", "\r\n");
}

QLabel* AddLabel(QVBoxLayout* layout, const char* name, const std::string& text, bool title = false)
{
    auto* label = new QLabel(ToQString(text));
    label->setObjectName(name);
    label->setWordWrap(true);
    // A title grows by a quarter: 10 pt gives 12.5 pt, and 13 px gives 13 * 5 / 4 = 16 px in
    // integer arithmetic. Qt reports a point size of -1 for a font sized in pixels, hence the two
    // branches.
    if (title) {
        QFont font = label->font();
        font.setBold(true);
        // The look may size its font in pixels: that size grows then.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 1.25);
        else if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * 5 / 4);
        label->setFont(font);
    }
    controls::KeepTextRoom(label);
    layout->addWidget(label);
    return label;
}

// A label's new text, with room for its letters.
void SetLabelText(QLabel* label, const std::string& text)
{
    label->setText(ToQString(text));
    controls::KeepTextRoom(label);
}

QTableWidget* MakeGrid(const char* name, const char* heading)
{
    auto* grid = new QTableWidget(0, 1);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({ToQString(heading)});
    grid->horizontalHeader()->setStretchLastSection(true);
    // Room for the accents of the heading's letters.
    grid->horizontalHeader()->setMinimumHeight(controls::CenteredLineHeight(grid->horizontalHeader()->font()) +
                                               2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + 2);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// Replaces all rows. A selected index outside the new rows selects nothing; otherwise selectRow
// also makes the row current, which is what SelectedText and LeavePage read.
void FillGrid(QTableWidget* grid, const std::vector<std::string>& rows, int selected)
{
    grid->setRowCount(0);
    for (const std::string& row : rows) {
        const int index = grid->rowCount();
        grid->insertRow(index);
        grid->setItem(index, 0, new QTableWidgetItem(ToQString(row)));
    }
    if (selected >= 0 && selected < grid->rowCount())
        grid->selectRow(selected);
}

std::string SelectedText(const QTableWidget* grid)
{
    const int row = grid->currentRow();
    return row >= 0 && grid->item(row, 0) ? FromQString(grid->item(row, 0)->text()) : std::string();
}

}  // namespace

namespace ui {

// Builds all pages at once but leaves the input fields empty; EnterPage fills them when a page is
// shown, starting with FormShow. The working selector shares the environment of the main one and
// takes over its state as settings text, the same way Finish later copies it back.
TFiscalPrinterForm::TFiscalPrinterForm(app::TFiscalPrinterSelector& main, FiscalWizardServices services,
                                       QWidget* parent)
    : TMyForm(parent), main_(main), services_(std::move(services)),
      working_(std::make_unique<app::TFiscalPrinterSelector>(main.Environment()))
{
    setObjectName("FiscalPrinterForm");
    setWindowTitle(ToQString("Instalowanie drukarki fiskalnej"));
    // The main selector's text was written by a selector: it reads back.
    working_->SetSettings(main_.GetSettings());

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("pcPages");
    // Each call appends one page, and the Page values are used directly as stack indexes. The
    // calls below must therefore keep the order of the enum, from tsVendor at 0 to tsFailure at 7.
    const auto page = [this](const char* name) {
        auto* widget = new QWidget;
        widget->setObjectName(name);
        auto* layout = new QVBoxLayout(widget);
        pages_->addWidget(widget);
        return layout;
    };

    // Vendor and model.
    QVBoxLayout* vendor = page("tsVendor");
    AddLabel(vendor, "lbVendorTitle", "Jaką drukarkę fiskalną chcesz zainstalować?"_w, true);
    AddLabel(vendor, "lbVendorNote",
             "Wybierz drukarkę z listy. Nazwy zgodnych modeli znajdziesz w instrukcji obsługi drukarki."_w);
    gdVendors_ = MakeGrid("gdVendors", "Producent");
    gdModels_ = MakeGrid("gdModels", "Drukarki");
    auto* grids = new QHBoxLayout;
    grids->addWidget(gdVendors_, 1);
    grids->addWidget(gdModels_, 2);
    vendor->addLayout(grids, 1);
    AddLabel(vendor, "lbVendorAgain",
             "Nawet jeśli tylko chcesz zmienić ustawienia drukarki, zainstaluj tutaj drukarkę ponownie."_w);
    connect(gdVendors_, &QTableWidget::cellClicked, this, [this](int row, int) { VendorClicked(row); });

    // Port.
    QVBoxLayout* port = page("tsPort");
    AddLabel(port, "lbPortTitle", "Wybierz port drukarki fiskalnej", true);
    AddLabel(port, "lbPortNote",
             "Port drukarki to typ połączenia, które umożliwia komputerowi wymianę informacji z drukarką."_w);
    QLabel* lbPort = AddLabel(port, "lbPort", "Użyj portu:"_w);
    cbPort_ = new QComboBox;
    cbPort_->setObjectName("cbPort");
    lbPort->setBuddy(cbPort_);
    port->addWidget(cbPort_);
    port->addStretch(1);

    // Header and footer.
    QVBoxLayout* header = page("tsHeader");
    AddLabel(header, "lbHeaderTitle", "Nagłówek i stopka"_w, true);
    AddLabel(header, "lbHeaderNote", "Uzupełnij nagłówek i stopkę wydruków drukarki fiskalnej."_w);
    QLabel* lbHeader = AddLabel(header, "lbHeader", "Nagłówek:"_w);
    mmHeader_ = new QPlainTextEdit;
    mmHeader_->setObjectName("mmHeader");
    lbHeader->setBuddy(mmHeader_);
    header->addWidget(mmHeader_, 1);
    btnCompanyData_ = new QPushButton(ToQString("Aktualne dane firmy"));
    btnCompanyData_->setObjectName("btnCompanyData");
    // In a dialog an auto-default button takes the Enter key while it has the focus, which would
    // bypass the default button btnNext_.
    btnCompanyData_->setAutoDefault(false);
    auto* companyRow = new QHBoxLayout;
    companyRow->addStretch(1);
    companyRow->addWidget(btnCompanyData_);
    header->addLayout(companyRow);
    QLabel* lbFooter = AddLabel(header, "lbFooter", "Stopka:");
    mmFooter_ = new QPlainTextEdit;
    mmFooter_->setObjectName("mmFooter");
    mmFooter_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lbFooter->setBuddy(mmFooter_);
    header->addWidget(mmFooter_, 1);
    cxSkip_ = new QCheckBox(ToQString("Pomiń ustawianie nagłówka i stopki"_w));
    cxSkip_->setObjectName("cxSkip");
    header->addWidget(cxSkip_);
    connect(mmHeader_, &QPlainTextEdit::textChanged, this, [this] { UpdateCompanyDataButton(); });
    connect(btnCompanyData_, &QPushButton::clicked, this, [this] {
        // Replaces the whole header. The change fires textChanged, so UpdateCompanyDataButton runs
        // again right after the click.
        mmHeader_->setPlainText(ToQString(services_.CompanyPrintHeader ? services_.CompanyPrintHeader() : ""));
    });
    connect(mmFooter_, &QPlainTextEdit::textChanged, this, [this] {
        // The first letter upper case, the caret where it was.
        const QString text = mmFooter_->toPlainText();
        // The replacement below fires textChanged once more; that nested call ends here because
        // the first letter is upper case by then. Digits and signs equal their own upper case and
        // end here as well.
        if (text.isEmpty() || text.front() == text.front().toUpper())
            return;
        // One character replaces one, so the text keeps its length and the saved position stays
        // valid: after typing "d" into an empty footer the caret is at 1 before and after. Editing
        // through a cursor also keeps the undo history, which setPlainText would clear.
        QTextCursor cursor = mmFooter_->textCursor();
        const int position = cursor.position();
        QTextCursor first(mmFooter_->document());
        first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        first.insertText(QString(text.front().toUpper()));
        cursor.setPosition(position);
        mmFooter_->setTextCursor(cursor);
    });
    connect(cxSkip_, &QCheckBox::toggled, this, [this] { UpdateSkip(); });

    // Connect.
    QVBoxLayout* connectPage = page("tsConnect");
    AddLabel(connectPage, "lbConnectTitle", "Podłącz i włącz drukarkę fiskalną"_w, true);
    AddLabel(connectPage, "lbConnectNote",
             "Podłącz do komputera i włącz drukarkę fiskalną, a następnie kliknij przycisk „Dalej”."_w);
    connectPage->addStretch(1);

    // Progress.
    QVBoxLayout* progress = page("tsProgress");
    AddLabel(progress, "lbProgressTitle", "Trwa instalowanie drukarki...", true);
    pbProgress_ = new QProgressBar;
    pbProgress_->setObjectName("pbProgress");
    pbProgress_->setRange(0, 100);
    pbProgress_->setTextVisible(false);
    progress->addWidget(pbProgress_);
    progress->addStretch(1);
    tmProgress_ = new QTimer(this);
    tmProgress_->setObjectName("tmProgress");
    tmProgress_->setInterval(250);
    // The bar measures nothing of the installation. Each tick adds 10 and 100 goes back to 0, so a
    // round takes 11 ticks of 250 ms, or 2.75 s, and it moves only while events are being
    // processed.
    connect(tmProgress_, &QTimer::timeout, this,
            [this] { pbProgress_->setValue(pbProgress_->value() >= 100 ? 0 : pbProgress_->value() + 10); });

    // Success.
    QVBoxLayout* success = page("tsSuccess");
    lbSuccess_ = AddLabel(success, "lbSuccessTitle", "", true);
    AddLabel(success, "lbSuccessNote", "Aby sprawdzić czy drukarka działa prawidłowo, użyj wydruku testowego."_w);
    btnTestPrint_ = new QPushButton(ToQString("Wydruk testowy"));
    btnTestPrint_->setObjectName("btnTestPrint");
    btnTestPrint_->setAutoDefault(false);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(btnTestPrint_);
    testRow->addStretch(1);
    success->addLayout(testRow);
    lbSkipped_ = AddLabel(success, "lbSkipped", "");
    success->addStretch(1);
    connect(btnTestPrint_, &QPushButton::clicked, this, [this] { TestPrint(); });

    // No printer.
    QVBoxLayout* none = page("tsNoPrinter");
    AddLabel(none, "lbNoPrinterTitle", "Wybrano brak drukarki", true);
    AddLabel(none, "lbNoPrinterNote", "Nie zostanie zainstalowana żadna drukarka."_w);
    lbUninstall_ = AddLabel(none, "lbUninstall", "");
    none->addStretch(1);

    // Failure.
    QVBoxLayout* failure = page("tsFailure");
    AddLabel(failure, "lbFailureTitle", "Drukarka fiskalna nie została zainstalowana"_w, true);
    AddLabel(failure, "lbFailureNote", "Kliknij przycisk „Anuluj”, aby zamknąć to okno."_w);
    failure->addStretch(1);

    btnNext_ = new QPushButton("Dalej");
    btnNext_->setObjectName("btnNext");
    btnFinish_ = new QPushButton(ToQString("Zakończ"_w));
    btnFinish_->setObjectName("btnFinish");
    btnCancel_ = new QPushButton("Anuluj");
    btnCancel_->setObjectName("btnCancel");
    for (QPushButton* button : {btnNext_, btnFinish_, btnCancel_})
        button->setAutoDefault(false);
    btnNext_->setDefault(true);
    connect(btnNext_, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnFinish_, &QPushButton::clicked, this, [this] { Finish(); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnNext_);
    buttons->addWidget(btnFinish_);
    buttons->addWidget(btnCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    setMinimumSize(600, 440);
    // EnterPage shows the button on the success and no-printer pages, the two from which the
    // settings may be stored.
    btnFinish_->hide();
}

TFiscalPrinterForm::~TFiscalPrinterForm() = default;

TFiscalPrinterForm::Page TFiscalPrinterForm::CurrentPage() const { return static_cast<Page>(pages_->currentIndex()); }

void TFiscalPrinterForm::FormShow()
{
    // A repeated FormShow must not throw the user back to the first page.
    if (shown_)
        return;
    shown_ = true;
    ShowPage(kVendor);
}

void TFiscalPrinterForm::ShowPage(Page page)
{
    pages_->setCurrentIndex(page);
    EnterPage(page);
}

// Prepares the page's controls and buttons. The printer may be null only on pages that do not use
// it: the port, header and success pages dereference it unchecked, relying on LeavePage to turn a
// choice without a printer away to kNoPrinter.
void TFiscalPrinterForm::EnterPage(Page page)
{
    app::TFiscalPrinter* printer = working_->Printer();
    switch (page) {
    case kVendor: {
        std::vector<std::string> rows{kNoPrinterRow};
        int selected = 0;
        for (const std::string& name : working_->VendorNames()) {
            // Row 0 is the "no printer" row, so the size before push_back is the row this name is
            // about to get: 1 for the first maker. If no name matches, row 0 stays selected.
            if (name == working_->SelectedVendor())
                selected = static_cast<int>(rows.size());
            rows.push_back(name);
        }
        FillGrid(gdVendors_, rows, selected);
        // Selecting a row from code does not emit cellClicked, so the models are filled by a
        // direct call.
        VendorClicked(selected);
        break;
    }
    case kPort: {
        cbPort_->clear();
        for (const std::string& port : printer->PortList())
            cbPort_->addItem(ToQString(port));
        // findText gives -1 for a port that is not in the list, and the first port is then
        // offered.
        const int found = cbPort_->findText(ToQString(printer->Connection().Port()));
        cbPort_->setCurrentIndex(found >= 0 ? found : 0);
        break;
    }
    case kHeader: {
        const app::TFiscalPrinterSetup& setup = printer->Setup();
        std::string header = setup.Header;
        // The company header and the last invoice remarks are only proposals for empty fields.
        // They reach the setup when LeavePage stores the memos. In the remarks "|" separates
        // lines, so "a|b" is shown as two lines.
        if (header.empty() && services_.CompanyPrintHeader)
            header = services_.CompanyPrintHeader();
        std::string footer = setup.Footer;
        if (footer.empty() && services_.LastInvoiceRemarks)
            footer = util::ReplaceAll(services_.LastInvoiceRemarks(), "|", "\r\n");
        mmHeader_->setPlainText(ToQString(header));
        mmFooter_->setPlainText(ToQString(footer));
        cxSkip_->setChecked(setup.SkipHeaderAndFooter);
        UpdateCompanyDataButton();
        // toggled is emitted only when the state changes, so a box that already had this value
        // would not update the enabled state of the fields.
        UpdateSkip();
        break;
    }
    case kProgress:
        // Next is disabled before events are processed, so a waiting second click cannot start
        // another installation. processEvents then gives the page a chance to paint before Install
        // goes on in this same thread.
        btnNext_->setEnabled(false);
        tmProgress_->start();
        QCoreApplication::processEvents();
        break;
    case kSuccess:
        tmProgress_->stop();
        SetLabelText(lbSuccess_, Formatted("Pomyślnie zainstalowano drukarkę fiskalną %s"_w, printer->VendorName()));
        btnFinish_->show();
        btnNext_->hide();
        break;
    case kNoPrinter:
        // The uninstall text is about main_, which still holds the printer in use, while working_
        // has none here. Without a printer in main_ there is nothing to remove and the label is
        // hidden.
        lbUninstall_->setVisible(main_.Printer() != nullptr);
        if (main_.Printer())
            SetLabelText(lbUninstall_,
                         Formatted("Jeżeli klikniesz przycisk „Zakończ”, zostanie odinstalowana drukarka %s."_w,
                                   main_.SelectedVendor()));
        btnFinish_->show();
        btnNext_->hide();
        break;
    // Only Cancel remains on this page, so it becomes the default button, and the settings can no
    // longer be stored.
    case kFailure:
        tmProgress_->stop();
        btnNext_->hide();
        btnFinish_->hide();
        btnCancel_->setDefault(true);
        break;
    case kConnect: break;
    }
}

bool TFiscalPrinterForm::LeavePage(Page page)
{
    app::TFiscalPrinter* printer = working_->Printer();
    switch (page) {
    case kVendor:
        // No printer means that the first row was chosen. The wizard then jumps over the port,
        // header and connection pages.
        if (!printer) {
            ShowPage(kNoPrinter);
            return false;
        }
        // With an empty model list there is no current row, and the connection keeps the model it
        // had.
        if (gdModels_->currentRow() >= 0)
            printer->Connection().SetModel(SelectedText(gdModels_));
        return true;
    case kPort: printer->Connection().SetPort(FromQString(cbPort_->currentText())); return true;
    case kHeader:
        printer->Setup().Header = WithCrLf(mmHeader_->toPlainText());
        printer->Setup().Footer = WithCrLf(mmFooter_->toPlainText());
        printer->Setup().SkipHeaderAndFooter = cxSkip_->isChecked();
        return true;
    // Install shows the success page itself. Returning true would make Next go on from kConnect to
    // kProgress after the work has ended.
    case kConnect: Install(); return false;
    default: return true;
    }
}

// Sends the setup to the device while the progress page is shown. It does not catch errors: an
// EFiscalPrinterError passes through LeavePage to Next, which switches to the failure page, so the
// success page is reached only when nothing was thrown.
void TFiscalPrinterForm::Install()
{
    ShowPage(kProgress);
    app::TFiscalPrinter& printer = *working_->Printer();
    app::TFiscalPrinterSetup& setup = printer.Setup();
    setup.VatNumber = services_.CompanyNip ? services_.CompanyNip() : std::string();
    // Clearing first keeps rates already in the setup from standing beside the ones added below.
    setup.ClearVatRates();
    if (services_.VatRates) {
        // The second argument is true for the rate named "zw." and false for one such as "23 %";
        // the percentage is passed in both cases.
        for (const FiscalWizardRate& rate : services_.VatRates())
            setup.AddVatRate(rate.Name, util::SameTextTrimmed(rate.Name, "zw."), rate.Percent);
    }
    const app::FiscalInstallResult result = setup.Install();
    std::string skipped;
    // The separator goes in only once there is text before it: steps "a" and "b" give "a, b". With
    // nothing skipped the text stays empty and the label is hidden.
    for (const std::string& step : result.Skipped)
        skipped += (skipped.empty() ? "" : ", ") + step;
    lbSkipped_->setVisible(!skipped.empty());
    SetLabelText(lbSkipped_,
                 Formatted("Pominięto: %s. Aby wykonać te operacje, zainstaluj drukarkę ponownie."_w, skipped));
    ShowPage(kSuccess);
}

void TFiscalPrinterForm::Next()
{
    // The page is noted before LeavePage, which may switch it.
    const Page page = CurrentPage();
    try {
        // The limit keeps Next within the regular steps: kHeader (2) leads to kConnect (3), but
        // kSuccess (5) does not lead on to kNoPrinter (6), which is reached only from LeavePage.
        if (LeavePage(page) && page + 1 <= kSuccess)
            ShowPage(static_cast<Page>(page + 1));
    } catch (const app::EFiscalPrinterError& error) {
        // The user has read why.
        qCInfo(Log) << "fiscal printer installation:" << error.what();
        ShowPage(kFailure);
    }
}

// Copies the working selector into the main one and stores the same text, so both hold the same
// settings. From the no-printer page this carries over a selector without a printer, which is how
// the old one is removed.
void TFiscalPrinterForm::Finish()
{
    const std::string settings = working_->GetSettings();
    main_.SetSettings(settings);
    if (services_.StoreSettings)
        services_.StoreSettings(settings);
    finished_ = true;
    accept();
}

void TFiscalPrinterForm::TestPrint()
{
    // The working printer is used because main_ does not have the new settings before Finish.
    app::TFiscalPrinter& printer = *working_->Printer();
    try {
        printer.TestPrint();
    } catch (const app::EFiscalPrinterError& error) {
        qCInfo(Log) << "fiscal printer test printout:" << error.what();
        // The failure page hides Finish, so after a failed test the new settings are not stored.
        ShowPage(kFailure);
        return;
    }
    // Prompts must be set by the caller: unlike the function members of the services it is used
    // without a test.
    services_.Prompts->Show("Powinno rozpocząć się drukowanie."_w + util::kBullet +
                                Formatted("Wydruk testowy został pomyślnie wysłany do drukarki fiskalnej %s."_w,
                                          printer.VendorName()),
                            util::PromptKind::kInformation, util::PromptButtons::kOk);
}

// Selects the maker in the working selector and lists its models. Row 0 or a missing item gives an
// empty name, which stands for no printer and leaves the model grid empty.
void TFiscalPrinterForm::VendorClicked(int row)
{
    const std::string name = row > 0 && gdVendors_->item(row, 0) ? FromQString(gdVendors_->item(row, 0)->text()) : "";
    working_->SelectVendor(name);
    app::TFiscalPrinter* printer = working_->Printer();
    if (!printer) {
        gdModels_->setRowCount(0);
        return;
    }
    const std::vector<std::string>& models = printer->ModelList();
    // The connection's current model is preselected. If the list does not have it, the first model
    // is selected, and LeavePage then stores that one.
    const auto found = std::find(models.begin(), models.end(), printer->Connection().Model());
    FillGrid(gdModels_, models, found == models.end() ? 0 : static_cast<int>(found - models.begin()));
}

void TFiscalPrinterForm::UpdateCompanyDataButton()
{
    const std::string company = services_.CompanyPrintHeader ? services_.CompanyPrintHeader() : std::string();
    // The button is shown only while the header differs from the company data. The memo's line
    // breaks are brought to CR LF first, so that they do not count as a difference from a CR LF
    // text.
    btnCompanyData_->setVisible(!util::SameTextTrimmed(WithCrLf(mmHeader_->toPlainText()), company));
}

// Disabling the memos keeps their text, and LeavePage stores it together with the skip flag, so it
// is there again when the box is cleared.
void TFiscalPrinterForm::UpdateSkip()
{
    const bool enabled = !cxSkip_->isChecked();
    mmHeader_->setEnabled(enabled);
    btnCompanyData_->setEnabled(enabled);
    mmFooter_->setEnabled(enabled);
}

// Cancel calls this, and so do Esc and the window's close button in a QDialog. The first page has
// nothing to lose yet and the failure page has nothing left to save, so neither asks; on the other
// pages any answer but yes keeps the wizard open.
void TFiscalPrinterForm::reject()
{
    const Page page = CurrentPage();
    if (!finished_ && page != kVendor && page != kFailure &&
        services_.Prompts->Show("Czy na pewno chcesz zamknąć to okno bez zapisywania zmian?"_w,
                                util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    TMyForm::reject();
}

}  // namespace ui

bool RunFiscalPrinterWizard(QWidget* parent, app::TFiscalPrinterSelector& main, FiscalWizardServices services)
{
    // The form lives only for this call, so after a cancel the working copy is dropped with it.
    // Finish is the one place that accepts the dialog, which makes the result true.
    ui::TFiscalPrinterForm form(main, std::move(services), parent);
    return form.exec() == QDialog::Accepted;
}

}  // namespace orv::output
