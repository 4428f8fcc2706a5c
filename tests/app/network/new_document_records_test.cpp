// The number of a new document on several computers: the record written
// when the document is made takes its number for the others, and the
// withdrawal of a document left before its first save gives it back,
// without ever erasing a document another computer saved under that key.

#include "app/network/change_records.h"
#include "network_test_support.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::model::SectionCode;
using orv::test::Installation;
using orv::test::TempDir;

const std::string kKey = "2026122/12/2026";

class NewDocumentRecords : public ::testing::Test {
protected:
    // The section a new invoice gets when it is made (its header defaults),
    // and its record to the others.
    orv::util::TStringList MakeNew(Installation& peer)
    {
        peer.Faktury().WriteString(kKey, "MWyst", "Kraków"_w);
        peer.Faktury().WriteString(kKey, "DWyst", "20261203");
        peer.Faktury().WriteString(kKey, "SpZap", "przelewem");
        peer.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = kKey}, {});
        orv::util::TStringList sent;
        peer.Faktury().ReadSectionValues(kKey, sent);
        return sent;
    }
    // An invoice saved with its positions, and its record.
    static void Save(Installation& peer, const std::string& counterparty)
    {
        peer.Faktury().WriteString(kKey, "Odbior", counterparty);
        peer.Faktpoz().WriteString(kKey, "naz", "Śruba"_w);
        peer.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = kKey}, {});
    }

    TempDir shared_{"orv-shared"};
    Installation a_{shared_.Path()};
    Installation b_{shared_.Path()};
};

// A made, B sees the number taken; A leaves it unsaved: both lose it, and
// nothing of it goes to A's recycle bin.  B's own categories of its copy
// do not keep it.
TEST_F(NewDocumentRecords, ANewDocumentTakesItsNumberAndItsWithdrawalGivesItBack)
{
    const orv::util::TStringList sent = MakeNew(a_);
    b_.Katalog().ReceiveScan();
    ASSERT_TRUE(b_.Faktury().SectionExists(kKey));
    b_.Faktury().WriteString(kKey, "Kateg", "B-own");

    a_.Network().WithdrawNewCard(SectionCode::kSalesInvoice, kKey, sent);
    EXPECT_FALSE(a_.Faktury().SectionExists(kKey));
    EXPECT_EQ(a_.Bin().Count(), 0);
    b_.Katalog().ReceiveScan();
    EXPECT_FALSE(b_.Faktury().SectionExists(kKey));
}

// Both took the number before either record arrived, and B saved its
// invoice: A's new document never replaces it, and A's withdrawal leaves
// it too.
TEST_F(NewDocumentRecords, ADocumentSavedElsewhereUnderTheNumberStays)
{
    b_.Faktury().WriteString(kKey, "MWyst", "Tarnów"_w);
    Save(b_, "Hurtownia Beta");
    const orv::util::TStringList sent = MakeNew(a_);
    b_.Katalog().ReceiveScan();
    EXPECT_EQ(b_.Faktury().ReadString(kKey, "MWyst", ""), "Tarnów"_w);
    EXPECT_EQ(b_.Faktury().ReadString(kKey, "Odbior", ""), "Hurtownia Beta");

    a_.Network().WithdrawNewCard(SectionCode::kSalesInvoice, kKey, sent);
    b_.Katalog().ReceiveScan();
    EXPECT_EQ(b_.Faktury().ReadString(kKey, "Odbior", ""), "Hurtownia Beta");
    EXPECT_EQ(b_.Faktpoz().ReadString(kKey, "naz", ""), "Śruba"_w);
}

// B took over the number A made (it saved its own invoice over the copy it
// got) before A's withdrawal came: B's invoice stays; A's saved invoice
// replaces a copy of a new one as any save does.
TEST_F(NewDocumentRecords, AWithdrawalLeavesACopySavedSinceAndASaveReplacesANewCopy)
{
    const orv::util::TStringList sent = MakeNew(a_);
    b_.Katalog().ReceiveScan();
    Save(b_, "Hurtownia Beta");
    a_.Network().WithdrawNewCard(SectionCode::kSalesInvoice, kKey, sent);
    b_.Katalog().ReceiveScan();
    EXPECT_EQ(b_.Faktury().ReadString(kKey, "Odbior", ""), "Hurtownia Beta");

    // The other way: a copy of a new document is replaced by the save.
    const std::string other = "2026123/12/2026";
    b_.Faktury().WriteString(other, "DWyst", "20261203");
    b_.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = other}, {});
    a_.Katalog().ReceiveScan();
    ASSERT_TRUE(a_.Faktury().SectionExists(other));
    b_.Faktury().WriteString(other, "Odbior", "Sklep Gamma");
    b_.Faktpoz().WriteString(other, "naz", "Gwóźdź"_w);
    b_.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = other}, {});
    a_.Katalog().ReceiveScan();
    EXPECT_EQ(a_.Faktury().ReadString(other, "Odbior", ""), "Sklep Gamma");
}

// Without a shared folder the withdrawal erases the document here and
// writes no record.
TEST(NewDocumentRecordsAlone, AWithdrawalWithoutTheSharedFolderErasesItHere)
{
    TempDir shared("orv-shared");
    Installation alone(shared.Path());
    alone.Network().SetFolder("", 0);
    alone.Network().Start("");
    ASSERT_FALSE(alone.Network().IsNetworkFolderActive());
    alone.Faktury().WriteString(kKey, "DWyst", "20261203");
    alone.Network().WithdrawNewCard(SectionCode::kSalesInvoice, kKey, {});
    EXPECT_FALSE(alone.Faktury().SectionExists(kKey));
    for (const auto& entry : fs::recursive_directory_iterator(shared.Path()))
        EXPECT_NE(entry.path().extension(), ".orvd") << entry.path();
}

}  // namespace
