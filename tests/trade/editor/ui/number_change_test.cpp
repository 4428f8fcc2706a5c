// "Zmień nr": the number window in change mode, the editor's new number and
// the save under the new key, with the duplicate-number check of the save.

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_date_time_picker.h"
#include "model/document_numbering.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "trade/documents/document_confirmation.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/purchase_values_feature.h"
#include "trade/editor/ui/frames/number_window.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include "modal_answer.h"
#include "trade_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::NumberingPartKind;
using model::NumberingPeriod;
using model::SectionCode;

using NumberWindowAnswer = test::ModalAnswer<TNowy>;

QPushButton* BtnOk(TNowy& window) { return window.findChild<QPushButton*>("BtnOk"); }

// The user types the counter (the first field) anew.
void TypeCounter(TNowy& window, const char* text)
{
    // The field is reached through the prompt label, whose buddy it is, so the helper does not
    // depend on which parts the numbering has.
    auto* field = qobject_cast<controls::TPullMemo3*>(window.findChild<QLabel*>("LabelPolecenie")->buddy());
    ASSERT_NE(field, nullptr);
    QWidget* memo = field->GetMemo();
    memo->setFocus();
    // Select all and Backspace empty the field before typing. Backspace matters for the
    // "incomplete" case: typing "" sends no keys, so without it the old counter would stay.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, text);
    // The field tells its change from the event loop.
    bool told = false;
    // Connecting after the keystrokes is early enough, because the signal comes only once the
    // event loop runs, which happens inside qWaitFor. Checking the number or the OK button before
    // that could read the state from before the typing.
    QObject::connect(field, &controls::TPullMemo3::fieldChanged, &window, [&told] { told = true; });
    EXPECT_TRUE(QTest::qWaitFor([&told] { return told; }));
    // Only the beginning is compared, as the other parts follow the counter: "11" typed gives
    // "11/2024".
    EXPECT_TRUE(window.Number().starts_with(text));
}

// OK when it may confirm, else "Anuluj" (the window would stay open).
void ClickOkOrCancel(TNowy& window)
{
    // A disabled button ignores clicks, so OK is pressed only when enabled. If the window is still
    // visible afterwards it is cancelled, since a modal call would otherwise not return and the
    // test would hang.
    if (BtnOk(window)->isEnabled())
        QTest::mouseClick(BtnOk(window), Qt::LeftButton);
    if (window.isVisible())
        QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton);
}

// The schemes of one company's settings, every kind numbered by its
// default without the month ("1/2024", counted through the year) unless a
// test gives it other parts.
class Schemes {
public:
    explicit Schemes(store::TBiggerIniFile& settings)
        : schemes({.Settings = settings, .Options = options, .Services = date})
    {
        options.NumerMies = false;
    }
    // The kind is numbered by the parts: a monthly counter and "/M", or a
    // yearly counter, "/" and the year.
    void Monthly(SectionCode kind)
    {
        // The default parts are dropped and replaced by a counter and a fixed text, giving "1/M",
        // "2/M" and so on. The counter restarts each month, so March and June can both have a
        // "2/M", and only the month in front of the key tells them apart.
        model::TNumeracja& scheme = schemes.ForKind(kind);
        scheme.Clear();
        Add(scheme, NumberingPartKind::kCounter, "", NumberingPeriod::kMonth);
        Add(scheme, NumberingPartKind::kFixedText, "/M", NumberingPeriod::kUnset);
        scheme.Normalize();
    }
    // The part belongs to the scheme and is filled in place through the pointer. Callers run Clear
    // before the first part and Normalize after the last one.
    static void Add(model::TNumeracja& scheme, NumberingPartKind kind, std::string text, NumberingPeriod period)
    {
        model::TNumeracjaPole* part = scheme.AddNew();
        part->Kind = kind;
        part->Text = std::move(text);
        part->Period = period;
    }

    // options and date stand before schemes because members are initialised in the order of
    // declaration, and the initialiser of schemes uses both.
    model::TNumberingOptions options;
    test::FixedDate date;
    model::TNumeracjaKartotek schemes;
};

// ---- The number window in change mode -----------------------------------------

TEST(NumberChangeWindowTest, OkConfirmsOnlyAChangedCompleteNumberThatMayBeTaken)
{
    // Numbers of this year: the window looks for a taken one in the period
    // of today.
    const DateTime today = util::DateOf(util::Now());
    // The "yyyymm" prefix of a document key, needed to store the taken number in the period the
    // window searches.
    const std::string month = util::DateToYearMonthKey(today);
    const struct {
        const char* name;
        const char* store;  // the kind's header store
        const char* taken;  // a number another document holds; "" none
        const char* typed;  // the counter typed over "1"
        bool ok;
    } cases[] = {
        {"unchanged", "faktury", "", "1", false},
        {"incomplete", "faktury", "", "", false},
        {"changed and free", "faktury", "", "2", true},
        {"taken by another invoice: asked at the save", "faktury", "2", "2", true},
        {"changed and free correction", "kor", "", "2", true},
        {"taken by another correction", "kor", "2", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::CompanyStores db;
        store::TSqliteBiggerIniFile header(db.Database(), c.store);
        Schemes schemes(db.settings);
        const SectionCode kind = std::string(c.store) == "kor" ? SectionCode::kCorrection : SectionCode::kSalesInvoice;
        model::TNumeracja& scheme = schemes.schemes.ForKind(kind);
        // "1/2026", "1/K/2026": the counter first.
        const std::string first = scheme.NextNumber({}, today);
        ASSERT_TRUE(first.starts_with("1/")) << first;
        // The taken number keeps the form of the proposed one with another counter. For "1/2026"
        // in December 2026, substr(1) leaves "/2026", and with "2" taken the key becomes
        // "2026122/2026".
        if (*c.taken)
            header.WriteString(month + c.taken + first.substr(1), "Odbior", "Beta");
        NumberQuestion question = ChangeNumberQuestion(kind, first);
        question.Scheme = &scheme;
        question.Store = &header;
        TNowy window(question);
        window.SetChangeMode(first);
        window.show();
        TypeCounter(window, c.typed);
        EXPECT_EQ(window.MayConfirm(), c.ok);
        // Enter confirms through the default button only.
        EXPECT_EQ(BtnOk(window)->isDefault(), c.ok);
        // Three separate checks of one rule: the window's own answer, the default button that
        // Enter presses and the button a click would reach have to agree.
        EXPECT_EQ(BtnOk(window)->isEnabled(), c.ok);
    }
}

TEST(NumberChangeWindowTest, QuestionNamesTheKindAndStartsFromTheNumbersBase)
{
    // Two things may be left out of the starting number: a " - 2" style ending, and the word
    // "Powtórzenie" together with the no-break space behind it. "FV Powtórzenie|12 - 3" loses both
    // and starts as "FV 12", while a number with neither, such as "BON 0007", stays whole.
    const struct {
        SectionCode kind;
        const char* number;
        const char* prompt;
        const char* start;
    } cases[] = {
        {SectionCode::kSalesInvoice, "12/2024", "Podaj nowy numer faktury:", "12/2024"},
        {SectionCode::kSalesInvoice, "12/2024 - 2", "Podaj nowy numer faktury:", "12/2024"},
        {SectionCode::kReceipt, "BON 0007", "Podaj nowy numer paragonu:", "BON 0007"},
        // A repeated purchase offers its number alone.
        {SectionCode::kPurchase, "Powtórzenie|12", "Podaj nowy numer zakupu:", "12"},
        {SectionCode::kPurchase, "FV Powtórzenie|12 - 3", "Podaj nowy numer zakupu:", "FV 12"},
        // Without its no-break space the word is part of the number.
        {SectionCode::kPurchase, "Powtórzenie 12", "Podaj nowy numer zakupu:", "Powtórzenie 12"},
    };
    for (const auto& c : cases) {
        // The replacement comes after the conversion because the no-break space is the single byte
        // A0 in Windows-1250. Put into the UTF-8 text beforehand, that byte alone would not be
        // valid UTF-8.
        SCOPED_TRACE(c.number);
        // "|" stands for the no-break space.
        const std::string number = util::ReplaceAll(platform::Utf8ToWin1250(c.number), "|", "\xA0");
        const NumberQuestion question = ChangeNumberQuestion(c.kind, number);
        EXPECT_EQ(question.Caption, "Zmień numer"_w);
        EXPECT_EQ(question.Prompt, platform::Utf8ToWin1250(c.prompt));
        EXPECT_EQ(question.Number, platform::Utf8ToWin1250(c.start));
    }
}

// ---- The editor's new number and its save ----------------------------------------

// Documents of one kind in one header store, edited in the editor with the
// company's numbering and the save's duplicate-number check.
class NumberChangeTest : public testing::Test {
protected:
    // Fresh stores of the company, the kind's documents in the stores named.
    void Use(SectionCode kind, const char* headerStore, const char* positionsStore)
    {
        // These refer to the stores of the previous call, so they are released before db_ is
        // replaced and its database goes. A test may call Use repeatedly, once for each case, and
        // starts each time with empty stores.
        kindStore_.reset();
        ownHeader_.reset();
        ownPositions_.reset();
        db_ = std::make_unique<test::CompanyStores>();
        schemes_ = std::make_unique<Schemes>(db_->settings);
        header_ = &db_->header;
        positions_ = &db_->positions;
        // If the company's stores already include the named header store, their own pair serves
        // and positionsStore is not looked at. Otherwise a pair of the given names is opened on
        // the same database, and header_ and positions_ are pointed to it.
        if (header_->FileName() != headerStore) {
            ownHeader_ = std::make_unique<store::TSqliteBiggerIniFile>(db_->Database(), headerStore);
            ownPositions_ = std::make_unique<store::TSqliteBiggerIniFile>(db_->Database(), positionsStore);
            header_ = ownHeader_.get();
            positions_ = ownPositions_.get();
        }
        kindStore_ = std::make_unique<test::OneStore>(*header_);
        context_ = {};
        context_.Kind = kind;
        context_.Fields = &fields_;
        context_.Rates = &rates_;
    }
    // A stored document of two positions, issued on the date.
    void Store(const std::string& key, DateTime issued, const std::string& counterparty = "Alfa")
    {
        // One record serves all the kinds tested here, so it also carries values that only some of
        // them use, such as the reason of a correction.
        DocumentRecord record;
        record.IssueDate = issued;
        record.SaleDate = issued;
        record.InvoiceDate = issued;
        record.PaymentMethod = "przelewem";
        record.Counterparty = counterparty;
        record.CorrectionReason = "Zwrot towaru";
        record.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"},
                            {.Name = "Herbata", .Price = Currency::FromUnits(5), .VatLabel = "8 %"}};
        // The quantities go by position, in the same order and number: 1 of "Kawa" and 2 of
        // "Herbata".
        record.UsedDeliveries = PackPositionQuantities({Currency::FromUnits(1), Currency::FromUnits(2)});
        record.Write(context_, *header_, positions_, key);
    }
    std::unique_ptr<TDocumentEditor> Open(const std::string& key)
    {
        // The duplicate finder works on the schemes and the kind's store made by Use, so Use has
        // to come before Open, and an editor should be gone before Use is called again. Changes to
        // a scheme, such as Monthly, are made before the editor opens.
        DocumentSaveServices save{.Prompts = &prompts_,
                                  .FindDuplicateNumber = MakeDuplicateNumberFinder(schemes_->schemes, *kindStore_)};
        DocumentEditorServices services{.Stores = {.Database = &db_->Database(),
                                                   .Header = header_,
                                                   .Positions = positions_,
                                                   .Settings = &db_->settings,
                                                   .Companies = &db_->companies},
                                        .Save = save,
                                        .Prompts = &prompts_,
                                        .Rates = &rates_,
                                        .Fields = &fields_,
                                        .Context = context_,
                                        .Counterparty = {.Stores = {.Companies = &db_->companies,
                                                                    .Common = nullptr,
                                                                    .Settings = &db_->settings,
                                                                    .KodInfoFile = dir_.Path() / "kodinfo.lst"}},
                                        .Schemes = &schemes_->schemes};
        services.Features.push_back(PurchaseValuesFeature::Factory());
        return std::make_unique<TDocumentEditor>(std::move(services), key);
    }
    // "Zmień nr" with the counter typed anew and OK (or "Anuluj" when OK
    // may not confirm).
    std::optional<std::string> ChangeCounter(TDocumentEditor& editor, const char* counter)
    {
        // The answer is set up before ChangeNumber is called, because that call runs the modal
        // window and returns only after it has closed.
        NumberWindowAnswer answer([counter](TNowy& window) {
            EXPECT_EQ(window.windowTitle(), "Zmień numer");
            TypeCounter(window, counter);
            ClickOkOrCancel(window);
        });
        std::optional<std::string> number = editor.ChangeNumber();
        // Proves that the window did open. An empty result alone would not, as cancelling gives
        // the same.
        EXPECT_TRUE(answer.seen);
        return number;
    }
    static std::vector<std::string> Sections(store::TBiggerIniFile& file)
    {
        // Sorted, so that tests compare the set of stored keys and do not depend on the order in
        // which the store lists them.
        util::TStringList names;
        file.ReadSections(names);
        std::vector<std::string> all = names.ToVector();
        std::sort(all.begin(), all.end());
        return all;
    }

    orv::test::TempDir dir_{"orv-number"};
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    HeaderFieldTable fields_{HeaderFieldSettings{}, [](SectionCode) { return true; }};
    DocumentRecordContext context_;
    // Declared before the schemes and stores that work on it: members are destroyed in reverse
    // order, so those go while the database still exists.
    std::unique_ptr<test::CompanyStores> db_;
    std::unique_ptr<Schemes> schemes_;
    // Not owned. They point either into db_ or to the two own stores below, and hold until the
    // next Use.
    store::TBiggerIniFile* header_ = nullptr;
    store::TBiggerIniFile* positions_ = nullptr;
    std::unique_ptr<store::TSqliteBiggerIniFile> ownHeader_, ownPositions_;
    std::unique_ptr<test::OneStore> kindStore_;
};

TEST_F(NumberChangeTest, CancelledOrUnchangedNumberLeavesTheDocumentUnmarked)
{
    Use(SectionCode::kSalesInvoice, "faktury", "faktpoz");
    Store("2024031/2024", util::EncodeDate(2024, 3, 5));
    // Both rounds can open the same stored document, as neither of them writes anything.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "unchanged");
        auto editor = Open("2024031/2024");
        const QString headline = editor->windowTitle();
        NumberWindowAnswer answer([cancel](TNowy& window) {
            EXPECT_EQ(window.Number(), "1/2024");
            // Typing "1" over "1" leaves "1/2024", for which OK stays disabled, so ClickOkOrCancel
            // ends this round with "Anuluj" too. What differs is that the field was edited, which
            // must not mark the document as changed.
            if (!cancel)
                TypeCounter(window, "1");
            ClickOkOrCancel(window);
        });
        EXPECT_EQ(editor->ChangeNumber(), std::nullopt);
        EXPECT_TRUE(answer.seen);
        EXPECT_FALSE(editor->IsChanged());
        EXPECT_EQ(editor->Number(), "1/2024");
        EXPECT_EQ(editor->windowTitle(), headline);
    }
}

TEST_F(NumberChangeTest, RenumberedInvoiceIsSavedUnderItsNewKeyAndTheOldSectionGoes)
{
    Use(SectionCode::kSalesInvoice, "faktury", "faktpoz");
    Store("2024031/2024", util::EncodeDate(2024, 3, 5));
    auto editor = Open("2024031/2024");
    EXPECT_EQ(ChangeCounter(*editor, "11"), "11/2024");
    EXPECT_TRUE(editor->IsChanged());
    EXPECT_EQ(editor->windowTitle(), "Faktura nr 11/2024");
    // Nothing is written before the save.
    EXPECT_EQ(Sections(*header_), std::vector<std::string>{"2024031/2024"});

    prompts_.answer = util::kPromptYes;
    ASSERT_TRUE(editor->Confirm());
    // The key is the month "202403" followed by the new number "11/2024"; the 11 is the counter,
    // not a day. A single section in each store shows that the old one was removed from both the
    // header and the positions.
    EXPECT_EQ(Sections(*header_), std::vector<std::string>{"20240311/2024"});
    EXPECT_EQ(Sections(*positions_), std::vector<std::string>{"20240311/2024"});
    EXPECT_EQ(header_->ReadString("20240311/2024", "Odbior", ""), "Alfa");
    EXPECT_EQ(editor->Key(), "20240311/2024");
    // Read back, the document has both its positions.
    auto again = Open("20240311/2024");
    EXPECT_EQ(again->Positions().Rows().size(), 2u);
}

TEST_F(NumberChangeTest, RenumberedCorrectionIsSavedUnderItsIssueMonthAndNewNumber)
{
    Use(SectionCode::kCorrection, "kor", "korpoz");
    Store("2024031/K/2024", util::EncodeDate(2024, 3, 5));
    auto editor = Open("2024031/K/2024");
    EXPECT_EQ(ChangeCounter(*editor, "7"), "7/K/2024");
    EXPECT_EQ(editor->windowTitle(), "Korekta nr 7/K/2024");
    // The issue date moved to April: the key follows it.
    editor->findChild<controls::TMyDateTimePicker*>("edDataWystawienia")->SetDate(util::EncodeDate(2024, 4, 2));
    prompts_.answer = util::kPromptYes;
    ASSERT_TRUE(editor->Confirm());
    // "202404" from the new date and "7/K/2024" from the new number. Month and number change in
    // one save, and the section under the March key still has to go.
    EXPECT_EQ(Sections(*header_), std::vector<std::string>{"2024047/K/2024"});
    EXPECT_EQ(Sections(*positions_), std::vector<std::string>{"2024047/K/2024"});
}

TEST_F(NumberChangeTest, NumberOfAnotherInvoiceIsAskedAboutAtTheSave)
{
    // What counts as the same number depends on the period of the counter. With a yearly one,
    // "2/2024" of June clashes with "2/2024" of March; with a monthly one, "2/M" of June and "2/M"
    // of March are different documents.
    const struct {
        const char* name;
        bool monthly;
        const char* other;  // the other invoice's key
        const char* mine;   // the renumbered invoice's key
        const char* counter;
        bool asked;
    } cases[] = {
        {"yearly: another month of the year", false, "2024062/2024", "2024031/2024", "2", true},
        {"yearly: the same month", false, "2024032/2024", "2024031/2024", "2", true},
        {"monthly: another month", true, "2024062/M", "2024031/M", "2", false},
        {"monthly: the same month", true, "2024032/M", "2024031/M", "2", true},
    };
    for (const auto& c : cases) {
        for (const int answer : {util::kPromptNo, util::kPromptYes}) {
            // Without a question the two answers would run the same case twice.
            if (!c.asked && answer == util::kPromptNo)
                continue;
            SCOPED_TRACE(std::string(c.name) + (answer == util::kPromptYes ? ", replaced" : ", kept"));
            Use(SectionCode::kSalesInvoice, "faktury", "faktpoz");
            if (c.monthly)
                schemes_->Monthly(SectionCode::kSalesInvoice);
            else
                schemes_->schemes.ForKind(SectionCode::kSalesInvoice).SetDefault();
            // Adding four days to the date made from the key keeps each issue date within the
            // month its key begins with. A date in another month would move the document to
            // another key at the save.
            Store(c.other, util::YearMonthKeyToDate(c.other) + 4, "Beta");
            Store(c.mine, util::YearMonthKeyToDate(c.mine) + 4);
            // Taken once both documents are stored and before the editor opens, so the later
            // comparison covers everything that the refused save might have touched.
            const auto before = db_->Dump();

            auto editor = Open(c.mine);
            const std::string number = util::StripMonthKey(c.other);
            EXPECT_EQ(ChangeCounter(*editor, c.counter), number);
            // prompts_ outlives the rounds of the loop, and Use does not reset it. Clearing it
            // makes front() the first question of this save and drops any answer left over from an
            // earlier round.
            prompts_.shown.clear();
            prompts_.answers.clear();
            // The queued answer goes to the question about the duplicate; the general "yes" below
            // serves whatever else the save may ask, so that a refusal can only come from the
            // duplicate.
            if (c.asked)
                prompts_.answers = {answer};
            prompts_.answer = util::kPromptYes;
            const bool saved = editor->Confirm();
            const std::string question = "Faktura nr "_w + number + " już istnieje.\r\nCzy chcesz ją zamienić?"_w;
            // Only the first prompt is compared, and only with this question, so a case that
            // expects no question about the number still allows others.
            EXPECT_EQ(!prompts_.shown.empty() && prompts_.shown.front().Text == question, c.asked);
            if (c.asked && answer == util::kPromptNo) {
                // "Nie": both documents stay as they were, the editor open.
                EXPECT_FALSE(saved);
                EXPECT_EQ(db_->Dump(), before);
                EXPECT_TRUE(editor->IsChanged());
                continue;
            }
            ASSERT_TRUE(saved);
            // The first six characters of the old key are its month: "2024031/2024" with the
            // number "2/2024" becomes "2024032/2024". For a clash within one month this is also
            // the key of the other invoice, so the sections alone cannot tell which document
            // survived; the counterparty read below, "Alfa" and not "Beta", does.
            const std::string myNewKey = std::string(c.mine).substr(0, 6) + number;
            std::vector<std::string> expected{myNewKey};
            // Not asked: another month's document of a monthly numbering
            // stays beside it.
            if (!c.asked)
                expected.push_back(c.other);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Sections(*header_), expected);
            EXPECT_EQ(header_->ReadString(myNewKey, "Odbior", ""), "Alfa");
        }
    }
}

TEST_F(NumberChangeTest, KindsWithoutANumberingPeriodGetAUniqueNumber)
{
    // Free-text numbers: another document of the month holds "FV 12".
    Use(SectionCode::kDeliveryNote, "dowody", "dowodypoz");
    // The only part is a free text, so there is no counter to go up and no period in which to look
    // for a clash. ChangeCounter then types the whole number into that first field.
    model::TNumeracja& scheme = schemes_->schemes.ForKind(SectionCode::kDeliveryNote);
    scheme.Clear();
    Schemes::Add(scheme, NumberingPartKind::kFreeText, "", NumberingPeriod::kUnset);
    scheme.Normalize();
    Store("202403FV 12", util::EncodeDate(2024, 3, 5), "Beta");
    Store("202403FV 7", util::EncodeDate(2024, 3, 6));
    auto editor = Open("202403FV 7");
    EXPECT_EQ(ChangeCounter(*editor, "FV 12"), "FV 12 - 2");
    EXPECT_EQ(editor->Number(), "FV 12 - 2");
    prompts_.answer = util::kPromptYes;
    ASSERT_TRUE(editor->Confirm());
    // The ending " - 2" gives the renumbered note a key of its own, so the save replaces nothing:
    // the other "FV 12" stays, and only the section of "FV 7" is gone.
    EXPECT_EQ(Sections(*header_), (std::vector<std::string>{"202403FV 12", "202403FV 12 - 2"}));
}

}  // namespace
}  // namespace orv::trade::ui
