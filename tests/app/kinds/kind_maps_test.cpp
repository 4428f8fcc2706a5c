/*
 * Pins down the rules that tie a document kind, given by its section code, to store names, file
 * names, titles, headings, the direction of money, command texts and entry keys. Where a rule
 * depends on the main window, it asks a KindContext; FakeContext answers from plain fields that
 * the tests change between calls. The tests that need real stores start a session in a temporary
 * home instead. Code 0 has no store, and some functions take it to mean the current section.
 */
#include "app/kinds/kind_maps.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <map>

using namespace orv::literals;
using orv::model::SectionCode;

namespace {

// The cast keeps only eight bits, so codes must lie within 0 to 255: 205 passes unchanged, while
// 256 would turn into 0.
SectionCode S(int code) { return orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(code)); }

// A main window with a current section and stored values.
class FakeContext : public orv::app::KindContext {
public:
    SectionCode CurrentSection() const override { return current; }
    bool IsRrOrderShown() const override { return rr; }
    bool IsSectionOn(SectionCode code) const override { return code != SectionCode::kOrder || ordersOn; }
    // Only the key is compared, whatever the section. An empty openKey means that nothing is open,
    // even when the key asked for is empty too.
    bool IsOpenInEditor(SectionCode, std::string_view key) const override { return !openKey.empty() && key == openKey; }
    std::string OpenDocumentNumber() const override { return "7/2024"; }
    // Values are filed as "entry/key", for example "20240112/Tytul". The section takes no part in
    // the lookup, so one stored value answers for every kind, and a missing one reads as empty
    // text.
    std::string StoredValue(SectionCode, std::string_view entry, std::string_view key) override
    {
        const auto it = stored.find(std::string(entry) + "/" + std::string(key));
        return it == stored.end() ? std::string() : it->second;
    }
    std::string EditorValue(std::string_view key) const override
    {
        const auto it = editor.find(std::string(key));
        return it == editor.end() ? std::string() : it->second;
    }
    std::string NewEntryShortcut(SectionCode) const override { return shortcut; }
    std::string OwnHeading(std::string_view key) const override
    {
        const auto it = headings.find(std::string(key));
        return it == headings.end() ? std::string() : it->second;
    }

    SectionCode current = S(0);
    bool rr = false;
    bool ordersOn = true;
    std::string shortcut;
    std::string openKey;
    std::map<std::string, std::string> stored, editor, headings;
};

// An empty name means that the kind has no such store: 9 and 11 have a header store but no items,
// and 0, 120 and 206 have neither. Codes 205 and 206 mark a border, as the first still shares
// skarb with 200 and the second does not.
TEST(KindMaps, StoresOfEachKind)
{
    struct Case {
        int code;
        const char* header;
        const char* items;
    };
    const Case cases[] = {
        {1, "faktury", "faktpoz"},
        {2, "par", "parpoz"},
        {3, "dowody", "dowodpoz"},
        {4, "koszt", "kosztpoz"},
        {5, "rachunki", "rachpoz"},
        {6, "zamowienia", "zamowieniapoz"},
        {7, "eksp", "eksppoz"},
        {8, "kor", "korpoz"},
        {9, "przelewy", ""},
        {10, "unijne", "unijnepoz"},
        {11, "koszty", ""},
        {12, "proformy", "proformypoz"},
        {13, "advances", "advancespos"},
        {100, "towary", ""},
        {150, "adresy", ""},
        {200, "skarb", ""},
        {205, "skarb", ""},
        {206, "", ""},
        {0, "", ""},
        {120, "", ""},
    };
    for (const Case& c : cases) {
        const auto names = orv::app::KindStoreNamesOf(S(c.code));
        EXPECT_EQ(names.Header, c.header) << c.code;
        EXPECT_EQ(names.Items, c.items) << c.code;
    }
}

TEST(KindMaps, SessionOpensTheStoresOfAKindOnce)
{
    // Locals are destroyed in reverse order, so the session goes first, before the prompts and
    // folders it was started with.
    orv::test::TempHome home;
    orv::test::TempDir program("orv-program");
    orv::test::WriteFactoryData(program.Path() / "defaults" / "data");
    orv::test::RecordingPrompts prompts;
    orv::app::Session session({.VersionText = "5.2.0.1", .ProgramFolder = program.Path()});
    EXPECT_EQ(session.GetKindStore(SectionCode::kReceipt), nullptr);  // nothing open yet
    ASSERT_EQ(orv::app::RunStartup(session, {.Prompts = &prompts, .LanguageId = [] { return 1045; }}),
              orv::app::StartupOutcome::kStarted);
    // Stores that have their own accessor are handed out as the same object, which is why
    // addresses are compared and not contents.
    EXPECT_EQ(session.GetKindStore(SectionCode::kSalesInvoice), &session.Faktury());
    EXPECT_EQ(session.GetKindItemStore(SectionCode::kSalesInvoice), &session.Faktpoz());
    EXPECT_EQ(session.GetKindStore(SectionCode::kLumpSumLedger), &session.Skarb());
    orv::store::TBiggerIniFile* receipts = session.GetKindStore(SectionCode::kReceipt);
    ASSERT_NE(receipts, nullptr);
    EXPECT_EQ(receipts->FileName(), "par");
    // A second request must return the pointer from the first, so that all callers work on one
    // object.
    EXPECT_EQ(session.GetKindStore(SectionCode::kReceipt), receipts);
    // A null pointer is a normal answer even in a started session: transfers have no item store
    // and the calendar has no store at all. Callers have to check for it.
    EXPECT_EQ(session.GetKindItemStore(SectionCode::kTransfer), nullptr);
    EXPECT_EQ(session.GetKindStore(SectionCode::kCalendar), nullptr);
}

// The names are not unique: 1, 12 and 13 share "faktura", and 7 and 10 share "eksportowa". A file
// name alone therefore cannot tell the exact kind.
TEST(KindMaps, FileNamesOfTheKinds)
{
    FakeContext context;
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {1, "faktura"},    {2, "paragon"},    {3, "dowod"},    {4, "kosztorys"}, {5, "rachunek"},
        {6, "zamowienie"}, {7, "eksportowa"}, {8, "korekta"},  {9, "przelew"},   {10, "eksportowa"},
        {11, "zakup"},     {12, "faktura"},   {13, "faktura"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::app::GetKindFileName(S(c.code), context), c.name) << c.code;

    context.current = SectionCode::kBill;
    // Code 0 is resolved through the current section, here the bill.
    EXPECT_EQ(orv::app::GetKindFileName(S(0), context), "rachunek");
    context.rr = true;
    // The same order is "zamowienie" while the RR flag is off, as in the table above.
    EXPECT_EQ(orv::app::GetKindFileName(SectionCode::kOrder, context), "rr");

    // The way back yields just one of the kinds sharing a name: "eksportowa" gives the export
    // invoice, never the EU one here. Letter case matters, so "Faktura" is unknown and gives code
    // 0.
    EXPECT_EQ(orv::app::KindFromFileName("eksportowa", context), SectionCode::kExportInvoice);
    EXPECT_EQ(orv::app::KindFromFileName("faktura", context), SectionCode::kSalesInvoice);
    EXPECT_EQ(orv::app::KindFromFileName("Faktura", context), S(0));
}

TEST(KindMaps, PrintoutTitles)
{
    FakeContext context;
    // Titles such as this one are fixed and carry no number, although the context could supply
    // one. A name without a title of its own, like "inny", only gets a capital letter.
    EXPECT_EQ(orv::app::GetPrintoutTitle("wezwanie", "", context), "Wezwanie do zapłaty"_w);
    EXPECT_EQ(orv::app::GetPrintoutTitle("kpkw", "", context), "Dowód w(y)płaty"_w);
    EXPECT_EQ(orv::app::GetPrintoutTitle("inny", "", context), "Inny");
    EXPECT_EQ(orv::app::GetPrintoutTitle("faktura", "1/2024", context), "Faktura nr 1/2024");
    // Without a number, the open document's.
    EXPECT_EQ(orv::app::GetPrintoutTitle("korekta", "", context), "Korekta nr 7/2024");
    context.current = SectionCode::kEuInvoice;
    // Export and EU invoices share this file name, so the current section decides between the
    // titles.
    EXPECT_EQ(orv::app::GetPrintoutTitle("eksportowa", "2", context), "Unijna nr 2");
    // The mark depends on the current section too: the same "faktura" has none under EU invoices
    // and has one under sales invoices.
    EXPECT_FALSE(orv::app::HasOriginalCopyMark("faktura", context));
    context.current = SectionCode::kSalesInvoice;
    EXPECT_TRUE(orv::app::HasOriginalCopyMark("faktura", context));
    EXPECT_TRUE(orv::app::HasOriginalCopyMark("rr", context));
    EXPECT_FALSE(orv::app::HasOriginalCopyMark("zamowienie", context));
    EXPECT_FALSE(orv::app::HasOriginalCopyMark("wezwanie", context));
}

// The key 20240112 consists of the month 202401 and the number 12, and only the number enters the
// heading. The wording follows the IssueDate passed in, not the month in the key, which is why a
// 2024 key can still give the heading of 2012.
TEST(KindMaps, DocumentHeadings)
{
    FakeContext context;
    // Two neighbouring days pin the border: up to 31 December 2012 an invoice is "Faktura VAT",
    // from 1 January 2013 it is "Faktura". The user's own heading is also ignored before the
    // border, as the first case shows.
    const orv::DateTime in2012 = orv::util::EncodeDate(2012, 12, 31);
    const orv::DateTime in2013 = orv::util::EncodeDate(2013, 1, 1);
    struct Case {
        int kind;
        orv::DateTime issued;
        bool ownHeading;
        std::string heading;
    };
    const Case cases[] = {
        {1, in2012, true, "Faktura VAT nr 12"},
        {1, in2013, false, "Faktura nr 12"},
        {1, in2013, true, "Rachunek własny nr 12"_w},
        {5, orv::util::EncodeDate(2017, 6, 1), false, orv::model::DocumentKindName(SectionCode::kBill, 0) + " nr 12"},
        {5, orv::util::EncodeDate(2018, 6, 1), false, "Faktura nr 12"},
        {3, 0, false, "Dowód dostawy nr 12"_w},
        {8, 0, false, "Faktura korygująca nr 12"_w},
        {11, 0, false, "Faktura nr 12"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the own heading of the third one would still be there for
        // those after it.
        context.headings.clear();
        if (c.ownHeading)
            context.headings["pl1"] = "Rachunek własny"_w;
        EXPECT_EQ(orv::app::GetDocumentHeading(S(c.kind), "20240112", context, {.IssueDate = c.issued}), c.heading)
            << c.kind;
    }
    context.stored["20240112/Tytul"] = "Wydanie";
    // The stored Tytul takes the place of the kind's name, and NameOnly drops the number.
    EXPECT_EQ(orv::app::GetDocumentHeading(SectionCode::kDeliveryNote, "20240112", context, {.NameOnly = true}),
              "Wydanie");
    // An invoiced order is headed as its invoice.
    context.stored["20240112/Fakt"] = "FV 9";
    // The number is read from the stored Fakt entry; the key would have given 12. Short changes
    // only the word in front of it.
    EXPECT_EQ(orv::app::GetDocumentHeading(SectionCode::kOrder, "20240112", context), "Faktura nr FV 9");
    EXPECT_EQ(orv::app::GetDocumentHeading(SectionCode::kOrder, "20240112", context, {.Short = true}), "F-ra FV 9");
}

TEST(KindMaps, DirectionOfMoney)
{
    FakeContext context;
    const orv::Currency hundred = orv::Currency::FromUnits(100);
    EXPECT_TRUE(orv::app::IsIncomingAmount(SectionCode::kSalesInvoice, "k", hundred, context));
    // The sign of the amount turns the direction round: a negative sales invoice means money going
    // out.
    EXPECT_FALSE(orv::app::IsIncomingAmount(SectionCode::kSalesInvoice, "k", -hundred, context));
    EXPECT_FALSE(orv::app::IsIncomingAmount(SectionCode::kPurchase, "k", hundred, context));
    EXPECT_FALSE(orv::app::IsIncomingAmount(SectionCode::kTransfer, "k", hundred, context));
    context.stored["k/Odbior"] = "Moja firma";
    // Without a stored recipient the same transfer was outgoing; the recipient decides, not the
    // amount.
    EXPECT_TRUE(orv::app::IsIncomingAmount(SectionCode::kTransfer, "k", hundred, context));
    // Open in the editor: the editor's recipient counts.
    context.openKey = "k";
    context.editor["Odbior"] = "Kontrahent";
    // The stored recipient is still "Moja firma", so this shows that an unsaved change in the
    // editor wins over the store.
    EXPECT_FALSE(orv::app::IsIncomingAmount(SectionCode::kTransfer, "k", hundred, context));
    // For an outgoing kind the sign is flipped, not forced to minus: 100 becomes -100 and -100
    // becomes 100.
    EXPECT_EQ(orv::app::SignedByDirection(SectionCode::kWaste, "w", hundred, context), -hundred);
    EXPECT_EQ(orv::app::SignedByDirection(SectionCode::kWaste, "w", -hundred, context), hundred);

    EXPECT_EQ(orv::app::GetRateKind(SectionCode::kOrder, context), orv::app::RateKind::kBuying);
    EXPECT_EQ(orv::app::GetRateKind(SectionCode::kEuInvoice, context), orv::app::RateKind::kAverage);
    EXPECT_EQ(orv::app::GetRateKind(SectionCode::kSalesInvoice, context), orv::app::RateKind::kSelling);
}

TEST(KindMaps, SectionCommandTextsFollowTheGenderOfTheKind)
{
    using orv::app::SectionActionText;
    FakeContext context;
    context.current = SectionCode::kSalesInvoice;
    context.shortcut = "Ctrl+N";
    // Code 0 asks for the current section, so the first seven cases also cover that fallback,
    // while the last one names its kind directly.
    const SectionCode current = S(0);
    struct Case {
        SectionActionText mode;
        SectionCode kind;
        std::string text;
    };
    // The noun changes with the sentence as well as with the gender: "fakturę" after a verb,
    // "faktur" after "Lista", "nową" for faktura but "nowy" for rachunek. The ampersand marks the
    // access key and is part of the returned text.
    const Case cases[] = {
        {SectionActionText::kCreate, current, "Utwórz nową fakturę [Ctrl+N]"_w},
        {SectionActionText::kDelete, current, "Usuń wybraną fakturę"_w},
        {SectionActionText::kShowFromMonth, current, "Pok&aż faktury z miesiąca:"_w},
        {SectionActionText::kList, current, "List&a faktur:"},
        {SectionActionText::kShowInFolder, current, "Pok&aż faktury w folderze:"_w},
        {SectionActionText::kShowWithWords, current, "Pokaż faktury ze słowami:"_w},
        {SectionActionText::kEmptyPageHint, current,
         "«  Wybierz z listy fakturę, aby rozpocząć jej edycję, lub naciśnij [Ctrl+N], aby utworzyć nową."_w},
        {SectionActionText::kCreate, SectionCode::kBill, "Utwórz nowy rachunek [Ctrl+N]"_w},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::app::GetSectionActionText(c.mode, c.kind, context), c.text) << static_cast<int>(c.mode);
    context.shortcut.clear();
    // With no shortcut to name, the hint points to the Utwórz button instead. The pronoun follows
    // the gender too, with "jego" here and "jej" for an invoice.
    EXPECT_EQ(orv::app::GetSectionActionText(SectionActionText::kEmptyPageHint, SectionCode::kBill, context),
              "«  Wybierz z listy rachunek, aby rozpocząć jego edycję, lub kliknij Utwórz, aby utworzyć nowy."_w);
    EXPECT_EQ(orv::app::PickByKindGender(SectionCode::kBill, "jego", "jej"), "jego");
    // An empty shortcut must not leave a pair of empty brackets behind the caption.
    EXPECT_EQ(orv::app::CaptionWithShortCut("Zapisz", ""), "Zapisz");
}

TEST(KindMaps, EntryKeysAndTheMonthsThatHoldDocuments)
{
    // Document keys start with six digits for year and month, so 2024031/2024 splits into 202403
    // and 1/2024. A transfer key starts with a full date instead and is returned whole.
    EXPECT_EQ(orv::app::NumberFromEntryKey("2024031/2024", SectionCode::kSalesInvoice), "1/2024");
    EXPECT_EQ(orv::app::NumberFromEntryKey("2024-03-05  ZUS", SectionCode::kTransfer), "2024-03-05  ZUS");
    // The key knows only the month, so the date is its first day.
    EXPECT_EQ(orv::app::DateFromEntryKey("2024031/2024", SectionCode::kSalesInvoice, false),
              orv::util::EncodeDate(2024, 3, 1));
    // Byte A0 is the no-break space in Windows-1250 and separates the date from the rest of the
    // key. The last argument moves the result to the start of the month: 5 March becomes 1 March.
    EXPECT_EQ(orv::app::DateFromEntryKey("2024-03-05\xA0\xA0ZUS", SectionCode::kTransfer, false),
              orv::util::EncodeDate(2024, 3, 5));
    EXPECT_EQ(orv::app::DateFromEntryKey("2024-03-05\xA0\xA0ZUS", SectionCode::kTransfer, true),
              orv::util::EncodeDate(2024, 3, 1));
    // A key that holds no date gives 0 and not an error, so callers must be ready for that value.
    EXPECT_EQ(orv::app::DateFromEntryKey("Nowy", SectionCode::kTransfer, true), 0);

    orv::test::TempHome home;
    orv::test::TempDir program("orv-program");
    orv::test::WriteFactoryData(program.Path() / "defaults" / "data");
    orv::test::RecordingPrompts prompts;
    orv::app::Session session({.VersionText = "5.2.0.1", .ProgramFolder = program.Path()});
    ASSERT_EQ(orv::app::RunStartup(session, {.Prompts = &prompts, .LanguageId = [] { return 1045; }}),
              orv::app::StartupOutcome::kStarted);
    // Today is passed in, which keeps the expected months independent of the clock.
    const orv::DateTime today = orv::util::EncodeDate(2024, 5, 20);
    // Months are listed as the whole day number of their first day.
    auto day = [](int y, int m) { return static_cast<int>(orv::util::EncodeDate(y, m, 1)); };
    // No document: the current month only.
    EXPECT_EQ(orv::app::CollectDocumentMonths(session, today), (orv::util::TIntArr{day(2024, 5)}));
    session.Faktury().WriteString("2024031/2024", "Odbior", "A");
    session.GetKindStore(SectionCode::kReceipt)->WriteString("2023121/2023", "Odbior", "B");
    session.GetKindStore(SectionCode::kTransfer)->WriteString("2024-03-07\xA0\xA0ZUS", "Odbior", "ZUS");
    // March occurs in an invoice and in a transfer but is listed once, and May is there only as
    // the current month. The result is in ascending order, although the invoice of March was
    // written before the receipt of December.
    EXPECT_EQ(orv::app::CollectDocumentMonths(session, today),
              (orv::util::TIntArr{day(2023, 12), day(2024, 3), day(2024, 5)}));

    // The answer while the ledger has no month section yet.
    EXPECT_EQ(orv::app::GetLastLedgerSection(session.Skarb()), "domyslne");
    // Written before 202401 on purpose: the latest month has to be returned, not the section added
    // last.
    session.Skarb().WriteString("202402", "x", "1");
    session.Skarb().WriteString("202401", "x", "1");
    EXPECT_EQ(orv::app::GetLastLedgerSection(session.Skarb()), "202402");
}

// Separators are dropped only in some cases: a postcode of "-" disappears together with its space,
// but a missing town leaves "00-950 " with the space, and a lone street keeps its comma in front.
TEST(KindMaps, AddressLinesAndEmptyMasks)
{
    EXPECT_EQ(orv::app::FormatAddressLine("00-950", "Warszawa", "Długa 5"_w), "00-950 Warszawa, Długa 5"_w);
    EXPECT_EQ(orv::app::FormatAddressLine("-", "Warszawa", ""), "Warszawa");
    EXPECT_EQ(orv::app::FormatAddressLine("", "", "Długa 5"_w), ", Długa 5"_w);
    EXPECT_EQ(orv::app::FormatAddressLine("00-950", "", ""), "00-950 ");
    // A mask with nothing but separators and blanks counts as no number; a filled one loses only
    // its outer spaces.
    EXPECT_EQ(orv::app::ClearEmptyNipMask("   -   -  -  "), "");
    EXPECT_EQ(orv::app::ClearEmptyNipMask(" 123-456-32-18 "), "123-456-32-18");
    // Here zeros count as unfilled places too, so this mask is cleared just like the blank one.
    EXPECT_EQ(orv::app::ClearEmptyPkwiuMask("00.00.00-00.00"), "");
    EXPECT_EQ(orv::app::ClearEmptyPkwiuMask("  .  .  -  .  "), "");
    EXPECT_EQ(orv::app::ClearEmptyPkwiuMask("62.01.11"), "62.01.11");
}

}  // namespace
