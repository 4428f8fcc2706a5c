#pragma once

// The waste register: one record per month in the ledger positions store
// ("skarbpoz"), section = the month key (six digits, year and month), three
// keys named by the register's code:
//   "204-naz"  the goods names of the lines, joined by 0x95;
//   "204-uz"   the deliveries each line used, a packed TUzyteDostawyLista
//              (one record per line);
//   "204-cen"  the net purchase price of each line in hundredths, packed
//              integers joined by 0x95.
// Line i is (name i, used deliveries i, price i).  A line is known by its
// goods name, first delivery and price: waste booked again on the same line
// adds to its quantity.
//
// Booking from the goods card is kept pending (PendingWaste) and written
// together with the card's save, in the same transaction; a card left
// without saving drops what it booked and the register stays as it was.

#include "platform/error.h"
#include "store/bigger_ini_file.h"
#include "trade/records/document_record.h"
#include "trade/stock/delivery_list.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// A month record that cannot be read; the message is Polish and names the
// month.
class WasteRecordDamaged : public orv::Error {
public:
    using Error::Error;
};

struct WasteLine {
    std::string Goods{};
    // The packed TUzyteDostawy of the line (empty: none yet).
    std::string Used{};
    // Net purchase price, hundredths.
    Currency Price{};
    friend bool operator==(const WasteLine&, const WasteLine&) = default;
};

struct WasteMonthRecord {
    std::vector<WasteLine> Lines{};

    // The record of the month key; none stored reads as no lines.  Raises
    // WasteRecordDamaged for keys that do not decode or do not pair up.
    static WasteMonthRecord Read(store::TBiggerIniFile& ledgerPositions, std::string_view monthKey);
    // Writes the three keys (an empty record removes them).
    void Write(store::TBiggerIniFile& ledgerPositions, std::string_view monthKey) const;

    // The quantity of line i (every entry of its used deliveries).
    Currency Quantity(int i) const;
    friend bool operator==(const WasteMonthRecord&, const WasteMonthRecord&) = default;
};

// The key names: "204" followed by the suffix.
std::string WasteKey(std::string_view suffix);
// The month key of a date ("202612").
std::string WasteMonthKey(DateTime date);
// The month as the user reads it ("grudzień 2026").
std::string WasteMonthText(std::string_view monthKey);

// The first line of the goods (any letter case, the user's locale) whose
// used deliveries are empty or begin with the delivery, at the price; -1
// when none.
int FindWasteLine(const WasteMonthRecord& record, std::string_view goods, std::string_view deliveryId, Currency price);

// One booking of the goods card's "Odpad".
struct WasteBooking {
    std::string Goods{};
    // The card's delivery; empty: the goods has none.
    std::string DeliveryId{};
    // The warehouse chosen on the card.
    int Warehouse = 0;
    Currency Quantity{};
    // Net purchase price.
    Currency Price{};
    // The booking's date: its month's record takes the line.
    DateTime Date = 0;
    // The deliveries the quantity was taken from when it was booked (a
    // packed TUzyteDostawy); empty: the card's delivery alone.
    std::string Used{};
};

// The booked quantity taken from the goods' deliveries as they stand at
// the booking: the card's delivery first (TUzyteDostawy::TakeFromLots);
// lots: the working set's deliveries of the goods (null: none).
void TakeWasteFromLots(WasteBooking& booking, const TDostawyLista* lots);

// The booking goes into the record: onto its line (matched by goods, first
// delivery and price), whose used deliveries take the booking's, or onto a
// new line.
void BookWaste(WasteMonthRecord& record, const WasteBooking& booking);

// The waste dialog's check: the typed amount (packed as the number
// question hands it, thousandths with three decimals, else hundredths) is
// accepted when it is above 0 and not above the card's quantity plus its
// "Dodaj:".  The accepted amount; none when refused.
std::optional<Currency> IsValidWasteQuantity(std::string_view packedValue, Currency cardQuantity, Currency cardAdd,
                                             bool threeDecimals);

// The month record as a document the editor and the printout show: per
// line the name, the price, the goods' own VAT rate (defaultVat without
// one), unit and PKWiU, no discount; the used deliveries as "uz".
void FillWasteDocument(DocumentRecord& document, const WasteMonthRecord& month, store::TBiggerIniFile* goods,
                       std::string_view defaultVat);
// The document's positions back as the month record (a position without a
// name is left out).
WasteMonthRecord WasteRecordOfDocument(const DocumentRecord& document);

// The waste booked on an open goods card, not written yet.
class PendingWaste {
public:
    void Add(WasteBooking booking) { bookings_.push_back(std::move(booking)); }
    bool Empty() const { return bookings_.empty(); }
    const std::vector<WasteBooking>& Bookings() const { return bookings_; }
    // The card was left without saving (or saved): nothing stays pending.
    void Clear() { bookings_.clear(); }
    // Every booking joins its month's record as it is stored now; then
    // nothing is pending.  Run inside the transaction of the card's save.
    void Write(store::TBiggerIniFile& ledgerPositions);

private:
    std::vector<WasteBooking> bookings_;
};

}  // namespace orv::trade
