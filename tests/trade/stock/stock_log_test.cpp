/*
 * Checks the text log of stock changes by writing to a real file and reading its bytes back.
 * LogFixture prepares the file, a fixed clock and a fixed section and document key; a test opens
 * the log on that file, makes a change and splits what was appended into entries. An entry is one
 * line of tab-separated fields, then stack lines, then a blank line. Other tests cover which paths
 * Open accepts and how the stack is trimmed.
 */
#include "trade/stock/stock_log.h"

#include "platform/win1250.h"
#include "test_env.h"
#include "trade/stock/delivery_list.h"
#include "util/dates/date_time.h"

#include "stock_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace orv::trade {
namespace {

using namespace orv::literals;
namespace fs = std::filesystem;

// Empty parts are kept, so "a,b," split at "," gives "a", "b" and "", and field positions stay
// fixed. The separator must not be empty, or find would match at start forever.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        // A separator at the very end puts start at text.size(), where substr still gives an empty
        // part instead of throwing.
        start = at + separator.size();
    }
}

// Creates the file or empties an existing one. Binary mode writes "\r\n" unchanged, and the stream
// is closed on return, so the bytes can be read at once.
void Touch(const fs::path& file, const std::string& text = {})
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

struct LogFixture {
    LogFixture()
    {
        // The file has to exist before Open, which does not create a missing one. Its 8 bytes of
        // earlier text show that the log appends.
        file = dir.Path() / "dziennik_magazynu_orvanta.txt";
        Touch(file, "before\r\n");
    }
    StockLogServices Services(model::SectionCode section, std::string key)
    {
        // The clock stands still at 09:05:07.042, so the stamp can be compared as text. The
        // context lambda holds copies of section and key because it runs after this call has
        // returned.
        return {.Now = [] { return util::EncodeDate(2026, 12, 16) + util::EncodeTime(9, 5, 7, 42); },
                .Context = [section, key] { return StockLogContext{.Section = section, .DocumentKey = key}; }};
    }
    // The entries appended after "before": each entry's lines.
    std::vector<std::vector<std::string>> Entries() const
    {
        const std::string text = orv::test::ReadFileBytes(file);
        EXPECT_EQ(text.rfind("before\r\n", 0), 0u);
        std::vector<std::vector<std::string>> entries;
        // Entries end with a blank line, so two of them split into three blocks, the last one
        // empty and skipped.
        for (const std::string& block : Split(text.substr(8), "\r\n\r\n"))
            if (!block.empty())
                entries.push_back(Split(block, "\r\n"));
        EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
        return entries;
    }
    orv::test::TempDir dir;
    fs::path file;
};

TEST(StockLog, AQuantityChangeAndAListWriteAreLoggedFieldByFieldWithTheCallersStack)
{
    LogFixture fixture;
    StockLogFile log(fixture.Services(model::SectionCode::kSalesInvoice, "202612001"));
    ASSERT_TRUE(log.Open(fixture.file));
    test::StockFixture stock;
    // The rules keep the plain address of log, which is declared earlier and so outlives both
    // rules and list.
    auto rules = std::make_shared<const StockRules>(StockRules{.Log = &log});
    TDostawyLista list(rules, &stock.random);
    list.Towar = "Krzesło"_w;
    stock.goods.WriteString(list.Towar, "jm", "szt.");
    TDostawa* lot = list.AddDelivery("", 0);
    // A fixed id replaces the one from AddDelivery, so the expected fields can name it.
    lot->Id = "AB";
    lot->SetQuantity(0, false, Currency::FromUnits(1234));
    ASSERT_EQ(list.Zapisz(stock.sources, false), DeliverySave::kWritten);

    const std::vector<std::vector<std::string>> entries = fixture.Entries();
    // The change and the list write leave one entry each, in that order, and the loop below
    // indexes cases and entries together.
    ASSERT_EQ(entries.size(), 2u);
    const std::string quantityKey = TDostawa::QuantityKey(0, false);
    struct Case {
        const char* what;
        std::vector<std::string> fields;
    };
    // The quantity change splits into 10 fields, the last one empty. The list write has 12,
    // because the list's debug text brings tabs of its own.
    const std::vector<Case> cases = {
        {"the quantity change",
         {"--->>>", "16.12.2026 09:05:07:042", "Krzesło"_w, "AB", quantityKey, "1 234,00", "", "Faktura", "202612001",
          ""}},
        {"the list write",
         // The list's debug text: id, key and quantity of each delivery.
         {"--->>>", "16.12.2026 09:05:07:042", "Krzesło"_w, "", "", "", "TDostawyLista.Zapisz", "Faktura", "202612001",
          "AB", quantityKey, "1 234,00"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::vector<std::string> fields = Split(entries[i].front(), "\t");
        // The thousands separator is the settings' (a no-break space).
        for (std::string& field : fields)
            for (std::size_t at; (at = field.find('\xA0')) != std::string::npos;)
                field[at] = ' ';
        EXPECT_EQ(fields, cases[i].fields);
        // The stack follows: the logging's own frames are left out.
        ASSERT_GT(entries[i].size(), 1u);
        for (std::size_t line = 1; line < entries[i].size(); ++line)
            EXPECT_EQ(entries[i][line].find("LogStockChange"), std::string::npos) << entries[i][line];
    }
}

TEST(StockLog, TheDocumentKeyIsLoggedOnlyInDocumentSections)
{
    LogFixture fixture;
    // The context does supply a key here, so the empty field 8 comes from the section and not from
    // a lack of data.
    StockLogFile log(fixture.Services(model::SectionCode::kGoods, "Krzesło"_w));
    ASSERT_TRUE(log.Open(fixture.file));
    log.QuantitySet("Stół"_w, "CD", " ", Currency::FromUnits(2));
    const std::vector<std::string> fields = Split(fixture.Entries().front().front(), "\t");
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[7], "Towar");
    EXPECT_EQ(fields[8], "");
}

// QuantitySet is called whatever Open returned, so a refused log must also write nothing
// afterwards. The link case would show a write in the target's "kept".
TEST(StockLog, OnlyARegularFileOfTheUserIsOpenedNeverThroughALink)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& log, const fs::path& target)> make;
        bool opens;
    };
    // The pipe has no reader, and a plain blocking open for writing would wait there and hang the
    // test.
    const std::vector<Case> cases = {
        {"the user's regular file", [](const fs::path& log, const fs::path&) { Touch(log); }, true},
        {"a missing file is not made", [](const fs::path&, const fs::path&) {}, false},
        {"a link named like the log",
         [](const fs::path& log, const fs::path& target) { fs::create_symlink(target, log); }, false},
        {"a folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }, false},
        {"a pipe", [](const fs::path& log, const fs::path&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orv::test::TempDir dir;
        const fs::path target = dir.Path() / "victim.txt";
        Touch(target, "kept");
        const fs::path file = dir.Path() / "dziennik_magazynu_orvanta.txt";
        c.make(file, target);
        StockLogFile log;
        EXPECT_EQ(log.Open(file), c.opens);
        log.QuantitySet("Stół"_w, "CD", " ", Currency::FromUnits(2));
        EXPECT_EQ(orv::test::ReadFileBytes(target), "kept");
        std::error_code error;
        // symlink_status looks at the link itself and not at its target. Open must neither create
        // the missing file nor remove what it refuses.
        EXPECT_EQ(fs::exists(fs::symlink_status(file, error)), std::string(c.what) != "a missing file is not made");
    }
    // A file of another account is refused (only root can make one here).
    if (::geteuid() == 0) {
        orv::test::TempDir dir;
        const fs::path file = dir.Path() / "dziennik_magazynu_orvanta.txt";
        Touch(file, "kept");
        // Root may write to files of other accounts, so the refusal has to come from Open's own
        // check and not from file permissions.
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        StockLogFile log;
        EXPECT_FALSE(log.Open(file));
        log.QuantitySet("Stół"_w, "CD", " ", Currency::FromUnits(2));
        EXPECT_EQ(orv::test::ReadFileBytes(file), "kept");
    }
}

TEST(StockLog, TheStackDropsTheFramesUpToTheLoggingOperation)
{
    // A frame naming LogStockChange ends the dropped part, even when that is fewer than the 3
    // frames given.
    EXPECT_EQ(StackWithoutLogging({"a", "b orv::trade::StockLogFile::LogStockChange", "c", "d"}, 3),
              (std::vector<std::string>{"c", "d"}));
    // Without such a frame the first 3 are dropped; a shorter stack becomes empty.
    EXPECT_EQ(StackWithoutLogging({"a", "b", "c", "d"}, 3), (std::vector<std::string>{"d"}));
    EXPECT_TRUE(StackWithoutLogging({"a"}, 3).empty());
}

}  // namespace
}  // namespace orv::trade
