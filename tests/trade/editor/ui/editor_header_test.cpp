/*
 * Edits a stored document through the real editor window and checks what its header fields write,
 * show again and remember. The fixture first writes one document into the test's stores, then
 * builds an editor over the same stores; tests set fields on the header frame, confirm or move the
 * focus, and read the raw stored keys or open another editor to see the values come back. The
 * document must be written before an editor is opened, because opening dereferences the field
 * table made with it. Stores, settings and the kodinfo file live as long as the fixture, so what
 * one editor leaves there is seen by the next one of the same test.
 */
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "editor_test_services.h"
#include "trade_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// A stored document of the kind, edited in the editor with the options given.
class EditorHeaderTest : public testing::Test {
protected:
    // Can be called more than once in a test: it writes the same key again with a new kind. It
    // also replaces the field table that context_ and an open editor were given, so tests destroy
    // the earlier editor before calling it again.
    void Use(SectionCode kind, HeaderFieldSettings settings, const std::string& driver = {})
    {
        fields_ = std::make_unique<HeaderFieldTable>(settings, [](SectionCode) { return true; });
        // Cleared first so that nothing set for an earlier kind carries over. The pointers below
        // refer to fixture members, and Fields must be taken after the new table exists.
        context_ = {};
        context_.Kind = kind;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        DocumentRecord record;
        // All three dates start on the same day, 5 March 2024. The hour list test books its second
        // delivery note on this day too, so that both notes share a day.
        record.IssueDate = util::EncodeDate(2024, 3, 5);
        record.SaleDate = record.IssueDate;
        record.InvoiceDate = record.IssueDate;
        record.PaymentMethod = "przelewem";
        record.Counterparty = "Firma";
        record.Driver = driver;
        record.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"}};
        // One packed quantity for the one position above; a second position would need a second
        // entry here.
        record.UsedDeliveries = PackPositionQuantities({Currency::FromUnits(1)});
        record.Write(context_, db_.header, &db_.positions, kKey);
    }
    std::unique_ptr<TDocumentEditor> Open()
    {
        // Questions put through prompts_ get the answer yes, so a confirmation during the save
        // does not hold Confirm back.
        prompts_.answer = util::kPromptYes;
        // The editor without features, the issuer's person as the test sets it.
        DocumentEditorServices services =
            test::StoredDocumentServices(db_, prompts_, rates_, *fields_, context_, kodInfo_);
        services.Features.clear();
        // Read at the moment of opening: a test that wants person links sets persons_ before it
        // calls Open.
        services.Persons = persons_;
        return std::make_unique<TDocumentEditor>(std::move(services), kKey);
    }
    std::string Stored(const char* key) { return db_.header.ReadString(kKey, key, "<none>"); }

    static constexpr const char* kKey = "2024031/2024";
    // Must stay declared before kodInfo_, whose initializer asks it for the path; members are
    // initialized in the order of declaration.
    orv::test::TempDir dir_{"orv-header"};
    std::filesystem::path kodInfo_ = dir_.Path() / "kodinfo.lst";
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
    // Not owned. It points at a local of the test, which has to outlive the editor opened with it.
    const PersonNameLinks* persons_ = nullptr;
};

// The issuer of a saved document becomes the own company's person, except
// when a logged-in user without the right to fill it saved the document.
TEST_F(EditorHeaderTest, ASavedIssuerIsRememberedUnlessTheUserLacksTheRight)
{
    // The session the editor is told of, and the person expected under the own company after the
    // save.
    struct Case {
        const char* what;
        PersonSession session;
        const char* stored;
    };
    for (const Case& c : {Case{"users off", {}, "Jan Kowalski"},
                          Case{"a user with the right", {true, "Jan Kowalski", true}, "Jan Kowalski"},
                          Case{"a user without the right", {true, "Ewa Lis", false}, "Anna Stored"}}) {
        SCOPED_TRACE(c.what);
        Use(SectionCode::kSalesInvoice, {});
        // Written anew for each case, since the cases before may have replaced it. With "Jan
        // Kowalski" typed, the first two cases turn "Anna Stored" into "Jan Kowalski" and the
        // third leaves it.
        db_.companies.WriteString("Moja firma", "Odeb", "Anna Stored");
        const PersonNameLinks persons{.Companies = [this]() -> store::TBiggerIniFile* { return &db_.companies; },
                                      .Session = [c] { return c.session; }};
        persons_ = &persons;
        auto editor = Open();
        editor->Ogolne()->cbWystawil()->SetWindowText("Jan Kowalski");
        ASSERT_TRUE(editor->Confirm());
        // The document itself takes the typed issuer in all three cases; the missing right only
        // protects the company's entry.
        EXPECT_EQ(Stored("Wyst"), "Jan Kowalski");
        EXPECT_EQ(db_.companies.ReadString("Moja firma", "Odeb", ""), c.stored);
        // The editor goes first, then the pointer to this round's persons is cleared, so the
        // fixture keeps no pointer to a local that is gone.
        editor.reset();
        persons_ = nullptr;
    }
}

TEST_F(EditorHeaderTest, DeliveryNoteFieldsAreSavedAndShownAgain)
{
    Use(SectionCode::kDeliveryNote, {.DeliveryNoteInvoiceNeeded = true,
                                     .DeliveryNoteHour = true,
                                     .DeliveryNoteDriver = true,
                                     .DeliveryNoteOwnRemarks = true});
    auto editor = Open();
    TOgolneFrame& o = *editor->Ogolne();
    // One text holds both ends of the range; the save splits it into "Godz" for 8:30 and "GodzDo"
    // for 16:00.
    o.cbGodzina()->SetWindowText("08:30 - 16:00");
    o.cbKierowca()->SetWindowText("Józef"_w);
    o.cbMojeUwagi()->SetWindowText("Pilne");
    o.cbDrukujCeny()->SetItemIndex(1);
    o.cbPotrzFakt()->SetItemIndex(2);
    ASSERT_TRUE(editor->Confirm());

    EXPECT_EQ(Stored("Godz"), util::TimeToPacked(util::EncodeTime(8, 30, 0, 0)));
    EXPECT_EQ(Stored("GodzDo"), util::TimeToPacked(util::EncodeTime(16, 0, 0, 0)));
    EXPECT_EQ(Stored("Kier"), "Józef"_w);
    EXPECT_EQ(Stored("MUwag"), "Pilne");
    // Not the item's index: item 1 of the price list is stored as "0", while the invoice list
    // below stores its index 2 unchanged.
    EXPECT_EQ(Stored("DruCen"), "0");
    EXPECT_EQ(Stored("PotFa"), "2");

    // A second editor reads everything from the store, so these values prove the way back,
    // including "0" becoming item 1 again. Filling the fields from the store must not count as a
    // change by the user.
    auto again = Open();
    EXPECT_EQ(again->Ogolne()->cbGodzina()->Text(), "08:30 - 16:00");
    EXPECT_EQ(again->Ogolne()->cbKierowca()->Text(), "Józef"_w);
    EXPECT_EQ(again->Ogolne()->cbMojeUwagi()->Text(), "Pilne");
    EXPECT_EQ(again->Ogolne()->cbDrukujCeny()->ItemIndex(), 1);
    EXPECT_EQ(again->Ogolne()->cbPotrzFakt()->ItemIndex(), 2);
    EXPECT_FALSE(again->IsChanged());
}

// The remark field of a position is offered where the document keeps a
// remark per position (orders unless switched off, delivery notes when
// switched on).
TEST_F(EditorHeaderTest, APositionsRemarkFieldFollowsTheKindAndItsOption)
{
    struct Case {
        SectionCode kind;
        const char* key;  // the option written, none: its default
        bool on;
        bool shown;
    };
    // An order shows the field by default and loses it when its option is off; a delivery note is
    // the reverse. The sales invoice has the delivery note's option on and still shows nothing, so
    // the kind is checked as well as the option.
    for (const Case& c :
         {Case{SectionCode::kOrder, nullptr, false, true}, Case{SectionCode::kOrder, "pozuwagi-zam", false, false},
          Case{SectionCode::kDeliveryNote, nullptr, false, false},
          Case{SectionCode::kDeliveryNote, "pozuwagi-dow", true, true},
          Case{SectionCode::kSalesInvoice, "pozuwagi-dow", true, false}}) {
        SCOPED_TRACE(std::to_string(model::ToInt(c.kind)) + (c.key ? c.key : ""));
        // The settings outlive a round, so an option written by the case before would otherwise
        // stand in for the default here.
        db_.settings.EraseSection("inne");
        if (c.key)
            db_.settings.WriteBool("inne", c.key, c.on);
        Use(c.kind, {});
        const std::unique_ptr<TDocumentEditor> editor = Open();
        // isVisible is false for a child of a window not shown, so without this the cases
        // expecting the field would fail.
        editor->show();
        TPozycje* frame = editor->findChild<TPozycje*>();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->cbUwagi()->isVisible(), c.shown);
    }
}

TEST_F(EditorHeaderTest, OrderKeepsItsInvoiceNumberAndDate)
{
    // With the ledger on, an order offers the invoice number field; the first expectation makes
    // sure of it before the field is filled.
    Use(SectionCode::kOrder, {.LedgerOn = true});
    auto editor = Open();
    TOgolneFrame& o = *editor->Ogolne();
    EXPECT_FALSE(o.cbFaktura()->isHidden());
    o.cbFaktura()->SetWindowText("FZ/7/2024");
    o.edDataFaktury()->SetDate(util::EncodeDate(2024, 3, 9));
    ASSERT_TRUE(editor->Confirm());
    EXPECT_EQ(Stored("Fakt"), "FZ/7/2024");
    EXPECT_EQ(Stored("DFakt"), util::DateToPacked(util::EncodeDate(2024, 3, 9)));
    auto again = Open();
    EXPECT_EQ(again->Ogolne()->cbFaktura()->Text(), "FZ/7/2024");
    EXPECT_EQ(util::DateOf(again->Ogolne()->edDataFaktury()->Date()), util::EncodeDate(2024, 3, 9));
}

TEST_F(EditorHeaderTest, CurrentMarkIsKeptWhenClickedNotWithTheSave)
{
    Use(SectionCode::kSalesInvoice, {});
    auto editor = Open();
    QCheckBox* current = editor->Ogolne()->cxBiezacy();
    ASSERT_FALSE(current->isHidden());
    current->click();
    // Confirm is not called in this test: the click itself writes the key, and for that reason the
    // editor does not count as changed. The second click removes the key instead of storing a
    // zero.
    EXPECT_EQ(Stored("Biez"), "1");
    EXPECT_FALSE(editor->IsChanged());
    current->click();
    EXPECT_EQ(Stored("Biez"), "<none>");
}

// The user enters a field and leaves it.
void Enter(QWidget* field)
{
    // Sent straight to the widget, so its focus handling runs at once, without a shown or active
    // window. The real focus does not move; a test that needs hasFocus has to use setFocus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
}
void Leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

DateTime May(int day) { return util::EncodeDate(2024, 5, day); }
DateTime DateIn(controls::TMyDateTimePicker* field) { return util::DateOf(field->Date()); }

TEST_F(EditorHeaderTest, DeliveryAndDueDatesFollowTheIssueDateThereAndBack)
{
    Use(SectionCode::kSalesInvoice, {});
    auto editor = Open();
    TOgolneFrame& o = *editor->Ogolne();
    o.edDataWystawienia()->SetDate(May(10));
    o.edDelyDate()->SetDate(May(10));
    // Due 14 days after the issue date. The field is entered only after the three dates stand, and
    // each step then moves the others along: issue 12 May gives delivery 12 May and due 26 May,
    // and going back to 10 May restores 24 May.
    o.edTermin()->SetDate(May(24));
    Enter(o.edDataWystawienia());
    const struct {
        DateTime Issue, Delivery, Due;
    } steps[] = {{May(12), May(12), May(26)}, {May(13), May(13), May(27)}, {May(10), May(10), May(24)}};
    for (const auto& step : steps) {
        o.edDataWystawienia()->SetDate(step.Issue);
        EXPECT_EQ(DateIn(o.edDelyDate()), step.Delivery);
        EXPECT_EQ(DateIn(o.edTermin()), step.Due);
    }
    // A delivery date of another day stays where it is.
    o.edDelyDate()->SetDate(May(8));
    // Entered again so that the move starts from a delivery date, 8 May, that differs from the
    // issue date, 10 May. Two days forward move only the due date, from 24 to 26 May, which is
    // again 14 days after the issue.
    Enter(o.edDataWystawienia());
    o.edDataWystawienia()->SetDate(May(12));
    EXPECT_EQ(DateIn(o.edDelyDate()), May(8));
    EXPECT_EQ(DateIn(o.edTermin()), May(26));
    // The term counted from the document date is remembered for the
    // company.
    EXPECT_EQ(editor->Firma()->Remembered().PaymentDays, 14);
}

TEST_F(EditorHeaderTest, HourListShowsTheBookedSlotsAndTheLeftTextIsNormalisedAndRemembered)
{
    Use(SectionCode::kDeliveryNote, {.DeliveryNoteHour = true, .DeliveryNoteDriver = true}, "Jan");
    db_.settings.WriteInteger("inne", "godz-dow-b", 8);
    db_.settings.WriteInteger("inne", "godz-dow-e", 16);
    // Another delivery note of the day and driver, booked at 10:30 for ABC.
    db_.header.WriteString("2024032/2024", "DWyst", util::DateToPacked(util::EncodeDate(2024, 3, 5)));
    // Differs from this document's driver "Jan" only in case, and the booking must still be found.
    db_.header.WriteString("2024032/2024", "Kier", "JAN");
    db_.header.WriteString("2024032/2024", "Godz", util::TimeToPacked(util::EncodeTime(10, 30, 0, 0)));
    db_.header.WriteString("2024032/2024", "Odbior", "ABC");
    auto editor = Open();
    controls::TMemo2* hour = editor->Ogolne()->cbGodzina();
    hour->SetWindowText("");
    Enter(hour);
    const std::vector<std::string> items = hour->Items().ToVector();
    // Eighteen entries are two for each of the nine hours from 8 to 16. Counting half hours from
    // 8:00 as index 0, 10:30 is index 5, and the recipient of the booked note follows its time.
    ASSERT_EQ(items.size(), 18U);
    EXPECT_EQ(items[5], "10:30 ABC");

    hour->SetWindowText("9");
    Leave(hour);
    EXPECT_EQ(hour->Text(), "09:00");
    EXPECT_EQ(editor->Firma()->Remembered().Hour, "09:00");
    Enter(hour);
    hour->SetWindowText("1200-1330");
    Leave(hour);
    EXPECT_EQ(hour->Text(), "12:00 - 13:30");
    // Text without a time keeps the start the field had on entering.
    Enter(hour);
    // The field held "12:00 - 13:30" when entered; only the start comes back, the end is dropped.
    hour->SetWindowText("rano");
    Leave(hour);
    EXPECT_EQ(hour->Text(), "12:00");
}

TEST_F(EditorHeaderTest, PlaceOfIssueOffersThePlacesTypedBefore)
{
    Use(SectionCode::kSalesInvoice, {});
    {
        // The inner block destroys this editor before the next one opens, so the second can know
        // "Kraków" only from what was kept outside the first.
        auto editor = Open();
        controls::TMemo2* place = editor->Ogolne()->cbMiejsceWystawienia();
        Enter(place);
        place->SetWindowText("Kraków"_w);
        Leave(place);
        Enter(place);
        EXPECT_EQ(place->Items().ToVector(), std::vector<std::string>{"Kraków"_w});
    }
    // Kept in the memory's file for the next document.
    auto editor = Open();
    controls::TMemo2* place = editor->Ogolne()->cbMiejsceWystawienia();
    place->SetWindowText("Gdańsk"_w);
    Leave(place);
    Enter(place);
    EXPECT_EQ(place->Items().ToVector(), (std::vector<std::string>{"Gdańsk"_w, "Kraków"_w}));
}

TEST_F(EditorHeaderTest, BottomBarHoldsTheButtonsThenTheCheckBoxesThenOk)
{
    Use(SectionCode::kDeliveryNote, {});
    auto editor = Open();
    editor->show();
    // Positions are compared below, and the layout has its final geometry only once the window is
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    QCheckBox* update = editor->Ogolne()->cxAktualizuj();
    QCheckBox* current = editor->Ogolne()->cxBiezacy();
    auto* preview = editor->findChild<QPushButton*>("btnPodglad");
    auto* ok = editor->findChild<QPushButton*>("btnFakturyOK");
    auto* cancel = editor->findChild<QPushButton*>("btnFakturyAnuluj");
    ASSERT_TRUE(preview && ok && cancel);
    ASSERT_FALSE(update->isHidden());
    ASSERT_FALSE(current->isHidden());
    // The widgets may have different parents, so their corners are mapped into the editor's own
    // coordinates before they are compared.
    const auto left = [&](QWidget* w) { return w->mapTo(editor.get(), QPoint(0, 0)).x(); };
    // The first pixel past the widget, so an edge equal to a neighbour's left or top means
    // touching, not overlapping.
    const auto right = [&](QWidget* w) { return left(w) + w->width(); };
    const auto top = [&](QWidget* w) { return w->mapTo(editor.get(), QPoint(0, 0)).y(); };
    const auto bottom = [&](QWidget* w) { return top(w) + w->height(); };
    // The kind's buttons, under them the check boxes in one row, "Bieżący"
    // 35 pixels after the stock box; OK with "Anuluj" under both at the
    // right, beside the totals, none of them covering another.
    for (QWidget* box : {static_cast<QWidget*>(update), static_cast<QWidget*>(current)}) {
        EXPECT_GE(top(box), bottom(preview));
        EXPECT_LE(bottom(box), top(ok));
        EXPECT_EQ(top(box), top(update));
    }
    // Checks for a gap of at least 35 pixels, not exactly 35.
    EXPECT_LE(right(update) + 35, left(current));
    EXPECT_EQ(top(ok), top(cancel));
    EXPECT_LT(right(ok), left(cancel));
    EXPECT_GT(left(ok), right(editor->findChild<QWidget*>("gridSumy")));
}

TEST_F(EditorHeaderTest, NoInvoiceNeededPricesTheDeliveryNoteGross)
{
    Use(SectionCode::kDeliveryNote, {.DeliveryNoteInvoiceNeeded = true});
    auto editor = Open();
    auto* caption = editor->findChild<QLabel*>("lbSprzedaz");
    ASSERT_TRUE(caption);
    // The starting state is asserted, since the switch to "brutto" below would prove nothing if
    // the caption had begun that way.
    ASSERT_TRUE(caption->text().contains("netto")) << caption->text().toStdString();
    editor->Ogolne()->cbPotrzFakt()->SetItemIndex(2);  // "Bez"
    EXPECT_TRUE(caption->text().contains("brutto")) << caption->text().toStdString();
    // The choice is remembered for the company as soon as it is made, as the item's index and
    // without a save.
    EXPECT_EQ(editor->Firma()->Remembered().InvoiceNeeded, 2);
    editor->Ogolne()->cbPotrzFakt()->SetItemIndex(0);  // "Faktura"
    EXPECT_TRUE(caption->text().contains("netto")) << caption->text().toStdString();
}

TEST_F(EditorHeaderTest, AnEditorTakenApartWithAFieldFocusedRunsNoHandlerOfItsOwn)
{
    Use(SectionCode::kSalesInvoice, {});
    auto editor = Open();
    editor->show();
    editor->activateWindow();
    // Real focus is needed here, and setFocus gives it only in an active window, hence the
    // waiting. Destroying a focused widget takes its focus away, which could call the editor's
    // leave handling while the editor is already coming apart.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    controls::TMemo2* place = editor->Ogolne()->cbMiejsceWystawienia();
    place->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([place] { return place->hasFocus(); }));
    place->SetWindowText("Kraków"_w);
    // The place was typed but never left, so no handler had a proper occasion to remember it.
    editor.reset();
    // The hour field rewrites its text as it loses the focus.
    Use(SectionCode::kDeliveryNote, {.DeliveryNoteHour = true});
    editor = Open();
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    controls::TMemo2* hour = editor->Ogolne()->cbGodzina();
    hour->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([hour] { return hour->hasFocus(); }));
    hour->SetWindowText("9");
    editor.reset();
    // The place typed was not put into the memory by a handler of an editor
    // gone: the file holds nothing of it.
    std::ifstream file(kodInfo_, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that was
    // never created reads as empty, which also counts as holding nothing of the place.
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(data.find("Kraków"_w), std::string::npos);
}

}  // namespace
}  // namespace orv::trade::ui
