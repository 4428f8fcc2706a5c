#pragma once

// Section codes: one byte naming a kind of entry and the main window's
// section.  Codes 1 to 13 are the trade documents (their stores are keyed by
// month key and number); 200 to 202 and 205 are the ledgers.  The
// enumerators are the stored numbers.

#include <cstdint>
#include <optional>

namespace orv::model {

enum class SectionCode : std::uint8_t {
    kSalesInvoice = 1,
    kReceipt = 2,
    kDeliveryNote = 3,
    kCostEstimate = 4,
    kBill = 5,
    kOrder = 6,
    kExportInvoice = 7,
    kCorrection = 8,
    kTransfer = 9,
    kEuInvoice = 10,
    kPurchase = 11,
    kProforma = 12,
    kAdvanceInvoice = 13,

    kGoods = 100,

    kReceivables = 120,
    kCalendar = 121,
    kBrowser = 122,
    kDocumentTemplates = 123,
    kEvents = 124,
    kRecycleBin = 125,

    kCompanies = 150,

    // Organizer cards.
    kEmployee = 152,
    kTask = 153,
    kDescription = 154,
    kAttachment = 155,
    kProject = 156,
    kLinks = 157,
    kMyEntries = 158,
    kOrganizerDocuments = 159,
    kWorkOrders = 160,

    // Ledgers and records.
    kTaxBook = 200,
    kVatSalesRegister = 201,
    kVatPurchaseRegister = 202,
    kFixedAssets = 203,
    kWaste = 204,
    kLumpSumLedger = 205,

    // Reports.
    kReports = 210,
    kStock = 211,
    kPriceList = 212,
    kMonthSalePurchase = 213,
    kStockByInvoices = 214,
    kMissingGoods = 215,
    kDeliveredGoods = 216,
    kDeliveryList = 217,
};

// The stored number of a code.
constexpr std::uint8_t ToInt(SectionCode code) { return static_cast<std::uint8_t>(code); }

// The code of a stored number, whatever the number: a byte read from stored
// data keeps its value even when no enumerator names it.
constexpr SectionCode SectionCodeFromInt(std::uint8_t value) { return static_cast<SectionCode>(value); }

// The code of a stored number when one of the enumerators names it; nothing
// for any other number, also one beyond a byte.
[[nodiscard]] constexpr std::optional<SectionCode> TrySectionCodeFromInt(int value)
{
    if (value < 0 || value > 0xFF)
        return std::nullopt;
    const auto code = static_cast<SectionCode>(value);
    // No default: the compiler names an enumerator missing here.
    switch (code) {
    case SectionCode::kSalesInvoice:
    case SectionCode::kReceipt:
    case SectionCode::kDeliveryNote:
    case SectionCode::kCostEstimate:
    case SectionCode::kBill:
    case SectionCode::kOrder:
    case SectionCode::kExportInvoice:
    case SectionCode::kCorrection:
    case SectionCode::kTransfer:
    case SectionCode::kEuInvoice:
    case SectionCode::kPurchase:
    case SectionCode::kProforma:
    case SectionCode::kAdvanceInvoice:
    case SectionCode::kGoods:
    case SectionCode::kReceivables:
    case SectionCode::kCalendar:
    case SectionCode::kBrowser:
    case SectionCode::kDocumentTemplates:
    case SectionCode::kEvents:
    case SectionCode::kRecycleBin:
    case SectionCode::kCompanies:
    case SectionCode::kEmployee:
    case SectionCode::kTask:
    case SectionCode::kDescription:
    case SectionCode::kAttachment:
    case SectionCode::kProject:
    case SectionCode::kLinks:
    case SectionCode::kMyEntries:
    case SectionCode::kOrganizerDocuments:
    case SectionCode::kWorkOrders:
    case SectionCode::kTaxBook:
    case SectionCode::kVatSalesRegister:
    case SectionCode::kVatPurchaseRegister:
    case SectionCode::kFixedAssets:
    case SectionCode::kWaste:
    case SectionCode::kLumpSumLedger:
    case SectionCode::kReports:
    case SectionCode::kStock:
    case SectionCode::kPriceList:
    case SectionCode::kMonthSalePurchase:
    case SectionCode::kStockByInvoices:
    case SectionCode::kMissingGoods:
    case SectionCode::kDeliveredGoods:
    case SectionCode::kDeliveryList: return code;
    }
    return std::nullopt;
}

}  // namespace orv::model
