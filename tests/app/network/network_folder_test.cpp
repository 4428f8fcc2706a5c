#include "app/network/change_records.h"
#include "app/network/network_folder.h"
#include "network_test_support.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::app::CardChange;
using orv::app::ChangeRecordType;
using orv::model::SectionCode;
using orv::test::Installation;
using orv::test::TempDir;

std::vector<std::string> FilesIn(const fs::path& folder, const std::string& ext)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ext)
            names.push_back(entry.path().filename().string());
    return names;
}

void SaveInvoice(Installation& peer, const std::string& key, const std::string& number)
{
    peer.Faktury().WriteString(key, "Nr", number);
    peer.Faktury().WriteString(key, "Kateg", "A");
    peer.Faktpoz().WriteString(key, "Nazwa", "Śruba"_w);
    peer.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = key}, {});
}

// Places a file into the shared folder under its proper name, as a peer
// would.
std::string PlaceRecord(const fs::path& shared, const std::string& text, const std::string& random5)
{
    const std::string stem = orv::app::ChangeFileStem(orv::util::EncodeDate(2024, 3, 5), random5);
    const std::string name = orv::app::SharedChangeStem(stem, orv::util::StringCrc32(text)) + ".orvd";
    std::ofstream(shared / name, std::ios::binary) << text;
    return name;
}

TEST(NetworkFileNames, MatchTheirPartsByteForByte)
{
    const orv::DateTime when = orv::util::EncodeDate(2024, 3, 5) + orv::util::EncodeTime(14, 7, 9, 123);
    EXPECT_EQ(orv::app::ChangeFileStem(when, "AB1cD"), "586570e423a3ab1cd");
    EXPECT_EQ(orv::app::SharedChangeStem("586570e423a3ab1cd", 0x0000beef), "586570e423a3ab1cd0000beef");
    EXPECT_EQ(orv::app::SharedChangeStem("586570e423a3ab1cd", 0xDEADBEEF), "586570e423a3ab1cddeadbeef");

    struct Case {
        std::string name;
        std::optional<std::uint32_t> crc;
    } cases[] = {
        {"586570e423a3ab1cd0000beef", 0xbeef},       {"586570e423a3ab1cddeadbeef", 0xdeadbeef},
        {"586570e423a3ab1cdDEADBEEF", std::nullopt},  // names are lower case
        {"586570e423a3ab1cd0000beeg", std::nullopt}, {"586570e423a3ab1cd0000bee", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::app::FindCrcInName(c.name), c.crc) << c.name;
}

TEST(NetworkFolder, OutgoingFilesCarryTheirCrcAndTheAuthorsAcknowledgement)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    SaveInvoice(a, "k1", "1/2024");

    const auto changes = FilesIn(shared.Path(), ".orvd");
    ASSERT_EQ(changes.size(), 1u);
    const std::string stem = changes[0].substr(0, 25);
    EXPECT_EQ(orv::app::FindCrcInName(stem), orv::util::FileCrc32(shared.Path() / changes[0]));
    EXPECT_TRUE(FilesIn(a.Katalog().OfflineFolder(), ".orvd").empty());
    EXPECT_GE(a.Katalog().Applied().IndexOf(stem), 0);
    EXPECT_EQ(FilesIn(shared.Path(), ".orve"), std::vector<std::string>{stem + a.Katalog().PeerId() + ".orve"});
    EXPECT_TRUE(fs::exists(shared.Path() / (a.Katalog().PeerId() + ".orvp")));

    // Its own change is never applied back, and alone in the folder it keeps
    // the file for the installations still to come.
    a.Faktury().EraseSection("k1");
    a.Katalog().ReceiveScan();
    EXPECT_FALSE(a.Faktury().SectionExists("k1"));
    EXPECT_EQ(FilesIn(shared.Path(), ".orvd").size(), 1u);
}

TEST(NetworkFolder, ChangesAndDeletionsTravelBetweenInstallations)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    Installation b(shared.Path());
    b.Faktury().WriteString("k1", "Kateg", "B-own");

    SaveInvoice(a, "k1", "1/2024");
    b.Katalog().ReceiveScan();
    EXPECT_EQ(b.Faktury().ReadString("k1", "Nr", ""), "1/2024");
    EXPECT_EQ(b.Faktpoz().ReadString("k1", "Nazwa", ""), "Śruba"_w);
    EXPECT_EQ(b.Faktury().ReadString("k1", "Kateg", ""), "B-own");  // categories stay per installation
    // Both have acknowledged it: gone from the folder.
    EXPECT_TRUE(FilesIn(shared.Path(), ".orvd").empty());
    EXPECT_TRUE(FilesIn(shared.Path(), ".orve").empty());

    // A rename, then a deletion, from the other side.
    b.Faktury().CopySection("k1", "k2");
    b.Faktpoz().CopySection("k1", "k2");
    b.Faktury().EraseSection("k1");
    b.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "k2", .OldName = "k1"}, {});
    a.Katalog().ReceiveScan();
    EXPECT_FALSE(a.Faktury().SectionExists("k1"));
    EXPECT_FALSE(a.Faktpoz().SectionExists("k1"));
    EXPECT_EQ(a.Faktury().ReadString("k2", "Nr", ""), "1/2024");

    b.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "", .OldName = "k2"}, {});
    EXPECT_FALSE(b.Faktury().SectionExists("k2"));
    a.Katalog().ReceiveScan();
    EXPECT_FALSE(a.Faktury().SectionExists("k2"));
    EXPECT_FALSE(a.Faktpoz().SectionExists("k2"));
}

TEST(NetworkFolder, GoodsAndCompaniesKeepTheirLocalKeys)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    Installation b(shared.Path());
    b.Towary().WriteString("Młotek"_w, "dost", "local deliveries");
    a.Towary().WriteString("Młotek"_w, "Cena", "12");
    a.Network().RecordCardChange({.Kind = SectionCode::kGoods, .Name = "Młotek"_w}, {});
    b.Adresy().WriteString("F1", "Dok", "docs");
    a.Network().RecordCardChange({.Kind = SectionCode::kCompanies, .Name = "", .OldName = "F1"}, {});
    b.Katalog().ReceiveScan();
    EXPECT_EQ(b.Towary().ReadString("Młotek"_w, "Cena", ""), "12");
    EXPECT_EQ(b.Towary().ReadString("Młotek"_w, "dost", ""), "local deliveries");
    // A company with documents is not deleted.
    EXPECT_EQ(b.Adresy().ReadString("F1", "Dok", ""), "docs");
}

TEST(NetworkFolder, SnapshotsRecordOnlyRealChangesAndRenames)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    a.Adresy().WriteString("F1", "Nazwa", "Firma");
    const auto count = [&] { return FilesIn(shared.Path(), ".orvd").size(); };

    a.Network().BeginCardChange(SectionCode::kCompanies, "F1");
    a.Network().EndCardChange("", "", "", ChangeRecordType::kCard);
    EXPECT_EQ(count(), 0u);

    a.Network().BeginCardChange(SectionCode::kCompanies, "F1");
    a.Adresy().WriteString("F1", "Dok", "x");
    a.Network().EndCardChange("", "", "Dok", ChangeRecordType::kCard);
    EXPECT_EQ(count(), 0u);

    a.Network().BeginCardChange(SectionCode::kCompanies, "F1");
    a.Adresy().RenameSection("F1", "F2");
    a.Network().EndCardChange("F2", "F1", "", ChangeRecordType::kCard);
    EXPECT_EQ(count(), 1u);

    a.Network().BeginCardChange(SectionCode::kCompanies, "F2");
    a.Adresy().WriteString("F2", "Nazwa", "Inna");
    a.Network().EndCardChange("", "", "", ChangeRecordType::kCard);
    EXPECT_EQ(count(), 2u);
}

TEST(NetworkFolder, DamagedOrHostileRecordsAreSetAsideAndTheOthersApply)
{
    TempDir shared("orv-shared");
    Installation b(shared.Path());
    std::vector<std::string> logged;
    const auto oldSink = orv::platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });

    const std::string good = "[Info]\r\nKart=1\r\nNazwa=k9\r\n\r\n[" + "Główna"_w + "]\r\nNr=9\r\n";
    const std::vector<std::string> hostile = {
        "[Info]\r\nKart=abc\r\nNazwa=k1\r\n",                        // no number
        "[Info]\r\nKart=999\r\nNazwa=k1\r\n",                        // beyond a byte
        "[Info]\r\nKart=120\r\nNazwa=k1\r\n",                        // a kind without cards
        "[Info]\r\nNazwa=k1\r\n",                                    // no kind at all
        "[Info]\r\nKart=1\r\nNazwa=k1\r\nOsobne=3\r\n",              // not applied here
        "[Info]\r\nKart=1\r\nNazwa=k1\r\nOsobne=-1\r\n",             // no type
        "[Info]\r\nKart=1\r\nNazwa=a\x95z\r\n",                      // separator in the key
        "[Info]\r\nKart=1\r\nNazwa=k1\r\n[ovconfig]\r\nsiec=x\r\n",  // another store
        "[Info]\r\nKart=5\r\nOsobne=5\r\n",                          // receivable without a document
        std::string("\0\xff\x01garbage", 10),
    };
    std::vector<std::string> names;
    for (size_t i = 0; i < hostile.size(); ++i)
        names.push_back(PlaceRecord(shared.Path(), hostile[i], "h" + std::to_string(1000 + i)));
    const std::string goodName = PlaceRecord(shared.Path(), good, "zgood");
    // A file whose name does not hold its CRC is left alone, not rejected.
    std::ofstream(shared.Path() / "586570e423a3ab1cd00000000.orvd") << good;

    b.Katalog().ReceiveScan();
    orv::platform::SetLogSink(oldSink);

    EXPECT_EQ(b.Faktury().ReadString("k9", "Nr", ""), "9");
    EXPECT_FALSE(b.Faktury().SectionExists("k1"));
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::exists(shared.Path() / "rejected" / name)) << name;
        EXPECT_GE(b.Katalog().Applied().IndexOf(name.substr(0, 25)), 0) << name;
    }
    EXPECT_FALSE(fs::exists(shared.Path() / "rejected" / goodName));
    EXPECT_FALSE(fs::exists(shared.Path() / "rejected" / "586570e423a3ab1cd00000000.orvd"));
    EXPECT_EQ(logged.size(), hostile.size());

    // Never offered again: a second scan logs nothing more.
    logged.clear();
    orv::platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    b.Katalog().ReceiveScan();
    orv::platform::SetLogSink(oldSink);
    EXPECT_TRUE(logged.empty());
}

TEST(NetworkFolder, AChangeGoesOnlyWhenEveryPresentPeerAcknowledgedIt)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    Installation b(shared.Path());
    Installation c(shared.Path());
    // The configured number of computers (2 everywhere) is lower than the
    // computers sharing the folder: no change is lost for it.

    SaveInvoice(a, "k1", "1/2024");
    ASSERT_EQ(FilesIn(shared.Path(), ".orvd").size(), 1u);
    b.Katalog().ReceiveScan();
    EXPECT_EQ(FilesIn(shared.Path(), ".orvd").size(), 1u) << "c has not seen it yet";
    EXPECT_EQ(FilesIn(shared.Path(), ".orve").size(), 2u);
    c.Katalog().ReceiveScan();
    EXPECT_EQ(c.Faktury().ReadString("k1", "Nr", ""), "1/2024");
    EXPECT_TRUE(FilesIn(shared.Path(), ".orvd").empty());
    EXPECT_TRUE(FilesIn(shared.Path(), ".orve").empty());
    EXPECT_TRUE(b.Katalog().PendingDeletes().Count() == 0 && c.Katalog().PendingDeletes().Count() == 0);

    // The lists kept between runs drop names that are gone.
    c.Katalog().PruneLists();
    EXPECT_EQ(c.Katalog().Applied().Count(), 0);
    EXPECT_FALSE(fs::exists(shared.Path() / "pliktestowy.txt"));
}

// A computer taken out of the network no longer answers: once its presence
// file has not been renewed for the period, the others stop waiting for it
// and clean up; one that is only away for a while is still waited for.
TEST(NetworkFolder, AComputerGoneForThePeriodStopsBlockingTheCleanUp)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    Installation b(shared.Path());
    const fs::path cPresence = [&] {
        Installation c(shared.Path());
        return shared.Path() / (c.Katalog().PeerId() + ".orvp");
    }();
    ASSERT_TRUE(fs::exists(cPresence));
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(cPresence, now - std::chrono::hours(24) * (orv::app::kPresencePeriodDays - 1));

    SaveInvoice(a, "k1", "1/2024");
    b.Katalog().ReceiveScan();
    EXPECT_EQ(b.Faktury().ReadString("k1", "Nr", ""), "1/2024");
    EXPECT_EQ(FilesIn(shared.Path(), ".orvd").size(), 1u) << "c is away, not gone";

    fs::last_write_time(cPresence, now - std::chrono::hours(24) * (orv::app::kPresencePeriodDays + 1));
    SaveInvoice(a, "k2", "2/2024");
    b.Katalog().ReceiveScan();
    EXPECT_EQ(b.Faktury().ReadString("k2", "Nr", ""), "2/2024");
    EXPECT_TRUE(FilesIn(shared.Path(), ".orvd").empty());
    EXPECT_TRUE(FilesIn(shared.Path(), ".orve").empty());
    EXPECT_FALSE(fs::exists(cPresence));

    // An installation renews its own presence file when it is a day old.
    const fs::path aPresence = shared.Path() / (a.Katalog().PeerId() + ".orvp");
    fs::last_write_time(aPresence, now - std::chrono::hours(48));
    a.Katalog().ReceiveScan();
    EXPECT_GT(fs::last_write_time(aPresence), now - std::chrono::hours(1));
}

TEST(NetworkFolder, AFailedPushKeepsTheFileAndLaterOnesBehindIt)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    // The oldest outgoing file cannot be copied: a folder stands where its
    // copy in transit would go.
    const fs::path first = a.Katalog().OfflineFolder() / "00000000000000aaa.orvd";
    std::ofstream(first) << "[Info]\r\nKart=1\r\nNazwa=k1\r\n";
    const std::string sharedStem = orv::app::SharedChangeStem(first.stem().string(), orv::util::FileCrc32(first));
    fs::create_directories(shared.Path() / (sharedStem + ".tmp") / "x");
    SaveInvoice(a, "k2", "2/2024");

    EXPECT_EQ(FilesIn(a.Katalog().OfflineFolder(), ".orvd").size(), 2u);
    EXPECT_TRUE(FilesIn(shared.Path(), ".orvd").empty());
    EXPECT_LT(a.Katalog().Applied().IndexOf(sharedStem), 0);

    fs::remove_all(shared.Path() / (sharedStem + ".tmp"));
    a.Katalog().PushOfflineFiles();
    EXPECT_EQ(FilesIn(shared.Path(), ".orvd").size(), 2u);
}

TEST(NetworkFolder, EmptyFolderDeactivatesAndAccessTestWorks)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    EXPECT_TRUE(a.Katalog().TestAccess());
    EXPECT_TRUE(fs::is_empty(shared.Path()) || !fs::exists(shared.Path() / "drugipliktestowy.txt"));

    // No folder, or a single computer, switches sharing off.
    a.Network().SetFolder(shared.Path().string(), 1);
    a.Network().Start("");
    EXPECT_FALSE(a.Network().IsNetworkFolderActive());
    EXPECT_TRUE(a.Katalog().NewOfflineFileName().empty());
    SaveInvoice(a, "k0", "0/2024");
    EXPECT_TRUE(FilesIn(shared.Path(), ".orvd").empty());
    a.Network().SetFolder("", 2);
    a.Network().Start("");
    EXPECT_FALSE(a.Network().IsNetworkFolderActive());
    EXPECT_TRUE(a.Katalog().NewOfflineFileName().empty());
    // Deleting still works, without a record.
    a.Faktury().WriteString("k1", "Nr", "1");
    a.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "", .OldName = "k1"}, {});
    EXPECT_FALSE(a.Faktury().SectionExists("k1"));
}

TEST(NetworkFolder, PersistedRecordKeepsTheListsAndTheIdentifier)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    Installation b(shared.Path());
    SaveInvoice(a, "k1", "1/2024");
    const std::string saved = a.Network().GetAsString();

    Installation again(shared.Path());
    again.Network().SetAsString(saved);
    EXPECT_EQ(again.Katalog().PeerId(), a.Katalog().PeerId());
    EXPECT_EQ(again.Katalog().Applied().ToVector(), a.Katalog().Applied().ToVector());
    EXPECT_EQ(again.Network().Folder(), shared.Path().string());
}

// The stored list of files still to delete comes from the database: a
// damaged or planted one naming files outside the shared folder deletes
// none of them when the next deletion works through the list.
TEST(NetworkFolder, StoredDeletionsOfOtherFilesAreNeverCarriedOut)
{
    TempDir place("orv-place");
    const fs::path shared = place.Path() / "shared";
    fs::create_directories(shared);
    std::ofstream(place.Path() / "keep.orvd") << "keep";
    std::ofstream(place.Path() / "other.orvd") << "keep";
    Installation a(shared);
    Installation b(shared);
    const std::string stored = a.Katalog().GetAsString();
    const std::string pending = "../keep.orvd\t" + (place.Path() / "other.orvd").string() + "\t.orvd";
    const size_t first = stored.find('\x95');
    const size_t second = stored.find('\x95', first + 1);
    ASSERT_NE(second, std::string::npos);
    // A short record (without the identifier) is read as far as it goes.
    a.Katalog().SetAsString("\x95" + pending);
    EXPECT_TRUE(a.Katalog().PendingDeletes().ToVector().empty());
    a.Katalog().SetAsString(stored.substr(0, first + 1) + pending + stored.substr(second));
    EXPECT_TRUE(a.Katalog().PendingDeletes().ToVector().empty());

    // b's change, applied by a, acknowledged by both: deleted, with a's
    // pending list worked through.
    SaveInvoice(b, "k1", "1/2024");
    a.Katalog().ReceiveScan();
    b.Katalog().ReceiveScan();
    a.Katalog().ReceiveScan();
    EXPECT_TRUE(FilesIn(shared, ".orvd").empty());
    EXPECT_TRUE(fs::exists(place.Path() / "keep.orvd"));
    EXPECT_TRUE(fs::exists(place.Path() / "other.orvd"));
}

// A file in the shared folder whose name is not of the program's form
// (here with the record's separator bytes, which its stored lists would
// keep and break on) is neither applied nor remembered.
TEST(NetworkFolder, ChangeFilesOfAnotherFormAreLeftAlone)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    const std::string text = "[Info]\r\nKart=1\r\nNazwa=k9\r\n";
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", orv::util::StringCrc32(text));
    const std::string stem = std::string("586570e423a3ab1\x95\x9b") + crc;
    std::ofstream(shared.Path() / (stem + ".orvd"), std::ios::binary) << text;
    std::ofstream(shared.Path() / (stem + "abcdefghij.orve"), std::ios::binary);
    a.Katalog().ReceiveScan();
    EXPECT_FALSE(a.Faktury().SectionExists("k9"));
    EXPECT_TRUE(fs::exists(shared.Path() / (stem + ".orvd")));
    const std::string saved = a.Katalog().GetAsString();
    EXPECT_EQ(saved.find('\x9b'), std::string::npos);
    a.Katalog().SetAsString(saved);
    EXPECT_EQ(a.Katalog().GetAsString(), saved);
}

TEST(NetworkFolder, OwnCompaniesUseTheirSubFolders)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path(), "abc");
    EXPECT_EQ(a.Katalog().SharedFolder(), shared.Path() / "abc");
    EXPECT_TRUE(fs::is_directory(shared.Path() / "abc"));
    EXPECT_EQ(a.Katalog().OfflineFolder(), a.Home() / "base" / "offline" / "abc");
}

}  // namespace
