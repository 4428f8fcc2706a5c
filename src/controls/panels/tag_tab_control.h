#pragma once

// TTagTabControl: tabs that stand for integer tags, each of which can carry
// a mark (a small picture before its caption).  With an active-tab colour
// the colour theme draws the tabs itself: the selected one filled with that
// colour and captioned in white.

#include "controls/drawing/colors.h"
#include "controls/drawing/theme_hook.h"
#include "controls/text/text_room.h"

#include <QIcon>
#include <QTabBar>

#include <functional>
#include <string>
#include <vector>

namespace orv::controls {

class TTagTabControl : public QTabBar, public ThemeHook {
    Q_OBJECT

public:
    explicit TTagTabControl(QWidget* parent = nullptr);

    // The caption of a tag; without it the tag in decimal.
    std::function<std::string(int tag)> OnGetText;
    // Which mark picture: the bold one or the plain one.
    bool Bold2 = false;

    void AddTag(int tag);
    void ClearTags();
    // Rebuilds the tabs from the tags (clears every mark) and selects the
    // same tab index again; deferred while an update is open.
    void Rebuild();
    void BeginUpdate();
    void EndUpdate();
    void BeginMarkUpdate();
    void EndMarkUpdate();

    int GetTagCount() const { return static_cast<int>(tags_.size()); }
    int GetSelectedTag() const;
    // Selects the tab of the tag without firing the change signal.
    void SelectTag(int tag);
    void SetTagMarked(int tag, bool marked);
    bool IsTagMarked(int tag) const;
    int TagAt(int index) const;
    int IndexOfTag(int tag) const;
    void SetActiveColor(TColor color);

    int RebuildCount() const { return rebuildCount_; }
    // Where the tab's caption is drawn, in which font.
    TextPlacement TabCaption(int index) const;

    void ApplyTheme() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RefreshPictures();

    std::vector<int> tags_;
    std::vector<bool> marks_;
    std::vector<QIcon> images_;
    TColor activeColor_ = 0;
    int designedHeight_ = -1;
    int updateCount_ = 0;
    bool rebuildPending_ = false;
    int markUpdateCount_ = 0;
    bool refreshPending_ = false;
    bool ownerDraw_ = false;
    int rebuildCount_ = 0;
};

}  // namespace orv::controls
