#pragma once

// How the documents page is laid out for the kind of the open document:
// which header fields stand in the general-information frame, in which
// order, under which caption and whether they may be edited; the stock and
// current-document check boxes, the buttons and the frames.  Several
// fields share one place and replace each other there (the title takes the
// place of the due date, the correction reason that of the currency, the
// invoice number or the invoice-needed choice that of the means of
// transport, "Drukuj ceny:" that of the delivery date, the SAD number that
// of the issuer).

#include "model/section_codes.h"
#include "trade/documents/header_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

// The controls of the general-information frame.
enum class HeaderControl : std::uint8_t {
    kMiejsceWystawienia,
    kDataWystawienia,
    kDelyDate,
    kWaluta,
    kPrzyczyna,
    kSposobZaplaty,
    kTermin,
    kTytul,
    kPotrzFakt,
    kSrodekTransportu,
    kFaktura,
    kDataFaktury,
    kWystawil,
    kSADNr,
    kSADData,
    kSADKurs,
    kZdarzenie,
    kGodzina,
    kKierowca,
    kIloscPojemnikow,
    kUwagi,
    kUwagi2,
    kMojeUwagi,
    kDrukujCeny,
};
inline constexpr int kHeaderControlCount = 24;

// The component name of the control ("cbMiejsceWystawienia").
const char* HeaderControlName(HeaderControl control);

// One place of the frame: the control standing there and its caption.  A
// control that does not apply to the kind but keeps its place is shown
// disabled, its hint saying why.
struct HeaderPlace {
    HeaderControl Control{};
    std::string Caption{};
    bool Enabled = true;
    std::string DisabledHint{};
    friend bool operator==(const HeaderPlace&, const HeaderPlace&) = default;
};

struct EditorLayoutInput {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The options of "inne" and the program states of the field table
    // (ledger, sections on, collective order).
    HeaderFieldSettings Settings{};
    HeaderFieldRights Rights{};
    // The kind's documents take part in receivables.
    bool Payable = true;
    // "towary"/"wlmag" (default on): stock is kept.
    bool StockKeeping = true;
    // "inne"/"biezace" (default on): current documents are marked.
    bool CurrentDocuments = true;
    // StockSettings::OrderStockAfterInvoice: an order updates the stock only
    // once its supplier's invoice number is given.
    bool OrderStockAfterInvoice = false;
    // "inne"/"lighten": the look setting.
    int Lighten = 0;
    // A fiscal printer is set up.
    bool FiscalPrinter = false;
};

struct EditorLayout {
    // The places of the frame in order; a control not listed is hidden.
    std::vector<HeaderPlace> Places{};
    // "Aktualizuj ilości towarów w magazynie" and its caption.
    bool UpdateStockShown = false;
    std::string UpdateStockCaption{};
    // "Bieżący".
    bool CurrentShown = false;
    // OK and the preview button.
    bool OkShown = true;
    std::string OkCaption{};
    bool PreviewShown = true;
    std::string PreviewCaption{};
    // The fiscal-printer hint of a receipt is offered.
    bool FiscalPrinterHint = false;
    bool OrderButtonShown = false;
    bool SpecyfikacjaButtonShown = false;
    bool AuxiliaryPurchaseButtonShown = false;
    bool RepeatButtonShown = false;
    // The memory of the remarks field: "uwagi", for orders "zamuwagi".
    std::string RemarksMemory{};
    bool HeaderFrameShown = true;
    bool PositionsFrameShown = true;
    bool ReceivableFrameShown = true;
    // A cost estimate's section chooser; a purchase's cost frames.
    bool SectionChooserShown = false;
    bool CostFramesShown = false;
    // The delivery date shows month and year only ("MMMM     yyyy").
    bool DeliveryDateMonthYear = false;
    // A typed address is split into street, postal code and town.
    bool SplitAddresses = true;

    [[nodiscard]] const HeaderPlace* Find(HeaderControl control) const;
};

// The layout of the documents page for the kind ("ArrangeEditorForKind").
EditorLayout ArrangeEditorForKind(const EditorLayoutInput& input);

}  // namespace orv::trade
