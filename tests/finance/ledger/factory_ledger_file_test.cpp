// The factory ledger definitions skarb.imp as the build puts them beside the
// program.

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_conversions.h"
#include "store/text_ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using orv::finance::ColumnType;
using orv::finance::LedgerBook;
using orv::finance::TKolumna;

namespace {

// build/<preset>/tests/finance/<test> -> build/<preset>/src/skarb.imp
fs::path BuiltFactoryFile()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "src" /
           orv::finance::kFactoryLedgerFileName;
}

// The JPK element names a tree's marks name, without "tns:".
std::set<std::string> MarkedElements(TKolumna& tree)
{
    std::vector<TKolumna*> columns;
    tree.CollectJpkColumns(columns);
    std::set<std::string> names;
    const std::regex element("tns:([A-Za-z_0-9]+)");
    for (const TKolumna* column : columns) {
        for (std::sregex_iterator it(column->JpkField.begin(), column->JpkField.end(), element), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

std::set<std::string> Fields(int from, int to)
{
    std::set<std::string> names;
    for (int k = from; k <= to; ++k)
        names.insert("K_" + std::to_string(k));
    return names;
}

class FactoryLedgerFile : public ::testing::Test {
protected:
    FactoryLedgerFile() : file_(BuiltFactoryFile()) {}

    // The tree stored under the key, which must read back to the same bytes.
    void Load(TKolumna& tree, const char* section, const char* key)
    {
        const std::string text = file_.ReadString(section, key, "");
        ASSERT_FALSE(text.empty()) << section << "/" << key;
        tree.LoadFromXmlText(text);
        EXPECT_EQ(tree.SaveToXmlText(), text) << section << "/" << key;
    }

    // Every id once; every summed column a value or VAT-rate leaf, the VAT
    // part only of a VAT-rate one.
    static void CheckTree(TKolumna& tree)
    {
        std::vector<TKolumna*> leaves;
        tree.CollectLeaves(leaves);
        std::set<std::string> ids;
        for (const TKolumna* leaf : leaves) {
            ASSERT_FALSE(leaf->Id.empty());
            EXPECT_TRUE(ids.insert(leaf->Id).second) << leaf->Id;
            for (const std::string& summed : leaf->SummedColumns) {
                const bool vatPart = summed.ends_with("*");
                const TKolumna* column = tree.FindById(vatPart ? summed.substr(0, summed.size() - 1) : summed);
                ASSERT_NE(column, nullptr) << summed;
                EXPECT_TRUE(column->IsLeaf()) << summed;
                EXPECT_TRUE(column->Type == ColumnType::kVatRates || (!vatPart && column->Type == ColumnType::kValue))
                    << summed;
            }
        }
    }

    orv::store::TTextIniFile file_;
};

TEST_F(FactoryLedgerFile, SalesRegisterCarriesTheSalesFields)
{
    ASSERT_TRUE(fs::exists(BuiltFactoryFile())) << BuiltFactoryFile();
    TKolumna sales;
    Load(sales, "jpkvat", "201");
    CheckTree(sales);
    std::set<std::string> expected = Fields(10, 36);
    expected.insert(
        {"DataWystawienia", "DataSprzedazy", "DowodSprzedazy", "NazwaKontrahenta", "NrKontrahenta", "PodatekNalezny"});
    EXPECT_EQ(MarkedElements(sales), expected);
    EXPECT_EQ(sales.FindByType(ColumnType::kSum)->JpkField, "tns:PodatekNalezny");
    // Every rate of the domestic column has its net field.
    const TKolumna& domestic = *sales.FindById("sk");
    for (const std::string& rate : domestic.VatRates)
        EXPECT_NE(domestic.JpkField.find(rate + "|tns:K_"), std::string::npos) << rate;
}

TEST_F(FactoryLedgerFile, PurchaseRegisterCarriesThePurchaseFields)
{
    TKolumna purchases;
    Load(purchases, "jpkvat", "202");
    CheckTree(purchases);
    // K_45 and K_46 stay unmarked: the later conversion of older marks
    // would make them K_42 and K_43.
    std::set<std::string> expected = {"K_40", "K_41", "K_42", "K_43", "K_44", "K_47"};
    expected.insert({"DataZakupu", "DataWplywu", "DowodZakupu", "NazwaDostawcy", "NrDostawcy", "PodatekNaliczony"});
    EXPECT_EQ(MarkedElements(purchases), expected);
    EXPECT_EQ(purchases.GetPostingDateType({}), ColumnType::kDeliveryDate);
}

TEST_F(FactoryLedgerFile, LumpSumLedgerAndItsEvents)
{
    TKolumna lumpSum;
    Load(lumpSum, "lumpsum", "205");
    CheckTree(lumpSum);
    EXPECT_TRUE(MarkedElements(lumpSum).empty());
    EXPECT_EQ(lumpSum.FindByType(ColumnType::kIncomeBookNumber), nullptr);
    TKolumna sales;
    Load(sales, "jpkvat", "201");

    orv::finance::TZdarzeniaLista events;
    const std::string stored = file_.ReadString("lumpsum", "zdarz", "");
    events.SetAsString(stored);
    EXPECT_EQ(events.GetAsString(), stored);
    ASSERT_GT(events.Count(), 0);
    for (int i = 0; i < events.Count(); ++i) {
        const orv::finance::TZdarzenie& event = *events.GetItem(i);
        EXPECT_TRUE(event.IsForOtherBook(LedgerBook::kTaxBook)) << event.Id;
        EXPECT_FALSE(event.IsForOtherBook(LedgerBook::kLumpSum)) << event.Id;
        for (int j = 0; j < event.Postings.Count(); ++j) {
            const orv::finance::TZdarzenieKolumna& posting = *event.Postings.GetItem(j);
            TKolumna& tree = posting.Book == LedgerBook::kLumpSum ? lumpSum : sales;
            const TKolumna* column = tree.FindById(posting.Column);
            ASSERT_NE(column, nullptr) << event.Id << " " << posting.Column;
            EXPECT_TRUE(column->Type == ColumnType::kValue || column->Type == ColumnType::kVatRates);
        }
    }
}

}  // namespace
