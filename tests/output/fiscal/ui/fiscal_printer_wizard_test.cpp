#include "output/fiscal/ui/fiscal_printer_wizard.h"

#include "controls/text/qt_text.h"
#include "fiscal_test_support.h"
#include "platform/win1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace orv::literals;
using orv::Currency;
using orv::output::ui::TFiscalPrinterForm;
using orv::util::kPromptNo;
using orv::util::kPromptYes;

class FiscalWizard : public ::testing::Test {
protected:
    orv::output::FiscalWizardServices Services()
    {
        return {.Prompts = &bench.prompts,
                .CompanyPrintHeader = [] { return "Firma Handlowa\r\nul. Długa 5"_w; },
                .CompanyNip = [] { return std::string("1234563218"); },
                .LastInvoiceRemarks = [] { return "dziękujemy|zapraszamy"_w; },
                .VatRates =
                    [] {
                        return std::vector<orv::output::FiscalWizardRate>{{"23 %", Currency::FromUnits(23)},
                                                                          {"8 %", Currency::FromUnits(8)},
                                                                          {"ZW.", Currency::FromUnits(0)}};
                    },
                .StoreSettings = [this](const std::string& settings) { stored.push_back(settings); }};
    }

    TFiscalPrinterForm& Open()
    {
        form = std::make_unique<TFiscalPrinterForm>(main, Services());
        Show();
        return *form;
    }

    void Show()
    {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    template <class T = QPushButton> T* Find(const char* name) const
    {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

    void ClickVendor(int row)
    {
        auto* grid = Find<QTableWidget>("gdVendors");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
    }

    // From the vendor page to the connect page with the offered values.
    void ToConnectPage(int vendorRow)
    {
        ClickVendor(vendorRow);
        Click("btnNext");
        Click("btnNext");
        Click("btnNext");
        ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kConnect);
    }

    static bool Has(const std::vector<std::string>& calls, const std::string& start)
    {
        return std::any_of(calls.begin(), calls.end(),
                           [&start](const std::string& call) { return call.starts_with(start); });
    }

    orv::test::FiscalBench bench;
    orv::app::TFiscalPrinterSelector main{bench.Environment()};
    std::vector<std::string> stored;
    std::unique_ptr<TFiscalPrinterForm> form;
};

struct VendorCase {
    const char* Vendor;
    int Row;
    // The model offered first in the list file.
    const char* Model;
    // The rates as the device received them.
    const char* Rates;
};

class FiscalWizardInstalls : public FiscalWizard, public ::testing::WithParamInterface<VendorCase> {};

TEST_P(FiscalWizardInstalls, EveryPageInTurnAndNothingReachesTheProgramBeforeFinishing)
{
    const VendorCase& c = GetParam();
    Open();
    auto* vendors = Find<QTableWidget>("gdVendors");
    ASSERT_EQ(vendors->rowCount(), 3);
    EXPECT_EQ(vendors->item(0, 0)->text(), "(Brak drukarki)");
    EXPECT_EQ(vendors->currentRow(), 0);
    ClickVendor(c.Row);
    auto* models = Find<QTableWidget>("gdModels");
    ASSERT_EQ(models->rowCount(), 2);
    EXPECT_EQ(models->currentRow(), 0);

    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kPort);
    EXPECT_EQ(Find<QComboBox>("cbPort")->count(), 2);
    Find<QComboBox>("cbPort")->setCurrentIndex(1);

    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kHeader);
    EXPECT_EQ(Find<QPlainTextEdit>("mmHeader")->toPlainText(), QString::fromUtf8("Firma Handlowa\nul. Długa 5"));
    // The remarks of the last invoice, a line each, the first letter raised.
    EXPECT_EQ(Find<QPlainTextEdit>("mmFooter")->toPlainText(), QString::fromUtf8("Dziękujemy\nzapraszamy"));
    EXPECT_FALSE(Find("btnCompanyData")->isVisible());

    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kConnect);
    bench.prompts.answers = {kPromptYes};
    bench.prompts.values = {"1234563218"};
    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kSuccess)
        << orv::platform::Win1250ToUtf8(bench.prompts.Texts().empty() ? "" : bench.prompts.Texts().back());
    EXPECT_EQ(Find<QLabel>("lbSuccessTitle")->text(),
              QString::fromUtf8("Pomyślnie zainstalowano drukarkę fiskalną ") + c.Vendor);
    EXPECT_TRUE(Find("btnFinish")->isVisible());
    EXPECT_FALSE(Find("btnNext")->isVisible());
    EXPECT_FALSE(Find<QLabel>("lbSkipped")->isVisible());
    const std::vector<std::string>& calls =
        c.Row == 2 ? bench.posnet.Calls() : static_cast<const std::vector<std::string>&>(bench.novitus.Calls());
    EXPECT_TRUE(Has(calls, c.Rates)) << c.Rates;
    EXPECT_EQ(main.Printer(), nullptr);
    EXPECT_TRUE(stored.empty());

    Click("btnTestPrint");
    EXPECT_EQ(bench.prompts.shown.back().Text, "Powinno rozpocząć się drukowanie.•Wydruk testowy został pomyślnie "
                                               "wysłany do drukarki fiskalnej "_w +
                                                   c.Vendor + ".");

    Click("btnFinish");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].starts_with(std::string(c.Vendor) + "\t" + c.Model + "\x95/dev/ttyUSB0\t1234563218\x96"))
        << orv::platform::Win1250ToUtf8(stored[0]);
    ASSERT_NE(main.Printer(), nullptr);
    EXPECT_EQ(main.GetSettings(), stored[0]);
    EXPECT_EQ(main.Printer()->Setup().VatRateCount(), 3);
    EXPECT_TRUE(main.Printer()->Setup().VatRates()[2].Exempt);
}

INSTANTIATE_TEST_SUITE_P(
    Vendors, FiscalWizardInstalls,
    ::testing::Values(VendorCase{"Novitus", 1, "Deon", "ProgramVatRates 23|8|-2|-1|-1|-1|-1|-1|-1|-1"},
                      VendorCase{"Posnet", 2, "Thermal", "SendCommand 3;"}),
    [](const ::testing::TestParamInfo<VendorCase>& info) { return std::string(info.param.Vendor); });

struct RefusedNipCase {
    const char* Vendor;
    int Row;
    // Posnet programs the rates before the NIP, Novitus after.
    bool RatesSent;
};

class FiscalWizardRefusedNip : public FiscalWizard, public ::testing::WithParamInterface<RefusedNipCase> {};

TEST_P(FiscalWizardRefusedNip, EndsOnTheFailurePageWithTheRatesSentOnlyWhereTheyComeFirst)
{
    Open();
    ToConnectPage(GetParam().Row);
    bench.prompts.answers = {kPromptNo};
    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kFailure);
    EXPECT_FALSE(Find("btnNext")->isVisible());
    EXPECT_FALSE(Find("btnFinish")->isVisible());
    const bool posnet = GetParam().Row == 2;
    const bool ratesSent =
        posnet ? Has(bench.posnet.Calls(), "SendCommand 3;") : Has(bench.novitus.Calls(), "ProgramVatRates");
    EXPECT_EQ(ratesSent, GetParam().RatesSent);
    // The failure page closes at once.
    const size_t asked = bench.prompts.shown.size();
    Click("btnCancel");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(bench.prompts.shown.size(), asked);
    EXPECT_TRUE(stored.empty());
}

INSTANTIATE_TEST_SUITE_P(Vendors, FiscalWizardRefusedNip,
                         ::testing::Values(RefusedNipCase{"Novitus", 1, false}, RefusedNipCase{"Posnet", 2, true}),
                         [](const ::testing::TestParamInfo<RefusedNipCase>& info) {
                             return std::string(info.param.Vendor);
                         });

TEST_F(FiscalWizard, NoPrinterUninstallsTheOneInstalled)
{
    Open();
    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kNoPrinter);
    EXPECT_FALSE(Find<QLabel>("lbUninstall")->isVisible());
    form.reset();

    main.SelectVendor("Posnet");
    Open();
    EXPECT_EQ(Find<QTableWidget>("gdVendors")->currentRow(), 2);
    ClickVendor(0);
    EXPECT_EQ(Find<QTableWidget>("gdModels")->rowCount(), 0);
    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kNoPrinter);
    EXPECT_TRUE(Find<QLabel>("lbUninstall")->isVisible());
    EXPECT_EQ(Find<QLabel>("lbUninstall")->text(),
              QString::fromUtf8("Jeżeli klikniesz przycisk „Zakończ”, zostanie odinstalowana drukarka Posnet."));
    EXPECT_NE(main.Printer(), nullptr);
    Click("btnFinish");
    EXPECT_EQ(stored, std::vector<std::string>{""});
    EXPECT_EQ(main.Printer(), nullptr);
}

TEST_F(FiscalWizard, ClosingAfterTheFirstPageAsksAndNoKeepsTheWindow)
{
    Open();
    ToConnectPage(2);
    bench.prompts.answers = {kPromptYes};
    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kSuccess);
    bench.prompts.answers = {kPromptNo, kPromptYes};
    Click("btnCancel");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(bench.prompts.shown.back().Text, "Czy na pewno chcesz zamknąć to okno bez zapisywania zmian?"_w);
    Click("btnCancel");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(main.Printer(), nullptr);
}

TEST_F(FiscalWizard, TheHeaderCanBeSkippedOrTakenFromTheCompany)
{
    Open();
    ClickVendor(1);
    Click("btnNext");
    Click("btnNext");
    auto* header = Find<QPlainTextEdit>("mmHeader");
    header->setPlainText("Inny sklep");
    EXPECT_TRUE(Find("btnCompanyData")->isVisible());
    Click("btnCompanyData");
    EXPECT_EQ(header->toPlainText(), QString::fromUtf8("Firma Handlowa\nul. Długa 5"));
    EXPECT_FALSE(Find("btnCompanyData")->isVisible());

    header->clear();
    Find<QCheckBox>("cxSkip")->setChecked(true);
    EXPECT_FALSE(header->isEnabled());
    EXPECT_FALSE(Find<QPlainTextEdit>("mmFooter")->isEnabled());
    Click("btnNext");
    bench.novitus.SetDeviceNip("1234563218");
    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kSuccess);
    EXPECT_FALSE(Has(bench.novitus.Calls(), "ProgramHeader"));
    EXPECT_FALSE(Has(bench.novitus.Calls(), "ProgramFooter"));
}

TEST_F(FiscalWizard, TheSuccessPageListsTheSkippedSteps)
{
    Open();
    ToConnectPage(1);
    bench.novitus.SetDeviceNip("1234563218");
    bench.novitus.FailOn("ProgramFooter", 12, "Brak odpowiedzi");
    bench.prompts.answers = {orv::util::kPromptFirstCustom + 1};
    Click("btnNext");
    ASSERT_EQ(form->CurrentPage(), TFiscalPrinterForm::kSuccess);
    auto* skipped = Find<QLabel>("lbSkipped");
    EXPECT_TRUE(skipped->isVisible());
    EXPECT_EQ(skipped->text(), QString::fromUtf8("Pominięto: ustawianie stopki paragonów. Aby wykonać te operacje, "
                                                 "zainstaluj drukarkę ponownie."));
}

TEST_F(FiscalWizard, WithoutTheMakersDriverTheWizardEndsOnTheFailurePage)
{
    orv::app::FiscalPrinterEnvironment environment = bench.Environment();
    environment.Controls = {.Novitus = [] { return orv::platform::CreateNovitusControl(); },
                            .Posnet = [] { return orv::platform::CreatePosnetControl(); }};
    orv::app::TFiscalPrinterSelector real(environment);
    form = std::make_unique<TFiscalPrinterForm>(real, Services());
    Show();
    ToConnectPage(2);
    bench.prompts.answers = {kPromptYes};
    Click("btnNext");
    EXPECT_EQ(form->CurrentPage(), TFiscalPrinterForm::kFailure);
    EXPECT_TRUE(
        bench.prompts.Texts().back().starts_with("Nie udało się zainicjować sterownika drukarki fiskalnej Posnet."_w));
}

TEST_F(FiscalWizard, FitsTheScreen)
{
    Open();
    EXPECT_LE(form->sizeHint().height(), 740);
    EXPECT_LE(form->minimumSizeHint().height(), 740);
    EXPECT_LE(form->sizeHint().width(), 1280);
}

}  // namespace
