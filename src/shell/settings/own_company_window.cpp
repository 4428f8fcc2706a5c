/*
 * Hosts a company frame lent by the caller and drives its editor through one session: the first
 * show begins it, and a close the editor accepts saves and ends it. Every way of closing passes
 * through done, which can refuse and so keep the window open. Focus is set by a short timer, after
 * the show event has been handled.
 */
#include "shell/settings/own_company_window.h"

#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

using namespace orv::app;

namespace orv::shell {

TMojaFirmaForm::TMojaFirmaForm(OwnCompanyEditor& editor, QWidget* frame, OwnCompanyWindowOptions options,
                               QWidget* parent)
    : controls::TMyForm(parent), editor_(editor), options_(options)
{
    setObjectName("MojaFirmaForm");
    setWindowTitle("Moja firma");
    SetHelpContext(6300);
    auto* layout = new QVBoxLayout(this);
    lbPrompt_ = new QLabel(controls::ToQString("Podaj dane Twojej firmy:"), this);
    lbPrompt_->setObjectName("lbPrompt");
    QFont bold = lbPrompt_->font();
    bold.setBold(true);
    lbPrompt_->setFont(bold);
    controls::KeepTextRoom(lbPrompt_);
    layout->addWidget(lbPrompt_);
    if (frame) {
        // The window now owns the frame and would delete it along with itself, so the caller must
        // take it back before the window is destroyed. Changing the parent hides a widget, hence
        // the show below.
        frame->setParent(this);
        layout->addWidget(frame, 1);
        frame->show();
    }
    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    buttons->addStretch(1);
    btnZamknij_ = new controls::TFitButton("Zamknij", this);
    btnZamknij_->setObjectName("btnZamknij");
    btnZamknij_->setDefault(true);
    buttons->addWidget(btnZamknij_);
    connect(btnZamknij_, &QPushButton::clicked, this, &QDialog::accept);
}

void TMojaFirmaForm::showEvent(QShowEvent* event)
{
    controls::TMyForm::showEvent(event);
    // Show events can come again, for instance after the window was hidden, and the editor must
    // not begin a second time over data already typed.
    if (shown_)
        return;
    shown_ = true;
    editor_.BeginOwnCompany();
    // The editor's help context replaces the one set in the constructor, and is asked for only
    // after the editor has begun.
    SetHelpContext(editor_.HelpContext());
    auto* tmFocus = new QTimer(this);
    tmFocus->setObjectName("tmFocus");
    tmFocus->setSingleShot(true);
    connect(tmFocus, &QTimer::timeout, this, [this] {
        if (options_.BringToFront) {
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
        }
        // A new card starts at the name; one that already has a name starts at the street.
        if (editor_.NameEmpty())
            editor_.FocusName();
        else
            editor_.FocusStreet();
    });
    tmFocus->start(1);
}

void TMojaFirmaForm::done(int result)
{
    // Esc, the close box and "Zamknij" alike save the card; the window
    // stays open with the editor's message when it refuses the data.
    if (!editor_.SaveOwnCompany())
        return;
    // Reached only after a successful save, so a refused close leaves the editor's session running
    // and the user can correct the data and try again.
    editor_.EndOwnCompany();
    // Esc arrives as Rejected, but the card has been saved by then, so the caller is told
    // Accepted.
    controls::TMyForm::done(result == Rejected ? Accepted : result);
}

}  // namespace orv::shell
