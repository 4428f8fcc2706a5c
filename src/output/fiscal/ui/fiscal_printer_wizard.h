#pragma once

// TFiscalPrinterForm ("Instalowanie drukarki fiskalnej"): installs,
// reinstalls or removes the fiscal printer, page by page: the maker and
// model, the port, the receipt header and footer, connecting the device,
// the installation itself and its outcome.  It works on a copy of the
// program's selector; only "Zakończ" copies the result back and stores it
// ("fisprint").  What a device already received (NIP, rates, header) stays
// on it when the wizard is cancelled afterwards.

#include "app/fiscal/fiscal_selector.h"
#include "controls/forms/my_form.h"
#include "util/amounts/currency.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace orv::util {
class UserPrompts;
}

namespace orv::output {

struct FiscalWizardRate {
    // The rate's name as documents use it ("23 %", "zw.").
    std::string Name = {};
    // The percentage.
    Currency Percent = {};
};

// What the wizard takes from the program.
struct FiscalWizardServices {
    util::UserPrompts* Prompts = nullptr;
    // The own company's print header and NIP.
    std::function<std::string()> CompanyPrintHeader = {};
    std::function<std::string()> CompanyNip = {};
    // The remarks last entered on a sales invoice ("|" between lines).
    std::function<std::string()> LastInvoiceRemarks = {};
    // The program's VAT rates, in order.
    std::function<std::vector<FiscalWizardRate>()> VatRates = {};
    // Stores the configuration text ("fisprint").
    std::function<void(const std::string& settings)> StoreSettings = {};
};

namespace ui {

class TFiscalPrinterForm : public controls::TMyForm {
    Q_OBJECT

public:
    enum Page { kVendor, kPort, kHeader, kConnect, kProgress, kSuccess, kNoPrinter, kFailure };

    TFiscalPrinterForm(app::TFiscalPrinterSelector& main, FiscalWizardServices services, QWidget* parent = nullptr);
    ~TFiscalPrinterForm() override;

    Page CurrentPage() const;
    // The working copy of the selector.
    app::TFiscalPrinterSelector& Working() { return *working_; }

    void reject() override;

protected:
    void FormShow() override;

private:
    void ShowPage(Page page);
    void EnterPage(Page page);
    // The leaving step; false when it switched the page itself.
    bool LeavePage(Page page);
    void Next();
    void Finish();
    void TestPrint();
    void VendorClicked(int row);
    void UpdateCompanyDataButton();
    void UpdateSkip();
    void Install();

    app::TFiscalPrinterSelector& main_;
    FiscalWizardServices services_;
    std::unique_ptr<app::TFiscalPrinterSelector> working_;
    bool finished_ = false;
    bool shown_ = false;

    QStackedWidget* pages_ = nullptr;
    QTableWidget* gdVendors_ = nullptr;
    QTableWidget* gdModels_ = nullptr;
    QComboBox* cbPort_ = nullptr;
    QPlainTextEdit* mmHeader_ = nullptr;
    QPushButton* btnCompanyData_ = nullptr;
    QPlainTextEdit* mmFooter_ = nullptr;
    QCheckBox* cxSkip_ = nullptr;
    QProgressBar* pbProgress_ = nullptr;
    QTimer* tmProgress_ = nullptr;
    QLabel* lbSuccess_ = nullptr;
    QLabel* lbSkipped_ = nullptr;
    QPushButton* btnTestPrint_ = nullptr;
    QLabel* lbUninstall_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnFinish_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

}  // namespace ui

// Opens the wizard modally over the parent; true when it ended with
// "Zakończ" (the main selector and "fisprint" then hold the result).
bool RunFiscalPrinterWizard(QWidget* parent, app::TFiscalPrinterSelector& main, FiscalWizardServices services);

}  // namespace orv::output
