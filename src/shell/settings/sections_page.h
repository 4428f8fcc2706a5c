#pragma once

// Chapters 1 and 2 of the settings window: the switches of the document
// kinds and of the ledgers, each shown while its section is available, with
// the buttons of their detail pages.  The window reads and writes the
// switches with the "Przejdź do" list.

#include "shell/settings/chapter_page.h"

#include <map>

namespace orv::shell {

class SectionsPage : public ChapterPage {
    Q_OBJECT

public:
    // The ledgers' chapter (2) or the document kinds' (1).
    SectionsPage(const ChapterArgs& args, bool ledgers);

    const std::map<model::SectionCode, controls::TDescCheck*>& Checks() const { return checks_; }

protected:
    void FollowSwitches() override;

private:
    bool ledgers_;
    std::map<model::SectionCode, controls::TDescCheck*> checks_;
    controls::TFitButton* btnStawki_ = nullptr;
    controls::TFitButton* btnPodatki_ = nullptr;
};

}  // namespace orv::shell
