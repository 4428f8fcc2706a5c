/*
 * Builds the rows that settings pages are stacked from; each constructor fixes the height through
 * SetUpRow, then places any children by hand. In TDescCheck every route to a new value, be it the
 * box, a click on the row or description, or SetChecked, ends in the box's toggled signal, from
 * which BoxChanged updates the caption and emits Clicked. stored_ holds the last value set by
 * code, and the box is compared with it to mark an edit.
 */
#include "controls/labels/desc_rows.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/drawing/color_theme.h"
#include "controls/labels/my_accessible.h"
#include "controls/panels/my_bevel.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QEvent>
#include <QMouseEvent>

namespace orv::controls {

namespace {

// A settings row: a space as text, no bevel, 500 wide, taking its parent's
// background.
void SetUpRow(Panel* row, int height)
{
    row->SetBevelOuter(Panel::Bevel::None);
    row->SetParentBackground(true);
    row->resize(500, height);
    // Equal minimum and maximum pin the height and leave the width free, so a parent can stretch a
    // row only sideways.
    row->setMinimumHeight(height);
    row->setMaximumHeight(height);
}

// The description under a row's title: smaller and in the accent colour in
// the colour theme.
void StyleDescription(QLabel* label, bool changeSize)
{
    if (ColorTheme() == 1) {
        label->move(label->x(), 17);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, ToQColor(clThemeAccent));
        label->setPalette(pal);
        if (changeSize) {
            QFont f = label->font();
            f.setPointSize(9);
            label->setFont(f);
        }
    } else {
        // Without the colour theme the palette and font are dropped whole, whatever changeSize
        // says, so the label inherits both again.
        label->move(label->x(), 15);
        label->setPalette(QPalette());
        label->setFont(QFont());
    }
}

}  // namespace

TDescButton::TDescButton(QWidget* parent) : Panel(parent)
{
    SetUpRow(this, 47);
    title_ = new QLabel(this);
    title_->setObjectName("lbCaption");
    title_->move(0, 0);
    description_ = new QLabel(this);
    description_->setObjectName("lbDescription");
    // The description ends at 40 + 304 = 344, 6 pixels short of the button, which runs from 350 to
    // the row's edge at 500.
    description_->setGeometry(40, 15, 304, 30);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    KeepTextRoom(title_);
    KeepTextRoom(description_);
    button_ = new TFitButton(this);
    button_->setObjectName("btnAction");
    button_->setGeometry(350, 2, 150, button_->height());
    connect(button_, &QPushButton::clicked, this, &TDescButton::Clicked);
    InstallAccessibleFactory();
}

std::string TDescButton::GetCaption() const { return FromQString(title_->text()); }

void TDescButton::SetCaption(const std::string& caption)
{
    title_->setText(ToQString(caption));
    title_->adjustSize();
}

std::string TDescButton::GetCaptionLabel() const { return FromQString(description_->text()); }

void TDescButton::SetCaptionLabel(const std::string& text) { description_->setText(ToQString(text)); }

std::string TDescButton::GetCaptionButton() const { return button_->Caption(); }

void TDescButton::SetCaptionButton(const std::string& caption) { button_->SetCaption(caption); }

void TDescButton::ApplyTheme() { StyleDescription(description_, true); }

TDescCheck::TDescCheck(QWidget* parent) : Panel(parent)
{
    SetUpRow(this, 32);
    box_ = new TMyCheckBox(this);
    box_->setObjectName("cxCheck");
    box_->setGeometry(0, 0, width(), 16);
    description_ = new QLabel(this);
    description_->setObjectName("lbDescription");
    description_->setGeometry(40, 15, width() - 40, 17);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    KeepTextRoom(description_);
    description_->installEventFilter(this);
    connect(box_, &QCheckBox::toggled, this, [this] { BoxChanged(); });
    InstallAccessibleFactory();
}

bool TDescCheck::GetChecked() const { return box_->isChecked(); }

void TDescCheck::SetChecked(bool checked)
{
    // stored_ must be set first, as setChecked emits toggled at once and the caption weight is
    // worked out from both values. When the box already agrees no signal comes, so the weight is
    // refreshed here: after a user ticks a box stored as false the caption is bold, and
    // SetChecked(true) makes it normal without Clicked.
    stored_ = checked;
    if (box_->isChecked() == checked)
        UpdateCaptionWeight();
    else
        box_->setChecked(checked);
}

std::string TDescCheck::CaptionCheck() const { return box_->Caption(); }

void TDescCheck::SetCaptionCheck(const std::string& caption) { box_->SetCaption(caption); }

std::string TDescCheck::CaptionLabel() const { return FromQString(description_->text()); }

void TDescCheck::SetCaptionLabel(const std::string& text) { description_->setText(ToQString(text)); }

void TDescCheck::UpdateCaptionWeight()
{
    QFont f = box_->font();
    f.setBold(box_->isChecked() != stored_);
    box_->setFont(f);
}

void TDescCheck::BoxChanged()
{
    UpdateCaptionWeight();
    emit Clicked();
}

void TDescCheck::Toggle()
{
    if (!isEnabled())
        return;
    box_->setChecked(!box_->isChecked());
    box_->setFocus();
}

void TDescCheck::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Toggle();
    Panel::mouseReleaseEvent(event);
}

bool TDescCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == description_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Toggle();
        // The release must stop here: a label ignores it, and Qt would hand it on to the row,
        // whose mouseReleaseEvent would toggle the box back.
        return true;
    }
    return Panel::eventFilter(watched, event);
}

void TDescCheck::resizeEvent(QResizeEvent* event)
{
    // The constructor resizes the row before the children exist, but Qt holds back the resize
    // event of a widget not yet shown, so both pointers are set by now.
    Panel::resizeEvent(event);
    box_->resize(width(), box_->height());
    description_->resize(width() - 40, description_->height());
}

void TDescCheck::ApplyTheme() { StyleDescription(description_, false); }

TDescPanel::TDescPanel(QWidget* parent) : Panel(parent) { SetUpRow(this, 27); }

TDescSeparator::TDescSeparator(QWidget* parent) : Panel(parent)
{
    SetUpRow(this, 20);
    bevel_ = new TMyBevel(this);
    bevel_->SetShape(TMyBevel::Shape::TopLine);
    // Centred in the 500-pixel row: (500 - 250) / 2 = 125.
    bevel_->setGeometry(125, 9, 250, 2);
}

}  // namespace orv::controls
