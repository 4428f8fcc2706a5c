/*
 * Works out which stored documents a new one is to be made from, and fills the made document from
 * them. Each source is read into a record (a cost estimate is flattened into plain positions
 * first), then all positions are laid end to end, equal ones are joined, and the result is written
 * over the made document's record. Positions and their used deliveries are parallel lists matched
 * by index, and every step here has to keep them the same length and order. The made document's
 * stock is updated only after its record is written.
 */
#include "trade/imports/source_build.h"

#include "store/company_settings.h"
#include "trade/companies/company_defaults.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/estimates/estimate_reading.h"
#include "trade/positions/document_positions.h"
#include "trade/stock/used_deliveries.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace orv::trade {

using model::SectionCode;

// The document's own "PotFa" value decides the way: none refuses, separate gives the key alone,
// and otherwise the list comes from its buyer's documents of the same kind. In that last case the
// key gets no special place: it goes through the same filters as the others, so Keys can come back
// empty without Refused being set.
AcceptanceSources ListAcceptanceSources(const AcceptanceSourcesSetup& setup, SectionCode kind, const std::string& key)
{
    AcceptanceSources sources;
    // Without InvoiceNeededUsed or a header the value counts as collective, so nothing is refused
    // and Separate stays false.
    const int needed = setup.InvoiceNeededUsed && setup.Header
                           ? setup.Header->ReadInteger(key, "PotFa", static_cast<int>(InvoiceNeeded::kCollective))
                           : static_cast<int>(InvoiceNeeded::kCollective);
    if (needed == static_cast<int>(InvoiceNeeded::kNone)) {
        sources.Refused = true;
        return sources;
    }
    sources.Separate = setup.InvoiceNeededUsed && needed == static_cast<int>(InvoiceNeeded::kSeparate);
    const std::string buyer = setup.Header ? setup.Header->ReadString(key, "Odbior", "") : std::string();
    std::optional<std::vector<std::string>> listed;
    if (!sources.Separate && setup.Companies && !buyer.empty())
        listed = setup.Companies->DocumentsOfKind(buyer, kind);
    // Reached with no list for a separate document, a missing Companies, an empty buyer, or a
    // lookup that gave no list. A list that exists but is empty does not stop here and yields no
    // keys.
    if (!listed) {
        sources.Keys.push_back(key);
        return sources;
    }
    for (std::string& listedKey : *listed) {
        if (setup.HasDerived && setup.HasDerived(listedKey))
            continue;
        // Another delivery note of the buyer joins only if its own value is collective. A note
        // that stores no value reads as collective and is kept.
        if (kind == SectionCode::kDeliveryNote && setup.DeliveryNoteInvoiceNeeded && setup.Header &&
            setup.Header->ReadInteger(listedKey, "PotFa", static_cast<int>(InvoiceNeeded::kCollective)) !=
                static_cast<int>(InvoiceNeeded::kCollective))
            continue;
        sources.Keys.push_back(std::move(listedKey));
    }
    return sources;
}

namespace {

// Quantity is deliberately outside the comparison, since the join adds it up. Names match
// regardless of letter case and outer spaces, while prices, discount and level must be exactly
// equal. Whatever is not compared survives only from the earlier position.
bool EqualPositions(const DocumentPosition& a, const TUzyteDostawy& lotA, const DocumentPosition& b,
                    const TUzyteDostawy& lotB)
{
    return util::AnsiSameText(util::Trim(a.Name), util::Trim(b.Name)) && lotA.SameSingleLot(lotB) &&
           a.BasePrice == b.BasePrice && a.Price == b.Price && a.PriceLevel == b.PriceLevel &&
           a.Discount == b.Discount && util::AnsiSameText(a.VatLabel, b.VatLabel) && a.PriceIndex == b.PriceIndex &&
           a.Gtu == b.Gtu;
}

// The kinds whose business event a document made from them inherits.
bool PassesBusinessEvent(SectionCode kind)
{
    // The test runs on the numeric section codes, with 9 left out between the two ranges, so
    // renumbering SectionCode changes which kinds pass.
    const int code = model::ToInt(kind);
    return code == 1 || (code >= 5 && code <= 8) || (code >= 10 && code <= 12);
}

// One source as the build reads it.
struct SourceDocument {
    std::string Key;
    DocumentRecord Record;
    bool Net = true;
    bool NetPrint = true;
};

// A cost estimate's sections flattened: every section's named rows in
// order, each with its deliveries used (or its quantity), and the goods
// its sum lines priced.
void ReadEstimateSource(TSkladnikiUtils& utils, const DocumentStores& source, SourceDocument& document,
                        TObliczoneTowaryLista& computed,
                        const std::function<void(const std::vector<std::string>&)>& takeOffOrderedOnly)
{
    // Without a positions store the record stays as DocumentRecord::Read left it.
    if (!source.Positions)
        return;
    const EstimateRead read =
        ReadCostEstimatePositions(utils,
                                  EstimatePositionTexts::FromStores(*source.Header, *source.Positions, document.Key),
                                  nullptr, {.NetPrices = document.Net});
    const std::vector<std::string> labels = utils.Rates().LabelsWithComponents();
    std::vector<PositionRow> quantities;
    // The flattened rows replace the positions of the plain record read; they are not added to
    // them.
    document.Record.Positions.clear();
    for (const EstimateRow& row : read.Rows) {
        DocumentPosition position{.Name = row.Name, .Discount = row.Discount, .Price = row.Price};
        // An index outside the label list leaves the position's label empty.
        if (row.VatIndex >= 0 && row.VatIndex < static_cast<int>(labels.size()))
            position.VatLabel = labels[static_cast<size_t>(row.VatIndex)];
        position.PriceLevel = row.Level;
        // A row without a base price of its own takes its unit price, so the two are equal.
        position.BasePrice = row.BasePrice.value_or(row.Price);
        position.PriceIndex = row.PriceVariant;
        document.Record.Positions.push_back(std::move(position));
        quantities.push_back({.Quantity = row.Quantity, .UsedLots = row.LotsUsed});
    }
    // Built from the same rows in the same order, so entry i describes position i.
    document.Record.UsedDeliveries = StoredQuantities(quantities);
    computed.CopyFrom(*read.ComputedGoods);
    if (takeOffOrderedOnly) {
        std::vector<std::string> names;
        for (const DocumentPosition& position : document.Record.Positions)
            names.push_back(position.Name);
        takeOffOrderedOnly(names);
    }
}

}  // namespace

// Each position absorbs every later equal one, and the earliest keeps its place. Quantities 2 of
// A, 1 of B and 3 of A, with both A rows equal, become 5 of A and 1 of B. The returned text has
// entries matching the shortened positions.
std::string JoinEqualPositions(std::vector<DocumentPosition>& positions, const std::string& used)
{
    TUzyteDostawyLista lots;
    lots.SetAsString(used);
    // Missing entries are added so that GetItem below has an entry for every position.
    while (lots.Count() < static_cast<int>(positions.size()))
        lots.AddNew();
    for (size_t i = 0; i < positions.size(); ++i) {
        for (size_t j = i + 1; j < positions.size();) {
            TUzyteDostawy& first = *lots.GetItem(static_cast<int>(i));
            const TUzyteDostawy& later = *lots.GetItem(static_cast<int>(j));
            if (!EqualPositions(positions[i], first, positions[j], later)) {
                ++j;
                continue;
            }
            // Only entry 0 is summed; the SameSingleLot test in EqualPositions is what lets a pair
            // get this far.
            first.SetEntryQuantity(0, first.GetEntryQuantity(0) + later.GetEntryQuantity(0));
            // The position and its entry go together, or all later pairs would shift against each
            // other. j is not advanced, because the next position has just moved into its place.
            positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(j));
            (void)lots.Delete(static_cast<int>(j), true);
        }
    }
    return lots.GetAsString();
}

void BuildFromSourceDocuments(const SourceBuildServices& services, const SourceBuildRequest& request)
{
    // Opened before any store is read and committed as the last statement, so the stock updates,
    // the record, the receivable and the links belong to one transaction. Without a Database the
    // steps run without it.
    std::optional<store::TSqliteTransaction> transaction;
    if (services.Database)
        transaction.emplace(*services.Database);
    const DocumentRef& made = request.Made;
    const DocumentStores target = services.Stores(made.Kind);
    const DocumentStores source = services.Stores(request.SourceKind);
    const DocumentRecordContext targetContext = services.Context(made.Kind);
    const DocumentRecordContext sourceContext = services.Context(request.SourceKind);

    std::vector<SourceDocument> read;
    // The goods whose price a cost estimate's section sums set.
    TObliczoneTowaryLista computed;
    for (const std::string& key : request.Sources) {
        const DocumentRef document{request.SourceKind, key};
        // Done before the source is read, so the record below reflects the stores after this
        // update. Sources pass true, the made document at the end passes false.
        if (services.StockUpdated && services.UpdateStock && services.StockUpdated(document))
            services.UpdateStock(document, true);
        SourceDocument taken{.Key = key,
                             .Record = DocumentRecord::Read(sourceContext, *source.Header, source.Positions, key)};
        const bool receipt = request.SourceKind == SectionCode::kReceipt;
        // A receipt that stores no flag counts as gross, any other kind as net.
        taken.Net = source.Header->ReadBool(key, "Netto", !receipt);
        taken.NetPrint = source.Header->ReadBool(key, "NDruk", !receipt);
        if (request.SourceKind == SectionCode::kCostEstimate && services.Composites)
            ReadEstimateSource(*services.Composites, source, taken, computed, services.TakeOffOrderedOnly);
        read.push_back(std::move(taken));
    }

    // With no sources the made document's record is left alone, and only its stock update and the
    // commit remain.
    if (!read.empty()) {
        DocumentRecord record = DocumentRecord::Read(targetContext, *target.Header, target.Positions, made.Key);
        const SourceDocument& last = read.back();

        // The positions of every source, in order; equal ones joined.
        TUzyteDostawyLista used;
        TZlozoneLista composites;
        record.Positions.clear();
        for (const SourceDocument& document : read) {
            const std::vector<DocumentPosition>& positions = document.Record.Positions;
            record.Positions.insert(record.Positions.end(), positions.begin(), positions.end());
            TUzyteDostawyLista lots;
            lots.SetAsString(document.Record.UsedDeliveries);
            // Each source must contribute exactly one entry per position. If a first source had 3
            // positions but 2 entries, the second source's first entry would otherwise land at
            // index 2 and be taken for the third position's.
            while (lots.Count() < static_cast<int>(positions.size()))
                lots.AddNew();
            while (lots.Count() > static_cast<int>(positions.size()))
                (void)lots.Delete(lots.Count() - 1, true);
            used.AppendFrom(lots);
            TZlozoneLista own;
            own.SetAsString(document.Record.Composites);
            composites.AddMissing(own);
        }
        // Joining runs over the combined list, so equal positions merge both within one source and
        // across sources.
        record.UsedDeliveries = JoinEqualPositions(record.Positions, used.GetAsString());
        record.Composites = composites.Count() > 0 ? composites.GetAsString() : std::string();
        if (targetContext.Options.PriceLevels)
            record.PriceLevels = last.Record.PriceLevels;

        // The buyer of the first source, as its header keeps it (a receipt
        // keeps an address its record does not read).
        store::TBiggerIniFile& sourceHeader = *source.Header;
        const std::string& firstKey = read.front().Key;
        record.Counterparty = sourceHeader.ReadString(firstKey, "Odbior", "");
        if (made.Kind != SectionCode::kReceipt) {
            record.BuyerAddress = sourceHeader.ReadString(firstKey, "Adr", "");
            record.ReceiverAddress = sourceHeader.ReadString(firstKey, "Odb", record.BuyerAddress);
            record.PrintReceiver = sourceHeader.ReadBool(firstKey, "DOdb", false);
        }
        // A separate document keeps its source's sale date; a collective one takes the made
        // document's issue date.
        if (targetContext.IsUsed(HeaderField::kSaleDate))
            record.SaleDate = request.Separate ? last.Record.SaleDate : record.IssueDate;
        // The last source's method wins, then the buyer's "SpZap"; if both are empty, the method
        // already in the made record stays.
        if (targetContext.IsUsed(HeaderField::kPaymentMethod)) {
            std::string method = last.Record.PaymentMethod;
            if (method.empty() && services.Companies && !record.Counterparty.empty())
                method = services.Companies->ReadString(record.Counterparty, "SpZap", "");
            if (!method.empty())
                record.PaymentMethod = method;
        }
        const bool passEvent =
            PassesBusinessEvent(request.SourceKind) && targetContext.IsUsed(HeaderField::kBusinessEvent);
        if (passEvent) {
            record.BusinessEvent = last.Record.BusinessEvent;
            record.EventCopy = last.Record.EventCopy;
        }
        if (sourceContext.IsUsed(HeaderField::kSpecyfikacjaButton) &&
            targetContext.IsUsed(HeaderField::kSpecyfikacjaButton)) {
            record.SpecyfikacjaOptions = last.Record.SpecyfikacjaOptions;
            record.Specyfikacja = last.Record.Specyfikacja;
        }
        if (computed.Count() > 0)
            record.ComputedGoods = computed.GetAsString();
        record.Write(targetContext, *target.Header, target.Positions, made.Key);
        // Set after Write, so this value stands whatever Write left under the key. An empty copy
        // removes the key, so no older value lingers.
        if (passEvent && record.EventCopy.empty())
            target.Header->DeleteKey(made.Key, "ZdarzK");
        else if (passEvent)
            target.Header->WriteString(made.Key, "ZdarzK", record.EventCopy);
        target.Header->WriteBoolDefault(made.Key, "Netto", last.Net, true);
        target.Header->WriteBoolDefault(made.Key, "NDruk", last.NetPrint, true);

        // The buyer's payment term sets the due date.
        DateTime dueDate = request.DueDate;
        if (services.Companies && !record.Counterparty.empty()) {
            const int days = services.Companies->ReadInteger(record.Counterparty, "TZapl", kNoPaymentTerm);
            // The term counts from the issue date, so 14 days gives the issue date plus 14. A
            // buyer without a term leaves the requested due date.
            if (days != kNoPaymentTerm)
                dueDate = record.IssueDate + days;
        }
        if (services.Receivables)
            services.Receivables->WriteMadeReceivable(
                {.SourceKind = request.SourceKind,
                 .Sources = request.Sources,
                 .Made = made,
                 .IssueDate = record.IssueDate,
                 .DueDate = dueDate,
                 .UsesPaymentSchedule = services.UsesPaymentSchedule && services.UsesPaymentSchedule(made.Kind),
                 .RepaymentTitle =
                     services.Settings ? store::CompanySettings(*services.Settings).LastUsed().PaymentTitle() : ""});
        if (services.Links)
            for (const std::string& key : request.Sources)
                services.Links->AddLink({request.SourceKind, key}, made);
    }
    // Runs after the record is written, so the stock is updated from the joined positions.
    if (services.StockUpdated && services.UpdateStock && services.StockUpdated(made))
        services.UpdateStock(made, false);
    if (transaction)
        transaction->Commit();
}

}  // namespace orv::trade
