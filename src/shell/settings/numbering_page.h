#pragma once

// The page "Numeracja" of the detail dialog: the numbering scheme of each
// document kind, field by field, with an example number, and the general
// switches from which the default schemes are built.  Every edit of a scheme
// is written at once; a change of a general switch brings every scheme that
// still equalled its default to the new default.

#include "app/settings/go_to_list.h"
#include "app/settings/settings_environment.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orv::controls {
class TDescCheck;
class TMyCalc;
class TMyComboBox;
}  // namespace orv::controls

namespace orv::shell {

class OptionRows;

class NumberingPage : public QWidget {
    Q_OBJECT

public:
    // The switches are bound to `rows`, which reads and writes them with the
    // rest of the dialog.
    NumberingPage(app::SettingsEnvironment& env, const app::SectionList& goTo, OptionRows& rows,
                  QWidget* parent = nullptr);
    ~NumberingPage() override;

    // After the switches were read: fills the kinds and shows the first.
    void Loaded();
    // Releases the example's editors.
    void Leave();

    const std::vector<model::SectionCode>& Kinds() const { return kinds_; }
    void SelectKind(int index);
    model::TNumeracja* Scheme() const { return scheme_; }

private:
    void ShowFields(int select);
    void ShowField();
    void FieldEdited();
    void RebuildExample();
    void AddField();
    void DeleteField();
    void RestoreDefault();
    void SwitchClicked();
    void UpdateSwitches();
    model::TNumeracjaPole* Field() const;

    app::SettingsEnvironment& env_;
    const app::SectionList& goTo_;
    std::vector<model::SectionCode> kinds_;
    model::TNumeracja* scheme_ = nullptr;
    bool showing_ = false;

    controls::TMyComboBox* cbNumeracjaDokument_ = nullptr;
    QListWidget* lxNumeracja_ = nullptr;
    QPushButton* btnDodaj_ = nullptr;
    QPushButton* btnUsun_ = nullptr;
    QPushButton* btnOryginalne_ = nullptr;
    controls::TMyComboBox* cbRodzaj_ = nullptr;
    QLabel* lbZerujMiesRok_ = nullptr;
    controls::TMyComboBox* cbZerujMiesRok_ = nullptr;
    QCheckBox* cxDlugosc_ = nullptr;
    controls::TMyCalc* edDlugosc_ = nullptr;
    controls::TMyComboBox* cbOdstep_ = nullptr;
    QWidget* pnlPodglad_ = nullptr;
    controls::TDescCheck* cxMiesiac_ = nullptr;
    controls::TDescCheck* cxDwucyfrowy_ = nullptr;
    controls::TDescCheck* cxPierwszyMiesiac_ = nullptr;
};

}  // namespace orv::shell
