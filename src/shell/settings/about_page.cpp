/*
 * Builds the settings rows for updates, contact and the program's page from one table. Each row's
 * texts have the application title filled in, and its object name later decides what a click does:
 * run the update service or open a link through the prompts.
 */
#include "shell/settings/about_page.h"

#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "shell/settings/option_rows.h"

#include <QBoxLayout>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;

AboutPage::AboutPage(const ChapterArgs& args) : ChapterPage(args)
{
    auto title = [this](std::string text) {
        for (size_t at; (at = text.find('%')) != std::string::npos;)
            text.replace(at, 1, env_.ApplicationTitle);
        return text;
    };
    // Name serves twice: as the button's object name and as the key that the click handler
    // compares.
    struct Row {
        const char* Name;
        std::string Caption;
        std::string Description;
        std::string Button;
    };
    const Row rows[] = {
        {"btnAktualizacje", "Otrzymaj uaktualnienia", "Sprawdź, czy jest nowsza wersja programu %."_w, "&Uaktualnij"},
        {"btnSkontaktujSie", "Skontaktuj się z nami"_w, "Napisz do twórców programu %: pytania, uwagi, pomysły."_w,
         "S&kontaktuj się"_w},
        {"btnPrzejdzOnline", "Strona programu", "Odwiedź stronę internetową programu %."_w, "&Przejdź"_w},
    };
    for (const Row& row : rows) {
        auto* button = new controls::TDescButton(this);
        button->setObjectName(row.Name);
        LeaveInkRoom(button);
        button->SetCaption(title(row.Caption));
        button->SetCaptionLabel(title(row.Description));
        button->SetCaptionButton(title(row.Button));
        layout_->addWidget(button);
        // A std::string, so that the comparisons below look at the text and not at pointers. The
        // lambda keeps its own copy, as the loop variable ends with the constructor.
        const std::string name = row.Name;
        // The update check comes with the online services.
        if (name == "btnAktualizacje" && !env_.Services.CheckForUpdates)
            button->hide();
        connect(button, &controls::TDescButton::Clicked, this, [this, name] {
            if (name == "btnAktualizacje") {
                // Tested again at the click because the handler reads the service then, not when
                // the page was built.
                if (env_.Services.CheckForUpdates)
                    env_.Services.CheckForUpdates();
            } else {
                env_.Prompts.OpenLink(name == "btnSkontaktujSie" ? "https://www.orvanta.pl/kontakt"
                                                                 : "https://www.orvanta.pl/");
            }
        });
    }
    // Takes the spare height, so the rows stay together at the top.
    layout_->addStretch(1);
}

}  // namespace orv::shell
