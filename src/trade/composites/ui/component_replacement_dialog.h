#pragma once

// TZmianaSkladnika: "Zamiana składnika", asked when the user leaves a
// component level after replacing a component: record the replacement only
// for the document's recipient, in the whole folder, and whether to ask
// again.

#include "controls/forms/my_form.h"
#include "trade/composites/component_replacement.h"

class QWidget;

namespace orv::controls {
class TFitButton;
class TMyCheckBox;
}  // namespace orv::controls

namespace orv::trade::ui {

class TZmianaSkladnika : public controls::TMyForm {
    Q_OBJECT

public:
    explicit TZmianaSkladnika(const ReplacementQuestion& question, QWidget* parent = nullptr);

    // The boxes as they stand; Ok as the window closed (after exec).
    ReplacementAnswer Answer(bool ok) const;

    controls::TMyCheckBox* cxOdb() const { return cxOdb_; }
    controls::TMyCheckBox* cxFold() const { return cxFold_; }
    controls::TMyCheckBox* cxNiePokazuj() const { return cxNiePokazuj_; }

private:
    controls::TMyCheckBox* cxOdb_ = nullptr;
    controls::TMyCheckBox* cxFold_ = nullptr;
    controls::TMyCheckBox* cxNiePokazuj_ = nullptr;
    controls::TFitButton* btnOK_ = nullptr;
    controls::TFitButton* btnAnuluj_ = nullptr;
};

// Shows the dialog modally over the parent and answers.
ReplacementAnswer AskComponentReplacement(const ReplacementQuestion& question, QWidget* parent);

}  // namespace orv::trade::ui
