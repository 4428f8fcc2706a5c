// The main window's search field over the entry list, its saved searches,
// and the remembered entries of the text fields, kept per company.

#include "../app/app_test_support.h"
#include "app/session/session.h"
#include "controls/memos/mem_utils.h"
#include "controls/memos/memo2.h"
#include "controls/pickers/month_combo.h"
#include "controls/search/search_memo.h"
#include "controls/text/qt_text.h"
#include "model/search/document_criteria.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_search.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orv::shell;

namespace {

using namespace orv::literals;
using orv::model::SectionCode;
namespace fs = std::filesystem;

// Binary mode keeps the \r\n pairs as they are, so the comparisons are byte for byte. A file that
// can't be opened reads as an empty string.
std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream closes when the function returns, so the bytes are on disk
// before a window is opened to read them.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Seeds two invoices for February and two for March 2024, with "Beta" and "Kawa" each occurring in
// both months, so a search across months gives a different list from the one for a single month.
class MainWindowSearchTest : public ::testing::Test {
protected:
    MainWindowSearchTest()
    {
        // A constructor can't end the test, so a failed start just leaves the stores empty. Every
        // test therefore begins by asserting Started().
        if (!session_.Started())
            return;
        auto& ov = session_.Get().Ovconfig();
        ov.WriteBool("inne", "szukaj", true);
        auto& faktury = session_.Get().Faktury();
        auto& positions = session_.Get().Faktpoz();
        struct Stored {
            const char* key;
            const char* counterparty;
            const char* goods;
        };
        for (const Stored& d :
             {Stored{"2024021/02/2024", "Alfa", "Kawa ziarnista"}, Stored{"2024022/02/2024", "Beta", "Herbata"},
              Stored{"2024031/03/2024", "Beta", "Kawa mielona"}, Stored{"2024032/03/2024", "Gamma", "Cukier"}}) {
            faktury.WriteString(d.key, "Odbior", d.counterparty);
            // The first six characters of a key are its year and month: "2024021/02/2024" gives
            // "202402", and so a date in February 2024.
            faktury.WriteString(d.key, "DWyst",
                                orv::util::DateToPacked(orv::util::YearMonthKeyToDate(std::string(d.key, 6))));
            // The goods' names go to a separate store under the invoice's key, so finding an
            // invoice by its goods means looking beyond its own record.
            positions.WriteString(d.key, "naz", d.goods);
        }
    }
    orv::shell::MainWindowServices Services()
    {
        // The fixed day, 10 March 2024, makes March the month first shown, whenever the tests are
        // run.
        return {.Prompts = &session_.Prompts(), .Today = [] { return orv::util::EncodeDate(2024, 3, 10); }};
    }
    std::unique_ptr<orv::shell::MainWindow> Open()
    {
        // A std::list never moves its elements, so adding a company leaves the references held by
        // earlier windows valid.
        companies_.emplace_back(session_.Get());
        auto window = std::make_unique<orv::shell::MainWindow>(companies_.back(), Services());
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the window.
        EXPECT_TRUE(window->GoToSection(SectionCode::kSalesInvoice));
        return window;
    }
    static orv::controls::TSzukaczMemo* Field(orv::shell::MainWindow& window)
    {
        return window.findChild<orv::controls::TSzukaczMemo*>("cbSzukacz");
    }
    static std::vector<std::string> Keys(orv::shell::MainWindow& window) { return window.EntryKeys(); }
    // Worked out afresh on each call, so the path changes when the current company does.
    fs::path MemFile() { return session_.Get().Folders().Data / "mem.lst"; }

    // Declared before companies_ and so destroyed after it: the companies refer to this session.
    orv::test::StartedSession session_;
    // Each window's company, kept until the test ends (a window opened again
    // while the last one is still there gets one of its own).
    std::list<orv::app::OpenCompany> companies_;
};

TEST_F(MainWindowSearchTest, TypedWordsFindTheDocumentsOfEveryMonthAndAnEmptyFieldShowsTheMonthAgain)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    orv::controls::TSzukaczMemo* field = Field(*window);
    ASSERT_NE(field, nullptr);
    // isHidden() and not isVisible(): a child of a window not yet shown is never visible, even
    // when nothing has hidden it.
    EXPECT_FALSE(field->isHidden());
    auto* month = window->findChild<orv::controls::TMonthCombo*>("cbMiesiac");
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"2024031/03/2024", "2024032/03/2024"}));
    // Laid out as high as its line of text, the month list below it.
    window->show();
    // The heights and positions compared below are settled only once the window has really been
    // laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_GE(field->height(), field->GetMemo()->fontMetrics().height());
    EXPECT_GE(month->y(), field->y() + field->height());

    // A counterparty's name, and a word of the positions' names, in any
    // letter case: the documents of both months.
    field->SetText("beta");
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"2024022/02/2024", "2024031/03/2024"}));
    EXPECT_FALSE(month->isEnabled()) << "the search spans the months";
    field->SetText("KAWA");
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"2024021/02/2024", "2024031/03/2024"}));
    field->SetText("kawa, mielona");
    // Words parted by a comma must all match: "Kawa ziarnista" of February has the first but not
    // the second, so one document is left.
    EXPECT_EQ(Keys(*window), std::vector<std::string>{"2024031/03/2024"});

    field->SetText("");
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"2024031/03/2024", "2024032/03/2024"}));
    EXPECT_TRUE(month->isEnabled());

    // A saved criterion that keeps to the month shown.
    orv::model::TSzukaczeLista* list = window->Search().Register().FindByKind(SectionCode::kSalesInvoice);
    ASSERT_NE(list, nullptr);
    // AddCriterion() returns the base type. The cast is unchecked, so it must agree with the kind
    // of list asked for above.
    auto* march = static_cast<orv::model::TSzukaczFaktura*>(list->AddCriterion());
    march->Nazwa = "Kawa z miesiąca"_w;
    march->Slowa.SetText("kawa");
    march->WybranyMiesiac = true;
    field->SetText("kawa z miesiąca"_w);
    // The text equals the saved name but for its capital, so the criterion runs: "kawa" alone fits
    // two invoices, and keeping to March drops 2024021/02/2024.
    EXPECT_EQ(Keys(*window), std::vector<std::string>{"2024031/03/2024"});
    EXPECT_TRUE(month->isEnabled()) << "the criterion follows the month list";
}

// The ledger's names of the purchases' business events.
class EventNames : public orv::app::DocumentEventNames {
public:
    std::string DocumentEventName(SectionCode kind, std::string_view key) override
    {
        // Noted before the kind is looked at, so requests for other kinds are recorded too. The
        // key is copied because a string_view doesn't own its text.
        asked.push_back(std::string(key));
        return kind == SectionCode::kPurchase && key == "2024031/03/2024" ? "Zakup paliwa"_w : std::string();
    }
    std::vector<std::string> asked;
};

TEST_F(MainWindowSearchTest, APurchaseIsFoundByItsEventsName)
{
    ASSERT_TRUE(session_.Started());
    auto& koszty = *session_.Get().GetKindStore(SectionCode::kPurchase);
    // Both purchases get the same counterparty and date, so only the event's name can tell them
    // apart in the search.
    for (const char* key : {"2024031/03/2024", "2024032/03/2024"}) {
        koszty.WriteString(key, "Odbior", "Delta");
        koszty.WriteString(key, "DWyst", orv::util::DateToPacked(orv::util::EncodeDate(2024, 3, 5)));
    }
    auto window = Open();
    EventNames names;
    window->Search().SetEventNames(&names);
    ASSERT_TRUE(window->GoToSection(SectionCode::kPurchase));
    // Both purchases are listed before the search, which shows that the single result below comes
    // from the filtering.
    ASSERT_EQ(Keys(*window).size(), 2u);
    Field(*window)->SetText("paliwa");
    EXPECT_EQ(Keys(*window), std::vector<std::string>{"2024031/03/2024"});
    EXPECT_FALSE(names.asked.empty());
}

TEST_F(MainWindowSearchTest, SavedSearchesAndTheLastSearchComeBackWithTheCompany)
{
    ASSERT_TRUE(session_.Started());
    {
        // The window lives only within this block, so the one opened later has to get the search
        // from what was stored.
        auto window = Open();
        orv::model::TSzukaczeLista* list = window->Search().Register().FindByKind(SectionCode::kSalesInvoice);
        ASSERT_NE(list, nullptr);
        orv::model::TSzukacz* saved = list->AddCriterion();
        saved->Nazwa = "Kawy";
        saved->Slowa.SetText("kawa");
        Field(*window)->SetText("Kawy");
        EXPECT_EQ(Keys(*window), (std::vector<std::string>{"2024021/02/2024", "2024031/03/2024"}));
    }
    session_.Get().OpenDatabases();
    // Looks just for the name within the stored text, leaving its exact format open.
    EXPECT_NE(session_.Get().Ovconfig().ReadString("ostatnie", "szukacze2", "").find("Kawy"), std::string::npos);
    auto window = Open();
    EXPECT_EQ(Field(*window)->GetText(), "Kawy");
    EXPECT_EQ(Keys(*window), (std::vector<std::string>{"2024021/02/2024", "2024031/03/2024"}));
    ASSERT_NE(window->Search().Register().FindByKind(SectionCode::kSalesInvoice)->FindOtherWithName("kawy", nullptr),
              nullptr);
}

TEST_F(MainWindowSearchTest, OnlyTheFilledListsShowTheSearchField)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    EXPECT_FALSE(Field(*window)->isHidden());
    EXPECT_NE(Field(*window)->List(), nullptr);
    // The reports list takes no search.
    if (window->GoToSection(orv::model::SectionCodeFromInt(210))) {
        // Checked only if the window accepts section 210; otherwise the test goes straight on to
        // the option.
        EXPECT_TRUE(Field(*window)->isHidden());
        EXPECT_EQ(Field(*window)->List(), nullptr);
    }
    // With the option off there is no search field anywhere.
    session_.Get().Ovconfig().WriteBool("inne", "szukaj", false);
    // The old window goes before the databases are reopened, and the new one then starts with the
    // option off.
    window.reset();
    session_.Get().OpenDatabases();
    window = Open();
    EXPECT_TRUE(Field(*window)->isHidden());
}

// The remembered entries live in "mem.lst" of the company's data folder:
// read when the company opens, offered by a field of their key, written
// back byte for byte when the window goes.
TEST_F(MainWindowSearchTest, RememberedEntriesAreReadAndWrittenInTheCompanysFile)
{
    ASSERT_TRUE(session_.Started());
    // Byte 0x95 parts the entries of a key; 0xF3 and 0xB9 are "ó" and "ą" in Windows-1250. A \x
    // escape takes in every hex digit after it, so an entry starting with a digit or a letter from
    // a to f would need the literal split there.
    WriteBytes(MemFile(), "[Mem]\r\nsposzapl=przelewem\x95got\xF3wk\xB9\r\n");
    {
        auto window = Open();
        orv::controls::TMemUtils& memory = window->Search().RememberedEntries();
        EXPECT_EQ(orv::controls::MemUtils(), &memory);
        // The window is the parent and deletes the field, so the test must not.
        auto* field = new orv::controls::TMemo2(window.get());
        // Keeps the small first letter of "kartą", which the bytes expected below depend on.
        field->SetUpperCaseFirst(false);
        field->RememberAs("sposzapl");
        ASSERT_TRUE(field->Mem());
        memory.LoadMem(field);
        EXPECT_EQ(field->Items().Count(), 2);
        EXPECT_EQ(field->Items()[1], "gotówką"_w);
        field->SetWindowText("kartą"_w);
        memory.SaveMems(field, orv::controls::TMemoSelection::msMemo);
    }
    // The newest entry goes in front of the older ones.
    EXPECT_EQ(FileBytes(MemFile()), "[Mem]\r\nsposzapl=kart\xB9\x95przelewem\x95got\xF3wk\xB9\r\n");
    EXPECT_EQ(orv::controls::MemUtils(), nullptr) << "the window's store goes with it";
}

TEST_F(MainWindowSearchTest, ACompanySwitchWritesTheEntriesAndTheNextCompanyOffersItsOwn)
{
    ASSERT_TRUE(session_.Started());
    // Kept now, since MemFile() will name the new company's file after the switch.
    const fs::path first = MemFile();
    WriteBytes(first, "[Mem]\r\nuwagi=Pierwsza\r\n");
    auto window = Open();
    orv::shell::CompanyMenus* menus =
        orv::shell::CompanyMenus::Install(*window, {.Prompts = &session_.Prompts(),
                                                    .AskName = [](const std::string&, const std::string&,
                                                                  const orv::util::TStringList&) {
                                                        // Answers the question for a name at once, so the
                                                        // test doesn't wait for a dialog.
                                                        return std::optional<std::string>("Druga");
                                                    }});
    orv::controls::TMemUtils& memory = window->Search().RememberedEntries();
    auto* field = new orv::controls::TMemo2(window.get());
    field->RememberAs("uwagi");
    memory.LoadMem(field);
    field->SetWindowText("Dopisana");
    memory.SaveMems(field, orv::controls::TMemoSelection::msMemo);

    menus->AddCompany();
    ASSERT_EQ(session_.Get().CurrentCompanyIndex(), 1u);
    EXPECT_EQ(FileBytes(first), "[Mem]\r\nuwagi=Dopisana\x95Pierwsza\r\n") << "written before the switch";
    ASSERT_NE(MemFile(), first);
    // The field reads the new company's entries: none yet.
    memory.LoadMem(field);
    // The same store object serves both companies: after the switch it offers nothing of
    // "Pierwsza" or "Dopisana".
    EXPECT_EQ(field->Items().Count(), 0);
    field->SetWindowText("Druga firma");
    memory.SaveMems(field, orv::controls::TMemoSelection::msMemo);
    window.reset();
    EXPECT_EQ(FileBytes(MemFile()), "[Mem]\r\nuwagi=Druga firma\r\n");
    // The first company's file is unchanged by the entry saved for the second.
    EXPECT_EQ(FileBytes(first), "[Mem]\r\nuwagi=Dopisana\x95Pierwsza\r\n");
}

}  // namespace
