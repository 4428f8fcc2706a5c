/*
 * Lets a user change or set a password and writes it into the TPracownik passed by reference.
 * Problem() is the one judge of the entries: a text change runs EntriesChanged(), which makes OK
 * the default button while Problem() is empty, and btnOkClick() asks it again before storing.
 * Whether the old password is needed is carried by the enabled state of its field, so that state
 * must be set before Problem() is asked.
 */
#include "shell/login/password_change_form.h"

#include "app/login/user_login.h"
#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;

// Keeps a reference to user, which must outlive the form.
TZmienHasloForm::TZmienHasloForm(model::TPracownik& user, PasswordChangeOptions options, QWidget* parent)
    : QDialog(parent), user_(user), options_(options)
{
    setObjectName("ZmienHasloForm");
    setWindowTitle(controls::ToQString(user.FullName()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto field = [this](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName,
                        const std::string& caption) {
        label = new QLabel(controls::ToQString(caption), this);
        label->setObjectName(labelName);
        edit = new QLineEdit(this);
        edit->setObjectName(editName);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(180);
        label->setBuddy(edit);
        controls::KeepTextRoom(label);
        // From here a text change reaches Problem(), which reads all three fields, and then btnOk_
        // and lbBlad_. No text may be set until the constructor has made them.
        connect(edit, &QLineEdit::textChanged, this, &TZmienHasloForm::EntriesChanged);
    };
    field(lbAktualne_, edAktualne_, "lbAktualne", "edAktualne", "Aktualne hasło:"_w);
    field(lbNowe_, edNowe_, "lbNowe", "edNowe", "Nowe hasło:"_w);
    field(lbPowtorz_, edPowtorz_, "lbPowtorz", "edPowtorz", "Powtórz nowe hasło:"_w);
    lbBlad_ = new QLabel(this);
    lbBlad_->setObjectName("lbBlad");
    lbBlad_->setStyleSheet("color: #b00000;");
    lbBlad_->hide();

    btnOk_ = new controls::TFitButton("OK", this);
    btnOk_->setObjectName("btnOk");
    // Buttons in a QDialog are autoDefault unless told otherwise, and Qt would then choose a
    // default by itself. With it off, OK is the default only when EntriesChanged() says so.
    btnOk_->setAutoDefault(false);
    btnCancel_ = new controls::TFitButton("Anuluj", this);
    btnCancel_->setObjectName("btnCancel");
    btnCancel_->setAutoDefault(false);
    connect(btnOk_, &QPushButton::clicked, this, &TZmienHasloForm::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(lbAktualne_, 0, 0);
    grid->addWidget(edAktualne_, 0, 1);
    grid->addWidget(lbNowe_, 1, 0);
    grid->addWidget(edNowe_, 1, 1);
    grid->addWidget(lbPowtorz_, 2, 0);
    grid->addWidget(edPowtorz_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    if (options_.FirstPassword) {
        lbPierwsze_ = new QLabel(controls::ToQString("Nie masz jeszcze hasła. Ustal je, aby się zalogować:"_w), this);
        lbPierwsze_->setObjectName("lbPierwsze");
        controls::KeepTextRoom(lbPierwsze_);
        layout->addWidget(lbPierwsze_);
        lbAktualne_->hide();
        edAktualne_->hide();
    }
    layout->addLayout(grid);
    layout->addWidget(lbBlad_);
    layout->addLayout(buttons);
    // The window follows the layout's size hint, so it grows when the error line appears and
    // shrinks when it hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    edAktualne_->setEnabled(options_.RequireCurrent && UserLogin::HasPassword(user_));
    EntriesChanged();
}

void TZmienHasloForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read again at each showing, since the referenced user may have gained or lost a password
    // since construction.
    edAktualne_->setEnabled(options_.RequireCurrent && UserLogin::HasPassword(user_));
    (edAktualne_->isEnabled() ? edAktualne_ : edNowe_)->setFocus();
}

bool TZmienHasloForm::IsCurrentPassword(const std::string& text) const
{
    // Checked on a copy: an old check value is upgraded only at log-in.
    model::TUzytkownik copy = user_.User;
    return copy.CheckPassword(text) != model::PasswordCheck::kRefused;
}

// The first failing test gives the message: with both a wrong current password and a wrong
// repetition, only the current password is named.
std::string TZmienHasloForm::Problem() const
{
    const std::string fresh = controls::FromQString(edNowe_->text());
    if (edAktualne_->isEnabled() && !IsCurrentPassword(controls::FromQString(edAktualne_->text())))
        return "Aktualne hasło jest nieprawidłowe."_w;
    if (options_.FirstPassword && fresh.empty())
        return "Hasło nie może być puste."_w;
    // Runs even when the current password is not asked for, so reusing the stored password is
    // refused there too.
    if (IsCurrentPassword(fresh))
        return "Nowe hasło musi się różnić od aktualnego."_w;
    if (fresh != controls::FromQString(edPowtorz_->text()))
        return "Powtórzone hasło różni się od nowego."_w;
    return {};
}

bool TZmienHasloForm::OkIsDefault() const { return btnOk_->isDefault(); }

void TZmienHasloForm::EntriesChanged()
{
    btnOk_->setDefault(Problem().empty());
    // The message told of the entries at the last click, which have changed since.
    lbBlad_->hide();
}

void TZmienHasloForm::btnOkClick()
{
    const std::string problem = Problem();
    if (!problem.empty()) {
        lbBlad_->setText(controls::ToQString(problem));
        controls::KeepTextRoom(lbBlad_);
        lbBlad_->show();
        return;
    }
    // Changes the card in memory; slots connected directly to passwordChanged() run before
    // accept() closes the window and already see the new password.
    user_.User.SetPassword(controls::FromQString(edNowe_->text()));
    emit passwordChanged();
    accept();
}

}  // namespace orv::shell
