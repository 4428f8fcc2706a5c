#pragma once

// TMultiMemoKategoria: a multi-value memo choosing categories.  It owns a
// category panel (never shown) bound to the program's list of categories:
// entering the memo makes the list's names its suggestions, and its arrow
// opens the panel's category menu under the memo, loaded with the memo's
// values.  What the user ticks there comes back as the memo's values, with
// the memo's change events.

#include "controls/dropdown/multi_memo.h"
#include "model/categories/categories.h"
#include "util/prompts/user_prompts.h"

namespace orv::controls {

class TKategoriaPanel;

class TMultiMemoKategoria : public TMultiMemo {
    Q_OBJECT

public:
    // The panel's windows ask through `prompts`.
    explicit TMultiMemoKategoria(util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TMultiMemoKategoria() override;

    // The program's list (not owned); binding it leaves the values as they
    // are.
    void SetCategories(model::TKategorieLista* categories);
    model::TKategorieLista* Categories() const;
    TKategoriaPanel& Panel() const { return *panel_; }

protected:
    // The category menu; nothing while no list is bound.
    void FillList() override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void TakePanelNames();

    TKategoriaPanel* panel_;
};

}  // namespace orv::controls
