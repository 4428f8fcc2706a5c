#pragma once

// Chapter 10 of the settings window: about the program (updates, contact,
// the program's page).

#include "shell/settings/chapter_page.h"

namespace orv::shell {

class AboutPage : public ChapterPage {
    Q_OBJECT

public:
    explicit AboutPage(const ChapterArgs& args);
};

}  // namespace orv::shell
