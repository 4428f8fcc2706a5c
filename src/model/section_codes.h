#pragma once

// Section codes: one byte naming a kind of entry and the main window's
// section.  Codes 1 to 13 are the trade documents (their stores are keyed by
// month key and number); 200 to 202 and 205 are the ledgers.

#include <cstdint>

namespace orv::model {

using SectionCode = std::uint8_t;

inline constexpr SectionCode kSalesInvoice = 1;
inline constexpr SectionCode kReceipt = 2;
inline constexpr SectionCode kDeliveryNote = 3;
inline constexpr SectionCode kCostEstimate = 4;
inline constexpr SectionCode kBill = 5;
inline constexpr SectionCode kOrder = 6;
inline constexpr SectionCode kExportInvoice = 7;
inline constexpr SectionCode kCorrection = 8;
inline constexpr SectionCode kTransfer = 9;
inline constexpr SectionCode kEuInvoice = 10;
inline constexpr SectionCode kPurchase = 11;
inline constexpr SectionCode kProforma = 12;
inline constexpr SectionCode kAdvanceInvoice = 13;

inline constexpr SectionCode kGoods = 100;

inline constexpr SectionCode kReceivables = 120;
inline constexpr SectionCode kCalendar = 121;
inline constexpr SectionCode kBrowser = 122;
inline constexpr SectionCode kDocumentTemplates = 123;
inline constexpr SectionCode kEvents = 124;
inline constexpr SectionCode kRecycleBin = 125;

inline constexpr SectionCode kCompanies = 150;

// Organizer cards.
inline constexpr SectionCode kEmployee = 152;
inline constexpr SectionCode kTask = 153;
inline constexpr SectionCode kDescription = 154;
inline constexpr SectionCode kAttachment = 155;
inline constexpr SectionCode kProject = 156;
inline constexpr SectionCode kLinks = 157;
inline constexpr SectionCode kMyEntries = 158;
inline constexpr SectionCode kOrganizerDocuments = 159;
inline constexpr SectionCode kWorkOrders = 160;

// Ledgers and records.
inline constexpr SectionCode kTaxBook = 200;
inline constexpr SectionCode kVatSalesRegister = 201;
inline constexpr SectionCode kVatPurchaseRegister = 202;
inline constexpr SectionCode kFixedAssets = 203;
inline constexpr SectionCode kWaste = 204;
inline constexpr SectionCode kLumpSumLedger = 205;

// Reports.
inline constexpr SectionCode kReports = 210;
inline constexpr SectionCode kStock = 211;
inline constexpr SectionCode kPriceList = 212;
inline constexpr SectionCode kMonthSalePurchase = 213;
inline constexpr SectionCode kStockByInvoices = 214;
inline constexpr SectionCode kMissingGoods = 215;
inline constexpr SectionCode kDeliveredGoods = 216;
inline constexpr SectionCode kDeliveryList = 217;

}  // namespace orv::model
