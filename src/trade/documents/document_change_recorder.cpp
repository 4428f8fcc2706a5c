/*
 * Turns a committed save into one change record on the network object, and does nothing without
 * that object or without a document key.
 */
#include "trade/documents/document_change_recorder.h"

namespace orv::trade {

void DocumentChangeRecorder::SaveCommitted(const SavedDocument& document)
{
    app::TSiec* network = network_ ? network_() : nullptr;
    if (!network || document.Key.empty())
        return;
    // Saving under the same key is no renumbering: "1/A" over "1/A" leaves OldName empty, while
    // "2/A" over "1/A" passes "1/A".
    const bool renamed = !document.OldKey.empty() && document.OldKey != document.Key;
    network->RecordCardChange({.Kind = document.Kind,
                               .Name = document.Key,
                               .OldName = renamed ? document.OldKey : std::string(),
                               .Type = app::ChangeRecordType::kCard},
                              {.Record = true, .ToRecycleBin = false});
}

}  // namespace orv::trade
