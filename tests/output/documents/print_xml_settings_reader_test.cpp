// The company settings of the print XML as the settings store keeps them.

#include "output/documents/print_xml_settings_reader.h"

#include "app/settings/option_exchange.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include "test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv::output {
namespace {

class PrintXmlSettingsReaderTest : public ::testing::Test {
protected:
    orv::test::TempDir dir{"orv-print-settings"};
    store::TSqliteFile database{dir.Path() / "data.db"};
    store::TSqliteBiggerIniFile settings{database, "ovconfig"};
};

TEST_F(PrintXmlSettingsReaderTest, AnEmptyStoreGivesTheDefaults)
{
    const PrintXmlSettings read = ReadPrintXmlSettings(settings);
    const PrintXmlSettings defaults;
    EXPECT_EQ(read.Copies, defaults.Copies);
    EXPECT_EQ(read.ReceiverX, defaults.ReceiverX);
    EXPECT_EQ(read.ReceiverY, defaults.ReceiverY);
    EXPECT_EQ(read.IssuerAndReceiver, defaults.IssuerAndReceiver);
    EXPECT_EQ(read.PrintDueDate, defaults.PrintDueDate);
    EXPECT_EQ(read.OrderAsNames, defaults.OrderAsNames);
    EXPECT_EQ(read.OrderPositionRemarks, defaults.OrderPositionRemarks);
    EXPECT_EQ(read.DeliveryNotePrintPrices, defaults.DeliveryNotePrintPrices);
    EXPECT_FALSE(read.Module2Installed);
}

TEST_F(PrintXmlSettingsReaderTest, EachSettingIsReadFromItsKey)
{
    const struct {
        const char* section;
        const char* key;
        const char* value;
        std::function<bool(const PrintXmlSettings&)> taken;
    } cases[] = {
        {"drukowanie", "kopi", "3", [](const PrintXmlSettings& s) { return s.Copies == 3; }},
        {"drukowanie", "origcopy", "1", [](const PrintXmlSettings& s) { return s.OriginalCopyAlways; }},
        {"inne", "issuer-and-rec", "0", [](const PrintXmlSettings& s) { return !s.IssuerAndReceiver; }},
        {"inne", "drukzrodlo", "1", [](const PrintXmlSettings& s) { return s.ListSourceDocuments; }},
        {"inne", "druk-gtu", "1", [](const PrintXmlSettings& s) { return s.PrintGtu; }},
        {"inne", "dely-date-type", "2", [](const PrintXmlSettings& s) { return s.SaleDateType == 2; }},
        {"inne", "dely-date", "Data dostawy",
         [](const PrintXmlSettings& s) { return s.SaleDateLabel == "Data dostawy"; }},
        {"inne", "druk-tzapl", "0", [](const PrintXmlSettings& s) { return !s.PrintDueDate; }},
        {"inne", "splatyvat", "1", [](const PrintXmlSettings& s) { return s.SplitRepayments; }},
        {"inne", "splatywl", "1", [](const PrintXmlSettings& s) { return s.ExtendedRepayments; }},
        {"inne", "drucen-dow", "0", [](const PrintXmlSettings& s) { return !s.DeliveryNotePrintPrices; }},
        {"inne", "symb-wlasny", "1", [](const PrintXmlSettings& s) { return s.OwnSymbol; }},
        {"inne", "symb-naz", "Indeks", [](const PrintXmlSettings& s) { return s.OwnSymbolName == "Indeks"; }},
        {"towary", "ilosc3", "1", [](const PrintXmlSettings& s) { return s.ThreeDecimals; }},
        {"towary", "ilcal", "1", [](const PrintXmlSettings& s) { return s.WholeQuantities; }},
        {"inne", "sumil-fakt", "1", [](const PrintXmlSettings& s) { return s.SumQuantities; }},
        {"inne", "priceorder", "1", [](const PrintXmlSettings& s) { return s.PricesOnOrders; }},
        {"inne", "pozjako-zam", "0", [](const PrintXmlSettings& s) { return !s.OrderAsNames; }},
        {"inne", "pozuwagi-zam", "0", [](const PrintXmlSettings& s) { return !s.OrderPositionRemarks; }},
        {"inne", "pozuwagi-dow", "1", [](const PrintXmlSettings& s) { return s.DeliveryNotePositionRemarks; }},
        {"inne", "dowbbrutto", "1", [](const PrintXmlSettings& s) { return s.DeliveryNoteWithoutGross; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        settings.EraseSection("drukowanie");
        settings.EraseSection("inne");
        settings.EraseSection("towary");
        settings.WriteString(c.section, c.key, c.value);
        EXPECT_TRUE(c.taken(ReadPrintXmlSettings(settings)));
    }
    EXPECT_TRUE(ReadPrintXmlSettings(settings, {.Module2Installed = true}).Module2Installed);
}

TEST_F(PrintXmlSettingsReaderTest, TheEnvelopeWindowIsReadAsTheSettingsWindowWritesIt)
{
    app::WritePackedAmount(settings, "drukowanie", "okienko-x", Currency::FromDouble(100.5), Currency::FromUnits(120));
    app::WritePackedAmount(settings, "drukowanie", "okienko-y", Currency::FromUnits(40), Currency::FromUnits(55));
    const PrintXmlSettings read = ReadPrintXmlSettings(settings);
    EXPECT_EQ(read.ReceiverX, Currency::FromDouble(100.5));
    EXPECT_EQ(read.ReceiverY, Currency::FromUnits(40));
}

}  // namespace
}  // namespace orv::output
