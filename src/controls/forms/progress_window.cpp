// The progress window of TMyDialogs: a text, a bar and "Stop", modal for the
// user while the caller's code keeps running on the main thread and lets
// the window answer the user at each update.

#include "controls/buttons/fit_button.h"
#include "controls/drawing/color_theme.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/my_label.h"
#include "controls/panels/bottom_line.h"
#include "controls/panels/colorizer.h"
#include "controls/system/form_placement.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"
#include "util/progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>

#include <algorithm>

namespace orv::controls {

namespace {

constexpr int kClientWidth = 419;
constexpr int kLabelLeft = 13;

QProgressBar* BarOf(const QWidget* form) { return form->findChild<QProgressBar*>(QStringLiteral("pbProgress")); }

}  // namespace

// Key preview and close query of the progress form: Enter and Esc press
// "Stop"; the window closes only once the work is stopped.
class ProgressFormFilter : public QObject {
public:
    ProgressFormFilter(TMyDialogs& owner, TModalForm* form) : QObject(form), owner_(owner), form_(form)
    {
        form->installEventFilter(this);
    }

    // Returning true keeps the event from the form, so its own key and close handling does not
    // run. Enter or Esc with Shift, Ctrl or Alt returns false and goes on to the form like other
    // keys.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != form_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The numeric pad's Enter arrives with KeypadModifier set; unless it is masked out,
            // the test against NoModifier fails for that key.
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            const bool stopKey =
                key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (stopKey && modifiers == Qt::NoModifier) {
                if (auto* stop = form_->findChild<TFitButton*>(QStringLiteral("btnStop")))
                    stop->click();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::Close) {
            // Until Stopped is set a close request is refused, so the window cannot vanish while
            // the work goes on. Afterwards it is only hidden: progressForm_ still points to it,
            // and ShowProgress may find it in its modal state.
            if (!owner_.Stopped) {
                event->ignore();
                return true;
            }
            form_->hide();
            event->accept();
            return true;
        }
        return false;
    }

private:
    TMyDialogs& owner_;
    TModalForm* form_;
};

void TMyDialogs::BuildProgressForm()
{
    const int d = ColorTheme() == 1 ? 3 : 0;
    TModalForm* form = NewDialogForm();
    progressForm_ = form;
    form->setObjectName(QStringLiteral("ProgressDlg"));
    // No title-bar buttons: the work ends through "Stop".
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    TColorizer::ColorizeForm(form);
    ApplyDefaultFont(form);

    auto* label = new TMainLabel(form);
    label->setObjectName(QStringLiteral("lbText"));
    auto* stop = new TFitButton("Stop", form);
    stop->setObjectName(QStringLiteral("btnStop"));
    stop->setDefault(true);
    QObject::connect(stop, &QPushButton::clicked, form, [this] { StopClicked(); });
    auto* bar = new QProgressBar(form);
    bar->setObjectName(QStringLiteral("pbProgress"));
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    auto* strip = new TBottomLine(form);
    strip->SetStripHeight(37);
    // Created after the button, the strip would lie over it; lower() puts it beneath its siblings.
    strip->lower();
    new ProgressFormFilter(*this, form);

    TColorizer::ColorizeControl(form);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, ToQColor(DialogColor()));
    form->setPalette(pal);
    form->setAutoFillBackground(true);

    // One line of text above the bar; a taller font pushes the bar and the
    // button down.
    // Measured on the tallest letters the text may bring.
    label->setText(QString::fromUtf8("ŻÓŁĆąęgjy"));
    const int labelHeight = std::max(label->sizeHint().height(), 18);
    label->clear();
    label->setGeometry(kLabelLeft, 10, kClientWidth - kLabelLeft - 10, labelHeight);
    // With a label 18 high, 10 + 18 + 2 = 30 does not reach 34 and shift is 0. A label 30 high
    // with d = 0 gives 42 - 34 = 8, so the button moves to 42 and the bar to 47.
    const int shift = std::max(0, 10 + labelHeight + 2 - (34 + d));
    stop->move(kClientWidth - 95, 34 + d + shift);
    bar->setGeometry(kLabelLeft, 39 + d + shift, kClientWidth - 113, 18);
    const int height = std::max(68 + d + shift, stop->geometry().bottom() + 1 + 7);
    form->setFixedSize(kClientWidth, height);
}

TModalForm* TMyDialogs::GetProgressForm()
{
    // CloseProgress clears the pointer, so the next use builds a new form.
    if (!progressForm_)
        BuildProgressForm();
    return progressForm_;
}

void TMyDialogs::ShowProgress(const std::string& caption, int max, ProgressOptions options)
{
    TModalForm* form = GetProgressForm();
    form->setWindowTitle(ToQString(caption));
    QProgressBar* bar = BarOf(form);
    // A max of 0 or less gives the range 0 to 0, which Qt draws as a busy bar.
    bar->setMaximum(std::max(0, max));
    switch (options.Place) {
    case ProgressPlace::kOffScreen: form->move(-5000, form->y()); break;
    case ProgressPlace::kFixedPlace: form->move(100, 100); break;
    case ProgressPlace::kMainMonitor:
    default: PlaceFormOnMonitor(form); break;
    }
    if (!form->isVisible()) {
        // Closed by the user after "Stop" but not yet ended.
        if (form->IsModalState())
            form->EndModal();
        form->BeginModal();
    }
    QApplication::processEvents();
    // CloseProgress leaves Stopped true; without this reset the first CheckStopped of the next run
    // would throw.
    Stopped = false;
    CloseOnStop = options.CloseOnStop;
}

void TMyDialogs::UpdateProgress(const std::string& text, int position)
{
    TModalForm* form = GetProgressForm();
    auto* label = form->findChild<TMainLabel*>(QStringLiteral("lbText"));
    const QFont font = label->font();
    label->setText(ToQString(ShortenTextToWidth(text, kClientWidth - kLabelLeft - 10, "%s", &font)));
    QProgressBar* bar = BarOf(form);
    // QProgressBar ignores a value outside its range, so it is clamped first: position 12 with a
    // maximum of 10 shows a full bar.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    // A "Stop" click is handled in here and, with CloseOnStop, runs CloseProgress, so form, label
    // and bar must not be used after this call.
    QApplication::processEvents();
}

void TMyDialogs::CheckStopped()
{
    QApplication::processEvents();
    if (Stopped)
        throw util::SilentAbort();
}

int TMyDialogs::GetProgressPosition() const
{
    if (!progressForm_)
        return 0;
    const QProgressBar* bar = BarOf(progressForm_);
    // Qt sets the value to one below the minimum, here -1, when a new maximum is less than the old
    // value; that is reported as 0.
    return std::max(bar->value(), 0);
}

void TMyDialogs::CloseProgress()
{
    // Set before the form is closed, because the event filter refuses a Close event while it is
    // false.
    Stopped = true;
    TModalForm* form = progressForm_;
    if (!form)
        return;  // closed already ("Stop" with CloseOnStop)
    // Cleared before EndModal, so a nested or second call, such as the session's destructor after
    // a "Stop" with CloseOnStop, returns early.
    progressForm_ = nullptr;
    if (form->IsModalState())
        form->EndModal();
    else
        form->hide();
}

void TMyDialogs::StopClicked()
{
    if (CloseOnStop)
        CloseProgress();
    else
        Stopped = true;
}

}  // namespace orv::controls
