/*
 * Asks for a password in a modal window and leaves the judgement to the caller's callback. OK runs
 * TryAccept(), which passes the typed text to that callback and accepts the dialog on true; Cancel
 * rejects it. DialogPasswordPrompt turns the result of exec() into a bool, and for a first
 * password it runs TZmienHasloForm instead.
 */
#include "shell/login/login_dialog.h"

#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "shell/login/password_change_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;

LoginDialog::LoginDialog(const std::string& title, std::function<bool(const std::string&)> check, QWidget* parent)
    : QDialog(parent), check_(std::move(check))
{
    setObjectName("LoginDialog");
    setWindowTitle(controls::ToQString(title));
    setMinimumWidth(300);

    lbHaslo_ = new QLabel(controls::ToQString("Podaj hasło:"_w), this);
    lbHaslo_->setObjectName("lbHaslo");
    edHaslo_ = new QLineEdit(this);
    edHaslo_->setObjectName("edHaslo");
    edHaslo_->setEchoMode(QLineEdit::Password);
    lbHaslo_->setBuddy(edHaslo_);
    controls::KeepTextRoom(lbHaslo_);

    btnOk_ = new controls::TFitButton("OK", this);
    btnOk_->setObjectName("btnOk");
    // Enter in the password field presses the default button, so it runs TryAccept() as a click
    // does.
    btnOk_->setDefault(true);
    btnCancel_ = new controls::TFitButton("Anuluj", this);
    btnCancel_->setObjectName("btnCancel");
    connect(btnOk_, &QPushButton::clicked, this, &LoginDialog::TryAccept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbHaslo_);
    layout->addWidget(edHaslo_);
    layout->addLayout(buttons);
    edHaslo_->setFocus();
}

void LoginDialog::TryAccept()
{
    // The callback must not be empty: calling an empty std::function throws.
    if (check_(controls::FromQString(edHaslo_->text()))) {
        accept();
        return;
    }
    edHaslo_->clear();
    edHaslo_->setFocus();
}

bool DialogPasswordPrompt::AskPassword(const std::string& title, const std::function<bool(const std::string&)>& check)
{
    LoginDialog dialog(title, check, parent_);
    return dialog.exec() == QDialog::Accepted;
}

bool DialogPasswordPrompt::SetFirstPassword(model::TPracownik& user)
{
    // Without RequireCurrent the current-password field stays disabled and its check is skipped.
    // The form itself writes the new password into user before exec() returns.
    TZmienHasloForm form(user, {.RequireCurrent = false, .FirstPassword = true}, parent_);
    return form.exec() == QDialog::Accepted;
}

}  // namespace orv::shell
