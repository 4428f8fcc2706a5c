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
    edFTP = new QLineEdit(this);
    edUzytkownik = new QLineEdit(this);
    edHaslo = new QLineEdit(this);
    edHaslo->setEchoMode(QLineEdit::Password);
    edKatalog = new QLineEdit(this);
    edPlik = new QComboBox(this);
    edPlik->setEditable(true);
    edPlik->addItem("index.html");
    edPlik->model()->sort(0);
    cxNiePokazuj = new QCheckBox(ToQString("Nie &pokazuj tego okna ponownie"_w), this);
    btnOK = new QPushButton("OK", this);
    btnOK->setDefault(true);
    btnAnuluj = new QPushButton("Anuluj", this);
    edFTP->setObjectName("edFTP");
    edUzytkownik->setObjectName("edUzytkownik");
    edHaslo->setObjectName("edHaslo");
    edKatalog->setObjectName("edKatalog");
    edPlik->setObjectName("edPlik");
    cxNiePokazuj->setObjectName("cxNiePokazuj");
    btnOK->setObjectName("btnOK");
    btnAnuluj->setObjectName("btnAnuluj");

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {{"&Serwer FTP:", edFTP},
                                                     {"&Użytkownik:", edUzytkownik},
                                                     {"&Hasło:", edHaslo},
                                                     {"&Katalog:", edKatalog},
                                                     {"&Nazwa pliku:", edPlik}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(ToQString(platform::Utf8ToWin1250(caption)), this);
        label->setObjectName(QString("lb") + field->objectName().mid(2));
        label->setBuddy(field);
        controls::KeepTextRoom(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(cxNiePokazuj, row, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(315, 210);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfFTP::FormShow()
{
    edHaslo->setFixedHeight(edUzytkownik->sizeHint().height());
    // The focus goes where the user has something left to type.
    QTimer::singleShot(0, this, [this] {
        if (edFTP->text().isEmpty())
            return;
        if (edHaslo->text().isEmpty())
            edHaslo->setFocus();
        else
            btnOK->setFocus();
    });
}

std::string TfFTP::MissingFieldMessage() const
{
    if (edFTP->text().isEmpty())
        return "Wpisz adres serwera FTP.";
    if (edUzytkownik->text().isEmpty())
        return "Wpisz nazwę użytkownika."_w;
    if (edHaslo->text().isEmpty())
        return "Wpisz hasło."_w;
    if (edPlik->currentText().isEmpty())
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
    if (prompts_)
        prompts_->Show(missing, util::PromptKind::kWarning, util::PromptButtons::kOk);
}

}  // namespace orv::output::ui
