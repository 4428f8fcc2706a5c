/*
 * Reads the text a control shows, whatever its class, and remembers the first reading for each
 * control. ControlCaption tries the kit's own classes first and falls back to the plain Qt ones.
 * TBakCaption stores that result on the first request and answers later requests from its entries,
 * which hold the controls through QPointer and so notice when one is destroyed. Ask for the
 * original before writing a filled-in caption, or the filled-in text is what gets remembered.
 */
#include "controls/state/bak_caption.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/glyph_combo_box.h"
#include "controls/labels/desc_header.h"
#include "controls/labels/desc_rows.h"
#include "controls/labels/headline.h"
#include "controls/labels/info_label.h"
#include "controls/labels/progress_labels.h"
#include "controls/memos/dfw_memo.h"
#include "controls/memos/mem_memo.h"
#include "controls/memos/memo_host.h"
#include "controls/panels/panel.h"
#include "controls/text/qt_text.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace orv::controls {

namespace {

// The kit's own controls keep their caption apart from what Qt draws (a
// button may show it cut short); they come first.
bool KitCaption(const QObject* control, std::string& caption)
{
    // The result says whether the class was recognised, not whether there is text: a TMemoHost
    // without a memo gives an empty caption and still returns true, so the Qt fallback is not
    // tried for it. TMemoHost is reached with dynamic_cast, which does not need the target to be a
    // QObject class.
    if (auto* info = qobject_cast<const TInfoLabel*>(control))
        caption = info->Caption();
    else if (auto* headline = qobject_cast<const THeadline*>(control))
        caption = headline->Text();
    else if (auto* header = qobject_cast<const TDescHeader*>(control))
        caption = header->Caption();
    else if (auto* progress = qobject_cast<const TProgressLabel*>(control))
        caption = progress->Caption();
    else if (auto* warning = qobject_cast<const TWarnLabel*>(control))
        caption = warning->Caption();
    else if (auto* row = qobject_cast<const TDescButton*>(control))
        caption = row->GetCaption();
    else if (auto* button = qobject_cast<const TFitButton*>(control))
        caption = button->Caption();
    else if (auto* check = qobject_cast<const TMyCheckBox*>(control))
        caption = check->Caption();
    else if (auto* glyph = qobject_cast<const TGlyphComboBox*>(control))
        caption = glyph->Text();
    else if (auto* memo = qobject_cast<const TDFWMemoes*>(control))
        caption = memo->Text();
    else if (auto* host = dynamic_cast<const TMemoHost*>(control))
        caption = host->HostedMemo() ? host->HostedMemo()->Text() : std::string();
    else if (auto* panel = qobject_cast<const Panel*>(control))
        caption = FromQString(panel->Caption());
    else
        return false;
    return true;
}

QString QtCaption(const QObject* control)
{
    // A QAction is not a widget, so it has to be tested before the cast below turns it away.
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    auto* widget = qobject_cast<const QWidget*>(control);
    if (!widget)
        return {};
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    // The window title comes last, so a label or an edit that stands as a window of its own still
    // gives its text rather than its title.
    if (widget->isWindow())
        return widget->windowTitle();
    return {};
}

}  // namespace

std::string ControlCaption(const QObject* control)
{
    if (!control)
        return {};
    std::string caption;
    if (KitCaption(control, caption))
        return caption;
    // Qt texts are QString and need converting, while the kit's branches already deliver
    // std::string.
    return FromQString(QtCaption(control));
}

std::string TBakCaption::GetOriginal(QObject* control)
{
    // Entries of destroyed controls go first, so a new control at a freed
    // address never meets an old caption.
    std::erase_if(entries_, [](const Entry& e) { return e.Control.isNull(); });
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [control](const Entry& e) { return e.Control.data() == control; });
    // If "Faktury za %" was stored and the control now shows "Faktury za 5", the stored "Faktury
    // za %" is returned and the control is not read.
    if (it != entries_.end())
        return it->Caption;
    std::string caption = ControlCaption(control);
    // A null control gets an empty caption and no entry. It cannot match an existing one either,
    // since the entries whose pointer went null were erased above.
    if (control)
        entries_.push_back({caption, control});
    return caption;
}

void TBakCaption::Forget(const QObject* control)
{
    // The pointer is only compared, not followed. Entries of destroyed controls are dropped along
    // the way, so a null argument does just that cleanup.
    std::erase_if(entries_, [control](const Entry& e) { return e.Control.isNull() || e.Control.data() == control; });
}

int TBakCaption::Count() const
{
    // Entries of destroyed controls stay in the vector until the next GetOriginal or Forget, so
    // its size may be too high: three entries with one control destroyed count as 2.
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.Control.isNull(); }));
}

}  // namespace orv::controls
