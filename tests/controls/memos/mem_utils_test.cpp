#include "controls/memos/mem_utils.h"
#include "controls/memos/memo2.h"
#include "memos/memo_test_host.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "util/records/packed_record.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::MemoTestHost;
using orv::test::TypeText;
using orv::util::TStringList;
using ::testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path DataFile(const char* name) { return fs::path(ORV_TEST_DATA_DIR) / "memos" / name; }

std::vector<std::string> Entries(const TMemo2* memo) { return memo->Items().ToVector(); }

// A window whose fields remember their entries in a TMemUtils of its own.
class MemStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        SetMemUtils(&mem_);
        form_ = std::make_unique<QWidget>();
        form_->resize(400, 300);
        other_ = new QWidget(form_.get());
        other_->setFocusPolicy(Qt::StrongFocus);
        other_->setGeometry(0, 250, 50, 20);
    }
    void TearDown() override
    {
        form_.reset();
        SetMemUtils(nullptr);
    }

    fs::path Folder() const { return fs::path(dir_.path().toStdString()); }

    fs::path CopyFixture(const char* name)
    {
        const fs::path target = Folder() / "mem.lst";
        fs::copy_file(DataFile(name), target, fs::copy_options::overwrite_existing);
        return target;
    }

    // A field of the window remembering under the key.
    TMemo2* AddField(const std::string& memID, QWidget* parent = nullptr)
    {
        auto* host = new MemoTestHost(parent ? parent : form_.get());
        host->move(10, 10 + 30 * fieldCount_++);
        host->memo->SetMem(true);
        host->memo->SetMemID(memID);
        host->show();
        return host->memo;
    }

    void Show()
    {
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    void Enter(TMemo2* memo, const char* utf8)
    {
        memo->setFocus(Qt::TabFocusReason);
        TypeText(memo, QString::fromUtf8(utf8));
    }

    // The window's entries accepted.
    void Confirm()
    {
        mem_.SaveMems(form_.get(), TMemoSelection::msChildren);
        mem_.ResetMems(form_.get(), TMemoSelection::msChildren);
    }

    QTemporaryDir dir_;
    TMemUtils mem_;
    std::unique_ptr<QWidget> form_;
    QWidget* other_ = nullptr;
    int fieldCount_ = 0;
};

TEST_F(MemStore, EntriesReadOnFocusAndWrittenOnConfirmByteForByte)
{
    const fs::path file = CopyFixture("mem.lst");
    mem_.OpenFile(file);
    TMemo2* remarks = AddField("uwagi");
    TMemo2* title = AddField("Tytul");  // keys ignore case
    Show();

    remarks->setFocus(Qt::TabFocusReason);
    EXPECT_THAT(Entries(remarks), ElementsAre("Dostawa do środy"_w, "Płatne przelewem"_w, "Zapłacono gotówką"_w));
    // The en dash typed by the user is a record separator: it becomes "-".
    TypeText(remarks, QString::fromUtf8("Odbiór własny – środa"));
    // "Nap" completes to the second entry, which moves to the top.
    Enter(title, "Nap");
    EXPECT_EQ(title->Text(), "Naprawa żurawia"_w);
    other_->setFocus(Qt::TabFocusReason);

    Confirm();
    mem_.UpdateFile();
    EXPECT_EQ(ReadBytes(file), ReadBytes(DataFile("mem-saved.lst")));
}

TEST_F(MemStore, DamagedFileKeepsWhatCanBeReadAndIsRewrittenClean)
{
    const fs::path file = CopyFixture("mem-damaged.lst");
    mem_.OpenFile(file);
    TMemo2* remarks = AddField("uwagi");
    TMemo2* currency = AddField("waluta");
    Show();

    currency->setFocus(Qt::TabFocusReason);
    EXPECT_THAT(Entries(currency), ElementsAre("EUR", "USD"));
    Enter(remarks, "Zwrot towaru");
    EXPECT_THAT(Entries(remarks), ElementsAre("Dostawa do środy"_w, "Gotówką"_w));
    Confirm();
    // Reading changes nothing on disk; the first save writes a clean file.
    EXPECT_EQ(ReadBytes(file), ReadBytes(DataFile("mem-damaged.lst")));
    mem_.UpdateFile();
    EXPECT_EQ(ReadBytes(file), ReadBytes(DataFile("mem-damaged-saved.lst")));
}

TEST_F(MemStore, MissingFileStartsEmptyAndIsWrittenWhenTheCompanyChanges)
{
    const fs::path first = Folder() / "firma1" / "mem.lst";
    const fs::path second = Folder() / "firma2" / "mem.lst";
    fs::create_directories(first.parent_path());
    fs::create_directories(second.parent_path());
    mem_.OpenFile(first);
    TMemo2* remarks = AddField("uwagi");
    remarks->SetItems(TStringList{"Gotówka"_w, "Przelew"});
    Show();

    remarks->setFocus(Qt::TabFocusReason);
    // No stored value: the list given by the form stays.
    EXPECT_THAT(Entries(remarks), ElementsAre("Gotówka"_w, "Przelew"));
    TypeText(remarks, QString::fromUtf8("Kompensata"));
    other_->setFocus(Qt::TabFocusReason);
    Confirm();
    EXPECT_FALSE(fs::exists(first));

    mem_.OpenFile(second);
    EXPECT_EQ(ReadBytes(first), "[Mem]\r\nuwagi=Kompensata•Gotówka•Przelew\r\n"_w);
    EXPECT_EQ(mem_.FileName(), second);
    // After the reset the next focus reads the other company's (empty) file;
    // the list was changed by remembering, so an empty value empties it.
    remarks->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Entries(remarks).empty());
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(MemStore, StoredValueReplacesTheListOfTheForm)
{
    TStringList stored{"Przelew 14 dni"};
    mem_.ExchangeMem(TMemExchange::Write, "plat", stored);
    TMemo2* payment = AddField("plat");
    payment->SetItems(TStringList{"Gotówka"_w});
    Show();
    payment->setFocus(Qt::TabFocusReason);
    EXPECT_THAT(Entries(payment), ElementsAre("Przelew 14 dni"));
}

TEST_F(MemStore, UnreadableOrUnwritableFileIsReportedAndLeftAlone)
{
    // A folder in place of the file: reported, left as it is, and the
    // entries of this run stay in memory.
    const fs::path file = Folder() / "mem.lst";
    fs::create_directory(file);
    const fs::path inside = file / "keep.txt";
    std::ofstream(inside) << "x";
    EXPECT_THROW(mem_.OpenFile(file), orv::Error);
    TStringList list{"a"};
    mem_.ExchangeMem(TMemExchange::Write, "uwagi", list);
    mem_.UpdateFile();
    TStringList read;
    mem_.ExchangeMem(TMemExchange::Read, "uwagi", read);
    EXPECT_THAT(read.ToVector(), ElementsAre("a"));

    // A file that cannot be written: the switch to the next file still
    // happens, and the failure is reported.
    mem_.OpenFile(Folder() / "brak" / "mem.lst");
    mem_.ExchangeMem(TMemExchange::Write, "uwagi", list);
    EXPECT_THROW(mem_.UpdateFile(), orv::Error);
    EXPECT_THROW(mem_.OpenFile(Folder() / "other.lst"), orv::Error);
    EXPECT_EQ(mem_.FileName(), Folder() / "other.lst");
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(fs::exists(inside));
    EXPECT_FALSE(fs::exists(Folder() / "brak"));
}

TEST_F(MemStore, ExchangeMemWritesAndReadsOneKey)
{
    const fs::path file = Folder() / "mem.lst";
    mem_.OpenFile(file);
    TStringList written{"Łódź"_w, "", "Kraków"_w};
    mem_.ExchangeMem(TMemExchange::Write, "miasto", written);
    // A line break would cut the file's line: it is stored as a blank.
    TStringList twoLines{"pierwsza\r\ndruga"};
    mem_.ExchangeMem(TMemExchange::Write, "opis", twoLines);
    TStringList read{"stare"};
    mem_.ExchangeMem(TMemExchange::Read, "MIASTO", read);
    EXPECT_THAT(read.ToVector(), ElementsAre("Łódź"_w, "", "Kraków"_w));
    mem_.ExchangeMem(TMemExchange::Read, "brak", read);
    EXPECT_TRUE(read.Empty());
    mem_.UpdateFile();
    EXPECT_EQ(ReadBytes(file), "[Mem]\r\nmiasto=Łódź••Kraków\r\nopis=pierwsza druga\r\n"_w);
}

struct AddCase {
    const char* name;
    std::vector<std::string> items;
    int memSize;
    std::string text;
    bool changed;
    std::vector<std::string> after;
};

TEST_F(MemStore, AddCurrentTextPutsTheTextOnTop)
{
    const AddCase cases[] = {
        {"already first", {"abc", "x"}, 50, "ABC", false, {"abc", "x"}},
        {"fifth, respelled", {"a", "b", "c", "d", "ABC", "e"}, 50, "abc", true, {"abc", "a", "b", "c", "d", "e"}},
        {"full list drops the oldest", {"a", "b", "c"}, 3, "d", true, {"d", "a", "b"}},
        {"blanks only", {"a"}, 50, "  \t ", false, {"a"}},
        {"kept untrimmed", {"a"}, 50, " b ", true, {" b ", "a"}},
        {"Polish case", {"x", "ŁÓDŹ"_w}, 50, "łódź"_w, true, {"łódź"_w, "x"}},
    };
    TMemo2* memo = AddField("k");
    memo->SetUpperCaseFirst(false);
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList items;
        for (const std::string& s : c.items)
            items.Add(s);
        memo->SetItems(items);
        memo->SetMemSize(c.memSize);
        memo->SetWindowText(c.text);
        EXPECT_EQ(mem_.AddCurrentText(memo), c.changed);
        EXPECT_EQ(Entries(memo), c.after);
    }
}

TEST_F(MemStore, VetoKeepsTheTextOut)
{
    TMemo2* memo = AddField("k");
    memo->SetUpperCaseFirst(false);
    memo->OnAddMem = [](const std::string& text) { return text != "tajne"; };
    memo->SetWindowText("tajne");
    EXPECT_FALSE(mem_.AddCurrentText(memo));
    EXPECT_TRUE(Entries(memo).empty());
}

// Whether confirming a window whose text is already the first entry writes
// the entries: only for a grouped memo or after the user deleted an entry.
TEST_F(MemStore, ConfirmWritesOnlyWhatChanged)
{
    struct Case {
        const char* name;
        bool grouped;
        bool deleteEntry;
        std::string stored;
    };
    const Case cases[] = {
        {"unchanged", false, false, "obcy"},
        {"grouped", true, false, "abc\x95x"},
        {"entry deleted", false, true, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList start{"abc", "x"};
        mem_.ExchangeMem(TMemExchange::Write, c.name, start);
        TMemo2* memo = AddField(c.name);
        memo->SetMemGroup(c.grouped);
        memo->SetUpperCaseFirst(false);
        mem_.LoadMem(memo);
        memo->SetWindowText("abc");
        // Another window writes meanwhile.
        TStringList foreign{"obcy"};
        mem_.ExchangeMem(TMemExchange::Write, c.name, foreign);
        if (c.deleteEntry)
            mem_.DeleteMem(memo, "X");
        mem_.SaveMems(memo, TMemoSelection::msMemo);
        TStringList now;
        mem_.ExchangeMem(TMemExchange::Read, c.name, now);
        EXPECT_EQ(orv::util::JoinStrings(now, '\x95'), c.stored);
    }
}

TEST_F(MemStore, SecondFieldWithTheSameKeyGetsAFreshKeyUnlessGrouped)
{
    TMemo2* first = AddField("uwagi");
    EXPECT_EQ(first->MemID(), "uwagi");
    TMemo2* second = AddField("uwagi");
    const std::string fresh = second->MemID();
    EXPECT_NE(fresh, "uwagi");
    ASSERT_EQ(fresh.size(), 5u);
    for (char c : fresh)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            << fresh;
    EXPECT_EQ(first->MemID(), "uwagi");

    TMemo2* a = AddField("tytul");
    a->SetMemGroup(true);
    a->SetMemSize(200);
    TMemo2* b = AddField("x");
    b->SetMemGroup(true);
    b->SetMemID("TYTUL");
    EXPECT_EQ(b->MemID(), "TYTUL");
    EXPECT_EQ(b->MemSize(), 200);
    b->SetMemSize(1000);
    EXPECT_EQ(a->MemSize(), 1000);
    // Renaming a grouped key renames the whole group.
    a->SetMemID("naglowek");
    EXPECT_EQ(b->MemID(), "naglowek");
    EXPECT_THAT(mem_.GroupMemos("NAGLOWEK", a), ElementsAre(b));

    // Switched off: out of the registry, not grouped, no key.
    b->SetMem(false);
    EXPECT_FALSE(b->Mem());
    EXPECT_FALSE(b->MemGroup());
    EXPECT_EQ(b->MemID(), "");
    EXPECT_EQ(mem_.FindMemo("naglowek", a), nullptr);
}

// A window that closes (its deletion still pending) and the next one that
// opens hold the same field at once: both keep the key and its entries.
TEST_F(MemStore, FieldsRememberingUnderAFixedKeyShareItAcrossWindows)
{
    TStringList stored{"przelewem 7 dni", "gotówką"_w};
    mem_.ExchangeMem(TMemExchange::Write, "sposzapl", stored);
    std::vector<std::unique_ptr<TMemo2>> windows;
    for (int i = 0; i < 2; ++i) {
        windows.push_back(std::make_unique<TMemo2>());
        windows.back()->RememberAs("sposzapl", 200);
    }
    for (const auto& field : windows) {
        EXPECT_EQ(field->MemID(), "sposzapl");
        EXPECT_EQ(field->MemSize(), 200);
        mem_.LoadMem(field.get());
        EXPECT_THAT(Entries(field.get()), ElementsAre("przelewem 7 dni", "gotówką"_w));
    }
    // Without the program's store nothing is remembered.
    SetMemUtils(nullptr);
    TMemo2 alone;
    alone.RememberAs("sposzapl");
    EXPECT_FALSE(alone.Mem());
    SetMemUtils(&mem_);
}

// Closing the file writes it and lets go of it: entries kept afterwards
// (while the company's folder is closed or replaced) do not reach it.
TEST_F(MemStore, ClosingTheFileWritesItAndLetsGo)
{
    const fs::path file = Folder() / "mem.lst";
    mem_.OpenFile(file);
    TStringList entries{"Pierwszy"};
    mem_.ExchangeMem(TMemExchange::Write, "uwagi", entries);
    mem_.CloseFile();
    EXPECT_EQ(ReadBytes(file), "[Mem]\r\nuwagi=Pierwszy\r\n");
    EXPECT_TRUE(mem_.FileName().empty());
    TStringList later{"Po zamknięciu"_w};
    mem_.ExchangeMem(TMemExchange::Write, "uwagi", later);
    mem_.UpdateFile();
    EXPECT_EQ(ReadBytes(file), "[Mem]\r\nuwagi=Pierwszy\r\n");
}

TEST_F(MemStore, LeavingAGroupedFieldSharesItsList)
{
    TStringList start{"Stary"};
    mem_.ExchangeMem(TMemExchange::Write, "osoba", start);
    TMemo2* a = AddField("osoba");
    TMemo2* b = AddField("osoba");
    a->SetMemGroup(true);
    b->SetMemGroup(true);
    Show();
    Enter(a, "Jan Żółć");
    b->setFocus(Qt::TabFocusReason);
    EXPECT_THAT(Entries(b), ElementsAre("Jan Żółć"_w, "Stary"));
    // A field that is not grouped shares nothing on leaving.
    TMemo2* c = AddField("osobne");
    Enter(c, "Nic");
    other_->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Entries(c).empty());
}

TEST_F(MemStore, ResetMakesTheNextFocusReadTheStoreAgain)
{
    TMemo2* memo = AddField("uwagi");
    Show();
    memo->setFocus(Qt::TabFocusReason);
    other_->setFocus(Qt::TabFocusReason);
    TStringList written{"Z innego okna"};
    mem_.ExchangeMem(TMemExchange::Write, "uwagi", written);
    memo->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Entries(memo).empty()) << "read once until reset";
    other_->setFocus(Qt::TabFocusReason);
    mem_.ResetMems(form_.get(), TMemoSelection::msChildren);
    memo->setFocus(Qt::TabFocusReason);
    EXPECT_THAT(Entries(memo), ElementsAre("Z innego okna"));
}

TEST_F(MemStore, SelectionModes)
{
    TMemo2* top = AddField("a");
    auto* panel = new QWidget(form_.get());
    TMemo2* nested = AddField("b", panel);
    // A memo outside any host is not a field of the window.
    auto* bare = new TMemo2(form_.get());
    bare->SetMem(true);
    EXPECT_THAT(mem_.SelectMemos(form_.get(), TMemoSelection::msChildren), ElementsAre(top, nested));
    EXPECT_THAT(mem_.SelectMemos(panel, TMemoSelection::msChildren), ElementsAre(nested));

    QObject owner;
    nested->SetOwner(&owner);
    EXPECT_THAT(mem_.SelectMemos(form_.get(), TMemoSelection::msOwned), ElementsAre(top, bare));
    EXPECT_THAT(mem_.SelectMemos(&owner, TMemoSelection::msOwned), ElementsAre(nested));
    EXPECT_THAT(mem_.SelectMemos(bare, TMemoSelection::msMemo), ElementsAre(bare));
    EXPECT_TRUE(mem_.SelectMemos(panel, TMemoSelection::msMemo).empty());
    EXPECT_TRUE(mem_.SelectMemos(form_.get(), TMemoSelection::msList).empty());
}

TEST(MemRegistry, MemoStaysOffWithoutTheProgramsStoreAndOutlivesIt)
{
    SetMemUtils(nullptr);
    TMemo2 memo;
    memo.SetMem(true);
    EXPECT_FALSE(memo.Mem());
    {
        TMemUtils mem;
        SetMemUtils(&mem);
        memo.SetMem(true);
        EXPECT_TRUE(memo.Mem());
        EXPECT_THAT(mem.Memos(), ElementsAre(&memo));
        {
            TMemo2 second;
            second.SetMem(true);
            EXPECT_EQ(mem.Memos().size(), 2u);
        }
        EXPECT_THAT(mem.Memos(), ElementsAre(&memo));
    }
    // The store is gone: the memo is off and the registration point cleared.
    EXPECT_FALSE(memo.Mem());
    EXPECT_EQ(MemUtils(), nullptr);
}

}  // namespace
