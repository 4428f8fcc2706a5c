/*
 * Counts the frames laid over the editor, so that the first cover hides the categories panel and
 * the last uncover may show it, while each frame keeps its own saved headline.
 */
#include "app/sections/editor_cover.h"

namespace orv::app {

namespace {

class HeadlineUpdate {
public:
    explicit HeadlineUpdate(EditorCoverTarget& target) : target_(target) { target_.BeginHeadlineUpdate(); }
    ~HeadlineUpdate() { target_.EndHeadlineUpdate(); }
    HeadlineUpdate(const HeadlineUpdate&) = delete;
    HeadlineUpdate& operator=(const HeadlineUpdate&) = delete;

private:
    EditorCoverTarget& target_;
};

}  // namespace

void EditorCover::CoverEditor(bool cover, SavedHeadline& saved)
{
    // A frame that leaves twice would otherwise show the panel under
    // another frame still covering the editor.
    if (!cover && count_ == 0)
        return;
    // Its destructor ends the update on return, after the new headline is set.
    const HeadlineUpdate update(target_);
    if (cover) {
        // A second cover saves the blank headline, so the real text returns with the first frame's
        // `saved`.
        saved = {target_.HeadlineText(), target_.HeadlineSection()};
        target_.UpdateListButtons();
        if (count_++ == 0)
            target_.SetCategoriesPanelVisible(false);
        target_.SetHeadline(" ", saved.Section);
    } else {
        target_.UpdateListButtons();
        if (--count_ == 0 && target_.OpenEntryHasCategories())
            target_.SetCategoriesPanelVisible(true);
        target_.SetHeadline(saved.Text, saved.Section);
    }
}

}  // namespace orv::app
