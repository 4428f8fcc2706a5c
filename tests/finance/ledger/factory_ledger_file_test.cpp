// The factory ledger definitions skarb.imp as the build puts them beside the
// program, and the ledger section "domyslne" of the factory database a new
// company starts from.

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_conversions.h"
#include "param_names.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store/text_ini_file.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::finance::AmountKind;
using orv::finance::ColumnType;
using orv::finance::LedgerBook;
using orv::finance::TKolumna;
using orv::finance::TZdarzeniaLista;
using orv::finance::TZdarzenie;

namespace {

// build/<preset>/tests/finance/<test> -> build/<preset>/src
fs::path BuiltProgramFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "src";
}

fs::path BuiltFactoryFile() { return BuiltProgramFolder() / orv::finance::kFactoryLedgerFileName; }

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

// The ledger section "domyslne" of the factory database (read from a copy),
// beside the section of the factory file it is made from.
class FactoryLedgerDefaults : public FactoryLedgerFile {
protected:
    FactoryLedgerDefaults()
    {
        const fs::path copy = folder_.Path() / "data.db";
        fs::copy_file(BuiltProgramFolder() / "defaults" / "data" / "data.db", copy);
        orv::store::TSqliteFile database(copy);
        {
            orv::store::TSqliteBiggerIniFile ledger(database, "skarb");
            orv::util::TStringList keys;
            ledger.ReadSection(kDefaults, keys);
            for (int i = 0; i < keys.Count(); ++i)
                stored_[keys[i]] = ledger.ReadString(kDefaults, keys[i], "");
        }
        database.Close();
    }

    // The stored tree of the book, which must read back to the same bytes.
    void LoadStored(TKolumna& tree, const std::string& book)
    {
        ASSERT_TRUE(stored_.count(book)) << book;
        tree.LoadFromXmlText(stored_[book]);
        EXPECT_EQ(tree.SaveToXmlText(), stored_[book]) << book;
        CheckTree(tree);
    }

    static constexpr const char* kDefaults = "domyslne";
    orv::test::TempDir folder_{"orv-factory-ledger"};
    std::map<std::string, std::string> stored_;
};

TEST_F(FactoryLedgerDefaults, TheDatabaseHoldsTheFileSectionWhole)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : stored_) {
        keys.insert(key);
        EXPECT_FALSE(value.empty()) << key;
        EXPECT_EQ(value, file_.ReadString(kDefaults, key, "")) << key;
    }
    EXPECT_EQ(keys, (std::set<std::string>{"200", "201", "202", "205", "zdarz"}));
    // The registers and the lump-sum ledger are those the conversions of
    // older companies give them; the lump-sum events follow the tax book's.
    EXPECT_EQ(stored_["201"], file_.ReadString("jpkvat", "201", ""));
    EXPECT_EQ(stored_["202"], file_.ReadString("jpkvat", "202", ""));
    EXPECT_EQ(stored_["205"], file_.ReadString("lumpsum", "205", ""));
    EXPECT_TRUE(stored_["zdarz"].ends_with("\x96" + file_.ReadString("lumpsum", "zdarz", "")));
}

TEST_F(FactoryLedgerDefaults, TheTaxBookHasTheColumnsOfTheRegulation)
{
    TKolumna book;
    LoadStored(book, "200");
    // Columns 1 to 19 in order; 18, the costs of research and development,
    // in two: the description and the value.
    const std::vector<std::pair<std::string, ColumnType>> expected = {
        {"lp", ColumnType::kNumber},         {"dz", ColumnType::kIssueDate}, {"ks", ColumnType::kText},
        {"dk", ColumnType::kDocument},       {"np", ColumnType::kTaxNumber}, {"nz", ColumnType::kCompanyName},
        {"ad", ColumnType::kCompanyAddress}, {"oz", ColumnType::kEvent},     {"k9", ColumnType::kValue},
        {"k10", ColumnType::kValue},         {"k11", ColumnType::kSum},      {"k12", ColumnType::kValue},
        {"k13", ColumnType::kValue},         {"k14", ColumnType::kValue},    {"k15", ColumnType::kValue},
        {"k16", ColumnType::kSum},           {"k17", ColumnType::kValue},    {"bo", ColumnType::kText},
        {"bw", ColumnType::kValue},          {"uw", ColumnType::kRemarks},
    };
    std::vector<TKolumna*> leaves;
    book.CollectLeaves(leaves);
    std::vector<std::pair<std::string, ColumnType>> laid;
    for (const TKolumna* leaf : leaves)
        laid.emplace_back(leaf->Id, leaf->Type);
    EXPECT_EQ(laid, expected);
    EXPECT_EQ(book.FindById("k11")->SummedColumns, (std::vector<std::string>{"k9", "k10"}));
    EXPECT_EQ(book.FindById("k16")->SummedColumns, (std::vector<std::string>{"k14", "k15"}));
    // Numbered through the year; posted by the date of the event.
    EXPECT_EQ(book.FindById("lp")->Scope, orv::finance::NumberingScope::kYearly);
    EXPECT_TRUE(book.FindById("dz")->PostingMonth);
    EXPECT_EQ(book.GetPostingDateType({}), ColumnType::kIssueDate);
    EXPECT_TRUE(MarkedElements(book).empty());
}

TEST_F(FactoryLedgerDefaults, EveryPostingReachesAValueColumnOfItsBook)
{
    std::map<LedgerBook, TKolumna> trees;
    for (const LedgerBook book :
         {LedgerBook::kTaxBook, LedgerBook::kVatSales, LedgerBook::kVatPurchases, LedgerBook::kLumpSum})
        LoadStored(trees[book], std::to_string(static_cast<int>(book)));
    TZdarzeniaLista events;
    events.SetAsString(stored_["zdarz"]);
    EXPECT_EQ(events.GetAsString(), stored_["zdarz"]);
    std::set<std::string> ids;
    std::set<std::string> names;
    const std::regex id("[0-9A-Za-z]{2}");
    for (int i = 0; i < events.Count(); ++i) {
        const TZdarzenie& event = *events.GetItem(i);
        SCOPED_TRACE(event.Id);
        EXPECT_TRUE(std::regex_match(event.Id, id));
        EXPECT_TRUE(ids.insert(event.Id).second);
        EXPECT_TRUE(names.insert(orv::platform::Win1250ToUtf8(event.Name)).second);
        EXPECT_GT(event.Postings.Count(), 0);
        for (int j = 0; j < event.Postings.Count(); ++j) {
            const orv::finance::TZdarzenieKolumna& posting = *event.Postings.GetItem(j);
            SCOPED_TRACE(posting.Column);
            ASSERT_TRUE(trees.count(posting.Book));
            const TKolumna* column = trees[posting.Book].FindById(posting.Column);
            ASSERT_NE(column, nullptr);
            ASSERT_TRUE(column->IsLeaf());
            if (column->Type == ColumnType::kVatRates)
                EXPECT_EQ(posting.Kind, AmountKind::kVat);
            else
                EXPECT_TRUE(column->Type == ColumnType::kValue && posting.Kind != AmountKind::kVat);
            EXPECT_EQ(posting.Percent, orv::Currency::FromUnits(100));
        }
    }
}

// A word that the program looks for in the names of the month's events: the
// event it finds, the books it posts to and those in whose lists it is
// offered.
struct SoughtWord {
    const char* Word;
    const char* Id;
    std::set<int> Posts;
    std::vector<LedgerBook> OfferedIn;
};

class FactoryEventWords : public FactoryLedgerDefaults, public ::testing::WithParamInterface<SoughtWord> {};

TEST_P(FactoryEventWords, FindTheEventMadeForThem)
{
    const SoughtWord& sought = GetParam();
    TZdarzeniaLista events;
    events.SetAsString(stored_["zdarz"]);
    // As stored, and in the order the list takes at its first new event.
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "as stored");
        if (sorted)
            events.Sort();
        const TZdarzenie* event = events.FindByNamePart(orv::platform::Utf8ToWin1250(sought.Word));
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->Id, sought.Id);
        std::set<int> posts;
        for (int i = 0; i < event->Postings.Count(); ++i)
            posts.insert(static_cast<int>(event->Postings.GetItem(i)->Book));
        EXPECT_EQ(posts, sought.Posts);
        for (const LedgerBook book : sought.OfferedIn)
            EXPECT_FALSE(event->IsForOtherBook(book)) << static_cast<int>(book);
    }
}

constexpr LedgerBook kTax = LedgerBook::kTaxBook;
constexpr LedgerBook kLump = LedgerBook::kLumpSum;

INSTANTIATE_TEST_SUITE_P(
    Factory, FactoryEventWords,
    ::testing::Values(
        // A new document's event: sales in the tax book, in the lump-sum
        // ledger, orders, advance invoices.
        SoughtWord{"sprzedaż towarów", "ST", {200, 201}, {kTax}}, SoughtWord{"ryczałt", "L1", {205, 201}, {kLump}},
        SoughtWord{"zakup towarów", "ZT", {200, 202}, {kTax, kLump}}, SoughtWord{"zaliczk", "ZA", {201}, {kTax, kLump}},
        // The monthly entries: receipts in either income book, depreciation,
        // waste.
        SoughtWord{"paragon", "PA", {200, 205, 201}, {}}, SoughtWord{"odpis", "OA", {200}, {kTax}},
        SoughtWord{"odpad", "OD", {200}, {kTax}}),
    [](const ::testing::TestParamInfo<SoughtWord>& info) { return orv::test::ParamName(info.param.Word); });

}  // namespace
