#pragma once

// TKoszFrame: the recycle bin's page ("Kosz"): the list of deleted entries,
// newest last, and the commands that restore the chosen entry, empty the
// bin and close the page.  The questions go through the program's dialogs.

#include "app/recycle/recycle_bin.h"
#include "util/prompts/user_prompts.h"

#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace orv::controls {
class TFitButton;
class TMyGroupBox;
class TVSTListBox;
}  // namespace orv::controls

namespace orv::shell {

class TKoszFrame : public QWidget {
    Q_OBJECT

public:
    TKoszFrame(app::TKosz& bin, app::RestoreTargets targets, util::UserPrompts& prompts, QWidget* parent = nullptr);

    // Shows the bin's entries again (after an entry was added elsewhere).
    void Refresh();
    // Restores the chosen entry; on success its row and entry go.
    void RestoreSelected();
    // Asks, then deletes every entry with its file.
    void EmptyBin();

signals:
    // After the bin changed (the main window's bin icon).
    void binChanged();
    // Shortly after "Zamknij", once its handler has returned.
    void closeRequested();

public:
    controls::TVSTListBox* List() const { return lxKosz_; }
    QMenu* PopupMenu() const { return popup_; }

protected:
    // A double click on a row restores it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    app::TKosz& bin_;
    app::RestoreTargets targets_;
    util::UserPrompts& prompts_;
    controls::TMyGroupBox* gbKosz_ = nullptr;
    controls::TVSTListBox* lxKosz_ = nullptr;
    controls::TFitButton* btnPrzywroc_ = nullptr;
    controls::TFitButton* btnOproznij_ = nullptr;
    controls::TFitButton* btnZamknij_ = nullptr;
    QMenu* popup_ = nullptr;
};

}  // namespace orv::shell
