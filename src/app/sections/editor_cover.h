#pragma once

// Frames laid over the editor page (calendar, goods attachments, business
// events, recycle bin) hide the editor's headline and categories while they
// are shown and give them back when they leave.  Several may cover at once:
// the categories panel comes back only when the last one has left.

#include "model/section_codes.h"

#include <string>

namespace orv::app {

// What covering changes on the main window.
class EditorCoverTarget {
public:
    virtual ~EditorCoverTarget() = default;
    virtual void BeginHeadlineUpdate() = 0;
    virtual void EndHeadlineUpdate() = 0;
    virtual std::string HeadlineText() const = 0;
    virtual model::SectionCode HeadlineSection() const = 0;
    virtual void SetHeadline(const std::string& text, model::SectionCode section) = 0;
    virtual void UpdateListButtons() = 0;
    // The open entry has categories.
    virtual bool OpenEntryHasCategories() const = 0;
    // Shows or hides the categories panel; the headline makes room for it.
    virtual void SetCategoriesPanelVisible(bool visible) = 0;
};

// What a covering frame keeps to give back when it leaves.
struct SavedHeadline {
    std::string Text = {};
    model::SectionCode Section = model::SectionCodeFromInt(0);
};

class EditorCover {
public:
    explicit EditorCover(EditorCoverTarget& target) : target_(target) {}

    // Cover: saves the headline into `saved`, hides the categories panel and
    // blanks the headline.  Uncover: puts `saved` back and, once no frame
    // covers any more, shows the panel when the entry has categories.  An
    // uncover without a cover is ignored.
    void CoverEditor(bool cover, SavedHeadline& saved);
    int Count() const { return count_; }
    // The categories panel may be shown (nothing covers the editor).
    bool Uncovered() const { return count_ == 0; }

private:
    EditorCoverTarget& target_;
    int count_ = 0;
};

}  // namespace orv::app
