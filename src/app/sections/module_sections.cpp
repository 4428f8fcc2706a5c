/*
 * Builds a section list in one of three ways: a fixed list that ignores the modules, the sections
 * hidden by default, or the ones the installed modules bring. The options are tested in that order
 * and each way returns at once, so All wins over HiddenByDefault. The lists grow through one
 * helper that keeps a code at its first position, so the order of the module tests is the order of
 * the result.
 */
#include "app/sections/module_sections.h"

#include "app/modules/modules.h"

#include <algorithm>
#include <initializer_list>

namespace orv::app {

using model::SectionCode;

namespace {

void Add(std::vector<SectionCode>& list, std::initializer_list<SectionCode> codes)
{
    // A code already present is skipped, so groups may overlap without listing a section twice.
    for (SectionCode code : codes)
        if (std::find(list.begin(), list.end(), code) == list.end())
            list.push_back(code);
}

}  // namespace

std::vector<SectionCode> GetModuleSections(const TModuly& modules, ModuleSectionsOptions options)
{
    std::vector<SectionCode> list;
    if (options.All) {
        Add(list, {SectionCode::kSalesInvoice,
                   SectionCode::kBill,
                   SectionCode::kReceipt,
                   SectionCode::kDeliveryNote,
                   SectionCode::kCostEstimate,
                   SectionCode::kProforma,
                   SectionCode::kAdvanceInvoice,
                   SectionCode::kExportInvoice,
                   SectionCode::kEuInvoice,
                   SectionCode::kTransfer,
                   SectionCode::kOrder,
                   SectionCode::kPurchase,
                   SectionCode::kTaxBook,
                   SectionCode::kLumpSumLedger,
                   SectionCode::kVatSalesRegister,
                   SectionCode::kVatPurchaseRegister,
                   SectionCode::kFixedAssets,
                   SectionCode::kWaste,
                   SectionCode::kGoods,
                   SectionCode::kCompanies,
                   SectionCode::kReports});
        return list;
    }
    auto on = [&modules](Module module) { return modules.IsModuleOn(module); };
    if (options.HiddenByDefault) {
        if (on(Module::kBills))
            Add(list, {SectionCode::kSalesInvoice, SectionCode::kReceipt});
        // The second test keeps invoices and bills from both being hidden: with kInvoices and
        // kBills on, sales invoices and receipts are listed as hidden and bills are not. The tax
        // book and the lump-sum ledger are paired the same way below.
        if (on(Module::kInvoices) && !on(Module::kBills))
            Add(list, {SectionCode::kBill});
        if (on(Module::kLumpSum))
            Add(list, {SectionCode::kTaxBook});
        if (on(Module::kTaxBook) && !on(Module::kLumpSum))
            Add(list, {SectionCode::kLumpSumLedger});
        if (on(Module::kTradePlus) && !on(Module::kTaxBook))
            Add(list, {SectionCode::kWaste});
        return list;
    }
    // kBills and kLumpSum add nothing from here on: bills come with kInvoices and the lump-sum
    // ledger with kTaxBook, and those two modules just decide what starts hidden.
    if (on(Module::kInvoices))
        Add(list, {SectionCode::kSalesInvoice, SectionCode::kBill, SectionCode::kReceipt, SectionCode::kProforma,
                   SectionCode::kPurchase});
    if (on(Module::kTrade))
        Add(list, {SectionCode::kDeliveryNote, SectionCode::kOrder});
    if (on(Module::kEstimates))
        Add(list, {SectionCode::kCostEstimate});
    if (on(Module::kInvoicesPlus))
        Add(list, {SectionCode::kExportInvoice, SectionCode::kEuInvoice, SectionCode::kAdvanceInvoice});
    if (on(Module::kTransfers))
        Add(list, {SectionCode::kTransfer});
    if (on(Module::kTaxBook))
        Add(list, {SectionCode::kTaxBook, SectionCode::kLumpSumLedger, SectionCode::kVatSalesRegister,
                   SectionCode::kVatPurchaseRegister});
    if (on(Module::kFixedAssets))
        Add(list, {SectionCode::kFixedAssets});
    if (on(Module::kTradePlus))
        Add(list, {SectionCode::kWaste});
    if (on(Module::kInvoices) || on(Module::kEstimates))
        Add(list, {SectionCode::kGoods});
    // Added without a test, so the result is not empty even with no module on.
    Add(list, {SectionCode::kCompanies});
    if (on(Module::kInvoices) || on(Module::kEstimates) || on(Module::kCrm))
        Add(list, {SectionCode::kReports});
    return list;
}

}  // namespace orv::app
