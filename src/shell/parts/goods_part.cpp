#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"
#include "trade/goods/company_goods.h"

namespace orv::shell {

namespace {

// Goods: the search's goods questions, the names the positions offer, the
// goods links, composite goods and goods snapshots.
class GoodsPart : public ProgramPart {
public:
    // Nothing of this area exists before the main window.
    void Build(Composition& /*c*/) override {}
    void WindowReady(Composition& c) override
    {
        app::Session& session = *c.session;
        MainWindow& window = *c.window;
        app::OpenCompany& company = *c.company;
        // Goods: the search's goods questions, the names the positions
        // offer (made at every activation), the hint and the GTU marks.
        window.Search().SetGoods(&trade::CompanyGoods(company));
        // An order's card collects the documents linked to it through the
        // derived-documents register.
        window.Search().SetDocumentLinks(c.derived.get());
        // Each editor offers the goods names of the offer as it stands when
        // the editor opens, as the document's kind lists them.
        c.entrySetup.GoodsNames = [&company](model::SectionCode kind) {
            return trade::CompanyGoods(company).CreateGoodsNameList(true, kind);
        };
        c.entrySetup.GtuItems = trade::ReadGtuList(c.options.ProgramFolder);
        c.activation->SetGoodsNameList([&c] {
            app::Session& open = *c.session;
            if (!open.DatabasesOpen())
                return;
            c.entrySetup.NamePrompt = trade::ReadNamePrompt(open.Parametry(), open.Faktpoz());
        });
        c.documents->SetEntrySetup(&c.entrySetup);
        // Goods typed in documents and saved on the goods card go into the
        // main window's goods tree, ordered-only list and goods list.
        // A goods save goes to the shared folder as the goods' record.
        c.goodsCardChanges = {
            .Active = [&session] { return session.Network() && session.Network()->IsNetworkFolderActive(); },
            .Begin =
                [&session](const std::string& name) {
                    session.Network()->BeginCardChange(model::SectionCode::kGoods, name);
                },
            .End =
                [&session](const std::string& name, const std::string& oldName, const std::string& stockDifference) {
                    if (app::TSiec* network = session.Network())
                        network->EndCardChange(name, oldName, "", app::ChangeRecordType::kCard, stockDifference);
                }};
        c.goodsLinks = {.Queries = &trade::CompanyGoods(company),
                        .Tree = &company.StartState().GoodsTree,
                        .OrderedOnly = &company.Lists().GoodsToOrder,
                        .MayCreateGoods = [&c] { return c.users->UserMay(model::UserRight::kCreateGoods); },
                        .ReloadGoodsList = [&window] { window.ReloadGoodsList(); },
                        .CardChanges = &c.goodsCardChanges,
                        .RecentPackagings = &company.Lists().Packagings};
        c.documents->SetGoodsLinks(&c.goodsLinks);
        // Goods maintenance: "Nowy towar" joins the folder the goods list
        // shows; the goods card's "Zamów" and "Odpad" follow the sections on.
        c.documents->SetGoodsPage(
            {.ListFolder = [&window] { return window.FolderFilter().GetFolder(); },
             .SectionOn = [&window](model::SectionCode section) { return window.Queries().IsSectionOn(section); },
             .HoldHeadline = [&window](bool held) { window.Headline().setUpdatesEnabled(!held); }});
        // Composite goods: whether a goods item has components is answered
        // by the open document's copies, else by the goods records that hold
        // "sklad" (the cache start-up keeps); components are written to a goods
        // record as a change of its card.
        {
            trade::TSkladnikiUtils& composites = c.workspace->Composites();
            trade::CompositeServices& services = composites.Services();
            services.ComponentKeys = [&company] { return company.StartState().GoodsComponents.get(); };
            services.FunctionOn = [&company] { return company.Options().CompositeGoods; };
            services.GoodsExists = [&company](std::string_view name) {
                return trade::CompanyGoods(company).GoodsExists(name, true);
            };
            services.IsService = [&company](std::string_view name) {
                return trade::CompanyGoods(company).IsService(name);
            };
            services.CardChanges = &c.goodsCardChanges;
            // Left out of the purchase side's lists; in the goods list a
            // composite of services only has its own picture.
            trade::CompanyGoods(company).SetComponentAnswers(
                [&composites](std::string_view name) { return composites.HasComponents(name); },
                [&composites](std::string_view name) {
                    const trade::ComponentKinds kinds = composites.GetComponentKinds(name);
                    return kinds.HasServices && !kinds.HasGoods;
                });
        }
        // Goods snapshots: the components editor of a document keeps the
        // goods records it changes, and an abandoned document puts them back
        // (a change taken over from another installation stays); the
        // deliveries put back go to the stock change log.
        {
            trade::TSkladnikiUtils& composites = c.workspace->Composites();
            trade::GoodsSnapshotServices& snapshots = c.goodsSnapshots.Services();
            snapshots.Goods = [&session]() -> store::TBiggerIniFile* {
                return session.DatabasesOpen() ? &session.Towary() : nullptr;
            };
            snapshots.CardChanges = &c.goodsCardChanges;
            snapshots.LogStockChange = [&c](const std::string& name, const std::string& deliveries,
                                            const std::string& caller) {
                c.stockLog.LogStockChange({.Goods = name, .Caller = caller, .PackedList = deliveries});
            };
            snapshots.Rewritten = [&composites](const std::string& name) {
                composites.RefreshComponentKey(name);
                if (composites.Services().TrackLocalChange)
                    composites.Services().TrackLocalChange(name);
            };
            composites.Services().Snapshots = &c.goodsSnapshots;
        }
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeGoodsPart() { return std::make_unique<GoodsPart>(); }

}  // namespace orv::shell
