#pragma once

// Chapter 9 of the settings window: the order of the "Przejdź do" list,
// the headline colours, the toolbar's commands and the shortcuts.  Its
// lists are filled each time it is shown, from the other chapters' state.

#include "shell/settings/chapter_page.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace orv::controls {
class TMyComboBox;
}  // namespace orv::controls

namespace orv::app {
class ShortcutEditor;
}  // namespace orv::app

namespace orv::shell {

class TShortcutsPage;

class AppearancePage : public ChapterPage {
    Q_OBJECT

public:
    explicit AppearancePage(const ChapterArgs& args);
    ~AppearancePage() override;

    void Save() override;
    void Entered() override;

private:
    void FillOrderList();
    void FillShortcuts();
    void FillToolbarList();
    void SaveToolbarList();
    void FillColourList();
    void ShowHeadline();
    void ChangeColour();
    void MoveSection(int step);

    std::unique_ptr<app::ShortcutEditor> shortcutEditor_;
    TShortcutsPage* shortcutsPage_ = nullptr;
    controls::TMyComboBox* cbZmienKolor_ = nullptr;
    std::vector<std::int32_t> colourIds_;
    QPushButton* headline_ = nullptr;
    QListWidget* lxKolejnosc_ = nullptr;
    QListWidget* lxPasek_ = nullptr;
    // The names of the commands listed in lxPasek_, row by row.
    std::vector<std::string> toolbarNames_;
    bool toolbarChanged_ = false;
    controls::TDescCheck* cxColorize_ = nullptr;
};

}  // namespace orv::shell
