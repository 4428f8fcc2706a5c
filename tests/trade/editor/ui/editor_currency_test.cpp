/*
 * Checks how a document's currency converts its prices, which rate applies and where that rate is
 * kept. Choosing a currency takes the list's rate for the issue date, divides the złoty prices by
 * it and changes the amount format. A save raises an event; a listener keeps its currency code and
 * rate and hands them back as the receivable when the document is loaded again, so a reopened
 * document follows its own rate and not the list. Further tests cover the currency frame inside
 * the editor, missing and copied rates, purchases, and an editor without the currency feature.
 */
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "trade/documents/document_currency.h"
#include "trade/documents/document_events.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/currency_feature.h"
#include "trade/editor/ui/features/purchase_values_feature.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using controls::FromQString;
using model::SectionCode;

// Short form for amounts in ten-thousandths: C(43000) is a rate of 4.3000 and C(4300000) a price
// of 430.00.
Currency C(std::int64_t tenThousandths) { return Currency::FromRaw(tenThousandths); }

// The receivable as the finance side keeps it: what the save wrote.
class KeptReceivables : public DocumentReceivables, public DocumentEventListener {
public:
    // The kind and key are ignored, as each test stores one document. Until the first save the
    // result is empty, and the document loads without a receivable.
    std::optional<DocumentReceivable> LoadFromDocument(SectionCode, std::string_view) const override { return kept; }
    void DocumentSaved(const SavedDocument& document) override
    {
        kept = DocumentReceivable{.CurrencyCode = document.CurrencyCode, .Rate = document.CurrencyRate};
        // The count tells a refused save from one that wrote the same values again.
        ++saves;
    }
    void DocumentDeleted(const DeletedDocument&) override {}
    std::optional<DocumentReceivable> kept;
    int saves = 0;
};

// Publishes the selling rate for every currency of the day.
class FakeFetcher : public RateFetcher {
public:
    void Fetch(model::TWalutyLista& currencies, DateTime day) override
    {
        for (int i = 0; i < currencies.Count(); ++i) {
            model::TKursWaluty* record = currencies.GetItem(i)->Rates.RateForDate(day);
            record->Multiplier = Currency::FromUnits(1);
            record->SellRate = published;
            // Clearing the flag turns a rate copied from an earlier day into one published for
            // this day.
            record->Derived = false;
        }
    }
    Currency published = C(43000);
};

// A sales invoice of 10 May 2024 with one position of 430.00 zł; the
// program's currencies hold EUR.
class EditorCurrencyTest : public testing::Test {
protected:
    EditorCurrencyTest()
    {
        // The document has to be in the stores before an editor opens on its key.
        Write(SectionCode::kSalesInvoice);
        events_.Subscribe(receivables_);
    }
    void Write(SectionCode kind)
    {
        fields_ = std::make_unique<HeaderFieldTable>(HeaderFieldSettings{}, [](SectionCode) { return true; });
        context_.Kind = kind;
        // The context keeps a plain pointer to the table, so the two are replaced together
        // whenever a test writes the document again as another kind.
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        DocumentRecord record;
        record.IssueDate = may10_;
        record.SaleDate = may10_;
        record.InvoiceDate = may10_;
        record.PaymentMethod = "przelewem";
        record.Counterparty = "Firma";
        record.Positions = {{.Name = "Kawa", .Price = C(4300000), .VatLabel = "23 %"}};
        record.UsedDeliveries = PackPositionQuantities({Currency::FromUnits(1)});
        record.Write(context_, db_.header, &db_.positions, kKey);
    }
    // The listener is taken off while both objects still exist: receivables_ is declared after
    // events_ and so is destroyed before it.
    ~EditorCurrencyTest() override { events_.Unsubscribe(receivables_); }

    // EUR's published selling rate on a day (units 1).
    void Publish(DateTime day, std::int64_t sell, std::int64_t units = 10000)
    {
        // The first call adds EUR to the list; later calls reach the same currency and set the
        // rate of the given day, writing over one already there.
        model::TWaluta* euro = currencies_.FindOrAdd("EUR", true);
        model::TKursWaluty* record = euro->Rates.RateForDate(day);
        record->Multiplier = C(units);
        record->SellRate = C(sell);
        record->Derived = false;
    }
    // Without the currency feature when withCurrency is off.
    std::unique_ptr<TDocumentEditor> Open(RateFetcher* fetcher = nullptr, bool withCurrency = true)
    {
        DocumentEditorServices services{.Stores = {.Database = &db_.Database(),
                                                   .Header = &db_.header,
                                                   .Positions = &db_.positions,
                                                   .Settings = &db_.settings,
                                                   .Companies = &db_.companies},
                                        .Save = {.Events = &events_, .Prompts = &prompts_},
                                        .Prompts = &prompts_,
                                        .Rates = &rates_,
                                        .Fields = fields_.get(),
                                        .Context = context_};
        // The same object listens to the save events and answers the load, which is how a saved
        // rate reaches the next editor.
        services.Load.Receivables = &receivables_;
        // The feature brings the list and the optional download. Without it the editor has
        // neither, and the currency field is disabled.
        if (withCurrency)
            services.Features.push_back(CurrencyFeature::Factory({.Currencies = &currencies_, .RateFetch = fetcher}));
        services.Features.push_back(PurchaseValuesFeature::Factory());
        return std::make_unique<TDocumentEditor>(std::move(services), kKey);
    }
    static controls::TMyComboBox& Field(TDocumentEditor& editor) { return *editor.Ogolne()->cbWaluta(); }
    static void Choose(TDocumentEditor& editor, const std::string& code)
    {
        controls::TMyComboBox& field = Field(editor);
        // A line holds more than the code, such as a rate or a note that there is none, so only
        // its beginning is compared.
        for (int i = 0; i < field.count(); ++i)
            if (FromQString(field.itemText(i)).rfind(code, 0) == 0) {
                field.setCurrentIndex(i);
                return;
            }
        FAIL() << "no line " << code;
    }
    static Currency Price(const TDocumentEditor& editor) { return editor.Positions().Rows().at(0).Price; }
    static std::string ToPay(const TDocumentEditor& editor)
    {
        return FromQString(editor.findChild<QLabel*>("lbDoZaplaty")->text());
    }
    // OK saves: yes to the header's warnings, no printout.
    void Save(TDocumentEditor& editor)
    {
        // The queued Yes is for the first question and the standing No for those after it. A test
        // that expects the missing-rate question queues its own answers instead.
        prompts_.answers = {util::kPromptYes};
        prompts_.answer = util::kPromptNo;
        ASSERT_TRUE(editor.Confirm()) << testing::PrintToString(prompts_.Texts());
    }

    // Year 2024, month 05 and the number 1/2024 written together, in keeping with the issue date
    // below.
    static constexpr const char* kKey = "2024051/2024";
    const DateTime may10_ = util::EncodeDate(2024, 5, 10);
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
    DocumentEvents events_;
    KeptReceivables receivables_;
    // Empty at first: EUR enters it with Publish or with the OK of the currency frame.
    model::TWalutyLista currencies_;
};

TEST_F(EditorCurrencyTest, EuroDividesThePricesAndZlotyDividesByOne)
{
    Publish(may10_, 43000);
    auto editor = Open();
    Choose(*editor, "EUR");
    // 430.00 / 4.3000 = 100.00.
    EXPECT_EQ(Price(*editor), C(1000000));
    EXPECT_EQ(editor->Positions().Context().CurrencyRate, C(43000));
    EXPECT_EQ(editor->Positions().Context().CurrencyCode, "EUR");
    EXPECT_TRUE(editor->IsChanged());
    EXPECT_EQ(editor->Pozycje()->edSprzedaz()->DisplayFormat(), ",0.00 EUR;-,0.00 EUR");
    EXPECT_NE(FromQString(editor->findChild<QLabel*>("lbDoZaplaty")->text()).find("EUR"), std::string::npos);
    Choose(*editor, "zł"_w);
    // Back in złoty the price is exactly 430.00 again; the way through the euro must not leave a
    // rounding difference.
    EXPECT_EQ(Price(*editor), C(4300000));
    EXPECT_EQ(editor->Positions().Context().CurrencyRate, Currency::FromUnits(1));
    // Złoty is kept as an empty code with a rate of 1, here and in the saved receivable.
    EXPECT_EQ(editor->Positions().Context().CurrencyCode, "");
    EXPECT_EQ(editor->Pozycje()->edSprzedaz()->DisplayFormat(), ",0.00 zł;-,0.00 zł"_w);
}

TEST_F(EditorCurrencyTest, EditCurrenciesOpensTheFrameOnceAndChangesNothing)
{
    Publish(may10_, 43000);
    auto editor = Open();
    controls::TMyComboBox& field = Field(*editor);
    // The last line of the field is not a currency but the command that opens the frame.
    field.setCurrentIndex(field.count() - 1);
    EXPECT_EQ(editor->findChildren<TWalutaFrame*>().size(), 1);
    // The field returns to the line it had before, so the command is never taken for the
    // document's currency.
    EXPECT_EQ(field.currentIndex(), 0);
    EXPECT_EQ(Price(*editor), C(4300000));
    EXPECT_FALSE(editor->IsChanged());
    field.setCurrentIndex(field.count() - 1);
    EXPECT_EQ(editor->findChildren<TWalutaFrame*>().size(), 1);
}

TEST_F(EditorCurrencyTest, TheFramesOkTakesItsCurrenciesAndItsChoice)
{
    // Nothing was published, so EUR can come only from what is typed into the frame.
    auto editor = Open();
    Field(*editor).setCurrentIndex(Field(*editor).count() - 1);
    auto* frame = editor->findChild<TWalutaFrame*>();
    ASSERT_TRUE(frame);
    editor->show();
    frame->findChild<QPushButton*>("btnDodaj")->click();
    auto* code = frame->findChild<controls::TMyComboBox*>("cbKod");
    // Typed in lower case, a fourth letter refused.
    QTest::keyClicks(code->lineEdit(), "eurx");
    EXPECT_EQ(code->currentText(), "EUR");
    auto* rate = frame->findChild<controls::TMyCalc*>("edKurs");
    rate->SetValue(C(43000));
    // Setting the value from code does not count as typing, so the edit signal is sent by hand.
    emit rate->textEdited(rate->text());
    // The program's list changes only with OK.
    EXPECT_EQ(currencies_.FindOrAdd("EUR", false), nullptr);
    frame->findChild<QPushButton*>("btnPowrot")->click();
    ASSERT_NE(currencies_.FindOrAdd("EUR", false), nullptr);
    // The frame works on the document's issue date, so the typed rate lands on 10 May.
    EXPECT_EQ(currencies_.FindOrAdd("EUR", false)->Rates.RateForDate(may10_)->SellRate, C(43000));
    // The currency chosen in the frame is the document's.
    EXPECT_EQ(Price(*editor), C(1000000));
    EXPECT_TRUE(FromQString(Field(*editor).currentText()).rfind("EUR", 0) == 0);
    EXPECT_FALSE(editor->Ogolne()->isHidden());
    // The frame goes once its handler returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->findChildren<TWalutaFrame*>().empty(); }));
}

TEST_F(EditorCurrencyTest, AMissingRateIsShownAndAskedAboutBeforeTheSave)
{
    // A record with a selling rate of zero counts as having no rate.
    Publish(may10_, 0);
    auto editor = Open();
    Choose(*editor, "EUR");
    // The arithmetic stays: 1.0000.
    EXPECT_EQ(Price(*editor), C(4300000));
    EXPECT_NE(FromQString(Field(*editor).currentText()).find("brak kursu"), std::string::npos);
    EXPECT_FALSE(Field(*editor).toolTip().isEmpty());
    // "Nie": nothing saved, the document stays open and changed.
    prompts_.answers = {util::kPromptNo};
    EXPECT_FALSE(editor->Confirm());
    // One question only: No to the missing rate ends the attempt before the header's warnings are
    // reached.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, MissingRateQuestion("EUR"));
    EXPECT_EQ(receivables_.saves, 0);
    EXPECT_TRUE(editor->IsChanged());
    // "Tak", yes to the header's warnings, no printout.
    prompts_.answers = {util::kPromptYes, util::kPromptYes};
    prompts_.answer = util::kPromptNo;
    EXPECT_TRUE(editor->Confirm());
    // The prompts are not cleared between the attempts: entry 0 is the refused one, entry 1 opens
    // the second.
    EXPECT_EQ(prompts_.shown.at(1).Text, MissingRateQuestion("EUR"));
    EXPECT_EQ(receivables_.saves, 1);
}

TEST_F(EditorCurrencyTest, TheSavedRateComesBackWithTheDocumentAndStaysOutOfTheList)
{
    Publish(may10_, 43000);
    {
        // The inner block closes the first editor before another one opens on the same document.
        auto editor = Open();
        Choose(*editor, "EUR");
        // A failed assertion inside Save leaves only Save; this wrapper makes it end the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(Save(*editor));
    }
    ASSERT_TRUE(receivables_.kept && receivables_.kept->Rate);
    EXPECT_EQ(receivables_.kept->CurrencyCode, "EUR");
    EXPECT_EQ(receivables_.kept->Rate->SellRate, C(43000));
    // The list's rate of the day changes later; the document keeps its own.
    Publish(may10_, 40000);
    auto again = Open();
    // With the list's new 4.0000 the price would be 107.50; 100.00 proves that the saved 4.3000
    // was used.
    EXPECT_EQ(Price(*again), C(1000000));
    EXPECT_EQ(again->Positions().Context().CurrencyRate, C(43000));
    EXPECT_NE(FromQString(Field(*again).currentText()).find("4,3000"), std::string::npos);
    EXPECT_EQ(currencies_.FindOrAdd("EUR", false)->Rates.RateForDate(may10_)->SellRate, C(40000));
    // Applying the stored rate while loading is not an edit, so closing the document must not ask
    // about changes.
    EXPECT_FALSE(again->IsChanged());
}

TEST_F(EditorCurrencyTest, ANewIssueDateTakesItsRate)
{
    Publish(may10_, 43000);
    const DateTime may13 = util::EncodeDate(2024, 5, 13);
    Publish(may13, 40000);
    auto editor = Open();
    Choose(*editor, "EUR");
    // The new date alone has to trigger the conversion: the currency is not chosen again, yet the
    // price goes from 100.00 to 107.50.
    editor->Ogolne()->edDataWystawienia()->SetDate(may13);
    // 430.00 zł at 4.0000.
    EXPECT_EQ(Price(*editor), C(1075000));
}

TEST_F(EditorCurrencyTest, ARateToFetchIsMarkedAndTheDownloadConvertsAgain)
{
    // Only an earlier day is published: the 10th copies it, to be fetched.
    Publish(util::EncodeDate(2024, 5, 9), 40000);
    {
        auto editor = Open();
        Choose(*editor, "EUR");
        // The copied rate is already used for the arithmetic: 430.00 / 4.0000 = 107.50. The star
        // only marks it as provisional.
        EXPECT_EQ(Price(*editor), C(1075000));
        EXPECT_EQ(FromQString(Field(*editor).currentText()).back(), '*');
        // Without a download the line says the rate is to be typed.
        EXPECT_EQ(FromQString(Field(*editor).toolTip()), RateToTypeHint());
    }
    FakeFetcher fetcher;
    auto editor = Open(&fetcher);
    Choose(*editor, "EUR");
    // The fetched 4.3000 replaces the copied 4.0000 and the price becomes 100.00. The test waits
    // because the download need not finish inside Choose.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Price(*editor) == C(1000000); }));
    EXPECT_NE(FromQString(Field(*editor).currentText()).back(), '*');
    EXPECT_FALSE(currencies_.FindOrAdd("EUR", false)->Rates.RateForDate(may10_)->Derived);
}

TEST_F(EditorCurrencyTest, APurchaseKeepsItsTypedValuesInTheNewCurrencysFormat)
{
    // Writes the document again under the same key as a purchase, which has to happen before the
    // editor opens.
    Write(SectionCode::kPurchase);
    Publish(may10_, 43000);
    auto editor = Open();
    auto* net = editor->findChild<controls::TMyCalc*>("edNetto1");
    ASSERT_TRUE(net);
    net->SetValue(Currency::FromUnits(100));
    Choose(*editor, "EUR");
    // 100.00 stays 100.00 where a sales price would be divided by 4.3000: the typed amounts are
    // taken to be in the chosen currency already.
    EXPECT_EQ(net->Value(), Currency::FromUnits(100));
    EXPECT_EQ(net->DisplayFormat(), ",0.00 EUR;-,0.00 EUR");
    EXPECT_TRUE(editor->IsChanged());
}

TEST_F(EditorCurrencyTest, OkAcceptsTheOpenCurrencyFrameBeforeTheSave)
{
    auto editor = Open();
    Field(*editor).setCurrentIndex(Field(*editor).count() - 1);
    // With true the call only tells whether a side frame is open, and the frame is still there
    // afterwards. With false it accepts and closes it.
    ASSERT_TRUE(editor->CloseSideFrames(true));
    editor->show();
    editor->findChild<TWalutaFrame*>()->findChild<QPushButton*>("btnDodaj")->click();
    auto* frame = editor->findChild<TWalutaFrame*>();
    QTest::keyClicks(frame->findChild<controls::TMyComboBox*>("cbKod")->lineEdit(), "EUR");
    auto* rate = frame->findChild<controls::TMyCalc*>("edKurs");
    rate->SetValue(C(43000));
    emit rate->textEdited(rate->text());
    // The frame's choice is the document's once the side frames closed.
    ASSERT_TRUE(editor->CloseSideFrames(false));
    // Nothing is left open, so the same question now gives false.
    EXPECT_FALSE(editor->CloseSideFrames(true));
    EXPECT_NE(currencies_.FindOrAdd("EUR", false), nullptr);
    EXPECT_TRUE(FromQString(Field(*editor).currentText()).rfind("EUR", 0) == 0);
    EXPECT_FALSE(editor->Ogolne()->isHidden());
}

// An editor given no currency feature (a window that does not offer the
// currency) knows złoty only: a document in another currency shows its
// amounts in it and is refused at OK, never saved as złoty.
TEST_F(EditorCurrencyTest, WithoutTheFeatureAForeignDocumentIsRefusedNotTurnedIntoZloty)
{
    Publish(may10_, 43000);
    {
        auto saved = Open();
        Choose(*saved, "EUR");
        // Saved with the feature present, so that a receivable in EUR exists for the editor opened
        // below.
        ASSERT_NO_FATAL_FAILURE(Save(*saved));
    }
    ASSERT_EQ(receivables_.saves, 1);
    auto editor = Open(nullptr, false);
    EXPECT_FALSE(Field(*editor).isEnabled());
    // The rate comes from the receivable, so the price is converted even though this editor has no
    // currency list.
    EXPECT_EQ(Price(*editor), C(1000000));
    EXPECT_NE(ToPay(*editor).find("EUR"), std::string::npos);
    // Every question would be answered Yes, so the refusal cannot come from an answer.
    prompts_.answer = util::kPromptYes;
    EXPECT_FALSE(editor->Confirm());
    EXPECT_EQ(prompts_.Texts().back(),
              "Dokument jest wystawiony w walucie EUR, której to okno nie obsługuje: nie można go zapisać."_w);
    // Still the one save made above, with its code and rate untouched.
    EXPECT_EQ(receivables_.saves, 1);
    ASSERT_TRUE(receivables_.kept && receivables_.kept->Rate);
    EXPECT_EQ(receivables_.kept->CurrencyCode, "EUR");
    EXPECT_EQ(receivables_.kept->Rate->SellRate, C(43000));
}

TEST_F(EditorCurrencyTest, WithoutTheFeatureAZlotyDocumentSavesInZloty)
{
    auto editor = Open(nullptr, false);
    EXPECT_FALSE(Field(*editor).isEnabled());
    EXPECT_NE(ToPay(*editor).find("zł"_w), std::string::npos);
    EXPECT_EQ(editor->Positions().Context().CurrencyRate, Currency::FromUnits(1));
    // Nothing is edited in this test, so the document is marked as changed by hand before OK.
    editor->MarkModified();
    ASSERT_NO_FATAL_FAILURE(Save(*editor));
    ASSERT_TRUE(receivables_.kept);
    EXPECT_EQ(receivables_.kept->CurrencyCode, "");
    EXPECT_EQ(Price(*editor), C(4300000));
}

}  // namespace
}  // namespace orv::trade::ui
