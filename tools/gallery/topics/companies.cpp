// The own companies and users: the backup window, the password change and
// the question for a new company's name.

#include "gallery_scenes.h"

#include "controls/forms/my_dialogs.h"
#include "model/people/employees.h"
#include "platform/win1250.h"
#include "shell/backup/backup_window.h"
#include "shell/login/password_change_form.h"

#include <QTimer>

#include <string>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Shows four windows one after another, each in its own block so that it is destroyed before the
// next is built. The first three are shown and presented directly. The last is a modal question
// whose call does not return until it is closed, so a timer set beforehand presents and closes it
// from inside the dialog's own event loop.
void Companies()
{
    {
        orv::shell::TKopiaZapasowa window;
        window.SetFolder("/home/użytkownik/Kopie zapasowe/Księgowość");
        window.show();
        Present(&window, "backup-window");
    }
    {
        model::TPracownik user;
        user.SetFullName("Żaneta Łęczycka-Ślązak"_w);
        user.User.SetPassword("tajne");
        orv::shell::TZmienHasloForm form(user, {.RequireCurrent = true});
        form.show();
        Present(&form, "password-change");
    }
    {
        // A user without a password sets one to log in.
        model::TPracownik user;
        user.SetFullName("Żaneta Łęczycka-Ślązak"_w);
        orv::shell::TZmienHasloForm form(user, {.RequireCurrent = false, .FirstPassword = true});
        form.show();
        Present(&form, "password-first");
    }
    {
        controls::TMyDialogs dialogs;
        // Has to be queued before InputDlg, which blocks. A zero timer fires as soon as an event
        // loop runs, here the dialog's, and by then InputForm has a form to give.
        QTimer::singleShot(0, [&dialogs] {
            controls::TModalForm* form = dialogs.InputForm();
            Present(form, "add-company");
            // Without this the modal loop would wait for a user and InputDlg would not return.
            form->done(2);
        });
        std::string name;
        (void)dialogs.InputDlg("Dodaj moją firmę"_w, "Podaj nazwę nowej firmy:"_w, name,
                               {.Items = util::TStringList{"Alfa Handel"_w, "Beta Usługi"_w},
                                .ValueKind = controls::InputValueKind::kTextWithList});
    }
}

}  // namespace

ORV_GALLERY_TOPIC(companies, 4, Companies);
