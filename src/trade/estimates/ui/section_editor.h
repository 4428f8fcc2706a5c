#pragma once

// TSekcje: the sections of an open cost estimate edited over the document
// header ("Edycja sekcji"): sections added and removed, each one's title,
// whether the printout shows it, whether its content goes into new cost
// estimates, and the link that carries the sum of the section above into
// this one ("Wstaw sumę wyższej sekcji:", "Suma jako:", "Wartość sumy:").
// The link's fields shown for section i are stored on section i - 1.
//
// The frame edits the owner's list in place and keeps a snapshot of it (the
// copies made when it opened or when a change was last applied), against
// which the owner reprices the sum lines of sections whose link changed.
// Leaving a section, adding one and "OK" check the section left: an empty
// or repeated title and a zero sum percent are questioned.

#include "trade/estimates/estimate_sections.h"
#include "util/prompts/user_prompts.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QGroupBox;

namespace orv::controls {
class TFitButton;
class TFitPngButton;
class TMyCalc;
class TMyCheckBox;
class TMyComboBox;
class TPullMemo3;
class TVSTListBox;
}  // namespace orv::controls

namespace orv::trade::ui {

class TSekcje : public QWidget {
    Q_OBJECT

public:
    explicit TSekcje(util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TSekcje() override;
    TSekcje(const TSekcje&) = delete;
    TSekcje& operator=(const TSekcje&) = delete;

    // Opens the editor on the owner's sections (kept, not owned) with the
    // given one selected, and shows it.  editable: "Dodaj" and "Usuń" work
    // (the document has no derived documents); matchesTemplate: the content
    // box works; goodsNames: the goods a sum may price (sorted, no
    // composites).
    void Load(TGrupyLista& sections, int selected, bool editable, bool matchesTemplate,
              std::vector<std::string> goodsNames);

    // True unless the section being edited has an empty or repeated title
    // or a zero sum percent and the user does not want to go on (the
    // faulty field then has the focus).  A true result ends the editing of
    // that section.
    bool ValidateEdited();
    // "OK": when the check accepts, the frame hides and returned() tells
    // the section selected.  False: refused, the frame stays.
    bool Close();
    int SelectedIndex() const;
    // The section whose fields are shown; null: none.
    const TGrupa* EditedSection() const { return edited_; }
    const TGrupyLista* Snapshot() const { return snapshot_.get(); }

    // The handlers, as the user's actions run them (public for the tests).
    void lxSekcjeClick(int index);
    void btnDodajClick();
    void btnUsunClick();
    void cbNazwaEnter();
    void cbNazwaChange();
    void cbNazwaExit();
    void cxDrukujClick();
    void cxSumaClick();
    void cbTowarChange();
    void edProcentChange();
    void cxSzablonClick();

signals:
    // A section changed: the document counts as changed.
    void changed();
    // The owner reprices the sum lines against the snapshot, which the
    // frame renews right after.
    void applyChanges(const TGrupyLista& snapshot);
    // A title changed: the section choice wants the names again.
    void namesChanged();
    // A section was removed: the owner renews the section choice (and
    // shows the first section when the current one went).
    void sectionRemoved();
    // "OK": the section to show.
    void returned(int index);

protected:
    // Entering a field of the frame makes "Dodaj" the default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFrame();
    // The selected row's section taken into the fields (a click on a row).
    void SelectionChanged();
    void ShowSumFields();
    void ShowContentState();
    void ApplyChanges();
    void edEnter();
    int EditedIndex() const;
    // The section above the edited one; null for the highest.
    TGrupa* SectionAbove() const;
    void SetNameRows();
    void SaveAndResetMems();

    util::UserPrompts& prompts_;
    TGrupyLista* list_ = nullptr;
    std::unique_ptr<TGrupyLista> snapshot_;
    TGrupa* edited_ = nullptr;
    std::string nameOnEntry_;
    // Set while the frame fills its fields: no handler takes that as an
    // edit.
    int guard_ = 0;

    QGroupBox* gb_ = nullptr;
    controls::TVSTListBox* lxSekcje_ = nullptr;
    controls::TFitButton* btnDodaj_ = nullptr;
    controls::TFitButton* btnUsun_ = nullptr;
    controls::TPullMemo3* cbNazwa_ = nullptr;
    controls::TMyCheckBox* cxDrukuj_ = nullptr;
    controls::TMyCheckBox* cxSuma_ = nullptr;
    controls::TMyComboBox* cbTowar_ = nullptr;
    controls::TMyCalc* edProcent_ = nullptr;
    controls::TMyCheckBox* cxSzablon_ = nullptr;
    controls::TFitPngButton* btnPowrot_ = nullptr;
};

// The messages of the editor.
std::string EmptySectionNameMessage();
std::string RepeatedSectionNameMessage();
std::string ZeroSumPercentMessage();
// A check's message turned into the question whether to go on.
std::string GoOnQuestion(const std::string& message);
std::string OnlySectionMessage();
std::string DeleteSectionQuestion();
std::string HighestSectionMessage();
// Item 0 of "Suma jako:".
std::string FirstPositionItem();

}  // namespace orv::trade::ui
