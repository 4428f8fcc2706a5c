/*
 * Tests entering a purchase as lines of VAT rate and amount, first on the separate frames and then
 * through a whole document editor backed by a test store. The frame tests load values and read
 * back labels, enabled states and grid cells. The editor tests make a round trip: a purchase is
 * written under a fixed key, an editor is opened on that key, choices and amounts are entered,
 * Confirm saves, and the stored keys or a second editor show what was kept. The fixture owns the
 * stores, rates, field table and prompts and passes pointers to them, so it must outlive each
 * editor.
 */
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/documents/header_fields.h"
#include "trade/documents/purchase_values.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/purchase_values_feature.h"
#include "trade/editor/ui/frames/cost_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The raw value counts ten-thousandths, hence the factor of 100: C(10000) has the raw value
// 1000000 and is shown as 100,00.
Currency C(std::int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }

// The user picks an item of a choice.
void Choose(controls::TMyComboBox* combo, int index)
{
    // In Qt, setCurrentIndex alone does not emit activated, which is reserved for a user's choice.
    // The index is set first so that a slot run by the signal already finds the new item current.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The user types an amount.
void TypeAmount(controls::TMyCalc* field, Currency value) { field->SetValue(value); }

// ---- The values frame alone ----------------------------------------------

TEST(KosztFrameTest, BruttoRenamesTheAmountLabelsByTheirRates)
{
    const VatRateList rates;  // zw., 0 %, 5 %, 8 %, 23 %
    TKosztFrame frame(rates);
    // The second argument says that the amounts are net, which is why the labels start with
    // "Netto". The ampersand in the expected texts is Qt's mnemonic marker and part of the label's
    // raw text.
    frame.LoadValues({.Lines = {{{.RateLabel = "23 %"}, {.RateLabel = "8 %"}, {.RateLabel = "zw."}}}}, true);
    EXPECT_EQ(frame.lbNetto(0)->text(), "Netto &23 %:");
    EXPECT_EQ(frame.lbNetto(2)->text(), "Netto &zw.:");
    // Counting the signals as well as keeping the last value shows that one choice reports exactly
    // one switch.
    int switched = 0;
    bool net = true;
    QObject::connect(&frame, &TKosztFrame::pricesNetChanged, &frame, [&](bool on) {
        ++switched;
        net = on;
    });
    // Item 0 stands for net prices and item 1 for gross.
    Choose(frame.cbNettoBrutto(), 1);
    EXPECT_EQ(switched, 1);
    EXPECT_FALSE(net);
    EXPECT_FALSE(frame.PricesNet());
    EXPECT_EQ(frame.lbNetto(0)->text(), "Brutto &23 %:");
    EXPECT_EQ(frame.lbNetto(1)->text(), "Brutto &8 %:");
    EXPECT_EQ(frame.lbNetto(2)->text(), "Brutto &zw.:");
    // Another rate renames its line.
    Choose(frame.cbStawkaVAT(1), 2);
    EXPECT_EQ(frame.lbNetto(1)->text(), "Brutto &5 %:");
}

// The remembered rate is an index into a list that may since have become shorter, so loading has
// to bring it into range. A line can be edited only if the list has a label for it: with two
// labels the second line is enabled and the third is not.
TEST(KosztFrameTest, RememberedRatesStayWithinTheLabelsAndShortListsDisableLines)
{
    // With four labels the last index is 3, so a stored 5 ends at "23 %"; with one label a stored
    // 2 ends at index 0. With nothing stored, the four-label list starts at index 1, "5 %".
    const struct {
        const char* name;
        std::vector<std::string> labels;
        int stored;  // "koszt-vat1"
        std::string first;
        bool secondEditable;
        bool thirdEditable;
    } cases[] = {
        {"five with four labels", {"zw.", "5 %", "8 %", "23 %"}, 5, "23 %", true, true},
        {"none stored", {"zw.", "5 %", "8 %", "23 %"}, -99, "5 %", true, true},
        {"two labels", {"8 %", "23 %"}, 0, "8 %", true, false},
        {"one label", {"23 %"}, 2, "23 %", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VatRateList rates;
        // A default-constructed list already holds the five standard rates, so it is emptied
        // before the case's own labels go in.
        rates.Clear();
        for (const std::string& label : c.labels)
            rates.Add(label, Currency::FromUnits(1));
        test::CompanyStores db;
        // -99 marks the case in which the key is not written at all, so that LoadDefaults meets a
        // missing setting and not an odd number.
        if (c.stored != -99)
            db.settings.WriteInteger("ostatnie", "koszt-vat1", c.stored);
        TKosztFrame frame(rates);
        frame.LoadDefaults(db.settings);
        EXPECT_EQ(frame.RateLabel(0), c.first);
        EXPECT_EQ(frame.cbStawkaVAT(1)->isEnabled(), c.secondEditable);
        EXPECT_EQ(frame.edNetto(1)->isEnabled(), c.secondEditable);
        EXPECT_EQ(frame.cbStawkaVAT(2)->isEnabled(), c.thirdEditable);
        EXPECT_EQ(frame.edNetto(2)->isEnabled(), c.thirdEditable);
    }
}

// A document may carry a rate that the current list lacks. The combo box takes it as an extra item
// for that document, so showing the document and reading its values back does not change the rate.
TEST(KosztFrameTest, StoredRateMissingFromTheListIsShownAndKept)
{
    const VatRateList rates;
    TKosztFrame frame(rates);
    frame.LoadValues({.Lines = {{{.RateLabel = "22 %", .Amount = C(10000)}, {.RateLabel = "8 %"}, {}}}}, true);
    EXPECT_EQ(frame.RateLabel(0), "22 %");
    EXPECT_EQ(frame.lbNetto(0)->text(), "Netto &22 %:");
    EXPECT_EQ(frame.Values().Lines[0].RateLabel, "22 %");
    // Loading another document takes the kept label away again.
    frame.LoadValues({.Lines = {{{.RateLabel = "23 %"}, {}, {}}}}, true);
    // The count is back to that of the rate list, so extra labels do not pile up when one frame
    // loads several documents.
    EXPECT_EQ(frame.cbStawkaVAT(0)->count(), rates.Count());
    // A line without a stored rate keeps the one it shows.
    EXPECT_EQ(frame.RateLabel(1), "8 %");
}

// ---- "Niewymagane" --------------------------------------------------------

// Where a widget stands in the header's grid: its row and column.
std::pair<int, int> Cell(const TOgolneFrame& header, QWidget* widget)
{
    auto* grid = qobject_cast<QGridLayout*>(header.layout());
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    // The index stays -1 if the header has no grid layout or the widget is not in it. The result
    // is then {-1, -1}, which tells a field that has moved out from one that still has a cell.
    const int index = grid ? grid->indexOf(widget) : -1;
    if (index >= 0)
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

// The three optional fields are the header's own widgets, lent to the other frame and not copied.
// The test checks the whole cycle: moved in, arranged again without effect, and returned to the
// cells they came from.
TEST(ZakupOpcjonalneFrameTest, TakesTheOptionalFieldsInAndGivesThemBack)
{
    QWidget page;
    auto* header = new TOgolneFrame(&page);
    // The header is arranged before the cells are recorded, since the return is later compared
    // with these positions.
    header->Arrange(ArrangeEditorForKind({.Kind = SectionCode::kSalesInvoice}));
    auto* optional = new TZakupOpcjonalneFrame(&page);
    const HeaderControl moved[] = {HeaderControl::kWaluta, HeaderControl::kSposobZaplaty, HeaderControl::kTermin};
    std::vector<std::pair<int, int>> before;
    for (HeaderControl control : moved) {
        before.push_back(Cell(*header, header->Control(control)));
        EXPECT_EQ(Cell(*header, header->Label(control)).first, before.back().first);
    }
    // The issue date is not among the moved fields. Its cell serves as a control that neither the
    // move nor the return disturbs the rest of the header.
    QWidget* issue = header->Control(HeaderControl::kDataWystawienia);
    const std::pair<int, int> issueCell = Cell(*header, issue);

    // A purchase: the frame is shown.
    optional->show();
    // ArrangeFields goes by whether the frame is shown: called after show() it takes the fields
    // in, called after hide() it gives them back. The visibility must therefore be set before the
    // call.
    optional->ArrangeFields(*header);
    EXPECT_TRUE(optional->FieldsMovedIn());
    auto* grid = qobject_cast<QGridLayout*>(optional->layout());
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        QWidget* field = header->Control(moved[n]);
        EXPECT_EQ(field->parentWidget(), optional);
        EXPECT_EQ(header->Label(moved[n])->parentWidget(), optional);
        // The page itself is never shown, so isVisible() would be false here. isVisibleTo() asks
        // whether the widget would appear if the given ancestor were shown.
        EXPECT_TRUE(header->Label(moved[n])->isVisibleTo(optional));
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(field), &row, &column, &rowSpan, &columnSpan);
        // In their order: currency, payment method, due date.
        EXPECT_EQ(row, n);
        // Changing a widget's parent in Qt can hide it, so the move has to leave the field shown
        // again.
        EXPECT_FALSE(field->isHidden());
    }
    EXPECT_EQ(issue->parentWidget(), header);
    // Laid out again for the same kind: nothing moves.
    optional->ArrangeFields(*header);
    EXPECT_EQ(header->Control(HeaderControl::kWaluta)->parentWidget(), optional);

    // An invoice again: the frame is hidden and the fields are back.
    optional->hide();
    optional->ArrangeFields(*header);
    EXPECT_FALSE(optional->FieldsMovedIn());
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        QWidget* field = header->Control(moved[n]);
        EXPECT_EQ(field->parentWidget(), header);
        // The full cell is compared for a field, but just the row for its label, which is enough
        // to show that the two stand side by side again.
        EXPECT_EQ(Cell(*header, field), before[static_cast<size_t>(n)]);
        EXPECT_EQ(Cell(*header, header->Label(moved[n])).first, before[static_cast<size_t>(n)].first);
        EXPECT_TRUE(field->isVisibleTo(header));
        EXPECT_TRUE(header->Label(moved[n])->isVisibleTo(header));
    }
    EXPECT_EQ(Cell(*header, issue), issueCell);
}

// ---- The purchase in the editor ------------------------------------------

class PurchaseEditorTest : public testing::Test {
protected:
    PurchaseEditorTest()
    {
        // The predicate accepts each section code, so no kind is turned away by it.
        fields_ = std::make_unique<HeaderFieldTable>(HeaderFieldSettings{}, [](SectionCode) { return true; });
    }
    // The same context serves for writing the record directly and for opening the editor, so both
    // sides work with the same field table and rates.
    DocumentRecordContext Context(SectionCode kind)
    {
        DocumentRecordContext context;
        context.Kind = kind;
        context.Fields = fields_.get();
        context.Rates = &rates_;
        // The modes for new documents are gross, the opposite of what StorePurchase writes. An
        // editor that opens with "Netto" chosen has therefore taken it from the stored document
        // and not from these defaults.
        context.NewDocumentModes.PurchasePricesNet = false;
        context.NewDocumentModes.NetCalculation = false;
        return context;
    }
    // A purchase stored with its counterparty and issue date.
    void StorePurchase(const std::map<std::string, std::string>& keys = {})
    {
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 5, 12);
        record.SaleDate = record.IssueDate;
        record.Counterparty = "Hurtownia";
        record.Pricing = {.PurchasePricesNet = true, .NetCalculation = true};
        // A purchase has no positions store, so null is passed for it; its amounts live in header
        // keys such as "Vat1" and "Net1".
        record.Write(Context(SectionCode::kPurchase), db_.header, nullptr, kKey);
        // The extra keys are written after the record, so a key that both write ends up with the
        // test's value.
        for (const auto& [key, value] : keys)
            db_.header.WriteString(kKey, key, value);
    }
    // Opens an editor on the document stored under kKey. The document must have been written
    // before, with the same kind.
    std::unique_ptr<TDocumentEditor> Open(SectionCode kind = SectionCode::kPurchase)
    {
        // Questions are answered with yes, so that Confirm can go through even when it asks about
        // a purchase worth nothing.
        prompts_.answer = util::kPromptYes;
        DocumentEditorServices services{.Stores = {.Database = &db_.Database(),
                                                   .Header = &db_.header,
                                                   .Positions =
                                                       kind == SectionCode::kPurchase ? nullptr : &db_.positions,
                                                   .Settings = &db_.settings,
                                                   .Companies = &db_.companies},
                                        .Prompts = &prompts_,
                                        .Rates = &rates_,
                                        .Fields = fields_.get(),
                                        .Context = Context(kind)};
        // The feature is registered for each kind opened here, including the sales invoice. It is
        // the document's kind that decides whether its frames appear.
        services.Features.push_back(PurchaseValuesFeature::Factory());
        return std::make_unique<TDocumentEditor>(std::move(services), kKey);
    }
    static TKosztFrame& Frame(TDocumentEditor& editor)
    {
        auto* frame = editor.findChild<TKosztFrame*>();
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a reference.
        EXPECT_TRUE(frame);
        return *frame;
    }
    std::string Stored(const char* key) { return db_.header.ReadString(kKey, key, "<none>"); }
    // The totals grid's row of a rate: net, VAT, gross.
    static std::string TotalsRow(TDocumentEditor& editor, const std::string& label)
    {
        auto* grid = editor.findChild<controls::TVSTGrid*>("gridSumy");
        for (int row = 1; row < grid->RowCount(); ++row)
            if (grid->GetCell(0, row) == label)
                return grid->GetCell(1, row) + " " + grid->GetCell(2, row) + " " + grid->GetCell(3, row);
        return "<none>";
    }

    static constexpr const char* kKey = "202405FV 12/05";
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
};

// Covers both directions of saving a line: an amount writes its rate and amount keys, and a zero
// amount removes both, not just the amount.
TEST_F(PurchaseEditorTest, LineOneAloneIsStoredAndClearingItRemovesItsKeys)
{
    StorePurchase();
    auto editor = Open();
    TKosztFrame& frame = Frame(*editor);
    EXPECT_FALSE(editor->Pozycje()->isVisibleTo(editor.get()));
    Choose(frame.cbStawkaVAT(0), rates_.IndexOf("23 %"));
    TypeAmount(frame.edNetto(0), C(10000));
    EXPECT_TRUE(editor->IsChanged());
    // 100,00 net at 23 % gives 23,00 of VAT and 123,00 gross. The row is right before Confirm, so
    // the totals follow the typing and not the save.
    EXPECT_EQ(TotalsRow(*editor, "23 %"), "100,00 23,00 123,00");
    ASSERT_TRUE(editor->Confirm());
    EXPECT_EQ(Stored("Vat1"), "23 %");
    EXPECT_EQ(Stored("Net1"), util::CurrToPacked(C(10000)));
    // Lines two and three have no amount, and a line without one leaves neither its rate nor its
    // amount in the store.
    for (const char* key : {"Vat2", "Net2", "Vat3", "Net3"})
        EXPECT_EQ(Stored(key), "<none>") << key;
    // The rate chosen is offered to the next purchase.
    EXPECT_EQ(db_.settings.ReadInteger("ostatnie", "koszt-vat1", -1), rates_.IndexOf("23 %"));

    auto again = Open();
    EXPECT_EQ(Frame(*again).Amount(0), C(10000));
    // Filling the fields while loading must not count as a change by the user.
    EXPECT_FALSE(again->IsChanged());
    TypeAmount(Frame(*again).edNetto(0), Currency{});
    ASSERT_TRUE(again->Confirm());
    EXPECT_EQ(Stored("Vat1"), "<none>");
    EXPECT_EQ(Stored("Net1"), "<none>");
    // A purchase of nothing was asked about.
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_NE(prompts_.shown.back().Text.find("Wszystkie wartości wynoszą 0 zł."_w), std::string::npos);
}

// Switching to gross keeps the typed number and changes its meaning. As net, 123,00 gives 28,29 of
// VAT and 151,29 gross; as gross, the same 123,00 splits into 123,00 / 1,23 = 100,00 net and 23,00
// of VAT.
TEST_F(PurchaseEditorTest, BruttoTurnsThePricesGrossAndRecountsTheTotals)
{
    StorePurchase({{"Vat1", "23 %"}, {"Net1", util::CurrToPacked(C(12300))}});
    auto editor = Open();
    TKosztFrame& frame = Frame(*editor);
    EXPECT_EQ(frame.cbNettoBrutto()->ItemIndex(), 0);
    EXPECT_EQ(TotalsRow(*editor, "23 %"), "123,00 28,29 151,29");
    Choose(frame.cbNettoBrutto(), 1);
    EXPECT_EQ(frame.lbNetto(0)->text(), "Brutto &23 %:");
    EXPECT_EQ(TotalsRow(*editor, "23 %"), "100,00 23,00 123,00");
    EXPECT_TRUE(editor->IsChanged());
    ASSERT_TRUE(editor->Confirm());
    // Gross purchase prices are the kept exception of "Netto".
    EXPECT_EQ(Stored("Netto"), "0");
    // A second editor shows that the gross mode is read back from the store, along with the totals
    // that follow from it.
    auto again = Open();
    EXPECT_EQ(Frame(*again).cbNettoBrutto()->ItemIndex(), 1);
    EXPECT_EQ(TotalsRow(*again, "23 %"), "100,00 23,00 123,00");
}

// "22 %" is not in the rate list, yet the totals count it: 100,00 net gives 22,00 of VAT. Saving a
// change to another line must neither drop this rate nor replace it with a listed one.
TEST_F(PurchaseEditorTest, UnknownStoredRateIsShownCountedAndKeptAtSave)
{
    StorePurchase({{"Vat1", "22 %"}, {"Net1", util::CurrToPacked(C(10000))}, {"Uwagi", "Stara stawka"}});
    auto editor = Open();
    TKosztFrame& frame = Frame(*editor);
    EXPECT_EQ(frame.cbStawkaVAT(0)->Text(), "22 %");
    EXPECT_EQ(frame.cbUwagi()->Text(), "Stara stawka");
    EXPECT_EQ(TotalsRow(*editor, "22 %"), "100,00 22,00 122,00");
    // Another line changed; the first is saved as it was.
    Choose(frame.cbStawkaVAT(1), rates_.IndexOf("8 %"));
    TypeAmount(frame.edNetto(1), C(5000));
    ASSERT_TRUE(editor->Confirm());
    EXPECT_EQ(Stored("Vat1"), "22 %");
    EXPECT_EQ(Stored("Net1"), util::CurrToPacked(C(10000)));
    EXPECT_EQ(Stored("Vat2"), "8 %");
    EXPECT_EQ(Stored("Uwagi"), "Stara stawka");
}

TEST_F(PurchaseEditorTest, PurchaseHoldsTheOptionalFieldsAnInvoiceHasThemInTheHeader)
{
    StorePurchase();
    auto purchase = Open();
    auto* optional = purchase->findChild<TZakupOpcjonalneFrame*>();
    ASSERT_TRUE(optional);
    EXPECT_EQ(optional->title(), "Niewymagane");
    for (HeaderControl control : {HeaderControl::kWaluta, HeaderControl::kSposobZaplaty, HeaderControl::kTermin})
        EXPECT_EQ(purchase->Ogolne()->Control(control)->parentWidget(), optional);
    EXPECT_EQ(purchase->Ogolne()->Control(HeaderControl::kDataWystawienia)->parentWidget(), purchase->Ogolne());
    // The first editor is closed before an invoice is written under the same key, so it is not
    // left open on a document replaced beneath it.
    purchase.reset();

    DocumentRecord invoice;
    invoice.IssueDate = util::EncodeDate(2024, 5, 12);
    invoice.Positions = {{.Name = "Kawa", .Price = C(1000), .VatLabel = "23 %"}};
    // Unlike a purchase, the invoice is written with a positions store, and Open passes the same
    // store to the editor for this kind.
    invoice.Write(Context(SectionCode::kSalesInvoice), db_.header, &db_.positions, kKey);
    auto editor = Open(SectionCode::kSalesInvoice);
    // Neither frame exists for an invoice, although the feature was registered, so the optional
    // fields keep the header as their parent.
    EXPECT_FALSE(editor->findChild<TZakupOpcjonalneFrame*>());
    EXPECT_FALSE(editor->findChild<TKosztFrame*>());
    EXPECT_EQ(editor->Ogolne()->Control(HeaderControl::kWaluta)->parentWidget(), editor->Ogolne());
}

}  // namespace
}  // namespace orv::trade::ui
