#include "trade/editor/ui/features/preview_feature.h"

#include "controls/text/qt_text.h"

#include <QPushButton>

namespace orv::trade::ui {

using model::SectionCode;

void PreviewFeature::Attach(EditorHost& host)
{
    host_ = &host;
    QPushButton* button = host.Button(EditorButton::kPodglad);
    if (!button)
        return;
    const EditorLayout& layout = host.Layout();
    const SectionCode kind = host.Context().Kind;
    button->setVisible(layout.PreviewShown && kind != SectionCode::kTransfer && kind != SectionCode::kPurchase);
    button->setText(controls::ToQString(layout.PreviewCaption));
    QObject::connect(button, &QPushButton::clicked, &guard_, [this] { (void)Preview(false); });
}

std::filesystem::path PreviewFeature::Preview(bool dragOnly)
{
    if (!host_ || !preview_)
        return {};
    // The nested edits are closed first (the frames laid beside the
    // fields accepted, the components' levels left); one that stays open
    // stops the preview.
    if (!host_->CloseNestedEdits())
        return {};
    // Every link of the sections' sums and the totals renewed.
    host_->RenewSums();
    return preview_({.Kind = host_->Context().Kind,
                     .Key = host_->Key(),
                     .Record = host_->RecordShown(),
                     .DueDate = host_->DueDateShown()},
                    dragOnly);
}

}  // namespace orv::trade::ui
