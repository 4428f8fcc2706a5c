#include "controls/categories/multi_memo_category.h"

#include "controls/categories/category_panel.h"
#include "controls/dropdown/pull_memo2.h"
#include "util/list_routines/string_list_routines.h"

#include <QFocusEvent>
#include <QPointer>

namespace orv::controls {

TMultiMemoKategoria::TMultiMemoKategoria(util::UserPrompts& prompts, QWidget* parent) : TMultiMemo(parent)
{
    setObjectName(QStringLiteral("MultiMemoKategoria"));
    // The panel draws itself visible whenever it holds a category; a hidden
    // holder keeps it off the screen.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("KategoriaPanelHolder"));
    holder->hide();
    panel_ = new TKategoriaPanel(prompts, holder);
    connect(panel_, &TKategoriaPanel::changed, this, [this] { TakePanelNames(); });
}

TMultiMemoKategoria::~TMultiMemoKategoria() = default;

void TMultiMemoKategoria::SetCategories(model::TKategorieLista* categories) { panel_->SetCategories(categories); }

model::TKategorieLista* TMultiMemoKategoria::Categories() const { return panel_->Categories(); }

void TMultiMemoKategoria::focusInEvent(QFocusEvent* event)
{
    if (Categories() && event->reason() != Qt::PopupFocusReason)
        SetItems(Categories()->GetNames());
    TMultiMemo::focusInEvent(event);
}

void TMultiMemoKategoria::FillList()
{
    if (!Categories())
        return;
    panel_->SetText(model::CategoriesToText(Values()));
    QWidget* anchor = Host() ? static_cast<QWidget*>(Host()) : this;
    panel_->ShowMenu(anchor);
}

void TMultiMemoKategoria::TakePanelNames()
{
    // A category made or renamed in the menu's windows is a suggestion now;
    // so is a name of the values that the program's list does not hold (the
    // panel has dropped it from the list by now), or it would be lost.
    util::TStringList suggestions = Categories()->GetNames();
    const util::TStringList names(panel_->Names());
    for (const util::TStringItem& name : names)
        if (util::IndexOfText(name.Str, suggestions) < 0)
            suggestions.Add(name.Str);
    SetItems(suggestions);
    SetValuesFromText(true, &names);
}

}  // namespace orv::controls
