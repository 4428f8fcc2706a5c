#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"
#include "store/company_settings.h"
#include "trade/goods/company_goods.h"

namespace orv::shell {

namespace {

// Stock: the derived-documents register, the open company's deliveries,
// the stock effect of documents, the goods rows' stock pictures, the stock log.
class StockPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // The derived-documents register: a loaded document knows its sources
        // and the documents made from it; the acceptance records its links.
        c.derived = std::make_unique<trade::DerivedRegisterKeeper>(session);
        // Kept in the company settings, written with each change inside the
        // transaction of the save, deletion or acceptance that makes it.
        c.derived->SetSettings(
            [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Ovconfig() : nullptr; });

        // Stock: the open company's deliveries, the stock effect of
        // documents on them (the editor's load and save, a deletion, the
        // derived-documents register, the shared folder's records) and the
        // entry list's answer whether a document updated the stock.
        c.companyStock = std::make_unique<CompanyStock>(session, c.prompts, &c.stockLog);
        c.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *c.companyStock));
        c.stock = std::make_unique<trade::DocumentStock>(trade::DocumentStockSetup{
            .Deliveries = [&c] { return c.companyStock->Current(); },
            .StoresOfKind =
                [&session](model::SectionCode kind) {
                    return trade::KindStorePair{session.GetKindStore(kind), session.GetKindItemStore(kind)};
                },
            .Derived = c.derived.get(),
            .OrdersUpdateAtInvoice =
                [&session, &c] {
                    return store::CompanySettings(session.Ovconfig()).Stock().OrderStockAfterInvoice() && c.workspace &&
                           c.workspace->Fields().IsHeaderFieldUsed(model::SectionCode::kOrder,
                                                                   trade::HeaderField::kInvoiceNumber);
                },
            .Now = {},
            // The stock of composite goods walks the components of the open
            // document's copies, else of the goods records.
            .Components = [&c]() -> trade::TSkladnikiUtils* {
                return c.workspace ? &c.workspace->Composites() : nullptr;
            }});
        trade::DocumentStock& stock = *c.stock;
        c.derived->SetStockHooks(
            {.ApplyStockEffect =
                 [&stock](const trade::DocumentRef& document, bool alsoInWorkingSet) {
                     stock.UpdateStockForDerived(document.Kind, document.Key, false, alsoInWorkingSet, false);
                 },
             .IsStockUpdated =
                 [&stock](const trade::DocumentRef& document) {
                     return stock.IsStockUpdatedByDocument(document.Key, document.Kind, true);
                 },
             .RemoveStockEffect =
                 [&stock](const trade::DocumentRef& document, bool alsoInWorkingSet) {
                     stock.UpdateStockForDerived(document.Kind, document.Key, true, alsoInWorkingSet, false);
                 }});
        // A peer's record: before every part that erases a document's positions.
        c.stockEffects = std::make_unique<trade::StockRecordEffects>(stock);
        session.RecordEffects().Add(*c.stockEffects);
        // A record carries the document's register entries; a restored or
        // received document brings them back, its sources' stock following.
        c.derivedEffects = std::make_unique<trade::DerivedRecordEffects>(*c.derived, c.prompts, [&c] {
            trade::TDostawyUtils* utils = c.stock ? c.stock->Deliveries() : nullptr;
            return utils && utils->Working().Count() > 0;
        });
        session.RecordEffects().Add(*c.derivedEffects);
    }
    void WindowReady(Composition& c) override
    {
        app::OpenCompany& company = *c.company;
        // The goods rows' pictures: in stock and several deliveries, from the
        // item's stored deliveries.
        auto storedLots = [&c](std::string_view name) -> std::unique_ptr<trade::TDostawyLista> {
            trade::TDostawyUtils* utils = c.companyStock->Current();
            if (!utils)
                return nullptr;
            auto lots = std::make_unique<trade::TDostawyLista>(utils->Setup().Rules);
            lots->Load(utils->Setup().Sources, name);
            return lots;
        };
        trade::CompanyGoods(company).SetStockAnswers(
            {.HasAnyStock =
                 [storedLots](std::string_view name) {
                     const auto lots = storedLots(name);
                     return lots && lots->HasAnyStock();
                 },
             .HasDistinctLots =
                 [storedLots, &c](std::string_view name) {
                     const auto lots = storedLots(name);
                     return lots && lots->HasDistinctLots(!c.workspace->PriceOptions().SaleNet);
                 },
             .Lots = [storedLots, &c](std::string_view name) -> std::unique_ptr<model::TGoodsLots> {
                 auto lots = storedLots(name);
                 if (!lots)
                     return nullptr;
                 return std::make_unique<trade::StoredGoodsLots>(std::move(lots), !c.workspace->PriceOptions().SaleNet);
             }});
        c.autosave.SetCompany(&company);
        // Stock log: the section and the document open while a change is logged.
        c.stockLog.SetServices({.Now = {}, .Context = [&c] {
                                    trade::StockLogContext context{.Section = c.session->CurrentSection(),
                                                                   .DocumentKey = {}};
                                    if (c.documents) {
                                        const app::DocumentCommands::OpenEntryFacts open = c.documents->OpenEntry();
                                        if (open.Open)
                                            context.DocumentKey = open.Key;
                                    }
                                    return context;
                                }});
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeStockPart() { return std::make_unique<StockPart>(); }

}  // namespace orv::shell
