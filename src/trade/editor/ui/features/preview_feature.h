#pragma once

// "Podgląd" of the document editor (a receipt's "Drukuj" without a fiscal
// printer): the document as it stands, edits not saved yet included, goes
// to the preview; nothing is saved.

#include "trade/editor/ui/editor_feature.h"

#include <QObject>

#include <filesystem>

namespace orv::trade::ui {

// The document the preview is asked for.
struct PreviewedDocument {
    model::SectionCode Kind{};
    std::string Key;
    DocumentRecord Record;
    // None where the kind has no due date.
    std::optional<DateTime> DueDate;
};

// The document previewed or, with dragOnly, its printout only rendered into
// a file named after it (dragged out of the program): the file, empty when
// none was rendered.
using PreviewOfDocument = std::function<std::filesystem::path(const PreviewedDocument& document, bool dragOnly)>;

class PreviewFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kPreview;
    explicit PreviewFeature(PreviewOfDocument preview) : preview_(std::move(preview)) {}
    static EditorFeatureFactory Factory(PreviewOfDocument preview)
    {
        return [preview = std::move(preview)] { return std::make_unique<PreviewFeature>(preview); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    // "Podgląd" shows where the kind has a preview (a transfer's and a
    // purchase's come later), with the kind's caption.
    void Attach(EditorHost& host) override;
    // The nested edits closed and the totals renewed, then the document as
    // it stands goes to the preview.  The file rendered; empty when none
    // was (a nested edit stayed open, the printout failed, a receipt
    // printed).
    std::filesystem::path Preview(bool dragOnly);

private:
    PreviewOfDocument preview_;
    EditorHost* host_ = nullptr;
    // The context of the button's connection: it ends with the feature.
    QObject guard_;
};

}  // namespace orv::trade::ui
