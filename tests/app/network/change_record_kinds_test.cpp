/*
 * Drives change records from one installation to another through a shared temporary folder, and
 * reads hand-written record files directly. In the fixture tests a records a change, which puts
 * one file into the shared folder, and b's ReceiveScan applies it. The results are checked in b's
 * stored settings, in its window tree, or in the calls that RecordingEffects collected. A test
 * that compares the file's text must do so before b scans, because the file is gone once both
 * sides have acknowledged it. The last two tests need no installation: they save a text and pass
 * its path to ReadChangeRecord.
 */
#include "app/network/change_records.h"
#include "network_test_support.h"
#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/folders/folder_change.h"
#include "util/folders/folder_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::app::CardChange;
using orv::app::ChangeRecord;
using orv::app::ChangeRecordType;
using orv::app::OrganizerCards;
using orv::model::SectionCode;
using orv::test::Installation;
using orv::test::TempDir;

// What the parts above the network layer are asked to do, in order.
class RecordingEffects : public orv::app::CardRecordEffects {
public:
    // Runs on the sender while an invoice record is being built. The fixed values come back in the
    // expected file as the [Skarb] line, the [Dostawy] line and Wynikowe under [Inne], so changing
    // one here means changing the expected texts too.
    void AddDocumentData(ChangeRecord& record) override
    {
        record.Ledger.Add("K1=100");
        record.Deliveries.Add("Śruba=dostawy-a"_w);
        record.Derived = "wynikowe";
    }
    // The flag separates the two reasons for taking a document back: its deletion, or a newer
    // version about to take its place.
    void RemovingDocument(SectionCode, const std::string& key, bool deleted) override
    {
        calls.push_back("remove " + key + (deleted ? " deleted" : " replaced"));
    }
    // Ledger.Text() ends its line with a line break, which is why the expected strings read
    // "K1=100\r\nwynikowe" with no other separator.
    void DocumentApplied(const ChangeRecord& record, bool wasStored) override
    {
        calls.push_back("applied " + record.Name + (wasStored ? " again" : " new") + " " + record.Ledger.Text() +
                        record.Derived);
    }
    void MergeDeliveries(const std::string& goods, const std::string& list) override
    {
        calls.push_back("merge " + goods + "=" + list);
    }
    void ApplyStockDifference(const std::string& goods, const std::string& packed) override
    {
        calls.push_back("difference " + goods + "=" + packed);
    }
    // The answer is built from the key, so the bin entry checked later shows which document was
    // asked for: k1 gives info-k1 and cards-k1.
    OrganizerCards CardsOf(SectionCode, const std::string& key) override { return {"info-" + key, "cards-" + key}; }
    void ApplyOrganizerCards(const OrganizerCards& cards) override
    {
        calls.push_back("cards " + cards.Info + "/" + cards.Elements);
    }
    // Calls of different kinds share one list, so comparing it whole checks their order and also
    // fails on a call that was not expected. It grows until a test clears it.
    std::vector<std::string> calls;
};

// The one change file in the shared folder.
std::string SharedRecord(const fs::path& shared)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shared))
        if (entry.path().extension() == ".orvd")
            files.push_back(entry.path());
    // A count other than one is returned as text instead of stopping the test. A failed comparison
    // then shows how many files there were, and "files: 0" serves as the check that the folder has
    // been cleaned up.
    if (files.size() != 1)
        return "files: " + std::to_string(files.size());
    return orv::util::LoadFileToString(files[0]);
}

// Joins two facts about the stored tree: the folders that hold the value, and whether the folder
// Narzędzia exists. "Stare|has" means the value is in Stare while Narzędzia exists without it;
// "|none" means the value is in no folder and Narzędzia is missing.
std::string TreeOf(orv::store::TBiggerIniFile& settings, const char* section, const std::string& value)
{
    orv::util::TTrTree tree;
    tree.LoadFromXml(settings.ReadString(section, "foldat", ""));
    return tree.FoldersOfValue(value) + "|" + (tree.FindByName("Narzędzia"_w) ? "has" : "none");
}

class ChangeRecordKinds : public ::testing::Test {
protected:
    // The body runs after the members are constructed, so the effects whose addresses are handed
    // over already exist.
    ChangeRecordKinds()
    {
        a.Network().SetEffects(&aEffects);
        b.Network().SetEffects(&bEffects);
    }
    // Declared before the installations because both take its path in their initializers; it is
    // also destroyed after them.
    TempDir shared{"orv-shared"};
    Installation a{shared.Path()};
    Installation b{shared.Path()};
    RecordingEffects aEffects;
    RecordingEffects bEffects;
};

// The cases share a and b and run in the order listed. The folder operation gives b an empty
// Narzędzia and leaves the hammer in Stare; the card's record then moves the hammer from there.
TEST_F(ChangeRecordKinds, ListsFoldersAndOrganizerCardsAreWrittenByteForByteAndApplied)
{
    const std::string tools = "Narzędzia"_w;
    const std::string hammer = "Młotek"_w;
    const std::string addFolder =
        orv::util::TDodajUsunFolder(orv::util::TFolderChangeKind::Add, "", tools, "").GetAsString();
    {
        // The card's folders as a's tree holds them.
        orv::util::TTrTree tree;
        tree.Root().Children().Add(std::make_unique<orv::util::TTrItem>());
        tree.Root().Children().Items(0)->SetName(tools);
        tree.Root().Children().Items(0)->Values().Add(hammer);
        // No window tree is set in this test, so the stored tree is where the record of the card's
        // folders gets Folder=Narzędzia.
        a.Ovconfig().WriteString("towary", "foldat", tree.SaveToXml());
    }
    {
        // b keeps the hammer in a folder of its own.
        orv::util::TTrTree tree;
        tree.Root().Children().Add(std::make_unique<orv::util::TTrItem>());
        tree.Root().Children().Items(0)->SetName("Stare");
        tree.Root().Children().Items(0)->Values().Add(hammer);
        b.Ovconfig().WriteString("towary", "foldat", tree.SaveToXml());
    }
    // The category list is recorded without any text from the caller; the value after Osobne= in
    // the file comes from this setting.
    a.Ovconfig().WriteString("inne", "Kateg", "lista-kategorii");

    // The expected file texts are built before the first case runs, while the lambdas hold
    // references and act when the loop calls them.
    const struct Case {
        const char* what;
        std::function<void()> record;
        std::string file;
        std::function<void()> check;
    } cases[] = {
        {"category list",
         [&] {
             // An empty name leaves the Nazwa line out of the file, and kind 0 is still written,
             // as Kart=0.
             a.Network().RecordCardChange(
                 {.Kind = orv::model::SectionCodeFromInt(0), .Name = "", .Type = ChangeRecordType::kCategoryList}, {});
         },
         "[Info]\r\nKart=0\r\nOsobne=2\r\n\r\n[Inne]\r\nOsobne=lista-kategorii\r\n",
         [&] { EXPECT_EQ(b.Ovconfig().ReadString("inne", "Kateg", ""), "lista-kategorii"); }},
        {"folder operation",
         [&] {
             // The packed operation goes into the file unchanged, as the Osobne value under
             // [Inne].
             a.Network().RecordCardChange({.Kind = SectionCode::kGoods,
                                           .Name = "",
                                           .Type = ChangeRecordType::kFolderOperation,
                                           .Packed = addFolder},
                                          {});
         },
         "[Info]\r\nKart=100\r\nOsobne=3\r\n\r\n[Inne]\r\nOsobne=" + addFolder + "\r\n",
         [&] { EXPECT_EQ(TreeOf(b.Ovconfig(), "towary", hammer), "Stare|has"); }},
        {"card folders",
         [&] {
             a.Network().RecordCardChange(
                 {.Kind = SectionCode::kGoods, .Name = hammer, .Type = ChangeRecordType::kFolders}, {});
         },
         "[Info]\r\nKart=100\r\nNazwa=" + hammer + "\r\nOsobne=4\r\n\r\n[Inne]\r\nFolder=" + tools + "\r\n",
         // The card leaves the folders the record does not name.
         [&] { EXPECT_EQ(TreeOf(b.Ovconfig(), "towary", hammer), tools + "|has"); }},
        {"organizer cards",
         [&] {
             // Takes no kind and no name: the record gets Kart=152 by itself, and no Osobne line,
             // as for an ordinary card.
             a.Network().RecordOrganizerCards({"info", "cards"});
         },
         "[Info]\r\nKart=152\r\n\r\n[Notatnik]\r\nInfo=info\r\nElementy=cards\r\n",
         [&] { EXPECT_EQ(bEffects.calls, std::vector<std::string>{"cards info/cards"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, calls left by an earlier case would end up in the comparison of the
        // organizer cards.
        bEffects.calls.clear();
        c.record();
        EXPECT_EQ(SharedRecord(shared.Path()), c.file);
        b.Katalog().ReceiveScan();
        c.check();
        // The next case depends on this too, since SharedRecord returns a text only when its file
        // is alone in the folder.
        EXPECT_EQ(SharedRecord(shared.Path()), "files: 0");  // applied and acknowledged
    }
}

// With the window's trees in memory, a record takes the card's folders
// from the sender's window tree (newer than the stored one), and the
// receiver's change goes into its window tree, which its next write keeps,
// and into its stored tree.
TEST_F(ChangeRecordKinds, FolderChangesGoThroughTheWindowsTreesInMemory)
{
    const std::string tools = "Narzędzia"_w;
    const std::string hammer = "Młotek"_w;
    orv::util::TTrTree aTree;
    aTree.Root().Children().Add(std::make_unique<orv::util::TTrItem>());
    aTree.Root().Children().Items(0)->SetName(tools);
    aTree.Root().Children().Items(0)->Values().Add(hammer);
    // b's window knows the folder, empty.
    orv::util::TTrTree bTree;
    bTree.Root().Children().Add(std::make_unique<orv::util::TTrItem>());
    bTree.Root().Children().Items(0)->SetName(tools);
    // Gives the tree for goods and null for other kinds. The callback keeps a reference, so the
    // tree must still exist whenever a change is recorded or received.
    const auto treeOf = [](orv::util::TTrTree& tree) {
        return [&tree](SectionCode kind) { return kind == SectionCode::kGoods ? &tree : nullptr; };
    };
    a.Network().SetLists({.FolderTree = treeOf(aTree)});
    b.Network().SetLists({.FolderTree = treeOf(bTree)});

    // a's stored tree knows nothing of the folder: the record names it.
    a.Network().RecordCardChange({.Kind = SectionCode::kGoods, .Name = hammer, .Type = ChangeRecordType::kFolders}, {});
    b.Katalog().ReceiveScan();
    EXPECT_EQ(bTree.FoldersOfValue(hammer), tools);
    // Nothing was stored under foldat at b beforehand, so both the folder and the hammer in it
    // were put there by the scan.
    EXPECT_EQ(TreeOf(b.Ovconfig(), "towary", hammer), tools + "|has");

    const std::string removeFolder =
        orv::util::TDodajUsunFolder(orv::util::TFolderChangeKind::Delete, "", tools, "").GetAsString();
    a.Network().RecordCardChange(
        {.Kind = SectionCode::kGoods, .Name = "", .Type = ChangeRecordType::kFolderOperation, .Packed = removeFolder},
        {});
    b.Katalog().ReceiveScan();
    EXPECT_EQ(bTree.FindByName(tools), nullptr);
    // The hammer was in the deleted folder only, so no folder is left to name before the bar.
    EXPECT_EQ(TreeOf(b.Ovconfig(), "towary", hammer), "|none");
}

TEST_F(ChangeRecordKinds, ADocumentCarriesItsLedgerDeliveriesAndCardsToTheOtherParts)
{
    // The two stores share the key k1: this one fills the section Główna of the record, Faktpoz
    // fills [Poz].
    a.Faktury().WriteString("k1", "Nr", "1/2024");
    a.Faktpoz().WriteString("k1", "Nazwa", "Śruba"_w);
    a.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "k1", .Cards = {"i", "c"}}, {});
    EXPECT_EQ(SharedRecord(shared.Path()), "[Info]\r\nKart=1\r\nNazwa=k1\r\n\r\n[" + "Główna"_w +
                                               "]\r\nNr=1/2024\r\n\r\n[Poz]\r\nNazwa=" + "Śruba"_w +
                                               "\r\n\r\n[Skarb]\r\nK1=100\r\n\r\n[Inne]\r\nWynikowe=wynikowe\r\n\r\n"
                                               "[Dostawy]\r\n" +
                                               "Śruba=dostawy-a"_w + "\r\n\r\n[Notatnik]\r\nInfo=i\r\nElementy=c\r\n");
    b.Katalog().ReceiveScan();
    // Deliveries are merged before the document is reported as applied, and the organizer cards
    // come last.
    EXPECT_EQ(bEffects.calls, (std::vector<std::string>{"merge " + "Śruba=dostawy-a"_w,
                                                        "applied k1 new K1=100\r\nwynikowe", "cards i/c"}));
    EXPECT_EQ(b.Faktury().ReadString("k1", "Nr", ""), "1/2024");

    // A new version first takes back the stored one.
    bEffects.calls.clear();
    a.Faktury().WriteString("k1", "Nr", "2/2024");
    a.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "k1"}, {});
    b.Katalog().ReceiveScan();
    // Stops the test here if calls are missing, since the next lines index into the list. This
    // version was recorded without cards, and the list ends with "applied".
    ASSERT_EQ(bEffects.calls.size(), 3u);
    EXPECT_EQ(bEffects.calls[1], "remove k1 replaced");
    EXPECT_EQ(bEffects.calls[2], "applied k1 again K1=100\r\nwynikowe");

    // A deletion keeps the document with its organizer cards in the bin and
    // undoes it at the other installation.
    bEffects.calls.clear();
    // An empty Name together with an OldName means deletion; with both filled it would be a
    // rename.
    a.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "", .OldName = "k1"}, {});
    ASSERT_EQ(a.Bin().Count(), 1);
    const std::string kept = orv::util::LoadFileToString(a.Bin().EntryFile(a.Bin().Items().Item(0)));
    EXPECT_NE(kept.find("[Notatnik]\r\nInfo=info-k1\r\nElementy=cards-k1\r\n"), std::string::npos) << kept;
    b.Katalog().ReceiveScan();
    EXPECT_EQ(bEffects.calls, std::vector<std::string>{"remove k1 deleted"});
    EXPECT_FALSE(b.Faktury().SectionExists("k1"));
}

TEST_F(ChangeRecordKinds, GoodsCarryTheirOrderMarkAndStockDifference)
{
    const std::string hammer = "Młotek"_w;
    a.Towary().WriteString(hammer, "Cena", "12");
    // The order mark is membership in this list of names, one to a line. The hammer is in it, so
    // the record says TowZam=1.
    a.Ovconfig().WriteString("towary", "towzam", "Gwóźdź\r\n"_w + hammer + "\r\n");
    // The goods item is in no folder: the record says so.
    a.Network().RecordCardChange({.Kind = SectionCode::kGoods, .Name = hammer, .Packed = "roznica"}, {});
    EXPECT_EQ(SharedRecord(shared.Path()), "[Info]\r\nKart=100\r\nNazwa=" + hammer + "\r\n\r\n[" + "Główna"_w +
                                               "]\r\nCena=12\r\n\r\n[Inne]\r\nFolder=\r\nTowZam=1\r\n" + "Różnica"_w +
                                               "=roznica\r\n");
    b.Ovconfig().WriteString("towary", "towzam", "Gwóźdź\r\n"_w);
    b.Katalog().ReceiveScan();
    // The received mark adds the hammer behind the name b already had, rather than replacing b's
    // list with a's.
    EXPECT_EQ(b.Ovconfig().ReadString("towary", "towzam", ""), "Gwóźdź\r\n"_w + hammer + "\r\n");
    EXPECT_EQ(bEffects.calls, std::vector<std::string>{"difference " + hammer + "=roznica"});

    a.Network().RecordCardChange({.Kind = SectionCode::kGoods, .Name = "", .OldName = hammer}, {});
    b.Katalog().ReceiveScan();
    EXPECT_FALSE(b.Towary().SectionExists(hammer));
    // Deleting the goods item takes its name out of b's order list as well and leaves the other
    // entry alone.
    EXPECT_EQ(b.Ovconfig().ReadString("towary", "towzam", ""), "Gwóźdź\r\n"_w);
}

// A category list, a folder operation and the organizer cards of employees
// name no card: such records are read (the fuzzing harness of the reader
// expects no name of them either).
TEST(ChangeRecordForms, RecordsThatNameNoCardAreRead)
{
    TempDir dir("orv-records");
    // The folder operation's text is split after \x95 because a hex escape takes in as many hex
    // digits as follow, and the F of Folder is one. The K of Kat2 is not, so the first text needs
    // no split.
    struct Case {
        const char* text;
        orv::app::ChangeRecordType type;
        SectionCode kind;
    } cases[] = {
        {"[Info]\r\nKart=1\r\nOsobne=2\r\n\r\n[Inne]\r\nOsobne=Kat1\x95Kat2\r\n",
         orv::app::ChangeRecordType::kCategoryList, SectionCode::kSalesInvoice},
        {"[Info]\r\nKart=100\r\nOsobne=3\r\n\r\n[Inne]\r\nOsobne=1\x95"
         "Folder\r\n",
         orv::app::ChangeRecordType::kFolderOperation, SectionCode::kGoods},
        {"[Info]\r\nKart=152\r\n\r\n[Notatnik]\r\nInfo=x\r\nElementy=y\r\n", orv::app::ChangeRecordType::kCard,
         SectionCode::kEmployee},
    };
    for (const Case& c : cases) {
        const fs::path file = dir.Path() / "r.orvd";
        // The same file is written again for each text, so a failed save must end the test;
        // otherwise the previous record would be read.
        ASSERT_TRUE(orv::util::SaveStringToFile(file, c.text, true));
        const orv::app::ChangeRecord record = orv::app::ReadChangeRecord(file);
        EXPECT_EQ(record.Type, c.type) << c.text;
        EXPECT_EQ(record.Kind, c.kind) << c.text;
        EXPECT_TRUE(record.Name.empty() && record.OldName.empty()) << c.text;
    }
}

// The texts stay close to valid ones: the first has the same [Info] as the folder operation read
// above and lacks only its [Inne] section.
TEST(ChangeRecordForms, RecordsOfTheNewTypesWithoutTheirDataAreRefused)
{
    TempDir dir("orv-records");
    const char* bad[] = {
        "[Info]\r\nKart=100\r\nOsobne=3\r\n",                          // a folder operation without the operation
        "[Info]\r\nKart=1\r\nOsobne=3\r\n\r\n[Inne]\r\nOsobne=x\r\n",  // invoices have no folder tree
        "[Info]\r\nKart=150\r\nOsobne=4\r\n",                          // whose folders?
        "[Info]\r\nKart=100\r\nOsobne=6\r\n",                          // no such type
        "[Info]\r\nKart=1\r\nNazwa=k1\r\n\r\n[Skarb]\r\n=x\r\n",       // a ledger line without a key
    };
    for (const char* text : bad) {
        const fs::path file = dir.Path() / "r.orvd";
        ASSERT_TRUE(orv::util::SaveStringToFile(file, text, true));
        // Passes only for RejectedChangeRecord; an exception of an unrelated type fails the test
        // just as a successful read does.
        EXPECT_THROW((void)orv::app::ReadChangeRecord(file), orv::app::RejectedChangeRecord) << text;
    }
}

}  // namespace
