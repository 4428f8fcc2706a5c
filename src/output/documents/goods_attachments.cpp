/*
 * Gathers the files that can go out with a document's e-mail. RowGoodsNames gives the goods name
 * of each printed row, and CollectGoodsAttachments turns such names into one attachment list per
 * name, reading the stored text and the file check through the caller's functions. The two keep
 * the same order, which lets a list be matched to its row by index.
 */
#include "output/documents/goods_attachments.h"

#include "model/organizer/attachments.h"
#include "output/log_category.h"
#include "platform/error.h"
#include "platform/win1250.h"

#include <system_error>

namespace orv::output {

namespace fs = std::filesystem;

// Names repeat when goods stand in several rows; dropping duplicates would shift the lists away
// from their rows.
std::vector<std::string> RowGoodsNames(const DocumentPrintData& data, model::SectionCode kind)
{
    std::vector<std::string> names;
    if (kind == model::SectionCode::kCostEstimate) {
        for (const CostEstimateGroup& group : data.Groups)
            for (const PrintPosition& position : group.Positions)
                names.push_back(position.Name);
        return names;
    }
    names.reserve(data.Positions.size());
    for (const PrintPosition& position : data.Positions)
        names.push_back(position.Name);
    return names;
}

namespace {

// The error code form does not throw on a file system failure, so a path that cannot be checked
// counts as missing.
bool RegularFileExists(const fs::path& file)
{
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// The attachments of one goods item whose files are there.
std::vector<PositionAttachment> AttachmentsOf(std::string_view goods, const std::string& stored,
                                              const GoodsAttachmentSources& sources)
{
    std::vector<PositionAttachment> attachments;
    // Goods with nothing stored end here, without a parse and without a log entry.
    if (stored.empty())
        return attachments;
    model::TZalacznikiLista list;
    try {
        list.SetAsString(stored);
    } catch (const Error& error) {
        qCWarning(output::Log) << "the attachments of the goods" << platform::Win1250ToUtf8(goods).c_str() << ":"
                               << platform::Win1250ToUtf8(error.what()).c_str();
        // One unreadable list costs only its own row the attachments; the other rows go on.
        return attachments;
    }
    for (int i = 0; i < list.Count(); ++i) {
        const model::TZalacznik& card = *list.GetItem(i);
        if (card.FileName.IsEmpty())
            continue;
        const fs::path file = platform::Win1250ToPath(card.FileName.Resolve());
        if (!(sources.FileExists ? sources.FileExists(file) : RegularFileExists(file)))
            continue;
        // An attachment without a title goes by its file name alone, so "docs/card.pdf" shows as
        // "card.pdf".
        std::string name = card.GetTitle();
        if (name.empty())
            name = platform::PathToWin1250(file.filename());
        attachments.push_back({.Name = std::move(name), .File = file, .Send = true});
    }
    return attachments;
}

}  // namespace

CollectedAttachments CollectGoodsAttachments(const std::vector<std::string>& goodsNames,
                                             const GoodsAttachmentSources& sources)
{
    CollectedAttachments collected;
    collected.Lists.reserve(goodsNames.size());
    for (const std::string& goods : goodsNames) {
        const std::string stored = sources.StoredAttachments ? sources.StoredAttachments(goods) : std::string();
        PositionAttachments list{.PositionName = goods, .Attachments = AttachmentsOf(goods, stored, sources)};
        // Found must be updated before the list is moved away on the next step, and once true it
        // stays true.
        collected.Found = collected.Found || !list.Attachments.empty();
        collected.Lists.push_back(std::move(list));
    }
    return collected;
}

}  // namespace orv::output
