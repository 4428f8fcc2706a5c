#pragma once

// The stored record of a trade document: one section (the document key,
// month key and number) in the header store of its kind, one key per header
// field, and for kinds with positions one section of the same name in the
// kind's positions store, one key per column (values joined by byte 0x95).
//
// Encodings: texts as they stand (bytes 0x95 to 0x9A of typed texts are
// replaced as the text fields do at typing, so that no text breaks a list);
// dates and times as packed digits; discounts and prices in hundredths,
// rounded to the nearest, ties to even (12.345 % is 1234, 10.005 is 1000,
// 10.015 is 1002); booleans "1"/"0".  Keys equal to their default are
// removed, and a missing key reads as that default.
//
// Writing a record again over its section leaves no stale key: every key
// this record owns that the new state does not write is removed (the
// specyfikacja keys of a document whose specyfikacja button went away,
// a receiver address that became the buyer's).  Keys that other parts of
// the program keep in the same section (the receivable, the category, the
// current-document mark, the purchase's cost values) are left alone.
//
// Object strings (used deliveries, composite goods, specyfikacje,
// packaging, computed goods, recurrence, cost-estimate sections) are kept
// here as their stored texts; their own classes read and write them.

#include "model/kind_traits.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/price_modes.h"
#include "trade/amounts/vat_rates.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// The fields of the document header whose keys are stored only while the
// field applies to the kind.
enum class HeaderField : std::uint8_t {
    kPlaceOfIssue,      // "MWyst"
    kIssueDate,         // "DWyst"
    kSaleDate,          // "DSprz"
    kTransport,         // "STrans"
    kCorrectionReason,  // "Przycz"
    kPaymentMethod,     // "SpZap"
    kDriver,            // "Kier"
    kTimeRange,         // "Godz", "GodzDo"
    kOwnRemarks,        // "MUwag"
    kSadNumber,         // "SADNr"
    kSadDate,           // "SADData"
    kSadRate,           // "SADKurs"
    kContainerCount,    // "IlPoj"
    kInvoiceNumber,     // "Fakt" (and "RR")
    kInvoiceDate,       // "DFakt"
    kTitle,             // "Tytul"
    kInvoiceNeeded,     // "PotFa"
    kPrintPrices,       // "DruCen"
    kIssuer,            // "Wyst"
    kRemarks,           // "Uwagi"
    kRemarks2,          // the second remarks field, after "|" in "Uwagi"
    kBusinessEvent,     // "Zdarz"
    kDueDate,           // the due date (the counterparty's "TZapl")
    kOrderButton,       // the order button of the header
    kSpecyfikacjaButton,
    kAuxiliaryPurchaseButton,  // the auxiliary purchase button of an order
};

// Which header field applies to which kind; the main window's editor
// answers it.
class HeaderFieldRules {
public:
    virtual ~HeaderFieldRules() = default;
    virtual bool IsHeaderFieldUsed(model::SectionCode kind, HeaderField field) const = 0;
};

// The options and editor states the keys of a record depend on.
struct DocumentRecordOptions {
    // "inne"/"rr": RR invoices.
    bool RrInvoices = false;
    // "towary"/"wlpoz": price levels.
    bool PriceLevels = false;
    // "inne"/"symb-wlasny": own symbols in column 2.
    bool OwnSymbols = false;
    // "inne"/"pozuwagi-zam" (default on), "inne"/"pozuwagi-dow" (default
    // off): remarks of the positions of orders and delivery notes.
    bool OrderPositionRemarks = true;
    bool DeliveryNotePositionRemarks = false;
    // StockSettings::OrderStockAfterInvoice: an order updates the stock only
    // once its supplier's invoice number is given.
    bool OrderStockAfterInvoice = false;
    // The specyfikacja button of the header is visible.
    bool SpecyfikacjaVisible = false;
    // The check box "Aktualizuj ilości towarów w magazynie" is enabled.
    bool UpdateStockEnabled = false;
    // A components edit is open (packaging is then not stored).
    bool ComponentsEditOpen = false;
    // The number of goods price names ("towary"/"cen"); a stored price index
    // above the last is lowered to it.
    int PriceNameCount = 1;
    // The percentage of each of the document's price levels (a level
    // beyond the list counts as 0): the base prices ("pds") are stored
    // while a position's level has another percentage.
    std::vector<Currency> LevelPercentages{};
};

// Everything a record's reading and writing consult besides the record.
struct DocumentRecordContext {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    const HeaderFieldRules* Fields = nullptr;
    const VatRateList* Rates = nullptr;
    DocumentRecordOptions Options;
    // The price modes a document that is not stored yet starts with.
    PriceModes NewDocumentModes{};
    // The last-used specyfikacja options ("ostatnie"/"Specyfikacja"), read
    // when "Specyf" is missing.
    std::string LastSpecyfikacjaOptions{};

    bool IsUsed(HeaderField field) const { return Fields && Fields->IsHeaderFieldUsed(Kind, field); }
};

// One position of the grid as stored.
struct DocumentPosition {
    std::string Name{};       // "naz"
    Currency Discount{};      // "rab", percent
    Currency Price{};         // "cen", unit price
    std::string VatLabel{};   // "vat"; empty: none
    std::string OwnSymbol{};  // "pkw"
    std::string Remark{};     // "uwag"
    std::string Gtu{};        // "gtu"
    int PriceIndex = 0;       // header "ceny"
    int PriceLevel = 0;       // "pzm"
    Currency BasePrice{};     // "pds", home currency
    // The texts the document keeps in place of its goods record's ("snaz",
    // kinds 1, 5, 7, 8, 10, 13): the name, unit and PKWiU code the position
    // had before its goods item was renamed or changed.  None: the goods
    // record's.
    std::optional<std::string> KeptName{};
    std::optional<std::string> KeptUnit{};
    std::optional<std::string> KeptPkwiu{};
    // Not stored: what loading takes from the goods record of the name
    // (LoadDocument): column 2 ("sww", unless own symbols are on) and
    // column 3 ("jm"), empty without a record, and whether the position's
    // rate follows the record's "vat" (it does when the record has none).
    std::string GoodsPkwiu{};
    std::string GoodsUnit{};
    bool RateFollowsGoods = true;
    friend bool operator==(const DocumentPosition&, const DocumentPosition&) = default;
};

// The header of a transfer (9).
struct TransferHeader {
    std::string Orderer = "Moja firma";  // "Zlec"
    std::string OrdererAccount{};        // "ZlecK"
    std::string ReceiverAccount{};       // "OdbK"
    // "Rodz": 0 ordinary, 1 to the tax office, 2 to the social insurance.
    int TransferKind = 0;
    int PaymentMethod = 0;     // "SpZap", item index
    std::string MarginSet{};   // "Marg"
    std::string Title{};       // "Tytul"
    std::string Form{};        // "DoForm"
    std::string PeriodType{};  // "TOkr"
    DateTime Period = 0;       // "Okr"
    friend bool operator==(const TransferHeader&, const TransferHeader&) = default;
};

// The stored texts of a cost estimate's sections (4).
struct CostEstimateSections {
    std::string Sections{};        // header "grupy"
    int Selected = 0;              // header "grupa"
    std::string Positions{};       // positions "grupy"
    std::string UsedDeliveries{};  // positions "uz"
    std::string Levels{};          // positions "pzm"
    std::string BasePrices{};      // positions "pds"
    friend bool operator==(const CostEstimateSections&, const CostEstimateSections&) = default;
};

struct DocumentRecord {
    // ---- Header ----
    std::string PlaceOfIssue{};      // "MWyst"
    DateTime IssueDate = 0;          // "DWyst"
    DateTime SaleDate = 0;           // "DSprz"; missing: the issue date
    std::string Transport{};         // "STrans"
    std::string CorrectionReason{};  // "Przycz"
    std::string PaymentMethod{};     // "SpZap"
    std::string Driver{};            // "Kier"
    // "Godz" (missing: 00:00:41, shown "00:00") and "GodzDo" (0: no end).
    DateTime TimeFrom = 0;
    DateTime TimeTo = 0;
    std::string OwnRemarks{};                    // "MUwag"
    std::string SadNumber{};                     // "SADNr"
    DateTime SadDate = 0;                        // "SADData"; missing: the issue date
    Currency SadRate{};                          // "SADKurs", four decimals
    int ContainerCount = 0;                      // "IlPoj"
    std::string InvoiceNumber{};                 // "Fakt", trimmed
    bool RrInvoice = false;                      // "RR"
    DateTime InvoiceDate = 0;                    // "DFakt"; missing: the issue date
    std::string Title{};                         // "Tytul"; default "Dowód dostawy"
    int InvoiceNeeded = 1;                       // "PotFa"
    bool PrintPrices = true;                     // "DruCen"
    std::string Issuer{};                        // "Wyst"
    std::string Remarks{};                       // "Uwagi"
    std::string Remarks2;                        // "Uwagi" after "|"
    std::string Counterparty{};                  // "Odbior"
    std::string BuyerAddress{};                  // "Adr"
    std::string ReceiverAddress{};               // "Odb"; missing: the buyer's address
    bool PrintReceiver = false;                  // "DOdb"
    bool UpdateStock = false;                    // "Aktu"
    std::string SpecyfikacjaOptions{};           // "Specyf"
    PriceModes Pricing{};                        // "Netto", "NDruk", "NieZm"
    std::string PriceLevels{};                   // header "pzm"
    std::string BusinessEvent{};                 // "Zdarz"
    std::optional<std::string> ComputedGoods{};  // "OblT"
    std::vector<std::string> Marks{};            // "marks"
    std::vector<std::string> JpkProcedures{};    // "jpkproc"
    std::string Recurrence{};                    // "Powt"
    TransferHeader Transfer{};                   // transfers only
    CostEstimateSections CostEstimate{};         // cost estimates only

    // Read, never written by the record (other parts keep them).
    std::string EventCopy{};   // "ZdarzK"
    std::string Category{};    // "Kateg"
    bool Current = false;      // "Biez" present
    std::string NameAndNip{};  // "NazNIP"
    // The company frame keeps its copy of name and NIP; without it the save
    // removes "NazNIP" (codes 1, 5, 7, 8, 10, 13).
    bool NameAndNipKept = false;
    bool OwnDeliveries = false;  // "StDost"

    // ---- Positions ----
    std::vector<DocumentPosition> Positions{};
    // The record has no "vat": each position takes its goods' rate.
    bool VatFromGoods = false;
    std::string UsedDeliveries{};     // "uz"
    std::string Composites{};         // "sklad"
    std::string Specyfikacja{};       // "specyf"
    std::string GoodsSpecyfikacja{};  // "towsp"
    std::string Packaging{};          // "opako"
    // "snaz" as stored (kinds 1, 5, 7, 8, 10, 13); the positions' kept
    // texts are read from it.  Written back as it stands while the
    // positions keep the texts it gives them; otherwise made again from the
    // positions (a position removed, a kept text dropped).
    std::string EarlierNames{};
    // The positions (counted from 1) whose stored price or discount lies
    // beyond the amounts the program holds (damaged data): read as 0.
    std::vector<int> DamagedPositions{};

    DocumentRecord();

    // The record of the key; a document that is not stored yet reads as the
    // defaults (its price modes those of a new document).
    static DocumentRecord Read(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                               store::TBiggerIniFile* positions, std::string_view key);
    // Writes the record under the key; see the file comment on stale keys.
    void Write(const DocumentRecordContext& context, store::TBiggerIniFile& header, store::TBiggerIniFile* positions,
               std::string_view key) const;
};

// What the user is told of a record with DamagedPositions: the document
// (its name as the user knows it) and the positions read as 0.
std::string DamagedPositionsMessage(const DocumentRecord& record, std::string_view document);

// The title a delivery note has unless another is typed.
const std::string& DefaultDeliveryNoteTitle();

// The time range typed in the header ("hh:nn", optionally " - hh:nn").
struct TimeRange {
    DateTime From = 0;
    DateTime To = 0;
};
// An unreadable part counts as midnight.
TimeRange ParseTimeRange(std::string_view text);
// "hh:nn", with " - hh:nn" when the end is not midnight.
std::string FormatTimeRange(TimeRange range);

}  // namespace orv::trade
