/*
 * Builds the row of fields and labels in which a document number is edited. LayoutEditors goes
 * over the scheme's parts twice: first to measure the fixed texts and count the variable parts,
 * then to place the controls from left to right. Each control is handed to the scheme inside an
 * adapter, through which the scheme reads, writes and focuses it. Typing goes the other way, from
 * the field's signal to the scheme's EditorChanged.
 */
#include "controls/fields/numbering_editors.h"

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "util/text/text_helpers.h"

#include <QFontMetrics>
#include <QPointer>

#include <memory>

namespace orv::controls {

namespace {

// Gaps around a fixed text.
constexpr int kGapBefore = 7;
constexpr int kGapAfter = 7;
constexpr int kAdvanceAfter = 9;

// An editor of the scheme over one of its controls; freeing it frees the
// control.
template <class Control> class ControlEditor : public model::TNumeracjaEditor {
public:
    explicit ControlEditor(Control* control) : control_(control) {}
    // The container is the control's parent and may delete it first; the QPointer is then null and
    // the delete does nothing.
    ~ControlEditor() override { delete control_.data(); }
    ControlEditor(const ControlEditor&) = delete;
    ControlEditor& operator=(const ControlEditor&) = delete;

    // Once the control is gone the tag reads -1, texts read as empty, and writing or focusing does
    // nothing.
    int Tag() const override { return control_ ? controls::Tag(control_.data()) : -1; }

protected:
    QPointer<Control> control_;
};

class FieldEditor : public ControlEditor<TPullMemo3> {
public:
    using ControlEditor::ControlEditor;
    bool IsEditControl() const override { return true; }
    std::string Text() const override { return control_ ? control_->GetText() : std::string(); }
    void SetText(std::string_view text) override
    {
        if (control_)
            control_->SetText(std::string(text));
    }
    void SetFocus() override
    {
        if (control_)
            control_->setFocus(Qt::OtherFocusReason);
    }
};

class LabelEditor : public ControlEditor<TMyLabel> {
public:
    using ControlEditor::ControlEditor;
    bool IsEditControl() const override { return false; }
    std::string Text() const override { return control_ ? control_->Caption() : std::string(); }
    void SetText(std::string_view text) override
    {
        if (control_)
            control_->SetCaption(std::string(text));
    }
    // A fixed text takes no typing, so a request for the focus is ignored.
    void SetFocus() override {}
};

// Both passes measure with this, without the blanks around the text, so the space added to a "/"
// label is not counted.
int FixedTextWidth(const QFontMetrics& metrics, const std::string& text)
{
    return metrics.horizontalAdvance(ToQString(util::Trim(text))) - 1;
}

}  // namespace

TPullMemo3* LayoutEditors(model::TNumeracja& scheme, QWidget* container, int height)
{
    // The old editors must go first, since freeing them deletes their controls from the same
    // container.
    scheme.ClearEditors();
    const QFontMetrics metrics(container->font());
    const int count = scheme.Count();
    int fixedWidth = 0;
    int editable = 0;
    for (int i = 0; i < count; ++i) {
        const model::TNumeracjaPole& part = *scheme.GetPart(i);
        if (part.Kind != model::NumberingPartKind::kFixedText) {
            ++editable;
            continue;
        }
        fixedWidth += FixedTextWidth(metrics, part.Text);
        if (i > 0)
            fixedWidth += kGapBefore;
        if (i < count - 1)
            fixedWidth += kGapAfter;
    }
    // Variable parts share equally what the fixed texts leave: 300 wide with a text of 4 between
    // two fields gives (300 - 4 - 7 - 7) / 2 = 141 each. A scheme of fixed texts only skips the
    // division by zero.
    const int fieldWidth = editable > 0 ? (container->width() - fixedWidth) / editable : 0;

    TPullMemo3* first = nullptr;
    int left = 0;
    for (int i = 0; i < count; ++i) {
        const model::TNumeracjaPole& part = *scheme.GetPart(i);
        const bool last = i == count - 1;
        if (part.Kind == model::NumberingPartKind::kFixedText) {
            const std::string trimmed = util::Trim(part.Text);
            auto* label = new TMyLabel(trimmed == "/" ? std::string("/ ") : trimmed, container);
            label->setObjectName(QStringLiteral("NumberText%1").arg(i));
            label->move(left + (i > 0 ? kGapBefore : 0), 3);
            // The tag is the part's index in the scheme, which the adapter reports as its Tag().
            SetTag(label, i);
            label->show();
            scheme.AddEditor(std::make_unique<LabelEditor>(label));
            left += FixedTextWidth(metrics, part.Text) + (last ? 0 : kAdvanceAfter);
            continue;
        }
        auto* field = new TPullMemo3(container);
        field->setObjectName(QStringLiteral("NumberPart%1").arg(i));
        field->SetUpperCaseAll(true);
        field->SetWordWrap(false);
        field->SetBtnVisible(false);
        field->SetDefaultHeight(height);
        // A month written without a leading zero still needs two characters from October to
        // December. A width of 0 sets no limit.
        const bool oneDigitMonth = part.Kind == model::NumberingPartKind::kDate &&
                                   part.Period == model::NumberingPeriod::kMonth && part.Width == 1;
        if (part.Width != 0)
            field->SetMaxLength(oneDigitMonth ? 2 : part.Width);
        SetTag(field, i);
        // At least the given height, more when the field's one line needs it.
        const int fieldHeight = field->GetMemo()->OneLineHeight(height);
        // The last field takes all the width that is left, so rounding in the division leaves no
        // gap at the right edge.
        field->setGeometry(left, 0, last ? container->width() - left : fieldWidth, fieldHeight);
        // The container only grows, so a later call with a smaller height does not shrink it
        // again.
        if (container->height() < fieldHeight)
            container->resize(container->width(), fieldHeight);
        // The connection ends with the field, but it holds the scheme by reference, so the scheme
        // must outlive the field.
        QObject::connect(field, &TPullMemo3::fieldChanged, field, [&scheme] { scheme.EditorChanged(); });
        // Qt keeps a child hidden when it is added to a parent already on screen, hence the
        // explicit show.
        field->show();
        scheme.AddEditor(std::make_unique<FieldEditor>(field));
        if (!first)
            first = field;
        left += fieldWidth;
    }
    // The field belongs to its editor in the scheme, so the pointer is good only until the editors
    // are next replaced.
    return first;
}

}  // namespace orv::controls
