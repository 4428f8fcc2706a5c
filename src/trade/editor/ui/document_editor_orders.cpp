// The look of "Specyfikacja": bold while the itemised list holds something.

#include "trade/editor/ui/document_editor.h"

#include <QFont>
#include <QPushButton>

namespace orv::trade::ui {

namespace {

void SetBold(QPushButton* button, bool bold)
{
    if (!button)
        return;
    QFont font = button->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    button->setFont(font);
}

}  // namespace

void TDocumentEditor::UpdateSpecificationButton()
{
    if (btnSpecyfikacja_ && !btnSpecyfikacja_->isHidden())
        SetBold(btnSpecyfikacja_, itemised_.List().IsNotEmpty());
}

}  // namespace orv::trade::ui
