/*
 * Runs the chain of data conversions on companies in older layouts and compares the stores byte by
 * byte with the expected new form. The chain is steered by flags in the section "inne" of the
 * settings: a cleared flag makes its step due, a finished step sets it, and the names of the steps
 * that ran are returned in order. ChainTest clears single flags of a ready company, while
 * OldCompanyTest lays down .dat files, starts a session that imports them and then runs the chain.
 * Other cases cover interruption, progress reports and an old ledger with receivables. Second runs
 * must find nothing to do.
 */
#include "shell/migration/conversion_chain.h"

#include "../finance/ledger/ledger_test_data.h"
#include "../finance/receivables/old_company_fixture.h"
#include "app/migration/conversion_progress.h"
#include "app/migration/old_installation.h"
#include "app/migration/store_walk.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "comma_locale.h"
#include "model/bank_accounts.h"
#include "model/document_numbering.h"
#include "model/named_addresses.h"
#include "model/people/employees.h"
#include "model/services/card_services.h"
#include "platform/win1250.h"
#include "shell/migration/data_conversions_hook.h"
#include "store/text_ini_file.h"
#include "test_paths.h"
#include "util/progress.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace orv::literals;
namespace fs = std::filesystem;
using orv::app::Session;
using orv::shell::RunConversionChain;

namespace {

// Binary mode keeps the \r\n ends and Windows-1250 bytes as given, and a file already there is
// replaced.
void WriteFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    // The stream is a temporary closed at the end of this statement, so the file is complete
    // before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, so a dump may include files that a
// conversion has yet to create.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using orv::test::Dump;

// Three rates, so the reverse charge step is expected to bring the list to four.
const std::vector<orv::app::VatRateSetting> kBuiltInRates = {{"23%", 23}, {"8%", 8}, {"zw.", 0}};

// A company used before: a started session whose settings carry every flag
// but the one a case clears, with its own company in the companies store.
class ChainTest : public ::testing::Test {
protected:
    ChainTest()
    {
        // A constructor cannot use ASSERT, which returns from the function, so a failed start is
        // reported here without stopping.
        EXPECT_TRUE(started_.Started());
        // The own company's record has to exist: with "imp.firmy" set and no such record the chain
        // runs nothing.
        Company().Adresy().WriteString("Moja firma", "Nazwa", "Ćma"_w);
    }
    Session& Company() { return started_.Get(); }
    // Without an argument the question callback is empty, which suits the steps that ask nothing.
    std::vector<std::string> Run(std::function<bool(const std::string&)> ask = {})
    {
        return RunConversionChain(Company(), {.Ask = std::move(ask), .BuiltInVatRates = kBuiltInRates, .Now = now_});
    }
    // Joins the stores and two data files into one text, so that equality before and after proves
    // a run left them untouched. The settings are part of it, and with them the conversion flags.
    std::string DumpAll()
    {
        Session& s = Company();
        std::string text = Dump(s.Adresy()) + Dump(s.Faktury()) + Dump(s.Faktpoz()) + Dump(s.Towary()) +
                           Dump(s.Ovconfig()) + Dump(s.Skarb()) +
                           Dump(*s.GetKindStore(orv::model::SectionCode::kReceipt));
        // These two are plain files beside the stores and would be missed by the store dumps.
        for (const char* file : {"mem.lst", "text.dat"})
            text += ReadFile(s.Folders().Data / file);
        return text;
    }

    orv::test::StartedSession started_;
    // Day 45000 is 15 March 2023, counted on the same scale on which 45366 is 15 March 2024.
    const double now_ = 45000;
};

TEST_F(ChainTest, AFreshFactoryCompanyRunsNoCompanyConversion)
{
    // Only the hints of a new installation, kept in the common store.
    EXPECT_EQ(Run(), std::vector<std::string>{"imp.li"});
    // The default is false, so a flag missing from the settings fails just like a cleared one.
    for (std::string_view flag : orv::app::CompanyConversionFlags())
        EXPECT_TRUE(Company().Ovconfig().ReadBool("inne", flag, false)) << flag;
    EXPECT_EQ(Company().Parametry().ReadInteger("inne", "lighten", 0), 1);
    // The hints too are given once: their own flag is set by the first run.
    EXPECT_TRUE(Run().empty());
}

// Reads the text source of the shipped settings and not a built store, so a conversion flag added
// to the program but forgotten in the factory data is found here. Otherwise a new company would
// run that conversion on data already in the new form.
TEST_F(ChainTest, TheFactoryDataSetEveryCompanyFlag)
{
    // The source of the shipped data.db names each flag of the program.
    std::ifstream source(fs::path(ORV_SOURCE_DIR) / "defaults" / "data" / "data_db.txt");
    std::string line;
    bool inSettings = false;
    std::set<std::string> set;
    while (std::getline(source, line)) {
        // Every section header decides anew whether the following lines count, so keys of other
        // sections are passed over.
        if (!line.empty() && line[0] == '[')
            inSettings = line == "[ovconfig|inne]";
        else if (inSettings && line.size() > 2 && line.substr(line.size() - 2) == "=1")
            set.insert(line.substr(0, line.size() - 2));
    }
    // A line such as "imp.goto=1" was stored as "imp.goto", the form in which the program lists
    // its flags.
    for (std::string_view flag : orv::app::CompanyConversionFlags())
        EXPECT_TRUE(set.count(std::string(flag))) << flag;
}

// One step of the chain: Prepare writes data in the old layout, the test clears Flag and runs the
// chain, and Check then reads the new layout.
struct ConversionCase {
    const char* Flag;
    std::function<void(Session&)> Prepare;
    std::function<void(Session&)> Check;
};

// The old form keeps an address in three separate keys and the units and towns in list files of
// the common folder.
void PrepareAddresses(Session& s)
{
    s.Adresy().WriteString("Żuk"_w, "Ulica", "Długa 5"_w);
    s.Adresy().WriteString("Żuk"_w, "Kod", "90-001");
    s.Adresy().WriteString("Żuk"_w, "Miasto", "Łódź"_w);
    WriteFile(s.Folders().Common / "jm.lst", "szt.\r\nkg\r\nmetr bieżący\r\n"_w);
    WriteFile(s.Folders().Common / "miasta.lst", "Kraków\r\n"_w);
}

// The three keys must have become one address list and must be gone, or the same address would be
// held twice.
void CheckAddresses(Session& s)
{
    orv::model::TAdresyLista addresses;
    addresses.SetAsString(s.Adresy().ReadString("Żuk"_w, "Adr", ""));
    ASSERT_EQ(addresses.Count(), 1);
    EXPECT_EQ(addresses.GetItem(0)->Street, "Długa 5"_w);
    EXPECT_EQ(addresses.GetItem(0)->PostalCode, "90-001");
    EXPECT_EQ(addresses.GetItem(0)->City, "Łódź"_w);
    for (const char* key : {"Ulica", "Kod", "Miasto"})
        EXPECT_FALSE(s.Adresy().ValueExists("Żuk"_w, key)) << key;
    orv::store::TTextIniFile memos(s.Folders().Data / "mem.lst");
    // The lines of the units file become one value joined by the bullet, which is byte 0x95 in
    // Windows-1250.
    EXPECT_EQ(memos.ReadString("Mem", "jm", ""), "szt.•kg•metr bieżący"_w);
    // Looks for the town anywhere in the file, as the rest of its content does not matter here.
    EXPECT_NE(ReadFile(s.Folders().Common / "kodinfo.lst").find("Kraków"_w), std::string::npos);
}

void PrepareAccountsAndDates(Session& s)
{
    // Spaces surround the separators and the last one has nothing after it, so the conversion must
    // trim the numbers and drop the empty tail.
    s.Adresy().WriteString("Żuk"_w, "Konta", "11 1020 0000\x95 22 1140 0000 \x95");
    // Three kinds of date follow: one as text to be packed, one that is no date and one already
    // packed.
    s.Faktury().WriteString("202403FV/1", "DWyst", "2024-03-15");
    s.Faktury().WriteString("202403FV/1", "DSprz", "nie data");
    s.Faktury().WriteString("202402FV/2", "DWyst", orv::util::DateToPacked(45340));
}

void CheckAccountsAndDates(Session& s)
{
    orv::model::TKontaLista accounts;
    accounts.SetAsString(s.Adresy().ReadString("Żuk"_w, "Konta", ""));
    // Two, not three: the trailing separator must not yield an empty account.
    ASSERT_EQ(accounts.Count(), 2);
    EXPECT_TRUE(accounts.FindByNumber("11 1020 0000"));
    EXPECT_TRUE(accounts.FindByNumber("22 1140 0000"));
    // 2024-03-15 is day 45366.
    EXPECT_EQ(s.Faktury().ReadString("202403FV/1", "DWyst", ""), orv::util::DateToPacked(45366));
    // Text that cannot be read as a date is kept as it was, so nothing the user typed is lost.
    EXPECT_EQ(s.Faktury().ReadString("202403FV/1", "DSprz", ""), "nie data");
    // A date already packed passes through unchanged.
    EXPECT_EQ(s.Faktury().ReadString("202402FV/2", "DWyst", ""), orv::util::DateToPacked(45340));
}

// Shorthand for the expected values, which are mostly numbers in packed form.
std::string Packed(std::int64_t value) { return orv::util::Int64ToPacked(value); }

// A used-deliveries record of two deliveries in warehouses 0 and 1, and a
// stock delivery with a stock and a reserved quantity.
void PrepareQuantities(Session& s)
{
    // Byte 0x96 parts the two deliveries. The first has quantities 250 and 5 followed by the
    // warehouse numbers 0 and 1; the second has an empty name and the bare quantity 7.
    s.Faktpoz().WriteString("202401FV/1", "uz",
                            "ab\x9A" + Packed(250) + "\x9D" + Packed(5) + "\x9A" + Packed(0) + "\x9D" + Packed(1) +
                                "\x96\x9A" + Packed(7));
    s.Towary().WriteString("Śruba"_w, "dost",
                           "d1\x95\x95" + orv::util::DateTimeToPacked(45000) + "\x95 \x97 \x88\x95" + Packed(250) +
                               "\x97" + Packed(3) + "\x95n\x95" + Packed(1230));
}

void CheckQuantities(Session& s)
{
    // Quantities gain a decimal place: 250 becomes 2500, 5 becomes 50 and 7 becomes 70. The
    // warehouse numbers 0 and 1 stay, because multiplying them would point to other warehouses.
    EXPECT_EQ(s.Faktpoz().ReadString("202401FV/1", "uz", ""), "ab\x9A" + Packed(2500) + "\x9D" + Packed(50) + "\x9A" +
                                                                  Packed(0) + "\x9D" + Packed(1) + "\x96\x9A" +
                                                                  Packed(70));
    // Stock 250 and reserved 3 become 2500 and 30, while the day and the closing 1230 keep their
    // values.
    EXPECT_EQ(s.Towary().ReadString("Śruba"_w, "dost", ""), "d1\x95\x95" + orv::util::DateTimeToPacked(45000) +
                                                                "\x95 \x97 \x88\x95" + Packed(2500) + "\x97" +
                                                                Packed(30) + "\x95n\x95" + Packed(1230));
}

void PrepareLedger(Session& s)
{
    // Emptied so that this section is one the ledger lacks and the backup can supply.
    s.Skarb().EraseSection("domyslne");
    // The fields are named by letters so that the result shows which of them survive. The literals
    // are broken after each \x95 because a following letter up to f, or a digit, would be read as
    // part of the escape.
    s.Skarb().WriteString("202401", "zdarz",
                          "a\x95"
                          "b\x95"
                          "c\x95"
                          "d\x95"
                          "e\x95"
                          "f\x96g\x95h");
    s.Skarb().WriteString("202401", "zdarzost",
                          "0\x95"
                          "1\x95"
                          "2\x95"
                          "3\x95"
                          "4\x95"
                          "5\x95"
                          "6\x95"
                          "7\x95"
                          "8");
    s.Faktury().WriteString("202401FV/1", "ZdarzK",
                            "a\x95"
                            "b\x95"
                            "c\x95"
                            "d\x95"
                            "e");
    // Both sections of the backup hold key 200, but the ledger already has 202401, so just one of
    // them may be taken over.
    WriteFile(s.Folders().Data / "skarb.bak", "[domyslne]\r\n200=kolumny\r\n[202401]\r\n200=inne\r\n");
}

void CheckLedger(Session& s)
{
    // Of each event the first, fourth and sixth fields remain: a, b, c, d, e, f becomes a, d, f.
    // The second event has two fields, so g alone is left of it.
    EXPECT_EQ(s.Skarb().ReadString("202401", "zdarz", ""), "a\x95"
                                                           "d\x95"
                                                           "f\x96g");
    // The ledger's business events, read and written back after the
    // restructuring, keep every list of the remembered record.
    EXPECT_EQ(s.Skarb().ReadString("202401", "zdarzost", ""), "0\x95"
                                                              "1\x95"
                                                              "3\x95"
                                                              "4\x95"
                                                              "5\x95"
                                                              "6\x95\x95\x95");
    // An invoice's remembered event keeps its first and fourth fields by the same rule, and has no
    // sixth.
    EXPECT_EQ(s.Faktury().ReadString("202401FV/1", "ZdarzK", ""), "a\x95"
                                                                  "d");
    // Only the section the ledger lacked came from the backup.
    EXPECT_EQ(s.Skarb().ReadString("domyslne", "200", ""), "kolumny");
    EXPECT_FALSE(s.Skarb().ValueExists("202401", "200"));
}

// Business events: id, name and postings (book, column, kind joined by
// 0x9A; postings joined by 0x98), joined by 0x95.
std::string Event(const std::string& id, const std::string& name, const std::string& postings)
{
    return id + "\x95" + name + "\x95" + postings;
}
// Two postings, to book 200 column k7 and to book 201 column n; the numbering case expects the
// second one alone in the new advance event.
const std::string kSaleEvent = Event("S1", "Sprzedaż towarów"_w,
                                     "200\x9A"
                                     "k7\x9A"
                                     "0\x98"
                                     "201\x9A"
                                     "n\x9A"
                                     "0");
const std::string kPurchaseEvent = Event("A1", "Zakup",
                                         "202\x9A"
                                         "z\x9A"
                                         "0");

void PrepareNumbering(Session& s)
{
    // One stored EU invoice is enough for that kind to get its own numbering; corrections are left
    // without a document on purpose.
    s.GetKindStore(orv::model::SectionCode::kEuInvoice)->WriteString("202401EU/1", "DWyst", "x");
    // Events in two months show that only the latest month is extended.
    s.Skarb().WriteString("202312", "zdarz", kPurchaseEvent);
    s.Skarb().WriteString("202401", "zdarz", kSaleEvent);
}

void CheckNumbering(Session& s)
{
    // The EU invoices number like sales invoices; corrections (none
    // stored) keep their own default.
    struct : orv::model::TDocumentServices {
        // The numbering environment needs a service object, but the comparison of patterns does
        // not depend on a document date.
        orv::DateTime GetNewDocumentDate(orv::model::SectionCode) override { return 0; }
    } dates;
    const orv::model::TNumberingOptions options = orv::model::ReadNumberingOptions(s.Ovconfig());
    const orv::model::TNumeracjaEnv env{.Settings = s.Ovconfig(), .Options = options, .Services = dates};
    orv::model::TNumeracja eu(env), invoice(env), correction(env);
    eu.SetDocKind(orv::model::SectionCode::kEuInvoice);
    eu.Load();
    invoice.SetDocKind(orv::model::SectionCode::kSalesInvoice);
    // The default for sales invoices is the yardstick: the numbering loaded for EU invoices must
    // give the same text.
    invoice.SetDefault();
    EXPECT_EQ(eu.GetAsString(), invoice.GetAsString());
    correction.SetDocKind(orv::model::SectionCode::kCorrection);
    correction.Load();
    EXPECT_TRUE(correction.IsDefault());

    // The latest month gains the advance event, without the tax book.
    const std::string events = s.Skarb().ReadString("202401", "zdarz", "");
    // The sale event must still stand first and unchanged, with separator 0x96 after it.
    ASSERT_EQ(events.substr(0, kSaleEvent.size() + 1), kSaleEvent + "\x96");
    const std::string advance = events.substr(kSaleEvent.size() + 1);
    // Guards the cuts below, which take two characters for the new event's id.
    ASSERT_GT(advance.size(), 2u);
    // The new id is not fixed in advance, but it must differ from the id already used in that
    // month.
    EXPECT_NE(advance.substr(0, 2), "S1");
    // Compared without the id. The posting to book 201 is taken from the sale event and the one to
    // book 200 is left out.
    EXPECT_EQ(advance.substr(2), Event("", "Przyjęcie zaliczki"_w,
                                       "201\x9An\x9A"
                                       "0"));
    EXPECT_EQ(s.Skarb().ReadString("202312", "zdarz", ""), kPurchaseEvent);
}

void PrepareLumpSum(Session& s)
{
    // The factory section brings a tree and two events, one of them with id S1 under another name,
    // so it clashes with the event stored below.
    WriteFile(s.ProgramFolder() / "skarb.imp", "[lumpsum]\r\n205=<k id=\"1\"/>\r\nzdarz="_w +
                                                   Event("R1", "Ryczałt"_w, "") + "\x96" +
                                                   Event("S1", "Inna sprzedaż"_w, "") + "\r\n");
    // The cases share one company, and 202405 is later than the months the earlier cases wrote, so
    // this is the month to be extended.
    s.Skarb().WriteString("202405", "zdarz", kSaleEvent);
}

void CheckLumpSum(Session& s)
{
    EXPECT_EQ(s.Skarb().ReadString("domyslne", "205", ""), "<k id=\"1\"/>");
    // The tree goes both to the defaults and to the latest month.
    EXPECT_EQ(s.Skarb().ReadString("202405", "205", ""), "<k id=\"1\"/>");
    // Only the event of a new id joins the latest month's events.
    EXPECT_EQ(s.Skarb().ReadString("202405", "zdarz", ""), kSaleEvent + "\x96" + Event("R1", "Ryczałt"_w, ""));
}

// A factory ledger file whose section "domyslne" holds a tree of each book
// and the business events.
const std::string kFactoryDefaults = "[domyslne]\r\n200=<k i=\"t\"/>\r\n201=<k i=\"s\"/>\r\n"
                                     "202=<k i=\"p\"/>\r\n205=<k i=\"r\"/>\r\nzdarz=" +
                                     kSaleEvent + "\r\n";
// The keys that a complete section of defaults has to contain, used by the checks that compare it
// with the factory file.
constexpr const char* kDefaultsKeys[] = {"200", "201", "202", "205", "zdarz"};

// A company made before the factory data carried the ledger definitions:
// its section "domyslne" holds the business events' key alone, empty.
void PrepareLedgerDefaults(Session& s)
{
    WriteFile(s.ProgramFolder() / "skarb.imp", kFactoryDefaults);
    s.Skarb().EraseSection("domyslne");
    // The key exists with an empty value, which is different from a missing key; the step has to
    // fill it all the same.
    s.Skarb().RawWriteString("domyslne", "zdarz", "");
}

void CheckLedgerDefaults(Session& s)
{
    // The expected values are read from the file itself, so the same check serves for whichever
    // factory file a test has put there.
    orv::store::TTextIniFile factory(s.ProgramFolder() / "skarb.imp");
    for (const char* key : kDefaultsKeys)
        EXPECT_EQ(s.Skarb().ReadString("domyslne", key, ""), factory.ReadString("domyslne", key, "")) << key;
}

void CheckReverseCharge(Session& s)
{
    // The fallback list is empty, so the rates returned are those the step has stored.
    const auto rates = orv::app::ReadVatRates(s.Ovconfig(), {});
    ASSERT_EQ(rates.size(), 4u);
    EXPECT_EQ(rates[0].Name, "23%");
    // The new rate is added at the end, after the three built-in ones, and its name holds a
    // no-break space.
    EXPECT_EQ(rates[3].Name, "odwr.\xA0obc.");
    EXPECT_EQ(rates[3].Percent, 0);
}

void PrepareReceipt(Session& s)
{
    orv::store::TBiggerIniFile& receipts = *s.GetKindStore(orv::model::SectionCode::kReceipt);
    receipts.WriteString("BON 1", "Netto", "1");
    // Set to true, so the false found afterwards can only come from the conversion.
    receipts.WriteBool("BON 1", "NDruk", true);
}

void CheckReceipt(Session& s)
{
    orv::store::TBiggerIniFile& receipts = *s.GetKindStore(orv::model::SectionCode::kReceipt);
    EXPECT_FALSE(receipts.ValueExists("BON 1", "Netto"));
    // The default is true on purpose: a flag that was deleted instead of cleared would fail here.
    EXPECT_FALSE(receipts.ReadBool("BON 1", "NDruk", true));
}

// Takes the cases one after another on the same company, so each starts from the stores the one
// before left. Prepared data must therefore not clash with earlier results, and a new case has its
// place in the order.
TEST_F(ChainTest, EachConversionRunsOnceUnderItsFlag)
{
    const ConversionCase cases[] = {
        {"imp.adrwystmem", PrepareAddresses, CheckAddresses},
        {"imp.kontadaty", PrepareAccountsAndDates, CheckAccountsAndDates},
        {"imp.ilosc3", PrepareQuantities, CheckQuantities},
        {"imp.skarb", PrepareLedger, CheckLedger},
        {"imp.goto", [](Session& s) { s.Ovconfig().WriteString("przejdzdo", "pokaz", "abc"); },
         [](Session& s) {
             // The stored text is replaced by a packed amount; the raw value is compared to avoid
             // any rounding in the check.
             EXPECT_EQ(orv::util::PackedToCurr(s.Ovconfig().ReadString("przejdzdo", "pokaz", "")).Raw(), 85000);
         }},
        {"imp.numbering", PrepareNumbering, CheckNumbering},
        {"imp.lumpsum", PrepareLumpSum, CheckLumpSum},
        {"imp.revvat", [](Session&) {}, CheckReverseCharge},
        {"imp.jpkv7", [](Session& s) { s.Skarb().WriteString("domyslne", "202", "<k j=\"tns:K_45\"/>"); },
         [](Session& s) { EXPECT_EQ(s.Skarb().ReadString("domyslne", "202", ""), "<k j=\"tns:K_42\"/>"); }},
        {"imp.netrec", PrepareReceipt, CheckReceipt},
        {"imp.ledgerdefs", PrepareLedgerDefaults, CheckLedgerDefaults},
        {"imp.textdat", [](Session& s) { WriteFile(s.Folders().Data / "print.dat", "[a]\r\n"); },
         [](Session& s) { EXPECT_EQ(ReadFile(s.Folders().Data / "text.dat"), "[a]\r\n"); }},
    };
    (void)Run();  // the hints of the new installation
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.Flag);
        c.Prepare(Company());
        // Every other flag is set by now, so the run must return exactly this name.
        Company().Ovconfig().WriteBool("inne", c.Flag, false);
        EXPECT_EQ(Run(), std::vector<std::string>{c.Flag});
        EXPECT_TRUE(Company().Ovconfig().ReadBool("inne", c.Flag, false));
        c.Check(Company());
        // The second run must return no step and also leave each dumped byte alone, which catches
        // a step that works without reporting itself.
        const std::string after = DumpAll();
        EXPECT_TRUE(Run().empty());
        EXPECT_EQ(DumpAll(), after);
    }
}

// The own company alone, as the organizer keeps its employees.
class OwnCompanyOnly : public orv::model::TCompanyDirectory {
public:
    // Names one company, which is all that loading the employees needs here.
    orv::util::TStringList CompanyNames() const override
    {
        orv::util::TStringList names;
        names.Add(std::string(orv::model::kOwnCompany));
        return names;
    }
    // Nothing in these tests waits for a change of company, so the notice is dropped.
    void CompanyChanged(std::string_view) override {}
    std::string CompanyDisplayName(std::string_view name) const override { return std::string(name); }
};

// The full names of the own company's employees, in store order.
std::vector<std::string> OwnEmployees(Session& s, const std::string& addFirst = {})
{
    OwnCompanyOnly companies;
    // Holds plain pointers to the directory above and to the session's store; both outlive the
    // employee list in this function.
    const orv::model::TCardServices services{.Companies = &companies, .OrganizerStore = &s.Notatnik()};
    orv::model::TPracownicyLista employees(&services);
    // Loaded before a name is added, so that a person already stored is found and not created
    // again.
    employees.Load();
    if (!addFirst.empty()) {
        (void)employees.FindOrCreate(addFirst, orv::model::kOwnCompany, orv::model::kMarker0);
        employees.Save();
    }
    std::vector<std::string> names;
    for (int i = 0; i < employees.Count(); ++i) {
        // Also proves that no employee was filed under another company.
        EXPECT_EQ(employees.GetItem(i)->Firma(), orv::model::kOwnCompany);
        names.push_back(employees.GetItem(i)->FullName());
    }
    return names;
}

// Clears the flag twice on purpose: the second pass reads the same issuers' file again, and the
// employees added by the first must be recognised.
TEST_F(ChainTest, TheOldIssuersBecomeEmployeesOfTheOwnCompanyOnce)
{
    (void)Run();  // the hints of the new installation
    EXPECT_EQ(OwnEmployees(Company(), "Jan Kowalski"), std::vector<std::string>{"Jan Kowalski"});
    // The double space must still match the stored "Jan Kowalski", and neither the empty line nor
    // the one of blanks may become a person.
    WriteFile(Company().Folders().Common / "wyst.lst", "Jan  Kowalski\r\nAnna Łęcka\r\n\r\n   \r\n"_w);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Company().Ovconfig().WriteBool("inne", "imp.adrwystmem", false);
        EXPECT_EQ(Run(), std::vector<std::string>{"imp.adrwystmem"});
        // The known name keeps its place and the new one follows, after the first run as after the
        // second.
        EXPECT_EQ(OwnEmployees(Company()), (std::vector<std::string>{"Jan Kowalski", "Anna Łęcka"_w}));
    }
}

TEST_F(ChainTest, ReverseChargeIsNotAddedTwice)
{
    // The list already ends with the rate the step would add, written with the same no-break
    // space.
    orv::app::WriteVatRates(Company().Ovconfig(), {{"23%", 23}, {"odwr.\xA0obc.", 0}});
    Company().Ovconfig().WriteBool("inne", "imp.revvat", false);
    (void)Run();
    // Two rates and not three; the flag is set even though there was nothing to add.
    EXPECT_EQ(orv::app::ReadVatRates(Company().Ovconfig(), {}).size(), 2u);
    EXPECT_TRUE(Company().Ovconfig().ReadBool("inne", "imp.revvat", false));
}

TEST_F(ChainTest, AnAdvanceEventIsNotAddedWhereOneIsThere)
{
    (void)Run();
    // The stored event differs in name from the one the step adds and has no postings, yet it
    // counts as an advance event.
    const std::string events = kSaleEvent + "\x96" + Event("Z1", "Zaliczka na poczet", "");
    Company().Skarb().WriteString("202401", "zdarz", events);
    Company().Ovconfig().WriteBool("inne", "imp.numbering", false);
    EXPECT_EQ(Run(), std::vector<std::string>{"imp.numbering"});
    EXPECT_EQ(Company().Skarb().ReadString("202401", "zdarz", ""), events);
}

// build/<preset>/tests/shell/<test> -> build/<preset>/src/skarb.imp
fs::path BuiltFactoryLedgerFile()
{
    // Linux gives the running program's path through this link. Three steps up lead from the test
    // over shell and tests to the preset's folder, so the lookup holds only for a test run from
    // its build tree.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "src" / "skarb.imp";
}

// What a company made before the factory data carried the ledger
// definitions may keep in its section "domyslne".
struct StoredDefaults {
    // Shown in the trace when a case fails.
    const char* What;
    // Pairs of key and value; a key not listed is missing from the section, while one with an
    // empty value is present.
    std::vector<std::pair<std::string, std::string>> Keys;
};

// Runs against the ledger file the build produces, so it checks the shipped definitions together
// with the step. A value of the company's own wins, whereas a missing or empty one is taken from
// the file.
TEST_F(ChainTest, AnOlderCompanyGetsTheMissingLedgerDefinitionsOnceAndKeepsItsOwn)
{
    (void)Run();
    // The program folder may hold such a file already, and without the overwrite option the copy
    // would throw.
    fs::copy_file(BuiltFactoryLedgerFile(), Company().ProgramFolder() / "skarb.imp",
                  fs::copy_options::overwrite_existing);
    orv::store::TTextIniFile factory(Company().ProgramFolder() / "skarb.imp");
    const StoredDefaults cases[] = {
        {"the empty event list alone", {{"zdarz", ""}}},
        {"its own register and events, an empty tax book",
         {{"201", "<k i=\"mine\"/>"}, {"zdarz", kPurchaseEvent}, {"200", ""}}},
    };
    for (const StoredDefaults& stored : cases) {
        SCOPED_TRACE(stored.What);
        orv::store::TRefIni& ledger = Company().Skarb();
        // Clears what the case before left, so that each starts from its listed keys alone.
        ledger.EraseSection("domyslne");
        for (const auto& [key, value] : stored.Keys)
            ledger.RawWriteString("domyslne", key, value);
        Company().Ovconfig().WriteBool("inne", "imp.ledgerdefs", false);
        EXPECT_EQ(Run(), std::vector<std::string>{"imp.ledgerdefs"});
        for (const char* key : kDefaultsKeys) {
            std::string expected = factory.ReadString("domyslne", key, "");
            // Without this, a key absent from the built file would compare empty with empty and
            // pass.
            ASSERT_FALSE(expected.empty()) << key;
            // In the second case 201 and zdarz keep the company's text, the empty 200 gets the
            // factory's, and 202 and 205 come from the file as they were missing.
            for (const auto& [storedKey, value] : stored.Keys) {
                if (storedKey == key && !value.empty())
                    expected = value;
            }
            EXPECT_EQ(ledger.ReadString("domyslne", key, ""), expected) << key;
        }
        // Once: a tree removed afterwards stays removed.
        ledger.DeleteKey("domyslne", "205");
        // The step looks at its flag and not at the gap, so a definition the user deleted does not
        // return.
        EXPECT_TRUE(Run().empty());
        EXPECT_FALSE(ledger.KeyExists("domyslne", "205"));
    }
}

// A step that cannot finish has to throw before it changes anything and leave its flag cleared, so
// the next start tries again.
TEST_F(ChainTest, LedgerDefinitionsMissingFromTheFactoryFileStopTheStepUntilTheyAreThere)
{
    (void)Run();
    // The file has a key 201 but in another section, which must not be mistaken for the defaults.
    WriteFile(Company().ProgramFolder() / "skarb.imp", "[jpkvat]\r\n201=<k/>\r\n");
    Company().Skarb().EraseSection("domyslne");
    Company().Skarb().RawWriteString("domyslne", "zdarz", "");
    Company().Ovconfig().WriteBool("inne", "imp.ledgerdefs", false);
    // Taken after the flag was cleared, so equality below also proves that the failed run did not
    // set it.
    const std::string before = DumpAll();
    EXPECT_THROW(Run(), orv::Error);
    EXPECT_EQ(DumpAll(), before);
    // With the definitions in place, the same company converts without further preparation.
    WriteFile(Company().ProgramFolder() / "skarb.imp", kFactoryDefaults);
    EXPECT_EQ(Run(), std::vector<std::string>{"imp.ledgerdefs"});
    CheckLedgerDefaults(Company());
}

// Covers three courses of one step: broken off at the first question, answered with No, and run
// without invoices. The flag is cleared again between the last two, because the second course
// completes the step.
TEST_F(ChainTest, TheInvoiceQuestionsComeOnlyWithInvoicesAndAnInterruptionLeavesNoTrace)
{
    (void)Run();
    Company().Ovconfig().WriteBool("inne", "imp.newinv", false);
    // The old setting that becomes the label and type of the delivery date, checked further down.
    Company().Ovconfig().WriteBool("inne", "miessprz", true);

    // The user closes the program at the first question: nothing is kept.
    Company().Faktury().WriteString("202401FV/1", "DWyst", "x");
    // The dump covers the settings as well, so a title or flag written before the question would
    // be noticed.
    const std::string before = DumpAll();
    // An exception from the question callback stands for closing the program and must come through
    // to the caller.
    EXPECT_THROW(Run([](const std::string&) -> bool { throw orv::Error("przerwano"); }), orv::Error);
    EXPECT_EQ(DumpAll(), before);
    EXPECT_FALSE(Company().Ovconfig().ReadBool("inne", "imp.newinv", false));

    std::vector<std::string> asked;
    EXPECT_EQ(Run([&](const std::string& q) {
                  // Each question is kept and answered with No; the titles read below are the
                  // result of that answer.
                  asked.push_back(q);
                  return false;
              }),
              std::vector<std::string>{"imp.newinv"});
    // Guards the access to the first question.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("„Faktura VAT”?•Tytuły"_w), std::string::npos);
    EXPECT_EQ(Company().Ovconfig().ReadString("inne", "dely-date", ""), "Miesiąc sprzedaży"_w);
    EXPECT_EQ(Company().Ovconfig().ReadInteger("inne", "dely-date-type", 0), 2);
    EXPECT_EQ(Company().Ovconfig().ReadString("titles", "pl1", ""), "Faktura VAT");
    EXPECT_EQ(Company().Ovconfig().ReadString("titles", "pl1short", ""), "F-ra VAT");
    EXPECT_TRUE(Company().Ovconfig().ReadBool("drukowanie", "origcopy", false));

    // Without invoices nobody is asked and nothing of the titles is written.
    Company().Faktury().EraseSection("202401FV/1");
    // The titles written by the answered run are removed, so that their absence after the next run
    // means something.
    Company().Ovconfig().EraseSection("titles");
    Company().Ovconfig().WriteBool("inne", "imp.newinv", false);
    asked.clear();
    (void)Run([&](const std::string& q) {
        asked.push_back(q);
        return false;
    });
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(Company().Ovconfig().SectionExists("titles"));
    // The label was not erased with the titles and must have survived the run without invoices.
    EXPECT_EQ(Company().Ovconfig().ReadString("inne", "dely-date", ""), "Miesiąc sprzedaży"_w);
}

TEST_F(ChainTest, TheChainIsEnteredAtItsFirstClearedFlagOnlyWithTheOwnCompany)
{
    (void)Run();
    // Two flags apart from each other in the chain: the steps between them are set and must not
    // run.
    for (const char* flag : {"imp.goto", "imp.netrec"})
        Company().Ovconfig().WriteBool("inne", flag, false);
    // Without the own company, a set "imp.firmy" ends the chain for this start.
    Company().Adresy().EraseSection("Moja firma");
    EXPECT_TRUE(Run().empty());
    // The flags were left cleared by the empty run, so restoring the record is enough for both
    // steps to follow in chain order.
    Company().Adresy().WriteString("Moja firma", "Nazwa", "x");
    EXPECT_EQ(Run(), (std::vector<std::string>{"imp.goto", "imp.netrec"}));
}

// An old company of the text stores: its .dat files in the data folder
// (Windows-1250, as the old versions wrote them) are imported at start-up
// and converted by the chain.
class OldCompanyTest : public ::testing::Test {
protected:
    // Puts the factory files into the temporary program folder, where a start expects them; each
    // test then adds its old files before it calls Start().
    OldCompanyTest()
    {
        orv::test::WriteFactoryData(program_.Path() / "defaults" / "data");
        orv::test::WriteFactoryLedgerFile(program_.Path());
    }
    // The old files must lie here before Start(), which is what imports them.
    fs::path Data() const { return home_.Path() / ".local" / "share" / "Orvanta" / "data"; }
    bool Start()
    {
        // Assigning a new session destroys the old one only after the new one is built. A test
        // that starts twice therefore resets session_ first, so that two sessions never hold the
        // same data.
        session_ =
            std::make_unique<Session>(orv::app::SessionOptions{.VersionText = "9.0", .ProgramFolder = program_.Path()});
        return orv::app::RunStartup(*session_, {.Prompts = &prompts_, .OldData = &migration_, .LanguageId = [] {
                                                    // The language is fixed, so the start does not
                                                    // depend on the machine it runs on.
                                                    return orv::platform::kPolishLanguageId;
                                                }}) == orv::app::StartupOutcome::kStarted;
    }

    orv::test::TempHome home_;
    orv::test::TempDir program_{"orv-program"};
    orv::test::RecordingPrompts prompts_;
    orv::app::OldDataMigration migration_;
    // Declared last and so destroyed first, while the folders, prompts and migration it was
    // started with still exist.
    std::unique_ptr<Session> session_;
};

// Follows one small company through the whole import. The inputs are chosen for their edges:
// blanks around names, decimal commas, goods missing from the goods file, a name clash after
// trimming and a position that is no number.
TEST_F(OldCompanyTest, OldStoresAreImportedAndConvertedKeyByKey)
{
    // The old stores' numbers are read the same with the C library's decimal comma.
    const orv::test::CommaLocale comma;
    // The phone has blanks around it and the internet field is empty; the first must be trimmed
    // and the second must leave no entry.
    WriteFile(Data() / "ovconfig.dat", "[inne]\r\nautozapis=1\r\n"
                                       "[firma]\r\nNazwa=Żółw Sp. z o.o.\r\nKonto=11 2222\r\ntel= 42 123 \r\n"
                                       "internet=\r\n[ostatnie]\r\nWystawil=Jan Kowalski\r\n"_w);
    // The section name has blanks on both sides, while the invoice below names the buyer without
    // them.
    WriteFile(Data() / "adresy.dat", "[ Łoś ]\r\nUlica=Polna 1\r\nKod=00-001\r\nMiasto=Łęczyca\r\n"_w);
    WriteFile(Data() / "dostawcy.dat", "[Hurtownia Ćma]\r\nNIP=555\r\n"_w);
    // Two goods differ only by a trailing blank, so trimming one would overwrite the other.
    WriteFile(Data() / "towary.dat", "[Śruba]\r\nvat=23%\r\nilosc=2,5\r\nbrutto=12,30\r\nzakupn=8\r\n"
                                     "[Gwóźdź ]\r\nilosc=1\r\n[Gwóźdź]\r\nilosc=2\r\n"_w);
    WriteFile(Data() / "faktury.dat", "[FV/1]\r\nDWyst=2024-03-15\r\nOdbior=Łoś\r\n"_w);
    // Each position gives discount, price and quantity. The document FV/9 has no header and its
    // first value is no number.
    WriteFile(Data() / "faktpoz.dat", "[FV/1]\r\nŚruba =2,5•12,30•3\r\nNakrętka=0•1•2\r\n[FV/9]\r\nZła=x•1•1\r\n"_w);
    WriteFile(Data() / "dowodpoz.dat", "[WZ/1]\r\nil=,B\r\n");
    ASSERT_TRUE(Start());

    const std::vector<std::string> ran = RunConversionChain(*session_, {.Now = 45000});
    // Ends the test before the entries are read by index.
    ASSERT_GE(ran.size(), 3u);
    EXPECT_EQ(ran[0], "importowano");
    // The companies are imported inside the entry, before anything is
    // matched to them.
    EXPECT_EQ(ran[1], "imp.adrwystmem");
    // The import of the companies sets its flag without appearing in the list, as it is part of
    // the first entry.
    EXPECT_TRUE(session_->Ovconfig().ReadBool("inne", "imp.firmy", false));
    Session& s = *session_;
    orv::store::TBiggerIniFile& companies = s.Adresy();

    // The own company from the settings, the suppliers from their file.
    EXPECT_EQ(companies.ReadString("Moja firma", "Nazwa", ""), "Żółw Sp. z o.o."_w);
    // The single account key gives way to the list read below.
    EXPECT_FALSE(companies.ValueExists("Moja firma", "Konto"));
    EXPECT_EQ(companies.ReadString("Moja firma", "Odeb", ""), "Jan Kowalski");
    // The number is trimmed and labelled, and the empty internet field has added nothing to it.
    EXPECT_EQ(companies.ReadString("Moja firma", "Tel", ""), "Telefon=42 123");
    EXPECT_EQ(companies.ReadString("Hurtownia Ćma"_w, "NIP", ""), "555");
    EXPECT_EQ(s.Ovconfig().ReadString("ostatnie", "przelOdbior2", ""), "Zus");
    // Own company's account text became a list.
    orv::model::TKontaLista accounts;
    accounts.SetAsString(companies.ReadString("Moja firma", "Konta", ""));
    EXPECT_TRUE(accounts.FindByNumber("11 2222"));

    // The company's name trimmed, its address a list.
    EXPECT_FALSE(companies.SectionExists(" Łoś "_w));
    orv::model::TAdresyLista addresses;
    addresses.SetAsString(companies.ReadString("Łoś"_w, "Adr", ""));
    ASSERT_EQ(addresses.Count(), 1);
    EXPECT_EQ(addresses.GetItem(0)->City, "Łęczyca"_w);

    // The invoice filed by its month, its date packed, its positions in columns.
    EXPECT_EQ(s.Faktury().ReadString("202403FV/1", "DWyst", ""), orv::util::DateToPacked(45366));
    EXPECT_EQ(s.Faktury().ReadString("202403FV/1", "Odbior", ""), "Łoś"_w);
    orv::store::TBiggerIniFile& positions = s.Faktpoz();
    // Positions turn from one key for each goods into columns: every key holds one attribute of
    // all positions in the same order, with the blank after the first name removed.
    EXPECT_EQ(positions.ReadString("202403FV/1", "naz", ""), "Śruba•Nakrętka"_w);
    // Discounts are kept in hundredths: 2,5 becomes 250 and 0 stays 0.
    EXPECT_EQ(positions.ReadString("202403FV/1", "rab", ""),
              orv::util::Int64ToPacked(250) + "\x95" + orv::util::Int64ToPacked(0));
    // Prices likewise: 12,30 becomes 1230 and 1 becomes 100.
    EXPECT_EQ(positions.ReadString("202403FV/1", "cen", ""),
              orv::util::Int64ToPacked(1230) + "\x95" + orv::util::Int64ToPacked(100));
    // The rate comes from the goods file. Nakrętka has no entry there, so its place stays empty
    // but keeps the separator.
    EXPECT_EQ(positions.ReadString("202403FV/1", "vat", ""), "23%\x95");
    // Quantities are in thousandths, 3 as 3000 and 2 as 2000, each drawn from the delivery named
    // "im".
    EXPECT_EQ(positions.ReadString("202403FV/1", "uz", ""),
              "im\x9A" + orv::util::Int64ToPacked(3000) + "\x96im\x9A" + orv::util::Int64ToPacked(2000));
    // The goods' stock as one delivery "im" of the conversion's day: the sale
    // price only gross, so in the gross form; the purchase price net.
    const std::vector<std::string> delivery = orv::app::SplitAt(s.Towary().ReadString("Śruba"_w, "dost", ""), '\x95');
    // The fields are read by index below, so a record of another length ends the test here.
    ASSERT_EQ(delivery.size(), 10u);
    EXPECT_EQ(delivery[0], "im") << "the positions' used deliveries name it";
    EXPECT_EQ(delivery[1], "");
    EXPECT_EQ(delivery[2], orv::util::DateTimeToPacked(45000));
    EXPECT_EQ(delivery[3], " ");
    // The stock of 2,5 in thousandths.
    EXPECT_EQ(delivery[4], Packed(2500));
    EXPECT_EQ(delivery[5], "b\x97N");
    // Sale price 12,30 and purchase price 8 in hundredths.
    EXPECT_EQ(delivery[6], Packed(1230) + "\x97" + Packed(800));
    for (const char* key : {"ilosc", "brutto", "zakupn"})
        EXPECT_FALSE(s.Towary().ValueExists("Śruba"_w, key)) << key;
    // A name with a trailing space is trimmed only while the name is free.
    EXPECT_TRUE(s.Towary().ValueExists("Gwóźdź "_w, "dost"));
    // Both goods keep their own delivery, since the trimmed name was already taken.
    EXPECT_TRUE(s.Towary().ValueExists("Gwóźdź"_w, "dost"));

    // A document with a value that is no number keeps its old layout.
    EXPECT_EQ(positions.ReadString("FV/9", "Zła"_w, ""), "x\x95"
                                                         "1\x95"
                                                         "1");

    // The flags are set: a second start converts nothing.
    EXPECT_TRUE(s.Ovconfig().ReadBool("inne", "imp.dostdlug", false));
    EXPECT_TRUE(s.Ovconfig().ReadBool("inne", "imp.ilosc3", false));
    EXPECT_TRUE(s.Ovconfig().ReadBool("firmy", "foldery", false));
    // Empty options are enough here, because no step gets as far as needing the time or a
    // question.
    EXPECT_TRUE(RunConversionChain(s, {}).empty());
}

TEST_F(OldCompanyTest, QuantitiesOfTheDeliveriesEraBecomeUsedDeliveries)
{
    // With this flag set the first import is passed over, and the run begins with the import of
    // deliveries.
    WriteFile(Data() / "ovconfig.dat", "[inne]\r\nimportowano=1\r\n");
    WriteFile(Data() / "faktury.dat", "[FV/1]\r\nDWyst=2024-03-15\r\n");
    WriteFile(Data() / "dowodpoz.dat", "[WZ/1]\r\nil=,B\x95"
                                       "(\r\n");
    ASSERT_TRUE(Start());

    const std::vector<std::string> ran = RunConversionChain(*session_, {});
    ASSERT_GE(ran.size(), 2u);
    EXPECT_EQ(ran[0], "imp.dostdlug");
    EXPECT_EQ(ran[1], "imp.adrwystmem");
    EXPECT_TRUE(session_->Ovconfig().ReadBool("inne", "imp.firmy", false));
    orv::store::TBiggerIniFile& positions = *session_->GetKindItemStore(orv::model::SectionCode::kDeliveryNote);
    // Each quantity is put behind the delivery name "im" and its packed text is carried over
    // unchanged; byte 0x96 replaces 0x95 between them.
    EXPECT_EQ(positions.ReadString("WZ/1", "uz", ""), "im\x9A,B\x96im\x9A(");
    EXPECT_FALSE(positions.ValueExists("WZ/1", "il"));
    // Documents still get their month in front of the key when the first import is skipped.
    EXPECT_TRUE(session_->Faktury().SectionExists("202403FV/1"));
    EXPECT_TRUE(session_->Ovconfig().ReadBool("inne", "imp.ilosc3", false));
}

// Records what the import reports; asks to stop at the report numbered
// stopAt (1 is the first), as the window's Stop does: that report raises.
class RecordingProgress : public orv::util::ProgressReporter {
public:
    // The default 0 never stops a run, since the count is at least 1 when it is compared.
    explicit RecordingProgress(size_t stopAt = 0) : stopAt_(stopAt) {}
    void Report(const std::string& text, int position) override
    {
        // Recorded before the check, so the report that raises is counted as well.
        Reports.emplace_back(text, position);
        if (Reports.size() == stopAt_)
            stopped_ = true;
        // Raises on each later report too, so a caller that swallowed the first exception could
        // not carry on unnoticed.
        if (stopped_)
            throw orv::util::SilentAbort();
    }
    bool StopRequested() const override { return stopped_; }

    std::vector<std::pair<std::string, int>> Reports;

private:
    size_t stopAt_;
    bool stopped_ = false;
};

using Reports = std::vector<std::pair<std::string, int>>;

// The positions of the old-data import: invoices' positions from 0 to 75,
// goods at 125.  The first invoice stays at 0, where the bar stands, so
// only the second is named; documents are named without their month key.
TEST_F(OldCompanyTest, TheOldDataImportReportsItsPositionsAndGoods)
{
    WriteFile(Data() / "ovconfig.dat", "[inne]\r\nautozapis=1\r\n");
    // Two invoices share the stretch from 0 to 75: the first is at its start, the second at its
    // end.
    WriteFile(Data() / "faktury.dat", "[FV/1]\r\nDWyst=2024-03-15\r\n[FV/2]\r\nDWyst=2024-04-02\r\n");
    WriteFile(Data() / "faktpoz.dat", "[FV/1]\r\nŚruba=0•1•1\r\n[FV/2]\r\nŚruba=0•1•2\r\n"_w);
    WriteFile(Data() / "towary.dat", "[Śruba]\r\nilosc=3\r\n"_w);
    ASSERT_TRUE(Start());

    RecordingProgress progress;
    const std::vector<std::string> ran = RunConversionChain(*session_, {.Progress = &progress});
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran[0], "importowano");
    // The single goods is reported at 125, in the stretch after the invoices.
    EXPECT_EQ(progress.Reports, (Reports{
                                    {"Odczytywanie informacji", 0},
                                    {"Przetwarzanie: FV/2", 75},
                                    {"Przetwarzanie: Śruba"_w, 125},
                                }));
    EXPECT_EQ(orv::app::OldDataProgressCaption(), "Przygotowanie do pierwszego użycia"_w);
}

// The deliveries import: goods from 0 to 75 (the middle one of three at
// round(37.5)), then the quantities of invoices (75..125), delivery notes
// (from 125: a single one where the bar stands is not named), corrections
// (none) and orders (from 225).  A document without a header keeps its
// bare number.
class DeliveriesImportTest : public OldCompanyTest {
protected:
    // Leaves the first import marked as done, so the deliveries import is due. The counts are
    // small but chosen for the bar: three goods, two invoices, one delivery note and one order.
    bool StartOldCompany()
    {
        WriteFile(Data() / "ovconfig.dat", "[inne]\r\nimportowano=1\r\n");
        WriteFile(Data() / "towary.dat", "[Gwóźdź]\r\nilosc=1\r\n[Nakrętka]\r\nilosc=2\r\n[Śruba]\r\nilosc=3\r\n"_w);
        WriteFile(Data() / "faktury.dat", "[FV/1]\r\nDWyst=2024-03-15\r\n[FV/2]\r\nDWyst=2024-03-16\r\n");
        WriteFile(Data() / "faktpoz.dat", "[FV/1]\r\nil=,B\r\n[FV/2]\r\nil=,C\r\n");
        WriteFile(Data() / "dowodpoz.dat", "[WZ/1]\r\nil=,B\r\n");
        WriteFile(Data() / "zamowieniapoz.dat", "[ZAM/1]\r\nil=,B\r\n");
        return Start();
    }
    // Covers the stores the import works on, positions of delivery notes and orders included, so
    // that a stop can be checked for leftovers.
    std::string DumpStores()
    {
        Session& s = *session_;
        std::string text =
            Dump(s.Adresy()) + Dump(s.Towary()) + Dump(s.Faktury()) + Dump(s.Faktpoz()) + Dump(s.Ovconfig());
        for (const auto kind : {orv::model::SectionCode::kDeliveryNote, orv::model::SectionCode::kOrder})
            text += Dump(*s.GetKindItemStore(kind));
        return text;
    }
};

TEST_F(DeliveriesImportTest, ReportsEachWalkInItsStretchOfTheBar)
{
    ASSERT_TRUE(StartOldCompany());
    RecordingProgress progress;
    const std::vector<std::string> ran = RunConversionChain(*session_, {.Progress = &progress});
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran[0], "imp.dostdlug");
    // The first goods is at 0, where the bar already stands, and so is not named; the second is at
    // 37.5, rounded to 38. FV/1 at 75 and WZ/1 at 125 fall on the place reached before them and
    // are passed over as well.
    EXPECT_EQ(progress.Reports, (Reports{
                                    {"Odczytywanie informacji", 0},
                                    {"Przetwarzanie: Nakrętka"_w, 38},
                                    {"Przetwarzanie: Śruba"_w, 75},
                                    {"Przetwarzanie: FV/2", 125},
                                    {"Przetwarzanie: ZAM/1", 225},
                                }));
}

// The import has to work as a whole or not at all: a half-converted set of stores could not be
// told from a finished one at the next start.
TEST_F(DeliveriesImportTest, AStopLeavesTheStoresAsTheyWereAndTheNextStartImportsAll)
{
    ASSERT_TRUE(StartOldCompany());
    // Taken after the start, so it holds the imported but not yet converted stores.
    const std::string before = DumpStores();

    // Stop pressed at the second goods: the program stops, nothing stays.
    RecordingProgress stopping(2);
    // The stop is raised as an exception inside the import; here it must come back as a result and
    // not escape.
    const orv::shell::DataConversionsRun run =
        orv::shell::RunDataConversions(*session_, {.Progress = &stopping},
                                       orv::shell::ConversionStage::kOldDataAndChain);
    EXPECT_TRUE(run.Stopped);
    EXPECT_TRUE(run.Ran.empty());
    // A stopped conversion also has to end the program, as the company is not ready for use.
    EXPECT_TRUE(session_->Closing());
    // No report came after the one that raised.
    EXPECT_EQ(stopping.Reports.size(), 2u);
    EXPECT_EQ(DumpStores(), before);
    for (const char* flag : {"imp.dostdlug", "imp.ilosc3", "imp.firmy"})
        EXPECT_FALSE(session_->Ovconfig().ReadBool("inne", flag, false)) << flag;

    // The next start runs the import to its end.
    session_.reset();
    // Builds a new session over the same folders, as a second start of the program would.
    ASSERT_TRUE(Start());
    RecordingProgress progress;
    const orv::shell::DataConversionsRun next =
        orv::shell::RunDataConversions(*session_, {.Progress = &progress},
                                       orv::shell::ConversionStage::kOldDataAndChain);
    EXPECT_FALSE(next.Stopped);
    ASSERT_FALSE(next.Ran.empty());
    EXPECT_EQ(next.Ran[0], "imp.dostdlug");
    // As many reports as in an undisturbed run, so the import began again from its start.
    EXPECT_EQ(progress.Reports.size(), 5u);
    EXPECT_TRUE(session_->Ovconfig().ReadBool("inne", "imp.dostdlug", false));
    // These names are UTF-8 literals without _w and are therefore converted before they can match
    // a key.
    for (const char* goods : {"Gwóźdź", "Nakrętka", "Śruba"})
        EXPECT_TRUE(session_->Towary().ValueExists(orv::platform::Utf8ToWin1250(goods), "dost")) << goods;
    EXPECT_EQ(session_->Faktpoz().ReadString("202403FV/2", "uz", ""), "im\x9A,C");
    EXPECT_EQ(session_->GetKindItemStore(orv::model::SectionCode::kOrder)->ReadString("ZAM/1", "uz", ""), "im\x9A,B");
}

// Only an old company due for one of the imports opens the window.
TEST(OldDataProgress, TheWindowIsDueWhileEitherImportIsDue)
{
    // The full table of both flags: the window is due unless both imports are done.
    const struct {
        bool Imported;
        bool DeliveriesImported;
        bool Due;
    } cases[] = {{false, false, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        // A folder for each case, so no settings file is carried from one to the next.
        orv::test::TempDir folder{"orv-progress"};
        orv::store::TTextIniFile settings(folder.Path() / "ovconfig.ini");
        settings.WriteBool("inne", "importowano", c.Imported);
        settings.WriteBool("inne", "imp.dostdlug", c.DeliveriesImported);
        EXPECT_EQ(orv::app::OldDataImportDue(settings), c.Due) << c.Imported << c.DeliveriesImported;
    }
}

}  // namespace

// The ledger and the receivables of an older company, converted by the
// chain together with the program's own data.

using namespace orv::test::ledger;

// The ledger still in its old layout and without JPK marks, the flags of
// both ledger conversions off.
TEST(LedgerConversionChain, OldLedgerIsConvertedByTheChain)
{
    orv::test::StartedSession started;
    ASSERT_TRUE(started.Started());
    orv::app::Session& s = started.Get();
    // Without the own company the chain would run nothing.
    s.Adresy().WriteString("Moja firma", "Nazwa", "Firma");
    // Both ledger steps are due in one run, so the second must be able to read what the first has
    // just restructured.
    s.Ovconfig().WriteBool("inne", "imp.skarb", false);
    s.Ovconfig().WriteBool("inne", "imp.jpkvat", false);
    s.Skarb().EraseSection("domyslne");
    // Replaces the factory ledger file with the one from the shared test data, to which the
    // expected marks belong.
    WriteFile(s.ProgramFolder() / "skarb.imp", kFactory);
    // Events and remembered descriptions with the fields older versions
    // kept between the present ones.
    s.Skarb().RawWriteString("202405", "zdarz",
                             "S1\x95x\x95y\x95" + "Sprzedaż"_w +
                                 "\x95z\x95"
                                 "200\x9A"
                                 "a\x9A"
                                 "0\x98"
                                 "201\x9A"
                                 "sk\x9A"
                                 "1");
    // One text and thirteen separators make a record of fourteen fields, the length the older
    // layout had.
    std::string oldRemembered = "Czynsz";
    for (int field = 1; field < 14; ++field)
        oldRemembered += "\x95";
    s.Skarb().RawWriteString("202405", "izdarzost", oldRemembered);
    // The same tree is stored in the month and in the defaults, so both have to receive the marks.
    s.Skarb().RawWriteString("202405", "201", kSales);
    s.Skarb().RawWriteString("domyslne", "201", kSales);

    const std::vector<std::string> ran = RunConversionChain(s, {});

    // Looks for the two names instead of comparing the whole list, as other steps may be due as
    // well.
    EXPECT_NE(std::find(ran.begin(), ran.end(), "imp.skarb"), ran.end());
    EXPECT_NE(std::find(ran.begin(), ran.end(), "imp.jpkvat"), ran.end());
    EXPECT_TRUE(s.Ovconfig().ReadBool("inne", "imp.jpkvat", false));
    // The fields x, y and z are dropped, leaving the first, fourth and sixth: id, name and
    // postings.
    EXPECT_EQ(s.Skarb().ReadString("202405", "zdarz", ""), kSale);
    EXPECT_FALSE(s.Skarb().KeyExists("202405", "izdarzost"));
    // The raw check makes sure that nothing is left in the month's own section either.
    EXPECT_FALSE(s.Skarb().RawValueExists("202405", "izdarzost"));
    EXPECT_EQ(s.Skarb().ReadString("domyslne", "201", ""), kSalesMarked);
    // Both sections read back the marked tree, although just one of them stores it; the other gets
    // it by sharing.
    EXPECT_EQ(s.Skarb().ReadString("202405", "201", ""), kSalesMarked);
    // The two months share their trees.
    EXPECT_NE(s.Skarb().RawValueExists("domyslne", "201"), s.Skarb().RawValueExists("202405", "201"));
}

using OldReceivablesCompany = orv::test::OldCompany;
using orv::model::SectionCode;
using orv::test::F;
using orv::test::P;
using orv::test::PackedDay;
using orv::test::PackedHundredths;
using orv::test::R;
using orv::test::Units;

TEST_F(OldReceivablesCompany, ConversionChainFillsReceivablesOfAnOldCompany)
{
    orv::store::TBiggerIniFile& settings = Session().Ovconfig();
    // Clears the steps for the old import, companies, rates and receivables, which have to work in
    // that order for the payments to find their companies.
    for (const char* flag : {"importowano", "imp.firmy", "imp.kursy", "imp.dlu"})
        settings.WriteBool("inne", flag, false);
    // The hints count as given already, so they do not appear in the exact list checked below.
    Session().Parametry().WriteBool("inne", "imp.li", true);
    Companies().WriteString("Kowalski", "Nazwa", "Jan");
    // A supplier of the old suppliers' file is a company before the
    // payments are matched.
    {
        // The block closes the file, so its content is on disk before the chain reads it.
        std::ofstream suppliers(Session().Folders().Data / "dostawcy.dat", std::ios::binary);
        suppliers << "[Hurtownia]\r\nNIP=1\r\n";
    }
    // Its buyer is known only from the suppliers' file, so the receivable can be filed only after
    // that import.
    Write(SectionCode::kSalesInvoice, "FV 3", {{"Odbior", "Hurtownia"}, {"DWyst", "2024-03-07"}, {"DoZapl", "5,00"}});
    Write(SectionCode::kSalesInvoice, "FV 1",
          {{"Odbior", "Kowalski"}, {"DWyst", "2024-03-05"}, {"DoZapl", "100,00"}, {"Zapl", "1"}});
    // An amount in euro with its rate in a key of its own, which the step for the rates has to
    // join to the receivable.
    Write(SectionCode::kSalesInvoice, "FV 2",
          {{"Odbior", "Kowalski"},
           {"DWyst", "2024-03-06"},
           {"Dlug", PackedHundredths(1000) + F + "EUR"},
           {"Kurs", "4.3"}});

    const std::vector<std::string> ran = RunConversionChain(Session(), {.Now = orv::util::EncodeDate(2024, 6, 1)});

    // The import of companies ran too but is not listed, as it happens inside the first entry; its
    // flag is checked further down.
    EXPECT_EQ(ran, (std::vector<std::string>{"importowano", "imp.kursy", "imp.dlu"}));
    for (const char* flag : {"importowano", "imp.kursy", "imp.dlu"})
        EXPECT_TRUE(settings.ReadBool("inne", flag, false)) << flag;
    // The 100,00 to pay is held as 10000 hundredths, next to the invoice's own day of 5 March.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "202403FV 1", "Dlug"),
              PackedHundredths(10000) + F + F + orv::util::DateToPacked(0) + F + PackedHundredths(10000) + F +
                  PackedDay(2024, 3, 5) + P + PackedHundredths(10000) + P + P);
    const orv::finance::TDlug euro = Receivable(SectionCode::kSalesInvoice, "202403FV 2");
    // Ends the test before the rate is read if the currency was lost.
    ASSERT_NE(euro.Waluta, nullptr);
    EXPECT_EQ(euro.Rate.MidRate, Units(4.3));
    // The old rate had no date, so it takes that of the invoice.
    EXPECT_EQ(euro.Rate.Date, orv::util::EncodeDate(2024, 3, 6));
    // The buyer lists both invoices under their new keys with the month in front, followed by one
    // mark for each.
    EXPECT_EQ(Company("Kowalski", "Dok"), "202403FV 1" + F + "202403FV 2" + R + "!" + F + "!");
    EXPECT_EQ(Company("Kowalski", "Dlu"), "<none>");
    EXPECT_TRUE(settings.ReadBool("inne", "imp.firmy", false));
    EXPECT_EQ(Company("Hurtownia", "Dok"), "202403FV 3" + R + "!");
    // The old amount is removed once the receivable holds it.
    EXPECT_FALSE(Store(SectionCode::kSalesInvoice).ValueExists("202403FV 3", "DoZapl"));
}
