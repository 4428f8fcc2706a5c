#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// The users and the company menus: log-in, switch, backup and restore, the
// caption and the colour theme.
class MenusPart : public ProgramPart {
public:
    // Nothing of this area exists before the main window.
    void Build(Composition& /*c*/) override {}
    void WindowReady(Composition& c) override
    {
        app::Session& session = *c.session;
        MainWindow& window = *c.window;
        shell::CompanyMenus* menus = shell::CompanyMenus::Install(
            window,
            {.Prompts = &c.prompts,
             .Login = &c.users->Login(),
             .Employees = &c.users->Employees(),
             .Passwords = &c.passwords,
             // The card "Moja firma" on the companies page;
             // without that section, its window.
             .EditOwnCompany =
                 [&c, &window] {
                     if (window.GoToSection(model::SectionCode::kCompanies) &&
                         c.documents->OpenDocument(model::SectionCode::kCompanies, "Moja firma", {}))
                         return;
                     c.ownCompany->ShowWindow(&window);
                 },
             .CompanyOpened =
                 [&c] {
                     // The next estimate reads the company's template.
                     c.estimateSections.Template = trade::SectionTemplate();
                     c.users->OpenCompany();
                     KeepUserPrompt keep(c.passwords);
                     (void)c.users->LogInAtStart(c.window->ReloadingAfterSettings()
                                                     ? static_cast<app::PasswordPrompt&>(keep)
                                                     : static_cast<app::PasswordPrompt&>(c.passwords));
                     // The settings may have changed the colour theme.
                     shell::ApplyColourTheme(c.session->Parametry(), c.window.get());
                 },
             // The open edit ends before a switch, a backup, a restore
             // or a change of user.
             .FinishEditing = [&window] { return window.FinishEditing(); },
             .CloseEditor = [&window] { window.CloseEditor(); },
             // Goods snapshots follow another installation's change.
             .GoodsChangeTaken = [&c](const std::string& name) { c.goodsSnapshots.RefreshGoodsSnapshots(name); }});
        c.exitSteps->SetCompany(c.company.get(), menus->Backup());
        // "Moja firma" saved, on its card or in its window: the caption follows.
        c.companyLinks.FrameServices.OwnCompanySaved = [&c] { c.company->OwnCompanySaved(); };
        c.ownCompany->OwnCompanySaved = [&c] { c.company->OwnCompanySaved(); };
        shell::ApplyColourTheme(session.Parametry(), &window);
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeMenusPart() { return std::make_unique<MenusPart>(); }

}  // namespace orv::shell
