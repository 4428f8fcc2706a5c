#pragma once

// The summary of one stored document that the ledger posting, the tax
// files, the fixed assets, the online export and the receivable frame read
// instead of parsing the document themselves: its totals, its sums per VAT
// rate in the order the rates first appear, one entry per position when
// asked, the counterparty, the receivable and the JPK procedure marks.
// Built on demand from the stores; nothing keeps it.
//
// The amounts come from the positions as the document's totals compute
// them, except for purchases (the three amount lines "Net1" to "Net3" at
// the rates "Vat1" to "Vat3"), transfers (the receivable's amount at the
// first rate of 0) and, for cost estimates and whatever asks for neither
// rates nor positions, the receivable's amount as the gross alone.
//
// A composite position ("Składniki") is priced from the document's own
// composite copies and price levels, handed to the computation for this
// build only: the program's current ones (the document being edited) are
// never touched, so a build that fails leaves them as they were.

#include "finance/receivables/receivable.h"
#include "finance/receivables/receivable_context.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "trade/workspace/document_workspace.h"
#include "util/amounts/currency.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::finance {

struct TFakturaStawka {
    // The rate's label as the rate list shows it ("23 %", "zw.").
    std::string Name{};
    Currency Net{};
    Currency Vat{};
};

struct TFakturaTowar {
    std::string Name{};
    std::string RateName{};
    std::string Gtu{};
    Currency Quantity{};
    // Percent.
    Currency Discount{};
    // Of the whole position.
    Currency Net{};
    Currency Vat{};
    Currency Gross{};
    // The unit price as stored (converted to złoty when asked).
    Currency Price{};
    // One unit after the discount.
    Currency UnitNet{};
    Currency UnitGross{};
};

// What a summary is asked for: the sums per rate (and the totals from
// them), the positions.
struct FakturaInfoParts {
    bool Rates = false;
    bool Items = false;
};

struct TFakturaInfo {
    Currency Net{};
    Currency Vat{};
    Currency Gross{};
    std::string Key{};
    // "Odbior", empty when absent.
    std::string Recipient{};
    std::vector<TFakturaStawka> Rates{};
    std::vector<TFakturaTowar> Items{};
    // The receivable's factor to złoty for the kind; 1 in złoty.
    Currency RateFactor = Currency::FromUnits(1);
    // The stored document has updated the stock.
    bool StockUpdated = false;
    // The kind's header store (not owned).
    store::TBiggerIniFile* Store = nullptr;
    TDlug Dlug;
    // The amounts are computed from net prices.
    bool NetCalculation = true;
    // "jpkproc" split at 0x95.
    std::vector<std::string> JpkProcedures{};

    // 0 and 0 for a label that has no entry.
    void GetRateAmounts(std::string_view rateName, Currency& net, Currency& vat) const;
    // Adds to the first entry of the label, or appends one.
    void AddToRate(std::string_view rateName, Currency vat, Currency net);
    void AddItem(TFakturaTowar item) { Items.push_back(std::move(item)); }
    // Net and VAT the sums over the rates, gross their sum.
    void SumRates();
};

struct FakturaInfoServices {
    // The header stores, the receivables and the currencies.
    ReceivableContext* Receivables = nullptr;
    // The positions store of a kind; null: none.
    std::function<store::TBiggerIniFile*(model::SectionCode kind)> PositionsStore{};
    // The company's VAT rates; null: the default list.
    const trade::VatRateList* Rates = nullptr;
    // The pricing of composite goods; null: composite positions add
    // nothing.
    const trade::CompositePricing* Composite = nullptr;
    // The goods store, whose "vat" gives the rate of a position whose
    // stored rate is unknown; null: none.
    store::TBiggerIniFile* Goods = nullptr;
    // The program's price-level table, packed as the settings keep it
    // (a document without its own "pzm" is priced at it); null: the
    // default table.
    std::function<std::string()> PriceLevels{};
    // The stored document has updated the stock (its used deliveries
    // checked); null: false.
    std::function<bool(model::SectionCode kind, std::string_view key)> StockUpdated{};
};

// Over the session of the workspace: its positions and goods stores, the
// workspace's VAT rates and composite pricing, the company's price-level
// table ("towary"/"poziomy") and the stock of documents.
FakturaInfoServices WorkspaceSummaryServices(ReceivableContext& receivables, trade::DocumentWorkspace& workspace);

// The summary of the stored document key of the kind.  With toHomeCurrency
// the amounts are in złoty: the positions' unit prices are converted before
// the amounts are computed, the other paths' totals after.  Raises what the
// stores and the composite pricing raise (CompositeCycle for a composite
// that contains itself).
TFakturaInfo BuildFakturaInfo(model::SectionCode kind, const std::string& key, FakturaInfoParts parts,
                              bool toHomeCurrency, const FakturaInfoServices& services);

}  // namespace orv::finance
