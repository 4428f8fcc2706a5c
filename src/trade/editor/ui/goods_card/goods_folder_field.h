#pragma once

// "Folder:" of the position entry as the folder picker of the goods tree
// ("FCombo"): its drop-down edits the tree, the folders added, renamed,
// moved or deleted there go to the sink, and goods moved between folders
// drop the goods filter cache.  The owner connects what a chosen folder
// means to it.

#include "trade/goods/goods_save.h"
#include "util/prompts/user_prompts.h"

class QObject;

namespace orv::controls {
class TFolderChangeSink;
class TTreeCombo;
}  // namespace orv::controls

namespace orv::trade::ui {

class TPozycje;

// Null when the links have no goods tree or questions.
controls::TTreeCombo* BindGoodsFolderField(QObject& owner, TPozycje& frame, const GoodsSaveLinks& links,
                                           util::UserPrompts& prompts, controls::TFolderChangeSink* sink);

}  // namespace orv::trade::ui
