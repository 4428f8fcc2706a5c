// The packaging of export and EU invoice positions: the editor's rows take
// it from the stored column "opako" and the save writes it back there.

#include "trade/positions/document_positions.h"

#include "store/text_ini_file.h"

#include "trade_test_support.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;

Currency C(double value) { return Currency::FromDouble(value); }

// Three positions as the column keeps them: name, package weight, goods
// weight and number of packages in packed hundredths, the last position
// without packaging.
const std::string kStored = "Paleta EUR\x95\x39\x20\x95\x21\x52\x95\x24\x20"  // 25.00, 1.50, 4
                            "\x96"
                            "Karton ma\xB3y\x95\x43\x95\x20\x95\x2C\x20"  // 0.35, 0, 12
                            "\x96"
                            "\x95\x20\x95\x20\x95\x20";
const PositionPackaging kPallet{.Name = "Paleta EUR", .PackageWeight = C(25), .GoodsWeight = C(1.5), .Count = C(4)};
// GoodsWeight is left out: its default has to equal the zero stored for the second position.
const PositionPackaging kBox{.Name = "Karton ma\xB3y", .PackageWeight = C(0.35), .Count = C(12)};

// Builds a record with the given number of named positions and takes the packaging text as it is.
// The two are independent, so a test can pass a list shorter than the positions, or no positions
// at all for a save to fill in.
DocumentRecord RecordOf(size_t positions, std::string packaging)
{
    DocumentRecord record;
    for (size_t i = 0; i < positions; ++i)
        record.Positions.push_back({.Name = "Towar " + std::to_string(i + 1), .VatLabel = "0 %"});
    record.Packaging = std::move(packaging);
    return record;
}

// Reduces the rows to their packaging, so a comparison does not depend on names or rates.
std::vector<PositionPackaging> PackagingsOf(const std::vector<PositionRow>& rows)
{
    std::vector<PositionPackaging> packagings;
    for (const PositionRow& row : rows)
        packagings.push_back(row.Packaging);
    return packagings;
}

// The warnings logged while it lives.
class LoggedWarnings {
public:
    // Qt has one message handler for the whole process, so the one in place is kept and put back
    // when this object goes.
    LoggedWarnings() { previous_ = qInstallMessageHandler(&Collect); }
    ~LoggedWarnings()
    {
        // The old handler returns before the list is emptied, so no later message lands in it. The
        // list is static and outlives the object; without the clearing, the next instance would
        // start with these lines.
        qInstallMessageHandler(previous_);
        lines_.clear();
    }
    // A copy would put the handler back a second time and empty the list while the other object
    // still uses it.
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    // Static because Qt takes a plain function pointer, which carries no object. Messages of other
    // types are dropped while this handler is installed.
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            lines_.push_back(message.toStdString());
    }
    // Shared between instances, so two must not live at once: the end of one would empty the list
    // of the other.
    static inline std::vector<std::string> lines_;
    QtMessageHandler previous_ = nullptr;
};

TEST(DocumentPackaging, StoredListIsReadIntoTheRowsAndWrittenBackByteForByte)
{
    const std::vector<PositionRow> rows = PositionRowsOf(RecordOf(3, kStored));
    // The third position has a record of empty amounts, which must read as default packaging.
    EXPECT_EQ(PackagingsOf(rows), (std::vector<PositionPackaging>{kPallet, kBox, {}}));

    for (const SectionCode kind : {SectionCode::kExportInvoice, SectionCode::kEuInvoice}) {
        // Starts with neither positions nor packaging, so whatever is found afterwards was put
        // there by StorePositions.
        DocumentRecord saved = RecordOf(0, "");
        StorePositions(saved, kind, rows);
        EXPECT_EQ(saved.Packaging, kStored) << static_cast<int>(kind);
        EXPECT_EQ(saved.Positions.size(), 3u);
    }
}

TEST(DocumentPackaging, ShortOrDamagedListsFillTheRowsTheyCan)
{
    struct Case {
        const char* what;
        std::string stored;
        std::vector<PositionPackaging> expected;
        // True when reading the list must log exactly one warning, false when it must log none.
        bool logged;
    };
    const std::string pallet = "Paleta EUR\x95\x39\x20\x95\x21\x52\x95\x24\x20";
    // A list that ends early is no damage: the rows past it get default packaging and nothing is
    // logged. A record that cannot be read costs its own row the packaging and logs one warning,
    // while the pallet before it is still read.
    const Case cases[] = {
        {"no list: no packaging", "", {{}, {}, {}}, false},
        {"positions past the list have none", pallet, {kPallet, {}, {}}, false},
        {"a record without all its fields",
         pallet + "\x96"
                  "Karton\x95\x43",
         {kPallet, {}, {}},
         true},
        {"an amount that is no packed number",
         pallet + "\x96"
                  "Karton\x95\x10\x95\x20\x95\x20",
         {kPallet, {}, {}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be installed before the rows are read, since the reading is what logs. Living
        // inside the loop body, it gives each case an empty list.
        const LoggedWarnings warnings;
        const std::vector<PositionRow> rows = PositionRowsOf(RecordOf(3, c.stored));
        EXPECT_EQ(PackagingsOf(rows), c.expected);
        // An ASSERT, because the lines below take element 0 and would read past the end of an
        // empty list.
        ASSERT_EQ(warnings.Lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(warnings.Lines()[0].find("opako"), std::string::npos) << warnings.Lines()[0];
        }
        // The save writes one record per row.
        DocumentRecord saved = RecordOf(0, "");
        StorePositions(saved, SectionCode::kEuInvoice, rows);
        EXPECT_EQ(PositionRowsOf(RecordOf(3, saved.Packaging)).size(), 3u);
        // Saving and reading again must change nothing: a damaged record comes back as default
        // packaging, and the pallet is still on the first row.
        EXPECT_EQ(PackagingsOf(PositionRowsOf(RecordOf(3, saved.Packaging))), c.expected);
    }
}

// The rows saved into the document's stores and loaded again: export and
// EU invoices keep each position's packaging; a sales invoice keeps none,
// and the save leaves the record's packaging text as it was.
TEST(DocumentPackaging, SavedAndReadBackThroughTheStores)
{
    struct Case {
        SectionCode kind;
        bool keeps;
    };
    const Case cases[] = {
        {SectionCode::kEuInvoice, true},
        {SectionCode::kExportInvoice, true},
        {SectionCode::kSalesInvoice, false},
    };
    const test::AllFieldsUsed fields;
    const VatRateList rates;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<PositionRow> rows = PositionRowsOf(RecordOf(2, ""));
        // The rows get the two packagings in the opposite order to kStored, so each must travel
        // with its own row.
        rows[0].Packaging = kBox;
        rows[1].Packaging = kPallet;
        DocumentRecord record = RecordOf(0, "bez zmian");
        StorePositions(record, c.kind, rows);
        EXPECT_EQ(record.Positions.size(), 2u);
        if (!c.keeps) {
            EXPECT_EQ(record.Packaging, "bez zmian");
        }

        store::TTextIniFile header{""};
        store::TTextIniFile positions{""};
        const DocumentRecordContext context = test::RecordContext(c.kind, fields, rates, 3);
        record.Write(context, header, &positions, "1/2024");
        // For the sales invoice the record still holds its packaging text at this point, yet Write
        // must not create the column.
        EXPECT_EQ(positions.ValueExists("1/2024", "opako"), c.keeps);
        const DocumentRecord back = DocumentRecord::Read(context, header, &positions, "1/2024");
        // A sales invoice still reads back two rows, each with default packaging.
        const std::vector<PositionPackaging> expected =
            c.keeps ? std::vector<PositionPackaging>{kBox, kPallet} : std::vector<PositionPackaging>{{}, {}};
        EXPECT_EQ(PackagingsOf(PositionRowsOf(back)), expected);
    }
}

}  // namespace
}  // namespace orv::trade
