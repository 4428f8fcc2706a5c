/*
 * Handles the goods side of a document's deletion in a session with a network: it erases the
 * document's stored positions and removes goods that were kept only for them. The offer test comes
 * from the caller or, failing that, from the stored folder tree.
 */
#include "trade/goods/old_names_effects.h"

#include "app/kinds/folder_trees.h"
#include "model/kind_traits.h"
#include "platform/log.h"
#include "util/folders/folder_tree.h"

#include <exception>
#include <memory>
#include <utility>

namespace orv::trade {

using namespace orv::literals;

OldNamesRecordEffects::OldNamesRecordEffects(app::Session& session, std::function<bool(const std::string&)> inOffer)
    : session_(session), inOffer_(std::move(inOffer))
{}

std::function<bool(const std::string&)> OldNamesRecordEffects::StoredOffer()
{
    // Without a tree nothing is known to be outside the offer.
    const auto everything = [](const std::string&) { return true; };
    const char* section = app::FolderTreeSection(app::FolderTreeKind::kGoods);
    // Answering "in the offer" for everything keeps the goods, except that those on the
    // ordered-only list can still go with an order or cost estimate.
    if (!session_.Ovconfig().ValueExists(section, "foldat"))
        return everything;
    // Shared, because the returned function outlives this call and std::function needs a copyable
    // target.
    auto tree = std::make_shared<util::TTrTree>();
    try {
        app::FolderTreeFromStored(*tree, session_.Ovconfig().ReadString(section, "foldat", ""));
    } catch (const std::exception& error) {
        platform::LogLine("Nie odczytano drzewa folderów towarów: "_w + error.what());
        return everything;
    }
    // Only the root's own values count, not names found just in subfolders.
    return [tree](const std::string& name) { return tree->Root().Values().IndexOf(name) >= 0; };
}

void OldNamesRecordEffects::RemovingDocument(model::SectionCode kind, const std::string& key, bool deleted)
{
    app::TSiec* network = session_.Network();
    if (!deleted || !network || !model::IsTradeDocument(kind))
        return;
    const DocumentGoodsCleanup cleanup{
        .InOffer = inOffer_ ? inOffer_ : StoredOffer(),
        .OrderedOnly = [network](const std::string& name) { return network->InGoodsToOrder(name); },
        .RemoveGoods = [network](const std::string& name) { network->RemoveGoods(name); }};
    DeleteDocumentPositions([this](model::SectionCode of) { return session_.GetKindItemStore(of); }, kind, key,
                            &cleanup);
}

}  // namespace orv::trade
