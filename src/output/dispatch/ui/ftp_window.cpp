/*
 * Collects the values of an FTP upload and lets OK through once the required ones are typed. The
 * caller fills the fields through the accessors before the window runs and reads them afterwards;
 * the window itself stores nothing. A click on OK asks MissingFieldMessage for the first gap, then
 * either accepts or shows that message and stays open.
 */
#include "output/dispatch/ui/ftp_window.h"

#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "util/prompts/user_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orv::output::ui {

using namespace orv::literals;
using controls::ToQString;

TfFTP::TfFTP(util::UserPrompts* prompts, QWidget* parent) : TMyForm(parent), prompts_(prompts)
{
    setObjectName("fFTP");
    setWindowTitle(ToQString("Wyślij na WWW"_w));
    edFTP_ = new QLineEdit(this);
    edUzytkownik_ = new QLineEdit(this);
    edHaslo_ = new QLineEdit(this);
    edHaslo_->setEchoMode(QLineEdit::Password);
    edKatalog_ = new QLineEdit(this);
    edPlik_ = new QComboBox(this);
    edPlik_->setEditable(true);
    edPlik_->addItem("index.html");
    edPlik_->model()->sort(0);
    cxNiePokazuj_ = new QCheckBox(ToQString("Nie &pokazuj tego okna ponownie"_w), this);
    btnOK_ = new QPushButton("OK", this);
    btnOK_->setDefault(true);
    btnAnuluj_ = new QPushButton("Anuluj", this);
    // The names must be set before the caption loop below, which derives the label names from
    // them.
    edFTP_->setObjectName("edFTP");
    edUzytkownik_->setObjectName("edUzytkownik");
    edHaslo_->setObjectName("edHaslo");
    edKatalog_->setObjectName("edKatalog");
    edPlik_->setObjectName("edPlik");
    cxNiePokazuj_->setObjectName("cxNiePokazuj");
    btnOK_->setObjectName("btnOK");
    btnAnuluj_->setObjectName("btnAnuluj");

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {{"&Serwer FTP:", edFTP_},
                                                     {"&Użytkownik:", edUzytkownik_},
                                                     {"&Hasło:", edHaslo_},
                                                     {"&Katalog:", edKatalog_},
                                                     {"&Nazwa pliku:", edPlik_}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(ToQString(platform::Utf8ToWin1250(caption)), this);
        // Cuts off "ed" and puts "lb" in front, so edFTP gets the label lbFTP.
        label->setObjectName(QString("lb") + field->objectName().mid(2));
        label->setBuddy(field);
        controls::KeepTextRoom(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    // After the five fields row is 5, so the check box takes the line under them, across both
    // columns.
    grid->addWidget(cxNiePokazuj_, row, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnAnuluj_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(315, 210);

    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);
}

// The focus moves from a zero timer, once the event loop runs again after the show. With this as
// its context, the call is dropped if the window is destroyed first.
void TfFTP::FormShow()
{
    edHaslo_->setFixedHeight(edUzytkownik_->sizeHint().height());
    // The focus goes where the user has something left to type.
    QTimer::singleShot(0, this, [this] {
        // With no server the focus stays where Qt put it.
        if (edFTP_->text().isEmpty())
            return;
        if (edHaslo_->text().isEmpty())
            edHaslo_->setFocus();
        else
            btnOK_->setFocus();
    });
}

// Checks server, user, password and file name in that order, so the user hears of one gap at a
// time. The folder is not checked: an empty one passes.
std::string TfFTP::MissingFieldMessage() const
{
    if (edFTP_->text().isEmpty())
        return "Wpisz adres serwera FTP.";
    if (edUzytkownik_->text().isEmpty())
        return "Wpisz nazwę użytkownika."_w;
    if (edHaslo_->text().isEmpty())
        return "Wpisz hasło."_w;
    if (edPlik_->currentText().isEmpty())
        return "Wpisz nazwę pliku."_w;
    return {};
}

void TfFTP::btnOKClick()
{
    const std::string missing = MissingFieldMessage();
    if (missing.empty()) {
        accept();
        return;
    }
    // Without prompts nothing is shown, and the window just stays open.
    if (prompts_)
        prompts_->Show(missing, util::PromptKind::kWarning, util::PromptButtons::kOk);
}

}  // namespace orv::output::ui
