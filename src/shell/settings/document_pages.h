#pragma once

// Chapters 6 and 7 of the settings window: the documents' switches, the
// delivery-date line and the buttons of the numbering, the titles and the
// invoice marks (6), and the switches of each document kind, shown while
// its section is on (7).

#include "shell/settings/chapter_page.h"

namespace orv::shell {

// Chapter 6.
class DocumentsPage : public ChapterPage {
    Q_OBJECT

public:
    explicit DocumentsPage(const ChapterArgs& args);

protected:
    void FollowSwitches() override;

private:
    controls::TFitButton* btnNumeracja_ = nullptr;
    controls::TFitButton* btnOznaczenia_ = nullptr;
};

// Chapter 7.
class MoreDocumentsPage : public ChapterPage {
    Q_OBJECT

public:
    explicit MoreDocumentsPage(const ChapterArgs& args);

private:
    controls::TFitButton* btnDokumenty_ = nullptr;
};

}  // namespace orv::shell
