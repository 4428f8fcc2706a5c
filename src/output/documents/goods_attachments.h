#pragma once

// The attachments the goods of a document's positions carry, offered with
// the document's e-mail: for every row the goods' stored attachment list
// ("zalacz" in the goods store), keeping only the attachments whose file is
// there to send.  Texts are Windows-1250.

#include "model/section_codes.h"
#include "output/dispatch/output_request.h"
#include "output/xml/document_print_data.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::output {

// The goods names of the document's rows, in order: every section's rows of
// a cost estimate, the positions of any other kind.
std::vector<std::string> RowGoodsNames(const DocumentPrintData& data, model::SectionCode kind);

struct GoodsAttachmentSources {
    // The goods' stored attachment list; empty: none.
    std::function<std::string(std::string_view goods)> StoredAttachments = {};
    // Null: a regular file is at the path.
    std::function<bool(const std::filesystem::path&)> FileExists = {};
};

struct CollectedAttachments {
    // One list per row, in the rows' order; rows without attachments keep
    // an empty list, so a list's place is its row's.
    std::vector<PositionAttachments> Lists = {};
    // At least one list is not empty.
    bool Found = false;
};

// For every goods name its attachments: an attachment without a file name
// or whose file is missing is left out.  A stored list that cannot be read
// gives an empty list (the log says why).
[[nodiscard]] CollectedAttachments CollectGoodsAttachments(const std::vector<std::string>& goodsNames,
                                                           const GoodsAttachmentSources& sources);

}  // namespace orv::output
