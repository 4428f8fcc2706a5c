/*
 * Drives the Posnet and Novitus receipt printers through simulated controls that log each call as
 * a line of text. A test selects a vendor through the selector, or loads a stored settings text,
 * then installs the printer or prints a receipt, and compares the logged calls and the prompts
 * shown. Answers to prompts and device failures have to be queued on the bench before Install or
 * Print, since both run to their end in one call. The rest covers the settings format, the shipped
 * list file, the missing real controls, the simulation file and the search for serial ports.
 */
#include "app/fiscal/fiscal_printer.h"
#include "app/fiscal/fiscal_selector.h"
#include "app/fiscal/vendor_printers.h"
#include "fiscal_test_support.h"
#include "param_names.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace orv::literals;
using orv::Currency;
using orv::app::TFiscalPrinter;
using orv::app::TFiscalPrinterSelector;
using orv::util::kPromptFirstCustom;
using orv::util::kPromptYes;

// Percent is in whole units and is converted to Currency when the rate is added. An exempt rate
// keeps 0 here, and its flag tells it apart from a true zero rate.
struct RateRow {
    const char* Name;
    int Percent;
    bool Exempt;
};

// The order matters: a rate's position decides its letter on the receipt, so 23 % prints as A and
// 8 % as B.
const std::vector<RateRow> kThreeRates = {{"23 %", 23, false}, {"8 %", 8, false}, {"zw.", 0, true}};

// Shared by the installation and receipt tests, and the base of the parameterised fixtures further
// down, which add just a parameter type.
class FiscalPrinter : public ::testing::Test {
protected:
    // Makes the vendor current and gives it a full configuration, so that a test can go straight
    // to Install or Print. The vendor has to be selected first, because Printer() is null while
    // none is. The reference returned belongs to the selector.
    TFiscalPrinter& Select(const std::string& vendor, const std::vector<RateRow>& rates = kThreeRates)
    {
        selector.SelectVendor(vendor);
        TFiscalPrinter& printer = *selector.Printer();
        printer.Connection().SetModel(vendor == "Posnet" ? "Thermal" : "Deon");
        printer.Connection().SetPort("/dev/ttyS0");
        printer.Setup().VatNumber = "1234563218";
        printer.Setup().Header = "Sklep Pod Lipą\r\nul. Polna 1"_w;
        printer.Setup().Footer = "Dziękujemy\r\nZapraszamy ponownie"_w;
        for (const RateRow& rate : rates)
            printer.Setup().AddVatRate(rate.Name, rate.Exempt, Currency::FromUnits(rate.Percent));
        return printer;
    }

    // A receipt of two items: 2 × 12.50 at the first rate, 0.5 kg × 7.99 at
    // the second.
    void FillReceipt(TFiscalPrinter& printer, const std::string& secondRate = "8 %")
    {
        printer.NewReceipt();
        printer.Receipt().Number = "PA 12/2024";
        printer.Receipt().PaymentMethod = "gotówka"_w;
        printer.Receipt().AddItem({.Name = "Młotek"_w,
                                   .VatRate = "23 %",
                                   .Price = Currency::FromRaw(125000),
                                   .Quantity = Currency::FromUnits(2),
                                   .Unit = "szt."});
        printer.Receipt().AddItem({.Name = "Gwoździe"_w,
                                   .VatRate = secondRate,
                                   .Price = Currency::FromRaw(79900),
                                   .Quantity = Currency::FromRaw(5000),
                                   .Unit = "kg"});
    }

    // Returns the call log of the named vendor's simulated control; any name other than Posnet
    // gives the Novitus log.
    const std::vector<std::string>& Calls(const std::string& vendor) const
    {
        return vendor == "Posnet" ? bench.posnet.Calls() : bench.novitus.Calls();
    }

    // Matches a whole logged line including its arguments, so a call with different arguments does
    // not count.
    static bool Has(const std::vector<std::string>& calls, const std::string& line)
    {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }

    // Must stay declared before selector, whose initialiser calls bench.Environment(); members are
    // built in the order of their declaration and destroyed in reverse.
    orv::test::FiscalBench bench;
    TFiscalPrinterSelector selector{bench.Environment()};
};

// ---- The stored configuration -------------------------------------------------

TEST_F(FiscalPrinter, TheStoredTextReadsIntoThePrinterAndWritesBackByteForByte)
{
    // Vendor, model and port, NIP, a two-line header, a footer of two lines
    // (0x95 between them), two rates (count 2 packed: '"'; 23 % packed:
    // "7 "; "zw." exempt) and the header kept.
    const std::string stored = "Novitus\tDeon\x95/dev/ttyS0\t1234563218\x96Sklep\r\nPolna 1\x96"
                               "Dzi\xEAkujemy\x95Zapraszamy\x96\"\x96"
                               "23 %\x96"
                               "7 \x96\x96zw.\x96 \x96 \x96";
    // Loading selects the vendor and fills its connection and setup in one step. Writing back must
    // give the same bytes, so a field that was read but not kept would show up in the last
    // comparison.
    selector.SetSettings(stored);
    ASSERT_NE(selector.Printer(), nullptr);
    const TFiscalPrinter& printer = *selector.Printer();
    EXPECT_EQ(printer.Connection().Model(), "Deon");
    EXPECT_EQ(printer.Connection().Port(), "/dev/ttyS0");
    EXPECT_EQ(printer.Setup().Header, "Sklep\r\nPolna 1");
    EXPECT_EQ(printer.Setup().Footer, "Dziękujemy\r\nZapraszamy"_w);
    ASSERT_EQ(printer.Setup().VatRateCount(), 2);
    EXPECT_EQ(printer.Setup().VatRates()[0].Value, Currency::FromUnits(23));
    EXPECT_TRUE(printer.Setup().VatRates()[1].Exempt);
    // The last stored field is empty, which reads as a flag that is off. The flag of the exempt
    // rate is on and is stored as a space.
    EXPECT_FALSE(printer.Setup().SkipHeaderAndFooter);
    EXPECT_EQ(selector.GetSettings(), stored);
}

// Name becomes part of the test's name, so it may hold just letters and digits with no spaces. The
// damaged-text cases reuse this type but do not look at Vendor.
struct StoredCase {
    const char* Name;
    std::string Text;
    // The vendor selected; "" none.
    const char* Vendor;
};

class FiscalStoredText : public ::testing::TestWithParam<StoredCase> {};

// Uses its own bench and selector, because the plain TestWithParam fixture has none; each case
// therefore starts with no vendor selected.
TEST_P(FiscalStoredText, ReadsBackUnchanged)
{
    orv::test::FiscalBench bench;
    TFiscalPrinterSelector selector(bench.Environment());
    selector.SetSettings(GetParam().Text);
    EXPECT_EQ(selector.SelectedVendor(), GetParam().Vendor);
    EXPECT_EQ(selector.GetSettings(), GetParam().Text);
}

// The literals are cut after some \x96 escapes on purpose: a hex escape takes in every hex digit
// that follows, so \x96 joined to 5,5 would be read as one longer escape. The rate count is a
// single character counted up from the space: a space is 0, \x21 is 1 and a double quote is 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FiscalStoredText,
    ::testing::Values(StoredCase{"Empty", "", ""},
                      StoredCase{"PosnetSkippingHeader",
                                 std::string("Posnet\tThermal\x95/dev/ttyUSB0\t5260250995\x96\x96\x96"
                                             "\x21\x96"
                                             "5,5 %\x96%R\x96\x96 "),
                                 "Posnet"},
                      StoredCase{"NoRates", std::string("Novitus\t\x95\t1\x96H\x96\x96 \x96"), "Novitus"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.Name); });

class FiscalDamagedText : public ::testing::TestWithParam<StoredCase> {};

// The same text is tried twice. SetSettings itself throws, while LoadFiscalPrinterSettings turns
// that into a false result and one Polish message. Either way no half-read printer may stay
// selected.
TEST_P(FiscalDamagedText, IsReportedInPolishAndLeavesNoPrinter)
{
    orv::test::FiscalBench bench;
    TFiscalPrinterSelector selector(bench.Environment());
    EXPECT_THROW(selector.SetSettings(GetParam().Text), orv::app::FiscalSettingsUnreadable);
    EXPECT_EQ(selector.Printer(), nullptr);

    EXPECT_FALSE(orv::app::LoadFiscalPrinterSettings(selector, GetParam().Text, bench.prompts));
    EXPECT_EQ(selector.Printer(), nullptr);
    ASSERT_EQ(bench.prompts.shown.size(), 1u);
    EXPECT_TRUE(bench.prompts.shown[0].Text.starts_with("Nie można odczytać zapisanych ustawień drukarki fiskalnej"_w))
        << orv::platform::Win1250ToUtf8(bench.prompts.shown[0].Text);
}

// Each text breaks one rule: fewer rates than the count says, no setup part after the connection,
// a connection without the \x95 between model and port, and a rate amount holding the control
// character \x01.
INSTANTIATE_TEST_SUITE_P(Cases, FiscalDamagedText,
                         ::testing::Values(
                             // Two rates announced, one given.
                             StoredCase{"FewerRatesThanCounted",
                                        std::string("Novitus\tDeon\x95X\t1\x96H\x96\x96\"\x96"
                                                    "23 %\x96"
                                                    "7 \x96\x96"),
                                        ""},
                             StoredCase{"NoSetup", "Novitus\tDeon\x95X", ""},
                             StoredCase{"ConnectionWithoutPort", std::string("Posnet\tThermal\t1\x96H\x96\x96 \x96"),
                                        ""},
                             StoredCase{"RateAmountUnreadable",
                                        std::string("Posnet\tT\x95X\t1\x96H\x96\x96!\x96"
                                                    "23 %\x96\x01\x96\x96"),
                                        ""}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.Name); });

TEST_F(FiscalPrinter, SeparatorsTypedIntoTheTextsBecomeSpacesSoTheTextReadsBack)
{
    TFiscalPrinter& printer = Select("Novitus");
    // Tab, \x95 and \x96 separate the stored fields, so one left inside a text would shift
    // everything read after it. They are written as spaces, whereas the line break in the footer
    // is kept.
    printer.Setup().Header = "Sklep\tA\x95Z";
    printer.Setup().Footer = "Dzi\x96kujemy\r\nDo widzenia";
    const std::string stored = selector.GetSettings();

    orv::test::FiscalBench other;
    TFiscalPrinterSelector reread(other.Environment());
    reread.SetSettings(stored);
    ASSERT_NE(reread.Printer(), nullptr);
    EXPECT_EQ(reread.Printer()->Setup().Header, "Sklep A Z");
    EXPECT_EQ(reread.Printer()->Setup().Footer, "Dzi kujemy\r\nDo widzenia");
    EXPECT_EQ(reread.Printer()->Setup().VatRateCount(), 3);
    // Two tabs are the ones between vendor, connection and setup; a third would mean that the
    // header's own tab got through.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\t'), 2);
}

TEST_F(FiscalPrinter, AVendorChosenAgainKeepsItsSetupAndAnUnknownOneSelectsNothing)
{
    // The vendor alone: that maker's printer, not configured yet.
    selector.SetSettings("Posnet");
    ASSERT_NE(selector.Printer(), nullptr);
    EXPECT_EQ(selector.Printer()->VendorName(), "Posnet");
    Select("Posnet").Setup().Header = "Posnet";
    selector.SelectVendor("Novitus");
    // Vendor names match regardless of case and surrounding spaces. The header set earlier must
    // come back, which shows that switching to Novitus did not discard the Posnet setup.
    selector.SelectVendor(" posnet ");
    ASSERT_NE(selector.Printer(), nullptr);
    EXPECT_EQ(selector.Printer()->Setup().Header, "Posnet");
    // An unknown vendor clears the selection instead of keeping the previous one, so there is no
    // printer and nothing to store.
    selector.SelectVendor("Elzab");
    EXPECT_EQ(selector.Printer(), nullptr);
    EXPECT_EQ(selector.GetSettings(), "");
}

TEST_F(FiscalPrinter, ModelsAndErrorTextsComeFromTheListFile)
{
    // These lists are the bench's own short ones; the file shipped with the program is checked in
    // a later test.
    EXPECT_EQ(Select("Posnet").ModelList(), (std::vector<std::string>{"Thermal", "Temo"}));
    EXPECT_EQ(selector.ListFile().Value("Posnet_messages", "9"), "Brak papieru");
    EXPECT_EQ(selector.Printer()->PortList(), (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}));
}

// ---- Installation ----------------------------------------------------------------

TEST_F(FiscalPrinter, NovitusInstallsTheNipBeforeAndTheRatesAfterTheHeader)
{
    TFiscalPrinter& printer = Select("Novitus");
    bench.prompts.answers = {kPromptYes};
    // The typed number has spaces around it, but ProgramNip must receive the bare digits.
    bench.prompts.values = {" 1234563218 "};
    const orv::app::FiscalInstallResult result = printer.Setup().Install();
    EXPECT_TRUE(result.Skipped.empty());
    // The whole sequence is compared, order included. ProgramVatRates has ten places: the exempt
    // rate goes out as -2 and each unused place as -1. The timeout is raised to 60000 just around
    // that call, because the user has a minute to accept the rates on the printer's keyboard, and
    // then goes back to 10000.
    EXPECT_EQ(bench.novitus.Calls(),
              (std::vector<std::string>{"PrinterDriver Deon", "PortName /dev/ttyS0",
                                        "PortConfigString Speed=9600;DataBits=8;StopBits=1;Parity=N;FlowControl=X;"
                                        "Timeout=10000",
                                        "Active 1", "QueryState", "ProgramNip 1234563218|0|0|0",
                                        "ProgramHeader Sklep Pod Lipą\r\nul. Polna 1|0|0"_w,
                                        "ProgramFooter Dziękujemy|Zapraszamy ponownie"_w, "SetClock", "Timeout 60000",
                                        "ProgramVatRates 23|8|-2|-1|-1|-1|-1|-1|-1|-1", "Timeout 10000"}));
    EXPECT_EQ(bench.prompts.shown.back().Text,
              "Wprowadzono stawki VAT do drukarki fiskalnej.\r\n\r\nKonieczne jest "
              "zaakceptowanie ich w ciągu minuty na klawiaturze drukarki fiskalnej."_w);
}

TEST_F(FiscalPrinter, PosnetInstallsTheRatesFirstAndSendsAnExemptRateAs100)
{
    TFiscalPrinter& printer = Select("Posnet");
    bench.prompts.answers = {kPromptYes};
    printer.Setup().Install();
    int year = 0;
    int month = 0;
    int day = 0;
    orv::util::DecodeDate(orv::util::Now(), year, month, day);
    // Adding 100 and dropping the first digit keeps the year at two digits: 2026 gives 126 and
    // then 26, while 2005 would give 105 and then 05. Month and day go out unpadded.
    const std::string date =
        std::to_string(year % 100 + 100).substr(1) + ";" + std::to_string(month) + ";" + std::to_string(day);
    const std::vector<std::string>& calls = bench.posnet.Calls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0], "OpenPort /dev/ttyS0");
    EXPECT_EQ(calls[1], "Status");
    EXPECT_EQ(calls[2], "QueryState");
    // The rates travel in the same command as the date, each followed by a slash, with 100 in
    // place of the exempt one.
    EXPECT_EQ(calls[3], "SendCommand 3;" + date + "$p23/8/100/|1|1");
    // The header wrapped at 25 columns, in Mazovia, lines ended by CR.
    EXPECT_EQ(calls[4], "SendCommand 0\x0FSklep Pod Lip\x86\rul. Polna 1\xFF|1|1");
    EXPECT_TRUE(calls[5].starts_with("SetTime ")) << calls[5];
    EXPECT_EQ(bench.prompts.shown[0].Text, "Czy drukarka fiskalna Posnet ma już wpisany przez serwisanta numer NIP?"_w);
}

TEST_F(FiscalPrinter, TwelveRatesOnNovitusSendTenAndTheEleventhFailsAsAnAssertion)
{
    std::vector<RateRow> rates;
    static const char* kNames[] = {"23 %", "8 %", "5 %", "0 %", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"};
    // Gives the rates distinct values so that their order shows in the call: indexes 0 to 2 become
    // 23, 18 and 13, and from 3 on the value is the index itself. Name and value need not agree
    // here. The list sent ends at index 9 with the value 9, so r11 at index 10 has no place on the
    // device.
    for (int index = 0; index < 12; ++index)
        rates.push_back({kNames[index], index < 3 ? 23 - 5 * index : index, false});
    TFiscalPrinter& printer = Select("Novitus", rates);
    bench.prompts.answers = {kPromptYes};
    bench.prompts.values = {"1234563218"};
    printer.Setup().Install();
    EXPECT_TRUE(Has(bench.novitus.Calls(), "ProgramVatRates 23|18|13|3|4|5|6|7|8|9"));

    FillReceipt(printer, "r11");
    // Drops the prompts of the installation, so that the count below covers the printing alone.
    bench.prompts.shown.clear();
    EXPECT_THROW(printer.Receipt().Print(), orv::app::EFiscalPrinterFriendlyAborted);
    ASSERT_EQ(bench.prompts.shown.size(), 1u);
    EXPECT_EQ(bench.prompts.shown[0].Text, "Wystąpił błąd założeń podczas korzystania z drukarki fiskalnej Novitus."
                                           "•Szczegóły błędu:\r\nToo many VAT rates."_w);
    // The failure comes after the receipt was opened, so the driver has to cancel it and not leave
    // it open on the device.
    EXPECT_EQ(bench.novitus.Calls().back(), "CancelReceipt");
}

TEST_F(FiscalPrinter, ASkippedInstallationStepIsListedAndTheNextStepsFollow)
{
    TFiscalPrinter& printer = Select("Novitus");
    bench.novitus.SetDeviceNip("1234563218");
    bench.novitus.FailOn("ProgramHeader", 12, "Brak odpowiedzi");
    // Custom buttons are numbered from kPromptFirstCustom in the order of their list. With Retry,
    // Skip and Cancel offered, +1 means Skip.
    bench.prompts.answers = {kPromptFirstCustom + 1};
    const orv::app::FiscalInstallResult result = printer.Setup().Install();
    EXPECT_EQ(result.Skipped, std::vector<std::string>{"ustawianie nagłówka paragonów"_w});
    EXPECT_EQ(bench.prompts.shown[0].CustomButtons, "Próbuj ponownie,Pomiń tę operację,Anuluj"_w);
    EXPECT_EQ(bench.prompts.shown[0].Text,
              "Nie udało się wykonać operacji na drukarce fiskalnej Novitus. Sprawdź, czy jest włączona i "
              "podłączona do komputera oraz zainstalowana w programie, a następnie spróbuj ponownie."
              "•Szczegóły błędu:\r\nHEADER [12] Brak odpowiedzi."_w);
    EXPECT_TRUE(Has(bench.novitus.Calls(), "SetClock"));
    // The NIP was already in the device: nothing asked, nothing written.
    EXPECT_TRUE(bench.prompts.asked.empty());
}

TEST_F(FiscalPrinter, ThePosnetDateCheckStopsTheInstallationWithTheComputersDate)
{
    TFiscalPrinter& printer = Select("Posnet");
    // The failure is matched by the start of the logged line, so the test need not know the date
    // that follows the semicolon. Code 7 on this command is what the driver reports as a date
    // mismatch.
    bench.posnet.FailOn("SendCommand 3;", 7);
    EXPECT_THROW(printer.Setup().Install(), orv::app::EFiscalPrinterSetupAborted);
    int year = 0;
    int month = 0;
    int day = 0;
    orv::util::DecodeDate(orv::util::Now(), year, month, day);
    const std::string date =
        std::to_string(day + 100).substr(1) + "." + std::to_string(month + 100).substr(1) + "." + std::to_string(year);
    // One prompt in all: the check stops the installation before the question about the NIP is
    // asked.
    ASSERT_EQ(bench.prompts.shown.size(), 1u);
    EXPECT_EQ(bench.prompts.shown[0].Text,
              "Nie można kontynuować instalacji drukarki, ponieważ data w drukarce nie zgadza się z datą w "
              "komputerze. Data w komputerze to: "_w +
                  date + ".\r\n\r\nPopraw datę lub zleć poprawienie daty serwisantowi i spróbuj ponownie."_w);
}

TEST_F(FiscalPrinter, APosnetStatusWithoutOnLineFailsTheConnection)
{
    TFiscalPrinter& printer = Select("Posnet");
    // The driver reads the status text after opening the port. ONL=0 has to count as a failed
    // CONNECT although no call returned an error, which is why the message quotes the code 0.
    bench.posnet.SetStatus("ONL=0 PAR=0");
    FillReceipt(printer);
    EXPECT_THROW(printer.Receipt().Print(), orv::app::EFiscalPrinterFriendlyAborted);
    ASSERT_FALSE(bench.prompts.shown.empty());
    EXPECT_NE(bench.prompts.shown[0].Text.find("Podczas operacji CONNECT wystąpił błąd „0”. Informacje "
                                               "diagnostyczne: wersja SIM 1.0, status DLE 0, status ENQ 0."_w),
              std::string::npos)
        << orv::platform::Win1250ToUtf8(bench.prompts.shown[0].Text);
    EXPECT_FALSE(Has(bench.posnet.Calls(), "OpenReceipt 2|2|Dziękujemy|Zapraszamy ponownie"_w));
}

TEST_F(FiscalPrinter, PosnetErrorCodesAreDescribedFromTheListFile)
{
    TFiscalPrinter& printer = Select("Posnet");
    // The bench's list file has the text for code 9, so the message shows that text with the
    // number in brackets.
    bench.posnet.FailOn("OpenReceipt", 9);
    FillReceipt(printer);
    EXPECT_THROW(printer.Receipt().Print(), orv::app::EFiscalPrinterFriendlyAborted);
    EXPECT_NE(bench.prompts.shown[0].Text.find("Podczas operacji RECEIPT1 wystąpił błąd „Brak papieru (9)”."_w),
              std::string::npos);
}

// ---- Receipts ----------------------------------------------------------------------

TEST_F(FiscalPrinter, APosnetReceiptSendsItsLinesPaymentAndNumber)
{
    TFiscalPrinter& printer = Select("Posnet");
    FillReceipt(printer);
    // 255 counts as success.
    bench.posnet.FailOn("ReceiptLine 1", 255);
    printer.Receipt().Print();
    const std::vector<std::string>& calls = bench.posnet.Calls();
    // Connecting logs calls of its own, so the comparison starts after OpenReceipt. That call
    // already carries both footer lines.
    const auto open = std::find(calls.begin(), calls.end(), "OpenReceipt 2|2|Dziękujemy|Zapraszamy ponownie"_w);
    ASSERT_NE(open, calls.end());
    // The second amount is rounded: 0.5 × 7.99 = 3.995 becomes 4.00, and with 2 × 12.50 = 25.00
    // the total is 29.00. The payment must use this sum of rounded lines, not a total rounded on
    // its own.
    EXPECT_EQ(std::vector<std::string>(open + 1, calls.end()),
              (std::vector<std::string>{"ReceiptLine 1|0|0|Młotek|2. szt.|A|12.50|25.00|0|"_w,
                                        "ReceiptLine 2|0|0|Gwoździe|0.5 kg|B|7.99|4.00|0|"_w,
                                        "Payment 4|gotówka|29.00"_w, "CloseReceipt 1|0|PA 12/2024|29.00|0|0||"}));
}

TEST_F(FiscalPrinter, ANovitusReceiptClosesWithTheTotalAndThePaymentForm)
{
    TFiscalPrinter& printer = Select("Novitus");
    FillReceipt(printer);
    printer.Receipt().PaymentMethod = "Karta płatnicza"_w;
    printer.Receipt().Print();
    const std::vector<std::string>& calls = bench.novitus.Calls();
    const auto open = std::find(calls.begin(), calls.end(), "OpenReceipt");
    ASSERT_NE(open, calls.end());
    // Novitus gets its numbers without trailing zeros, so 12.50 is sent as 12.5 and 4.00 as 4. The
    // payment form is the 1 in front of the deposit label, taken from the word Karta at the start
    // of the method.
    EXPECT_EQ(std::vector<std::string>(open + 1, calls.end()),
              (std::vector<std::string>{"ReceiptLine Młotek|A|12.5|2|szt.|25"_w,
                                        "ReceiptLine Gwoździe|B|7.99|0.5|kg|4"_w,
                                        "CloseReceipt PA 12/2024|7;Razem;29;Wartość paragonu|1;Wpłata;29;Karta "
                                        "płatnicza"_w}));
}

struct PaymentCase {
    const char* Method;
    int Form;
};

class NovitusPaymentForm : public ::testing::TestWithParam<PaymentCase> {};

// Case and leading spaces are ignored and just the beginning of the text counts, so a term such as
// 14 dni after przelew changes nothing. An empty or unknown method falls back to 14.
TEST_P(NovitusPaymentForm, FollowsTheStartOfTheMethod)
{
    EXPECT_EQ(orv::app::TNovitusFiscalPrinter::PaymentForm(orv::platform::Utf8ToWin1250(GetParam().Method)),
              GetParam().Form);
}

INSTANTIATE_TEST_SUITE_P(Cases, NovitusPaymentForm,
                         ::testing::Values(PaymentCase{"karta", 1}, PaymentCase{" Karta kredytowa", 1},
                                           PaymentCase{"przelew 14 dni", 4}, PaymentCase{"PRZELEW", 4},
                                           PaymentCase{"gotówka", 0}, PaymentCase{"", 14}, PaymentCase{"czek", 14}),
                         [](const ::testing::TestParamInfo<PaymentCase>& info) {
                             // GoogleTest wants unique, non-empty test names without spaces or
                             // punctuation, so the payment text cannot serve as it stands; one of
                             // the cases is even empty.
                             return orv::test::ParamName(info.param.Method);
                         });

struct MidReceiptCase {
    const char* Vendor;
    int Code;
};

// Takes Select and FillReceipt from FiscalPrinter and adds the parameter through
// WithParamInterface, because TestWithParam would bring in a second Test base class.
class FiscalMidReceiptFailure : public FiscalPrinter, public ::testing::WithParamInterface<MidReceiptCase> {};

TEST_P(FiscalMidReceiptFailure, OffersNoSkipAndCancelsTheOpenReceipt)
{
    TFiscalPrinter& printer = Select(GetParam().Vendor);
    FillReceipt(printer);
    (GetParam().Vendor == std::string("Posnet") ? static_cast<orv::platform::SimulatedControlLog&>(bench.posnet)
                                                : bench.novitus)
        .FailOn("ReceiptLine", GetParam().Code, "Brak papieru", 2);
    // Retry once, then cancel.
    bench.prompts.answers = {kPromptFirstCustom, kPromptFirstCustom + 1};
    EXPECT_THROW(printer.Receipt().Print(), orv::app::EFiscalPrinterFriendlyAborted);
    ASSERT_EQ(bench.prompts.shown.size(), 2u);
    // A missing line would make the receipt wrong, so Skip is not offered in the middle of a
    // receipt. The second button is therefore Cancel here, unlike during installation.
    EXPECT_EQ(bench.prompts.shown[0].CustomButtons, "Próbuj ponownie,Anuluj"_w);
    const std::vector<std::string>& calls = Calls(GetParam().Vendor);
    EXPECT_EQ(calls.back(), "CancelReceipt");
    // Both attempts are for the first item; the second item is not sent once the user cancels.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& line) { return line.starts_with("ReceiptLine"); }),
              2);
    EXPECT_FALSE(std::any_of(calls.begin(), calls.end(),
                             [](const std::string& line) { return line.starts_with("CloseReceipt"); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, FiscalMidReceiptFailure,
                         ::testing::Values(MidReceiptCase{"Novitus", 5}, MidReceiptCase{"Posnet", 9}),
                         [](const ::testing::TestParamInfo<MidReceiptCase>& info) {
                             return std::string(info.param.Vendor);
                         });

// Typed is in UTF-8, as in this source, and is converted to Windows-1250 before it reaches the
// receipt.
struct BuyerNipCase {
    const char* Typed;
    // What the device gets; "" refused.
    const char* Sent;
};

class FiscalBuyerNip : public FiscalPrinter, public ::testing::WithParamInterface<BuyerNipCase> {};

TEST_P(FiscalBuyerNip, OnlyDigitsAfterAtMostTwoLettersReachTheDevice)
{
    TFiscalPrinter& printer = Select("Posnet");
    FillReceipt(printer);
    printer.Receipt().BuyerNip = orv::platform::Utf8ToWin1250(GetParam().Typed);
    // A refused number stops the print before the port is even opened, hence the empty call log.
    // The message quotes the number just as it was typed.
    if (std::string(GetParam().Sent).empty()) {
        EXPECT_THROW(printer.Receipt().Print(), orv::app::EFiscalPrinterPrintAborted);
        EXPECT_TRUE(bench.posnet.Calls().empty());
        ASSERT_EQ(bench.prompts.shown.size(), 1u);
        EXPECT_EQ(bench.prompts.shown[0].Text, "Nie można wydrukować paragonu, ponieważ numer NIP nabywcy „"_w +
                                                   printer.Receipt().BuyerNip +
                                                   "” może zawierać tylko cyfry, poprzedzone najwyżej dwiema "
                                                   "literami kodu kraju.\r\n\r\nRozwiąż ten problem i spróbuj "
                                                   "ponownie."_w);
    } else {
        printer.Receipt().Print();
        // An accepted number is sent without separators and with its letters in upper case,
        // between the $N prefix and the closing \r.
        EXPECT_TRUE(Has(bench.posnet.Calls(), "SendCommand 1$N" + std::string(GetParam().Sent) + "\r|1|1"));
    }
}

// Hyphens and spaces are dropped, but a slash is refused, and so are three letters in front or a
// country code with no digits. The last case contains $ and \r, which the command itself uses
// around the number.
INSTANTIATE_TEST_SUITE_P(Cases, FiscalBuyerNip,
                         ::testing::Values(BuyerNipCase{"526-025-09-95", "5260250995"},
                                           BuyerNipCase{"PL 526 025 09 95", "PL5260250995"},
                                           BuyerNipCase{"de123456789", "DE123456789"}, BuyerNipCase{"526/025/0995", ""},
                                           BuyerNipCase{"PLN5260250995", ""}, BuyerNipCase{"Jan Kowalski", ""},
                                           BuyerNipCase{"PL", ""}, BuyerNipCase{"1$N2\r", ""}),
                         [](const ::testing::TestParamInfo<BuyerNipCase>& info) {
                             return orv::test::ParamName(info.param.Typed);
                         });

struct InvalidReceiptCase {
    const char* Name;
    const char* Reason;
};

// These faults lie in the receipt's own data, so they raise EFiscalPrinterPrintAborted; a failing
// device raises EFiscalPrinterFriendlyAborted.
class FiscalInvalidReceipt : public FiscalPrinter, public ::testing::WithParamInterface<InvalidReceiptCase> {};

TEST_P(FiscalInvalidReceipt, IsRefusedBeforeAnythingIsSent)
{
    TFiscalPrinter& printer = Select("Novitus");
    FillReceipt(printer);
    const std::string name = GetParam().Name;
    if (name == "NoNumber")
        printer.Receipt().Number = "  ";
    // The fresh receipt gets a number again, so that the missing items are the one thing left to
    // complain about.
    if (name == "NoItems") {
        printer.NewReceipt();
        printer.Receipt().Number = "1";
    }
    if (name == "QuantityNotSet")
        printer.Receipt().AddItem({.Name = "X", .VatRate = "23 %", .Price = Currency::FromUnits(1)});
    // The quantity is 0 and not left out: a zero counts as set, so the check goes on to the rate.
    // 5 % is not among the three rates that Select adds.
    if (name == "RateNotInstalled")
        printer.Receipt().AddItem(
            {.Name = "X", .VatRate = "5 %", .Price = Currency::FromUnits(1), .Quantity = Currency::FromUnits(0)});
    EXPECT_THROW(printer.Receipt().Print(), orv::app::EFiscalPrinterPrintAborted);
    EXPECT_TRUE(bench.novitus.Calls().empty());
    ASSERT_EQ(bench.prompts.shown.size(), 1u);
    EXPECT_TRUE(bench.prompts.shown[0].Text.starts_with("Nie można wydrukować paragonu, ponieważ "_w +
                                                        orv::platform::Utf8ToWin1250(GetParam().Reason)))
        << orv::platform::Win1250ToUtf8(bench.prompts.shown[0].Text);
}

// Some reasons run on into the advice that follows them, which pins down the kind of advice as
// well: a fault to be resolved and tried again, or a different closing for a missing quantity.
INSTANTIATE_TEST_SUITE_P(
    Cases, FiscalInvalidReceipt,
    ::testing::Values(InvalidReceiptCase{"NoNumber", "paragon nie ma numeru.\r\n\r\nRozwiąż"},
                      InvalidReceiptCase{"NoItems", "paragon nie ma żadnej pozycji."},
                      InvalidReceiptCase{"QuantityNotSet", "pozycja nie ma ilości.\r\n\r\nPo usunięciu problemu"},
                      InvalidReceiptCase{"RateNotInstalled",
                                         "pozycja zawiera stawkę VAT „5 %”, której nie wprowadzono jeszcze do "
                                         "drukarki fiskalnej Novitus.•"
                                         "Aby używać tej stawki, konieczne jest ponowne przeprowadzenie instalacji "
                                         "drukarki fiskalnej Novitus w programie"}),
    [](const ::testing::TestParamInfo<InvalidReceiptCase>& info) { return std::string(info.param.Name); });

TEST(FiscalListFile, TheShippedFileBesideTheProgramOffersModelsAndErrorTexts)
{
    // build/<preset>/tests/app/<test> -> build/<preset>/src
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "src";
    orv::test::RecordingPrompts prompts;
    TFiscalPrinterSelector selector(orv::app::ProgramFiscalEnvironment(program, prompts));
    // The path depends on the layout of the build tree. If the test program is run from elsewhere,
    // the test stops here with a clear cause and not with empty lists below.
    ASSERT_TRUE(std::filesystem::exists(selector.Environment().ListFile));
    for (const std::string& vendor : selector.VendorNames()) {
        selector.SelectVendor(vendor);
        const std::vector<std::string>& models = selector.Printer()->ModelList();
        EXPECT_GE(models.size(), 3u) << vendor;
        EXPECT_TRUE(std::all_of(models.begin(), models.end(), [&vendor](const std::string& model) {
            return model.starts_with(vendor + " ");
        })) << vendor;
    }
    // Unlike the bench's list, the shipped texts end with a full stop.
    EXPECT_EQ(selector.ListFile().Value("Posnet_messages", "9"), "Brak papieru.");
    EXPECT_EQ(selector.ListFile().Value("Novitus_messages", "5"),
              "Brak papieru lub otwarta pokrywa mechanizmu drukującego."_w);
}

// ---- The controls and the ports ---------------------------------------------------------

TEST(FiscalControls, TheRealControlsAreMissingAndTheDriverSaysSoInPolish)
{
    orv::test::FiscalBench bench;
    orv::app::FiscalPrinterEnvironment environment = bench.Environment();
    // Replaces just the factories in a copy of the bench's environment, so prompts and the list
    // file still come from the bench. The selector has to be built after this change.
    environment.Controls = {.Novitus = [] { return orv::platform::CreateNovitusControl(); },
                            .Posnet = [] { return orv::platform::CreatePosnetControl(); }};
    TFiscalPrinterSelector selector(environment);
    selector.SetSettings("Posnet");
    selector.Printer()->Setup().AddVatRate("23 %", false, Currency::FromUnits(23));
    selector.Printer()->NewReceipt();
    selector.Printer()->Receipt().Number = "1";
    // The receipt has to be complete, because an invalid one would be refused before the driver
    // tries to create its control.
    selector.Printer()->Receipt().AddItem(
        {.Name = "A", .VatRate = "23 %", .Price = Currency::FromUnits(1), .Quantity = Currency::FromUnits(1)});
    EXPECT_THROW(selector.Printer()->Receipt().Print(), orv::app::EFiscalPrinterFriendlyAborted);
    ASSERT_EQ(bench.prompts.shown.size(), 1u);
    EXPECT_TRUE(bench.prompts.shown[0].Text.starts_with("Nie udało się zainicjować sterownika drukarki fiskalnej "
                                                        "Posnet. Konieczna może być ponowna instalacja programu."
                                                        "•Szczegóły błędu:"_w));
}

TEST(FiscalControls, TheSimulationFileGetsEveryCall)
{
    orv::test::TempDir dir;
    orv::test::EnvGuard env;
    // Set before ProgramFiscalControls is called, because the variable is what directs the calls
    // to a file.
    env.Set("ORV_FISCAL_SIMULATION", (dir.Path() / "calls.txt").string());
    const std::unique_ptr<orv::platform::PosnetControl> control = orv::platform::ProgramFiscalControls().Posnet();
    control->OpenPort("/dev/ttyS1");
    control->SendCommand("0;255$w", 1, 1);
    // The file is read while the control is still alive, so each line must have been written out
    // by the time its call returns.
    EXPECT_EQ(orv::test::ReadFileBytes(dir.Path() / "calls.txt"), "OpenPort /dev/ttyS1\nSendCommand 0;255$w|1|1\n");
}

TEST(FiscalControls, SerialPortsAreTheTtysWithADeviceBehindThem)
{
    orv::test::TempDir dir;
    for (const char* name : {"ttyS1", "ttyUSB0", "tty0", "ttyS0"})
        std::filesystem::create_directories(dir.Path() / name);
    // Just ttyUSB0 and ttyS1 get a device entry, so tty0 and ttyS0 must be left out although their
    // directories exist. The link needs some directory to point to, and ttyS0 serves for that.
    std::filesystem::create_directory_symlink(dir.Path() / "ttyS0", dir.Path() / "ttyUSB0" / "device");
    std::filesystem::create_directory_symlink(dir.Path() / "ttyS0", dir.Path() / "ttyS1" / "device");
    EXPECT_EQ(orv::platform::GetSerialPortNames(dir.Path()), (std::vector<std::string>{"/dev/ttyS1", "/dev/ttyUSB0"}));
    // A directory that does not exist gives an empty list instead of an exception.
    EXPECT_TRUE(orv::platform::GetSerialPortNames(dir.Path() / "missing").empty());
}

}  // namespace
