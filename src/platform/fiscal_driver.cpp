/*
 * Simulates a fiscal printer in memory as a small state machine: a receipt is begun, given items,
 * then printed or cancelled. Calls out of order or with unusable data are refused with a reason
 * and change nothing. Accepted steps go to the running command list, and receipt lines also
 * collect in the current receipt, which joins the finished ones on printing.
 */
#include "platform/fiscal_driver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace orv::platform {

namespace {

// A printer knows a closed set of rate labels.
bool KnownVatLabel(const std::string& label)
{
    // Labels must match exactly: "zw" and "zw." both pass, while "23" without the percent sign is
    // refused.
    static const std::array<const char*, 9> kLabels = {"23%", "22%", "8%", "7%", "5%", "3%", "0%", "zw", "zw."};
    return std::find_if(kLabels.begin(), kLabels.end(), [&](const char* known) { return label == known; }) !=
           kLabels.end();
}

// Fiscal printers refuse names they cannot print: empty ones and control
// characters.
bool PrintableName(const std::string& name)
{
    if (name.empty())
        return false;
    // The cast matters where char is signed: bytes above 127, as in Polish letters, would be
    // negative there and count as control characters.
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

}  // namespace

FiscalAnswer SimulatedFiscalDriver::Refuse(std::string reason)
{
    return {.Accepted = false, .Error = std::move(reason), .ReceiptNumber = 0};
}

FiscalAnswer SimulatedFiscalDriver::BeginReceipt(const FiscalReceiptHeader& header)
{
    if (open_)
        return Refuse("receipt already open");
    open_ = true;
    current_.clear();
    current_.push_back("BEGIN " + header.Number + "|" + header.PaymentMethod + "|" + header.Buyer);
    commands_.push_back(current_.back());
    return {};
}

FiscalAnswer SimulatedFiscalDriver::AddItem(const FiscalItem& item)
{
    if (!open_)
        return Refuse("no receipt open");
    if (!PrintableName(item.Name))
        return Refuse("item name not printable");
    if (!KnownVatLabel(item.VatLabel))
        return Refuse("unknown VAT label");
    // A price of 0 is accepted, a quantity of 0 is not.
    if (item.QuantityThousandths <= 0 || item.UnitPriceHundredths < 0)
        return Refuse("quantity or price out of range");
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%lld|%lld", static_cast<long long>(item.UnitPriceHundredths),
                  static_cast<long long>(item.QuantityThousandths));
    current_.push_back("ITEM " + item.Name + "|" + item.VatLabel + "|" + numbers + "|" + item.Unit);
    commands_.push_back(current_.back());
    return {};
}

FiscalAnswer SimulatedFiscalDriver::PrintReceipt()
{
    if (!open_)
        return Refuse("no receipt open");
    // The BEGIN line is the first entry, so a size of 1 means no items. The receipt stays open
    // after this refusal.
    if (current_.size() < 2)
        return Refuse("receipt without items");
    open_ = false;
    // The number advances only here, so refused and cancelled receipts leave no gap.
    ++lastNumber_;
    current_.push_back("PRINT " + std::to_string(lastNumber_));
    commands_.push_back(current_.back());
    receipts_.push_back(std::move(current_));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    current_.clear();
    return {.Accepted = true, .Error = {}, .ReceiptNumber = lastNumber_};
}

void SimulatedFiscalDriver::CancelReceipt()
{
    if (!open_)
        return;
    open_ = false;
    current_.clear();
    // Lines already in the command list stay there, followed by this mark.
    commands_.push_back("CANCEL");
}

FiscalAnswer SimulatedFiscalDriver::MonthlyReport(int year, int month)
{
    if (open_)
        return Refuse("receipt open");
    if (month < 1 || month > 12)
        return Refuse("no such month");
    char text[32];
    // March 2024 gives "REPORT 2024-03".
    std::snprintf(text, sizeof text, "REPORT %04d-%02d", year, month);
    commands_.push_back(text);
    return {};
}

}  // namespace orv::platform
