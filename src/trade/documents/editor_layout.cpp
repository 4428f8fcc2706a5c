/*
 * Builds a plain description of the documents page for one kind of document, without touching any
 * widget. ArrangeEditorForKind puts the same questions to the header field rules over and over,
 * with the kind, the settings, the payable flag and, where editing matters, the user's rights. The
 * answers become an ordered list of places, followed by captions and visibility flags for check
 * boxes, buttons and frames. Nothing is kept between calls, so a change of kind, settings or
 * rights needs a new layout. The result is read through Find, where a missing control means a
 * hidden one, and HeaderControlName gives a control's component name.
 */
#include "trade/documents/editor_layout.h"

#include "model/kind_traits.h"
#include "platform/win1250.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

// Indexed by the numeric value of HeaderControl, so the order here must be that of the enum. A new
// control needs its name at the same position and a higher kHeaderControlCount; with the count
// raised but the name forgotten, the last entry would be a null pointer.
constexpr std::array<const char*, kHeaderControlCount> kNames = {"cbMiejsceWystawienia",
                                                                 "edDataWystawienia",
                                                                 "edDelyDate",
                                                                 "cbWaluta",
                                                                 "cbPrzyczyna",
                                                                 "cbSposobZaplaty",
                                                                 "edTermin",
                                                                 "cbTytul",
                                                                 "cbPotrzFakt",
                                                                 "cbSrodekTransportu",
                                                                 "cbFaktura",
                                                                 "edDataFaktury",
                                                                 "cbWystawil",
                                                                 "cbSADNr",
                                                                 "edSADData",
                                                                 "edSADKurs",
                                                                 "cbZdarzenie",
                                                                 "cbGodzina",
                                                                 "cbKierowca",
                                                                 "edIloscPojemnikow",
                                                                 "cbUwagi",
                                                                 "cbUwagi2",
                                                                 "cbMojeUwagi",
                                                                 "cbDrukujCeny"};

}  // namespace

// The value indexes the table without a range check, so it must be one of the declared
// enumerators.
const char* HeaderControlName(HeaderControl control) { return kNames[static_cast<size_t>(control)]; }

// The pointer leads into Places: it holds until the list is changed or the layout is destroyed.
// Null means the control has no place and is hidden, which differs from a place that stands
// disabled.
const HeaderPlace* EditorLayout::Find(HeaderControl control) const
{
    for (const HeaderPlace& place : Places)
        if (place.Control == control)
            return &place;
    return nullptr;
}

EditorLayout ArrangeEditorForKind(const EditorLayoutInput& input)
{
    const SectionCode kind = input.Kind;
    const HeaderFieldSettings& s = input.Settings;
    // "used" asks whether the kind and the settings give the document the field; "shown" also
    // takes the user's rights into account. The difference between the two tells a missing right
    // from a field the document does not have.
    const auto used = [&](HeaderField field) { return IsHeaderFieldUsed(field, kind, s, input.Payable); };
    const auto shown = [&](HeaderField field) {
        return IsHeaderFieldShown(field, kind, s, input.Payable, input.Rights);
    };
    EditorLayout layout;
    std::vector<HeaderPlace>& places = layout.Places;
    // Appends in call order, so the order of the calls below is the order of the places. The hint
    // is dropped for an enabled place, which lets callers pass one without checking first.
    const auto place = [&places](HeaderControl control, std::string caption, bool enabled = true,
                                 std::string hint = {}) {
        places.push_back({.Control = control,
                          .Caption = std::move(caption),
                          .Enabled = enabled,
                          .DisabledHint = enabled ? std::string() : std::move(hint)});
    };
    // Why a place stands disabled: a setting, the user's rights or the kind.
    const auto usedWith = [&](HeaderField field, const auto& change) {
        // Tries the change on a copy of the settings and asks the field rule again. True means the
        // field would be used under the changed settings, so a setting and not the kind keeps it
        // away.
        HeaderFieldSettings other = s;
        change(other);
        return IsHeaderFieldUsed(field, kind, other, input.Payable);
    };
    const auto why = [&](HeaderField field, const std::string& setting, const std::string& right,
                         const std::string& kindLacks) {
        // A field that is used but still disabled can be held back just by the rights, so that
        // reason comes first. Otherwise the setting is named if the caller found one, and the kind
        // is the last resort. For an unused due date with an empty setting text, the answer is the
        // sentence about the document creating no receivable.
        if (used(field))
            return right;
        return setting.empty() ? kindLacks : setting;
    };
    // Worked out before it is known whether the date is enabled. If the kind would have the date
    // with DeliveryDateType 1, the hint points to the setting, else to the kind.
    const std::string saleDateHint =
        usedWith(HeaderField::kSaleDate, [](HeaderFieldSettings& other) { other.DeliveryDateType = 1; })
            ? "W ustawieniach (rozdział 6, „Datę dostawy/usługi drukuj jako”) wybrano „Brak”: "
              "dokumenty nie mają daty dostawy/usługi."_w
            : "Ten dokument nie ma daty dostawy/usługi."_w;
    // Stays empty unless the transport option is off and switching it on would bring the field in;
    // an empty text makes "why" blame the kind.
    const std::string transportSetting =
        usedWith(HeaderField::kTransport, [](HeaderFieldSettings& other) { other.Transport = true; }) && !s.Transport
            ? "Środek transportu włącza się w ustawieniach (rozdział 6, „Środek transportu”)."_w
            : std::string();

    // The places of the frame, column by column as the labels go.
    if (used(HeaderField::kPlaceOfIssue))
        place(HeaderControl::kMiejsceWystawienia, "Miejsce wystawienia:");
    if (used(HeaderField::kIssueDate))
        place(HeaderControl::kDataWystawienia, "Data w&ystawienia:");
    // One place, two candidates: the delivery date is the fallback and is listed even when
    // disabled, so the place never stays empty.
    if (shown(HeaderField::kPrintPrices))
        place(HeaderControl::kDrukujCeny, "Drukuj ceny:");
    else
        place(HeaderControl::kDelyDate, "Data dostawy/usługi:"_w, shown(HeaderField::kSaleDate), saleDateHint);
    if (kind == SectionCode::kCorrection)
        place(HeaderControl::kPrzyczyna, "Korekta z powodu:");
    else
        place(HeaderControl::kWaluta, "Waluta:");
    place(HeaderControl::kSposobZaplaty, "Sposó&b zapłaty:"_w, shown(HeaderField::kPaymentMethod),
          why(HeaderField::kPaymentMethod, {}, "Nie masz uprawnienia do sposobu zapłaty."_w,
              "Ten dokument nie ma sposobu zapłaty."_w));
    // The title wins over the due date. Without a title the due date is listed in any case,
    // disabled with its reason if it may not be edited.
    if (shown(HeaderField::kTitle))
        place(HeaderControl::kTytul, "Tytuł dokumentu:"_w);
    else
        place(HeaderControl::kTermin, "Termin zapłaty:"_w, shown(HeaderField::kDueDate),
              why(HeaderField::kDueDate, {}, "Nie masz uprawnienia do terminu zapłaty."_w,
                  "Ten dokument nie tworzy należności: nie ma terminu zapłaty."_w));
    // The order of the tests sets the precedence: invoice number, then the invoice-needed choice,
    // then transport. A kind that uses an invoice number therefore never lists the other two.
    if (used(HeaderField::kInvoiceNumber))
        place(HeaderControl::kFaktura, "Numer faktury:");
    else if (shown(HeaderField::kInvoiceNeeded))
        place(HeaderControl::kPotrzFakt, "Potrzebna faktura:");
    else
        place(HeaderControl::kSrodekTransportu, "Środek transportu:"_w, shown(HeaderField::kTransport),
              why(HeaderField::kTransport, transportSetting, {}, "Ten dokument nie ma środka transportu."_w));
    // Unlike the shared places above, this one has no fallback: with neither field used, nothing
    // is listed.
    if (used(HeaderField::kSadNumber))
        place(HeaderControl::kSADNr, "SAD - numer dokumentu:");
    else if (used(HeaderField::kIssuer))
        place(HeaderControl::kWystawil, "Wystawił(a):"_w);
    // Fields with places of their own, shown when they apply.
    if (used(HeaderField::kInvoiceDate))
        place(HeaderControl::kDataFaktury, "Data faktury:");
    // The rate has no test of its own; it follows the date of the SAD, so the two appear together.
    if (used(HeaderField::kSadDate)) {
        place(HeaderControl::kSADData, "SAD - data dokumentu:");
        place(HeaderControl::kSADKurs, "SAD - kurs waluty:");
    }
    if (used(HeaderField::kTimeRange))
        place(HeaderControl::kGodzina, "Godzina:");
    if (used(HeaderField::kDriver))
        place(HeaderControl::kKierowca, "Kierowca:");
    if (used(HeaderField::kContainerCount))
        place(HeaderControl::kIloscPojemnikow, "Ilość pojemników:"_w);
    if (used(HeaderField::kOwnRemarks))
        place(HeaderControl::kMojeUwagi, "Moje uwagi:");
    // The business event stands while a ledger is on, enabled for the kinds
    // that are posted.
    if (s.LedgerOn)
        place(HeaderControl::kZdarzenie, kind == SectionCode::kPurchase ? "Opis zdarze&nia:" : "Opis zdarzenia:",
              used(HeaderField::kBusinessEvent), "Ten dokument nie jest księgowany: nie ma opisu zdarzenia."_w);
    // A purchase's remarks are its values frame's.
    if (kind != SectionCode::kPurchase)
        place(HeaderControl::kUwagi, "Uwa&gi:", used(HeaderField::kRemarks), "Ten dokument nie ma uwag."_w);
    if (used(HeaderField::kRemarks2))
        place(HeaderControl::kUwagi2, "Uwagi &2:");

    // The check boxes.
    const bool stockKind = model::HasStockCheckBoxes(kind) && !s.CollectiveOrder;
    // Both check boxes need a kind that has them and no collective order; after that each depends
    // on its own setting. The caption below is set even when the box is hidden.
    layout.UpdateStockShown = stockKind && input.StockKeeping;
    if (kind == SectionCode::kCostEstimate)
        layout.UpdateStockCaption = "Wstępnie rezerwuj towary w magazynie"_w;
    else if (kind == SectionCode::kOrder && input.OrderStockAfterInvoice && used(HeaderField::kInvoiceNumber)) {
        // Lighten is tested first, so with the value 1 the short caption is taken even if the
        // auxiliary purchase button is used. With another value that button selects the middle
        // length, and without it the full sentence is used.
        if (input.Lighten == 1)
            layout.UpdateStockCaption = "Aktual. mag. po podaniu nru faktury";
        else if (used(HeaderField::kAuxiliaryPurchaseButton))
            layout.UpdateStockCaption = "Aktualizuj magazyn po podaniu nru faktury";
        else
            layout.UpdateStockCaption = "Aktualizuj ilości towarów w magazynie po podaniu numeru faktury"_w;
    } else
        layout.UpdateStockCaption = "Aktualizuj ilości towarów w magazynie"_w;
    layout.CurrentShown = stockKind && input.CurrentDocuments;

    // The buttons.
    if (s.CollectiveOrder) {
        // Tested before the receipt case, so a collective order gets its own OK caption and no
        // fiscal-printer hint whatever its kind. This is the one branch that hides the preview
        // button.
        layout.OkCaption = "&OK - zrób zamówienia"_w;
        layout.PreviewShown = false;
        layout.PreviewCaption = "Podgląd"_w;
    } else if (kind == SectionCode::kReceipt && !input.FiscalPrinter) {
        // Without a fiscal printer the preview button of a receipt prints, so the OK caption
        // leaves printing out. With a printer set up, a receipt falls to the general captions
        // below.
        layout.PreviewCaption = "Drukuj";
        layout.OkCaption = "&OK - zapisz, zakończ edycję"_w;
        layout.FiscalPrinterHint = true;
    } else {
        layout.PreviewCaption = "Podgląd"_w;
        layout.OkCaption = "&OK - zapisz, drukuj, zakończ edycję"_w;
    }
    layout.OkShown = kind != SectionCode::kGoods;
    layout.OrderButtonShown = used(HeaderField::kOrderButton);
    layout.SpecyfikacjaButtonShown = used(HeaderField::kSpecyfikacjaButton);
    layout.AuxiliaryPurchaseButtonShown = used(HeaderField::kAuxiliaryPurchaseButton);
    layout.RepeatButtonShown = model::IsEntryWithoutGoods(kind);

    // Orders keep their remembered remarks under a key of their own, apart from those of the other
    // kinds.
    layout.RemarksMemory = kind == SectionCode::kOrder ? "zamuwagi" : "uwagi";
    // A purchase keeps its dates in the header (beside its values frame).
    layout.HeaderFrameShown =
        (!model::IsEntryWithoutGoods(kind) || kind == SectionCode::kPurchase) && !s.CollectiveOrder;
    // The exception made for purchases in the header frame is not repeated here: this flag follows
    // the goods test alone, and a collective order does not hide the positions.
    layout.PositionsFrameShown = !model::IsEntryWithoutGoods(kind);
    layout.ReceivableFrameShown = model::HasReceivableFrame(kind) && !s.CollectiveOrder;
    layout.SectionChooserShown = kind == SectionCode::kCostEstimate;
    layout.CostFramesShown = kind == SectionCode::kPurchase;
    // Type 2 shortens the date to month and year except on the purchase side, where the full date
    // stays.
    layout.DeliveryDateMonthYear = s.DeliveryDateType == 2 && !model::IsPurchaseSide(kind);
    layout.SplitAddresses = !model::IsForeignTradeInvoice(kind);
    return layout;
}

}  // namespace orv::trade
