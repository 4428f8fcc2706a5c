/*
 * Tests the separate decisions taken while the program starts: which sections the go-to list shows
 * and in what order, which one opens first, whether the day is New Year's Day, whether a document
 * comes from an advance invoice, and whether the installation is complete. The section tests write
 * settings into a started session and call the function again, so later checks build on what
 * earlier ones stored. The others need no session and pass their inputs directly.
 */
#include "app/startup/startup_steps.h"

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "app/updates/installer.h"
#include "app_test_support.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/records/packed_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using orv::app::SectionList;
using orv::model::SectionCode;
using ::testing::ElementsAre;

// Turns section codes into the packed text that the "przejdzdo" settings hold, with byte 0x95
// passed as the separator.
std::string PackedCodes(const std::vector<int>& codes)
{
    return orv::util::IntListToPackedText(orv::util::TIntArr(codes.begin(), codes.end()), '\x95');
}

TEST(StartupSteps, TheGoToListFollowsTheStoredOrderAndAlwaysListsTheCompanies)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& ovconfig = session.Get().Ovconfig();
    const orv::app::TModuly& modules = session.Get().Modules();
    // Taken before any setting is written, because it serves below as the reference for the
    // fallback.
    const SectionList defaults = orv::app::LoadNavigationOrder(ovconfig, modules);
    EXPECT_TRUE(orv::app::Contains(defaults, SectionCode::kCompanies));
    EXPECT_EQ(defaults.front(), SectionCode::kSalesInvoice);
    EXPECT_FALSE(orv::app::Contains(defaults, SectionCode::kLumpSumLedger));
    EXPECT_EQ(orv::app::LedgerSectionOf(defaults), SectionCode::kTaxBook);

    // The lump-sum ledger switched on, the tax book off: the stored order
    // leads, each other section follows its nearest predecessor of the
    // default order.
    ovconfig.WriteString("przejdzdo", "kolejnosc", PackedCodes({100, 205, 1}));
    ovconfig.WriteString("przejdzdo", "wl", PackedCodes({205}));
    ovconfig.WriteString("przejdzdo", "wyl", PackedCodes({200}));
    const SectionList stored = orv::app::LoadNavigationOrder(ovconfig, modules);
    SectionList expected;
    for (int code : {100, 150, 210, 205, 201, 202, 1, 2, 3, 12, 13, 7, 10, 9, 6, 11})
        expected.push_back(orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(stored, expected);
    EXPECT_FALSE(orv::app::Contains(stored, SectionCode::kTaxBook));
    EXPECT_EQ(orv::app::LedgerSectionOf(stored), SectionCode::kLumpSumLedger);

    // An order of nothing the program offers: the default order.
    ovconfig.DeleteKey("przejdzdo", "wl");
    ovconfig.DeleteKey("przejdzdo", "wyl");
    ovconfig.WriteString("przejdzdo", "kolejnosc", PackedCodes({99}));
    EXPECT_EQ(orv::app::LoadNavigationOrder(ovconfig, modules), defaults);
}

TEST(StartupSteps, TheWindowOpensOnTheSectionOfTheLastExitWhenItIsListed)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& ovconfig = session.Get().Ovconfig();
    // The receipt leads the list on purpose: falling back to the first row can then be told apart
    // from the default section, the sales invoice.
    const SectionList list{SectionCode::kReceipt, SectionCode::kGoods, SectionCode::kSalesInvoice};
    const std::map<std::string, SectionCode> cases{
        {"", SectionCode::kSalesInvoice},  // the default "1"
        {"100", SectionCode::kGoods},
        {"205", SectionCode::kReceipt},  // not listed: the first row
        {"x1", SectionCode::kReceipt},
    };
    for (const auto& [stored, expected] : cases) {
        // The empty text stands for a missing key, so it deletes what an earlier round may have
        // left.
        if (stored.empty())
            ovconfig.DeleteKey("przejdzdo", "ostatni");
        else
            ovconfig.WriteString("przejdzdo", "ostatni", stored);
        EXPECT_EQ(orv::app::FindStartSection(ovconfig, list), expected) << stored;
    }
    // With an empty list there is no first row to fall back on, so the result holds no section.
    EXPECT_FALSE(orv::app::FindStartSection(ovconfig, {}));
}

TEST(StartupSteps, NewYearDayAndAdvanceInvoiceSources)
{
    // Adding 0.75 moves the time to 18:00 of the same day; the time of day must not matter.
    EXPECT_TRUE(orv::app::IsNewYearDay(orv::util::EncodeDate(2025, 1, 1) + 0.75));
    EXPECT_FALSE(orv::app::IsNewYearDay(orv::util::EncodeDate(2025, 1, 2)));
    EXPECT_FALSE(orv::app::IsNewYearDay(orv::util::EncodeDate(2024, 12, 31)));

    // Answers by number alone and ignores the kind it is asked about. An order numbered "z
    // zaliczki" would thus have an advance invoice as its source, so the false expected for it
    // must come from the check of the kind in HasAdvanceInvoice.
    class Sources : public orv::app::DerivedDocumentsRegister {
    public:
        std::optional<SectionCode> FirstSourceKind(SectionCode, std::string_view number) const override
        {
            if (number == "z zaliczki")
                return SectionCode::kAdvanceInvoice;
            if (number == "z zamowienia")
                return SectionCode::kOrder;
            return std::nullopt;
        }
    } derived;
    struct Case {
        SectionCode kind;
        const char* number;
        bool expected;
    };
    const Case cases[] = {
        {SectionCode::kSalesInvoice, "z zaliczki", true},   {SectionCode::kSalesInvoice, "z zamowienia", false},
        {SectionCode::kSalesInvoice, "samodzielna", false}, {SectionCode::kOrder, "z zaliczki", false},
        {SectionCode::kCorrection, "z zaliczki", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::app::HasAdvanceInvoice(derived, c.kind, c.number), c.expected) << c.number;
    // The register without entries knows no source.
    EXPECT_FALSE(orv::app::HasAdvanceInvoice(orv::app::DerivedDocumentsRegister(), SectionCode::kSalesInvoice, "x"));
}

TEST(StartupSteps, AProgramWithoutItsReminderSoundOffersTheInstaller)
{
    orv::test::TempDir program("orv-program");
    orv::test::RecordingPrompts prompts;
    EXPECT_FALSE(orv::app::CheckInstallation(prompts, program.Path()));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Kind, orv::util::PromptKind::kWarning);
    EXPECT_EQ(prompts.links.size(), 1u);

    // Shipped beside the program, or in the installation's share folder.
    prompts.shown.clear();
    const std::filesystem::path bin = program.Path() / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(program.Path() / "share" / "orvanta");
    std::ofstream(program.Path() / "share" / "orvanta" / "reminder.mp3") << "ID3";
    // bin has no sound of its own; the file is found one level up, under share/orvanta.
    EXPECT_TRUE(orv::app::CheckInstallation(prompts, bin));
    // Now the sound lies directly in the folder that failed the first check, so the same call
    // succeeds.
    std::ofstream(program.Path() / "reminder.mp3") << "ID3";
    EXPECT_TRUE(orv::app::CheckInstallation(prompts, program.Path()));
    EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
