#pragma once

// The own company's card "Moja firma" in its window: the company block
// shows the card of the current own company's "adresy" store, the window
// "Moja firma" hosts it, and closing the window saves the card with the
// companies page's OK (its checks and messages).  The card is reached from
// the first start (a company without address), from "Moja firma" of the
// settings and from "Edytuj moją firmę" of the own-companies menu.

#include "app/lifecycle/activation.h"
#include "app/settings/own_company_editor.h"
#include "shell/settings/own_company_window.h"
#include "trade/companies/company_page.h"
#include "trade/companies/ui/company_card.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace orv::app {
class Session;
}  // namespace orv::app

namespace orv::trade::ui {
class TFirma;
}  // namespace orv::trade::ui

namespace orv::shell {}  // namespace orv::shell

namespace orv::shell {

class OwnCompanyCard : public app::OwnCompanyEditor, private trade::CompanyPageHost {
public:
    OwnCompanyCard(app::Session& session, util::UserPrompts& prompts);
    ~OwnCompanyCard() override;

    // The own company's card has no address ("Adr"): its data were never
    // entered.
    bool LacksAddress();
    // Shows the window "Moja firma" modally over parent and takes the block
    // back afterwards.
    void ShowWindow(QWidget* parent, shell::OwnCompanyWindowOptions options = {});
    // ShowWindow over parent, as a command ("Edytuj moją firmę").
    std::function<void()> WindowCommand(QWidget* parent);
    // In place of the window's modal loop (tests drive the window in it).
    std::function<void(shell::TMojaFirmaForm& window)> RunWindow;
    // The card was saved: the main window's caption follows the name.
    std::function<void()> OwnCompanySaved;
    // Where the block's hosts keep "Opcje »" (the composition's); until it
    // is given, the card's own.
    void SetHostMemory(trade::ui::CompanyFrameHostMemory* memory) { hostMemory_ = memory; }

    // The block, made on first use; the window holds it while it is open.
    trade::ui::TFirma& Frame();

    // app::OwnCompanyEditor
    void BeginOwnCompany() override;
    bool SaveOwnCompany() override;
    void EndOwnCompany() override;
    bool NameEmpty() const override;
    void FocusName() override;
    void FocusStreet() override;
    int HelpContext() const override;

private:
    // CompanyPageHost
    void FocusOkButton() override;
    void MakeOkDefault() override {}
    bool OpeningInProgress() const override { return false; }
    // The organizer's companies kind: the organizer frame is not in the
    // program yet.
    void ShowOrganizerCompanies() override {}
    bool CompanyDataMissing(const std::string& identifier) override;
    void BeginCardChange(const std::string& oldIdentifier) override;
    void EndCardChange(const std::string& newIdentifier, const std::string& oldIdentifier) override;
    // No document keeps a copy of the own company's name and NIP: its
    // printouts read the card.
    void UpdateCompanyDocuments(const std::string&) override {}
    // The own company's identifier cannot change (the block keeps it
    // read-only), so nothing is moved or renamed.
    void MoveCompanyDocuments(const std::string&, const std::string&, bool) override {}
    void CompanyRenamed(const std::string&, const std::string&) override {}
    void ReloadList() override {}
    void CloseEditor() override {}
    void AutoSaveNow() override {}

    trade::CompanyPageServices Services();

    app::Session& session_;
    util::UserPrompts& prompts_;
    QPointer<trade::ui::TFirma> frame_;
    // The postal codes and the contact types offered to every company
    // while the window is open.
    trade::ui::CompanyFrameSetup setup_;
    trade::ui::CompanyFrameHostMemory ownHostMemory_;
    trade::ui::CompanyFrameHostMemory* hostMemory_ = &ownHostMemory_;
};

// The main window's activation steps that open the card: before the first
// activation and after a company reload when the card has no address, and
// when "Moja firma" of the settings asked for it.
class OwnCompanyActivation : public app::ActivationStepsNotAvailable {
public:
    // parent: the main window, once it is there.
    OwnCompanyActivation(OwnCompanyCard& card, std::function<QWidget*()> parent);

    bool OwnCompanyLacksAddress() const override;
    void ShowOwnCompanyWindow(bool bringToFront) override;
    void OpenOwnCompanyEntry() override;

private:
    OwnCompanyCard& card_;
    std::function<QWidget*()> parent_;
};

}  // namespace orv::shell
