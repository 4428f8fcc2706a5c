// The stores of an open company: the text store behind the records' long
// texts and the deleted-items register, made when the company opens and
// written back when it closes, for each company the run opens.

#include "app/companies/company_switch.h"
#include "app/periphery/run_stores.h"
#include "app/session/company_listener.h"
#include "app/session/session.h"
#include "model/deleted_items.h"
#include "platform/win1250.h"
#include "util/archive/compressed_text.h"
#include "util/archive/my_zip.h"

#include "../app_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orv::test {
namespace {

using namespace orv::literals;
namespace fs = std::filesystem;

// Binary mode keeps line ends and separator bytes as they are, so two reads can be compared byte
// for byte.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A description long enough to leave the record, with Polish letters.
std::string LongDescription()
{
    // The 80 lines come to 2390 bytes at one byte a letter: 26 of text, one or two digits and the
    // line end, so ten lines of 29 and seventy of 30.
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "Zażółć gęślą jaźń, wiersz "_w + std::to_string(i) + "\r\n";
    return text;
}

// Agrees to every switch and does nothing else, so what changes during a switch comes from the
// session and its subscribers, not from a window.
class PlainSwitchWindow : public app::CompanySwitchWindow {
public:
    bool FinishEditing() override { return true; }
    void BeginSwitch() override {}
    void ReleaseCompany() override {}
    void LoadCompany() override {}
    void EndSwitch() override {}
};

TEST(CompanyRunStores, ADescriptionStoredInTheTextStoreReadsBackAfterTheCompanyOpensAgain)
{
    StartedSession started;
    ASSERT_TRUE(started.Started());
    app::Session& session = started.Get();
    const fs::path data = session.Folders().Data;
    // Lives outside the block below, as a saved record would, so that the reference can be
    // resolved by a second set of stores.
    std::string stored;
    {
        // Opening the stores also publishes the text store as the shared archive. TTextZip is
        // given no store here, so the description reaches it through that shared pointer.
        app::CompanyRunStores stores(session, started.Prompts());
        ASSERT_NE(stores.TextStore(), nullptr);
        EXPECT_EQ(util::SharedTextArchive(), stores.TextStore());
        util::TTextZip description;
        description.SetText(LongDescription());
        stored = description.GetAsString();
        // Only a reference stays in the record.
        ASSERT_EQ(stored.front(), '\t');
        // The shared pointer is cleared on closing, before the stores themselves are destroyed, so
        // no later text can reach a closed store.
        stores.CompanyClosing();
        EXPECT_EQ(util::SharedTextArchive(), nullptr);
    }
    EXPECT_TRUE(fs::exists(data / "text.dat"));
    EXPECT_FALSE(ReadBytes(data / "text.lst").empty());

    // Opens the same data folder afresh. The long text can now come from nowhere but the files,
    // since stored holds just the reference.
    app::CompanyRunStores again(session, started.Prompts());
    util::TTextZip read;
    read.SetAsString(stored);
    EXPECT_EQ(read.GetText(), LongDescription());
    EXPECT_TRUE(started.Prompts().shown.empty());
}

TEST(CompanyRunStores, ADamagedHeaderFileIsReportedOnceAndKeptAsItWas)
{
    // One header record is four fields split by \x95, and records are split by \x96. The literals
    // are broken up on purpose: a hex escape takes every hex digit that follows, so "\x950" would
    // be read as one escape instead of the separator and a zero.
    const std::string item = "opis"_w + "\x95"
                                        "0"
                                        "\x95"
                                        "0"
                                        "\x95"
                                        "0";
    // The first case has two fields where a record needs four; the second has two well-formed
    // records that share the name "opis".
    const struct {
        const char* name;
        std::string header;
    } cases[] = {
        {"a record with too few fields", "opis"_w + "\x95"
                                                    "0"},
        {"one name listed twice", item + "\x96" + item},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedSession started;
        ASSERT_TRUE(started.Started());
        app::Session& session = started.Get();
        const fs::path header = session.Folders().Data / "text.lst";
        // The damaged file has to be there before the stores are made, because the header is read
        // while they open.
        WriteBytes(header, c.header);

        {
            app::CompanyRunStores stores(session, started.Prompts());
            EXPECT_EQ(stores.TextStore(), nullptr);
            EXPECT_EQ(util::SharedTextArchive(), nullptr);
            // The rest of the company's stores open all the same.
            EXPECT_NE(stores.DeletedItems(), nullptr);
            ASSERT_EQ(started.Prompts().shown.size(), 1u);
            EXPECT_NE(started.Prompts().shown[0].Text.find("text.lst"), std::string::npos);
            EXPECT_NE(started.Prompts().shown[0].Text.find("Nie można otworzyć"_w), std::string::npos);
            // With no text store open, closing must not write a header; an empty one would replace
            // the damaged file and lose what could still be recovered from it.
            stores.CompanyClosing();
        }
        EXPECT_EQ(ReadBytes(header), c.header);
        EXPECT_EQ(started.Prompts().shown.size(), 1u);
    }
}

TEST(CompanyRunStores, TheDeletedItemsOfTheRunAreKeptInTheCompanyThatDeletedThem)
{
    StartedSession started;
    ASSERT_TRUE(started.Started());
    app::Session& session = started.Get();
    const size_t beta = app::AddOwnCompany(session, "Beta");
    app::CompanyRunStores stores(session, started.Prompts());
    // From here the stores hear of company changes through the session, which is why this test
    // never calls CompanyClosing itself. Declared after stores, the subscription ends before the
    // object it refers to.
    app::CompanySubscription subscription(session, stores);
    PlainSwitchWindow window;
    // A copy, because the session's folders point at the other company after the switch.
    const fs::path alfaData = session.Folders().Data;

    ASSERT_NE(stores.DeletedItems(), nullptr);
    stores.DeletedItems()->ListFor(model::SectionCode::kTask).Add("Spotkanie z klientem");
    util::TTextZip description;
    description.SetText(LongDescription());
    const std::string stored = description.GetAsString();

    // The switch writes the register into the company it leaves and opens
    // the other company's stores.
    ASSERT_TRUE(app::ReloadCompany(session, beta, {}, window).Switched);
    ASSERT_NE(stores.DeletedItems(), nullptr);
    // The register is kept per company: the task deleted in the first company must not show up in
    // Beta's list.
    EXPECT_EQ(stores.DeletedItems()->ListFor(model::SectionCode::kTask).FindByName("Spotkanie z klientem"), nullptr);
    ASSERT_NE(stores.TextStore(), nullptr);
    EXPECT_NE(session.Folders().Data, alfaData);
    EXPECT_EQ(stores.TextStore()->HeaderFileName(), session.Folders().Data / "text.lst");
    EXPECT_EQ(stores.TextStore()->Header().Count(), 0);

    // Index 0 is the company the run started in. Coming back has to reload both its register and
    // its text store, or the reference kept in stored would lead nowhere.
    ASSERT_TRUE(app::ReloadCompany(session, 0, {}, window).Switched);
    ASSERT_NE(stores.DeletedItems(), nullptr);
    EXPECT_NE(stores.DeletedItems()->ListFor(model::SectionCode::kTask).FindByName("Spotkanie z klientem"), nullptr);
    util::TTextZip read;
    read.SetAsString(stored);
    EXPECT_EQ(read.GetText(), LongDescription());
    EXPECT_TRUE(started.Prompts().shown.empty());
}

// A header file the run cannot write back (read-only): the company closes
// with one Polish message naming it, and the file is left as it was.
TEST(CompanyRunStores, AHeaderThatCannotBeWrittenBackIsToldWhenTheCompanyCloses)
{
    StartedSession started;
    ASSERT_TRUE(started.Started());
    app::Session& session = started.Get();
    const fs::path header = session.Folders().Data / "text.lst";
    {
        app::CompanyRunStores stores(session, started.Prompts());
        ASSERT_NE(stores.TextStore(), nullptr);
        stores.TextStore()->Add("pierwszy opis"_w, "a", {.IsData = true});
        // The header already exists at this point; fs::permissions below would throw if it did
        // not. These bytes are the state that must survive the failed write.
        const std::string written = ReadBytes(header);
        // Taking the write permission away after the store is open makes the write fail at closing
        // and not at opening.
        fs::permissions(header, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // A record taking its long text into the store.
        util::TTextZip description;
        description.SetText(LongDescription());
        // The store still accepts the text and hands out a reference although its header is
        // read-only. No message has appeared yet; it comes when the company closes.
        ASSERT_EQ(description.GetAsString().front(), '\t');
        ASSERT_TRUE(started.Prompts().shown.empty());

        stores.CompanyClosing();
        ASSERT_EQ(started.Prompts().shown.size(), 1u);
        EXPECT_NE(started.Prompts().shown[0].Text.find("text.lst"), std::string::npos);
        EXPECT_NE(started.Prompts().shown[0].Text.find("Nie można zapisać"_w), std::string::npos);
        EXPECT_EQ(util::SharedTextArchive(), nullptr);
        EXPECT_EQ(ReadBytes(header), written);
    }
    // Destroying the stores after CompanyClosing must not try the write again and repeat the
    // message.
    EXPECT_EQ(started.Prompts().shown.size(), 1u);
}

}  // namespace
}  // namespace orv::test
