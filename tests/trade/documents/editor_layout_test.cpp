/*
 * Runs ArrangeEditorForKind over document kinds and settings and checks the layout it returns:
 * which header controls appear, in what order, whether they are enabled, their captions, and which
 * buttons and frames are shown. The table tests build an input from a numeric kind and its payable
 * flag, let the case adjust it, then arrange and compare. Header places are flattened to one
 * string, so a moved, missing or wrongly enabled control shows up as a text difference. Captions
 * with Polish letters are compared through _w literals, and plain ASCII ones as they are.
 */
#include "trade/documents/editor_layout.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv::trade {
namespace {

using model::SectionCode;
using namespace orv::literals;

// Lets the tables write kinds as numbers, such as 1 for a sales invoice or 6 for an order. The
// cast keeps eight bits, so codes must stay within 0 to 255.
SectionCode Kind(int code) { return model::SectionCodeFromInt(static_cast<std::uint8_t>(code)); }

// The places as "name" or "name-" for a disabled control, in order.
std::string PlacesText(const EditorLayout& layout)
{
    // A currency place followed by a disabled term gives "cbWaluta edTermin-". The separator is
    // added before every name but the first, so there is no trailing space to allow for in the
    // expected strings.
    std::string text;
    for (const HeaderPlace& place : layout.Places) {
        if (!text.empty())
            text += ' ';
        text += HeaderControlName(place.Control);
        if (!place.Enabled)
            text += '-';
    }
    return text;
}

// Receipts and delivery notes take no part in receivables.
bool Payable(int code) { return code == 1 || (code >= 5 && code <= 13); }

// A minus and an absence mean different things here: losing the payment and term rights leaves
// both controls in place but disabled, while a control that does not belong to the kind is missing
// from the string.
TEST(EditorLayoutTest, HeaderFieldsOfEachKind)
{
    struct Case {
        const char* name;
        int kind;
        std::function<void(EditorLayoutInput&)> set;
        const char* places;
    };
    // Cases that keep the defaults still need something to call, since calling an empty
    // std::function throws.
    const auto none = [](EditorLayoutInput&) {};
    const Case cases[] = {
        {"sales invoice", 1, none,
         "cbMiejsceWystawienia edDataWystawienia edDelyDate- cbWaluta cbSposobZaplaty edTermin cbSrodekTransportu "
         "cbWystawil cbUwagi cbUwagi2"},
        {"sales invoice with a delivery date, a ledger and containers", 1,
         [](EditorLayoutInput& i) {
             // Compared with the plain invoice above, edDelyDate loses its minus,
             // edIloscPojemnikow follows the issuer, and cbZdarzenie appears while cbUwagi2 goes.
             i.Settings.DeliveryDateType = 1;
             i.Settings.LedgerOn = true;
             i.Settings.InvoiceContainers = true;
         },
         "cbMiejsceWystawienia edDataWystawienia edDelyDate cbWaluta cbSposobZaplaty edTermin cbSrodekTransportu "
         "cbWystawil edIloscPojemnikow cbZdarzenie cbUwagi"},
        {"sales invoice without the rights to payment and term", 1,
         [](EditorLayoutInput& i) { i.Rights = {.PaymentMethod = false, .DueDate = false}; },
         "cbMiejsceWystawienia edDataWystawienia edDelyDate- cbWaluta cbSposobZaplaty- edTermin- cbSrodekTransportu "
         "cbWystawil cbUwagi cbUwagi2"},
        {"receipt", 2, none,
         "edDataWystawienia edDelyDate- cbWaluta cbSposobZaplaty edTermin- cbSrodekTransportu- cbUwagi-"},
        {"delivery note", 3, none,
         "cbMiejsceWystawienia edDataWystawienia cbDrukujCeny cbWaluta cbSposobZaplaty- cbTytul "
         "cbSrodekTransportu- cbWystawil cbUwagi cbUwagi2"},
        {"delivery note with invoice fields, hour, driver and own remarks", 3,
         [](EditorLayoutInput& i) {
             // The invoice fields bring edDelyDate and edTermin, both disabled, enable the payment
             // method and drop cbDrukujCeny and cbTytul. cbPotrzFakt takes the place of
             // cbSrodekTransportu, which the next case shows enabled when no invoice-needed
             // setting is on. Hour, driver and own remarks follow the issuer, and cbUwagi2 goes.
             i.Settings.InvoiceFieldsOnDeliveryNotes = true;
             i.Settings.DeliveryNoteInvoiceNeeded = true;
             i.Settings.DeliveryNoteHour = true;
             i.Settings.DeliveryNoteDriver = true;
             i.Settings.DeliveryNoteOwnRemarks = true;
         },
         "cbMiejsceWystawienia edDataWystawienia edDelyDate- cbWaluta cbSposobZaplaty edTermin- cbPotrzFakt "
         "cbWystawil cbGodzina cbKierowca cbMojeUwagi cbUwagi"},
        {"delivery note with invoice fields and transport", 3,
         [](EditorLayoutInput& i) { i.Settings.InvoiceFieldsOnDeliveryNotes = true; },
         "cbMiejsceWystawienia edDataWystawienia edDelyDate- cbWaluta cbSposobZaplaty edTermin- cbSrodekTransportu "
         "cbWystawil cbUwagi cbUwagi2"},
        {"order with a ledger", 6, [](EditorLayoutInput& i) { i.Settings.LedgerOn = true; },
         "cbMiejsceWystawienia edDataWystawienia edDelyDate cbWaluta cbSposobZaplaty edTermin cbFaktura cbWystawil "
         "edDataFaktury cbZdarzenie cbUwagi"},
        {"order", 6, none,
         "cbMiejsceWystawienia edDataWystawienia edDelyDate- cbWaluta cbSposobZaplaty edTermin "
         "cbSrodekTransportu- cbWystawil cbUwagi cbUwagi2"},
        {"export invoice with a ledger", 7,
         [](EditorLayoutInput& i) {
             // The three SAD fields stand where other kinds have the issuer. The ledger again
             // trades cbUwagi2 for cbZdarzenie, though not on every kind: the delivery note with a
             // ledger below keeps cbUwagi2 and gets cbZdarzenie disabled.
             i.Settings.LedgerOn = true;
             i.Settings.DeliveryDateType = 2;
         },
         "cbMiejsceWystawienia edDataWystawienia edDelyDate cbWaluta cbSposobZaplaty edTermin cbSrodekTransportu "
         "cbSADNr edSADData edSADKurs cbZdarzenie cbUwagi"},
        {"correction", 8, none,
         "cbMiejsceWystawienia edDataWystawienia edDelyDate- cbPrzyczyna cbSposobZaplaty edTermin "
         "cbSrodekTransportu- cbWystawil cbUwagi cbUwagi2"},
        {"delivery note with a ledger", 3, [](EditorLayoutInput& i) { i.Settings.LedgerOn = true; },
         "cbMiejsceWystawienia edDataWystawienia cbDrukujCeny cbWaluta cbSposobZaplaty- cbTytul "
         "cbSrodekTransportu- cbWystawil cbZdarzenie- cbUwagi cbUwagi2"},
        {"pro forma without the issuer", 12, [](EditorLayoutInput& i) { i.Settings.IssuerOnInvoices = false; },
         "cbMiejsceWystawienia edDataWystawienia edDelyDate- cbWaluta cbSposobZaplaty edTermin cbSrodekTransportu "
         "cbUwagi cbUwagi2"},
    };
    for (const Case& c : cases) {
        // The cases share one assertion, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        // Payable is worked out from the same number as the kind: 3 gives false, 6 gives true. The
        // case's own changes come afterwards and therefore win over these values and the default
        // settings.
        EditorLayoutInput input{.Kind = Kind(c.kind), .Payable = Payable(c.kind)};
        c.set(input);
        EXPECT_EQ(PlacesText(ArrangeEditorForKind(input)), c.places);
    }
}

// One input is altered step by step, so settings and flags carry over from one kind to the next
// and the order of the blocks matters.
TEST(EditorLayoutTest, CaptionsOfSharedPlaces)
{
    EditorLayoutInput input{.Kind = SectionCode::kDeliveryNote, .Payable = false};
    const EditorLayout note = ArrangeEditorForKind(input);
    EXPECT_EQ(note.Find(HeaderControl::kTytul)->Caption, "Tytuł dokumentu:"_w);
    EXPECT_EQ(note.Find(HeaderControl::kDrukujCeny)->Caption, "Drukuj ceny:");
    // Find returns null for a control that has no place in the layout; a delivery note with
    // default settings has no payment term.
    EXPECT_EQ(note.Find(HeaderControl::kTermin), nullptr);
    input.Kind = SectionCode::kSalesInvoice;
    // The layout takes Payable as an input beside the kind, so the two are switched together. It
    // stays true for the correction and the purchase below, which also count as payable.
    input.Payable = true;
    const EditorLayout invoice = ArrangeEditorForKind(input);
    EXPECT_EQ(invoice.Find(HeaderControl::kTermin)->Caption, "Termin zapłaty:"_w);
    EXPECT_EQ(invoice.Find(HeaderControl::kDelyDate)->Caption, "Data dostawy/usługi:"_w);
    EXPECT_EQ(invoice.Find(HeaderControl::kSrodekTransportu)->Caption, "Środek transportu:"_w);
    EXPECT_EQ(invoice.Find(HeaderControl::kWystawil)->Caption, "Wystawił(a):"_w);
    input.Kind = SectionCode::kCorrection;
    EXPECT_EQ(ArrangeEditorForKind(input).Find(HeaderControl::kPrzyczyna)->Caption, "Korekta z powodu:");
    input.Kind = SectionCode::kPurchase;
    // The ledger is switched on before looking up cbZdarzenie, the control that brings the event
    // description into the header.
    input.Settings.LedgerOn = true;
    // The ampersand is part of the caption: Windows shows the letter after it as the keyboard
    // shortcut.
    EXPECT_EQ(ArrangeEditorForKind(input).Find(HeaderControl::kZdarzenie)->Caption, "Opis zdarze&nia:");
}

// A case checks just the flags and captions its own lambda names, so a change to another member of
// the layout can pass unnoticed here.
TEST(EditorLayoutTest, CheckBoxesButtonsAndFramesOfEachKind)
{
    struct Case {
        const char* name;
        int kind;
        std::function<void(EditorLayoutInput&)> set;
        std::function<void(const EditorLayout&)> check;
    };
    const auto none = [](EditorLayoutInput&) {};
    // Shared by three order cases that differ in one further setting, so the differences in their
    // captions come from that setting alone.
    const auto orderAfterInvoice = [](EditorLayoutInput& i) {
        i.Settings.LedgerOn = true;
        i.OrderStockAfterInvoice = true;
    };
    const Case cases[] = {
        {"sales invoice", 1, none,
         [](const EditorLayout& l) {
             EXPECT_TRUE(l.UpdateStockShown);
             EXPECT_EQ(l.UpdateStockCaption, "Aktualizuj ilości towarów w magazynie"_w);
             EXPECT_TRUE(l.CurrentShown);
             EXPECT_EQ(l.OkCaption, "&OK - zapisz, drukuj, zakończ edycję"_w);
             EXPECT_EQ(l.PreviewCaption, "Podgląd"_w);
             EXPECT_FALSE(l.RepeatButtonShown);
             // Remarks are remembered under a name that depends on the kind: an order uses
             // "zamuwagi" instead.
             EXPECT_EQ(l.RemarksMemory, "uwagi");
             EXPECT_TRUE(l.SplitAddresses);
         }},
        {"cost estimate", 4, none,
         [](const EditorLayout& l) {
             // A cost estimate offers to reserve goods where the invoice offers to update stock.
             // Its code 4 is not payable, which matches the hidden receivable frame.
             EXPECT_EQ(l.UpdateStockCaption, "Wstępnie rezerwuj towary w magazynie"_w);
             EXPECT_TRUE(l.OrderButtonShown);
             EXPECT_TRUE(l.SectionChooserShown);
             EXPECT_FALSE(l.ReceivableFrameShown);
         }},
        {"order updated after its invoice, with the auxiliary purchase", 6, orderAfterInvoice,
         [](const EditorLayout& l) {
             EXPECT_TRUE(l.AuxiliaryPurchaseButtonShown);
             // The same setting has three wordings: this one beside the auxiliary purchase button,
             // a more abbreviated one in the light look, and the full sentence when purchases are
             // off and the button is gone.
             EXPECT_EQ(l.UpdateStockCaption, "Aktualizuj magazyn po podaniu nru faktury");
             EXPECT_EQ(l.RemarksMemory, "zamuwagi");
         }},
        {"the same in the light look", 6,
         [&](EditorLayoutInput& i) {
             // The shared changes are applied first and the light look is added on top.
             orderAfterInvoice(i);
             i.Lighten = 1;
         },
         [](const EditorLayout& l) { EXPECT_EQ(l.UpdateStockCaption, "Aktual. mag. po podaniu nru faktury"); }},
        {"the same without purchases", 6,
         [&](EditorLayoutInput& i) {
             orderAfterInvoice(i);
             // Purchases are on by default, as the first order case gets its button without asking
             // for it.
             i.Settings.PurchasesOn = false;
         },
         [](const EditorLayout& l) {
             EXPECT_FALSE(l.AuxiliaryPurchaseButtonShown);
             EXPECT_EQ(l.UpdateStockCaption, "Aktualizuj ilości towarów w magazynie po podaniu numeru faktury"_w);
         }},
        {"collective order", 6, [](EditorLayoutInput& i) { i.Settings.CollectiveOrder = true; },
         [](const EditorLayout& l) {
             // The OK button now makes orders, and the preview, header, stock and current controls
             // go. The receivable frame is hidden as well, although an order is passed in as
             // payable.
             EXPECT_EQ(l.OkCaption, "&OK - zrób zamówienia"_w);
             EXPECT_FALSE(l.PreviewShown);
             EXPECT_FALSE(l.HeaderFrameShown);
             EXPECT_FALSE(l.UpdateStockShown);
             EXPECT_FALSE(l.CurrentShown);
             EXPECT_FALSE(l.ReceivableFrameShown);
         }},
        {"receipt without a fiscal printer", 2, none,
         [](const EditorLayout& l) {
             // Without a fiscal printer, saving does not print: the OK caption leaves printing
             // out, the preview button becomes the print button, and the hint is shown. With a
             // printer, the next case expects printing back in the OK caption.
             EXPECT_EQ(l.OkCaption, "&OK - zapisz, zakończ edycję"_w);
             EXPECT_EQ(l.PreviewCaption, "Drukuj");
             EXPECT_TRUE(l.FiscalPrinterHint);
         }},
        {"receipt with a fiscal printer", 2, [](EditorLayoutInput& i) { i.FiscalPrinter = true; },
         [](const EditorLayout& l) {
             EXPECT_EQ(l.OkCaption, "&OK - zapisz, drukuj, zakończ edycję"_w);
             EXPECT_FALSE(l.FiscalPrinterHint);
         }},
        {"transfer", 9, none,
         [](const EditorLayout& l) {
             // A transfer hides both the header and the positions frame, whereas the purchase
             // below keeps its header.
             EXPECT_FALSE(l.HeaderFrameShown);
             EXPECT_FALSE(l.PositionsFrameShown);
             EXPECT_TRUE(l.RepeatButtonShown);
             EXPECT_FALSE(l.UpdateStockShown);
             EXPECT_FALSE(l.CurrentShown);
         }},
        {"purchase", 11, none,
         [](const EditorLayout& l) {
             EXPECT_TRUE(l.CostFramesShown);
             EXPECT_TRUE(l.RepeatButtonShown);
             // Its dates stay in the header; its remarks are the values
             // frame's, so the header has none.
             EXPECT_TRUE(l.HeaderFrameShown);
             EXPECT_FALSE(l.PositionsFrameShown);
             EXPECT_EQ(l.Find(HeaderControl::kUwagi), nullptr);
             EXPECT_NE(l.Find(HeaderControl::kDataWystawienia), nullptr);
         }},
        {"export invoice with the month of delivery", 7,
         [](EditorLayoutInput& i) {
             // Three independent changes share this case: the date type drives the month display,
             // and the two flags hide the stock and current check boxes, which the sales invoice
             // shows by default.
             i.Settings.DeliveryDateType = 2;
             i.StockKeeping = false;
             i.CurrentDocuments = false;
         },
         [](const EditorLayout& l) {
             // The date type is not enough by itself: an order with the same value 2 is expected
             // to keep the full date in the next case.
             EXPECT_TRUE(l.DeliveryDateMonthYear);
             EXPECT_FALSE(l.SplitAddresses);
             EXPECT_FALSE(l.UpdateStockShown);
             EXPECT_FALSE(l.CurrentShown);
         }},
        {"order with the month of delivery", 6, [](EditorLayoutInput& i) { i.Settings.DeliveryDateType = 2; },
         [](const EditorLayout& l) { EXPECT_FALSE(l.DeliveryDateMonthYear); }},
        {"invoice with an itemised list", 1, [](EditorLayoutInput& i) { i.Settings.Specyfikacje = true; },
         [](const EditorLayout& l) { EXPECT_TRUE(l.SpecyfikacjaButtonShown); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorLayoutInput input{.Kind = Kind(c.kind), .Payable = Payable(c.kind)};
        c.set(input);
        // The layout is a temporary bound to the lambda's const reference; it lives until the call
        // ends, so a check must not keep pointers from Find.
        c.check(ArrangeEditorForKind(input));
    }
}

}  // namespace
}  // namespace orv::trade
