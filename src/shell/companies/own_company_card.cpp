/*
 * Lends one company block to the modal window "Moja firma" and saves the card through the
 * companies page. BeginOwnCompany gives the block the open company's stores and loads the card,
 * SaveOwnCompany runs the page's save, and EndOwnCompany closes the setup that BeginOwnCompany
 * began. The block stays with the card between windows, while the stores are fetched from the
 * session again each time, so a company switch is followed. OwnCompanyActivation only forwards the
 * main window's steps to the same card.
 */
#include "shell/companies/own_company_card.h"

#include "app/network/change_records.h"
#include "app/session/session.h"
#include "controls/dropdown/pull_memo3.h"
#include "model/section_codes.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QPushButton>

using namespace orv::trade::ui;
using namespace orv::trade;

namespace orv::shell {

namespace {

constexpr const char* kOwnCompany = "Moja firma";

}  // namespace

OwnCompanyCard::OwnCompanyCard(app::Session& session, util::UserPrompts& prompts) : session_(session), prompts_(prompts)
{}

OwnCompanyCard::~OwnCompanyCard()
{
    // A block not lent to a window has no parent to free it.
    if (frame_ && !frame_->parentWidget())
        delete frame_.data();
}

TFirma& OwnCompanyCard::Frame()
{
    // The pointer clears itself when a Qt parent deletes the block, so a lost block is simply made
    // anew here.
    if (!frame_)
        frame_ = new TFirma(prompts_);
    return *frame_;
}

// The open check comes first because the store is read only after it; with the databases closed
// the answer is false.
bool OwnCompanyCard::LacksAddress() { return session_.DatabasesOpen() && CompanyDataMissing(kOwnCompany); }

bool OwnCompanyCard::CompanyDataMissing(const std::string& identifier)
{
    return !session_.Adresy().KeyExists(identifier, "Adr");
}

void OwnCompanyCard::ShowWindow(QWidget* parent, shell::OwnCompanyWindowOptions options)
{
    if (!session_.DatabasesOpen())
        return;
    TFirma& frame = Frame();
    {
        shell::TMojaFirmaForm window(*this, &frame, options, parent);
        if (RunWindow)
            RunWindow(window);
        else
            window.exec();
        // The block outlives the window.
        frame.hide();
        // The window is destroyed at the end of this scope and a Qt parent deletes its children,
        // so the block must be detached before that. Without a parent it is then the destructor's
        // to delete.
        frame.setParent(nullptr);
    }
}

std::function<void()> OwnCompanyCard::WindowCommand(QWidget* parent)
{
    // The command holds plain pointers to the card and the parent, so both must outlive it.
    return [this, parent] { ShowWindow(parent); };
}

void OwnCompanyCard::BeginOwnCompany()
{
    // The stores are those of the company open now (a switch replaces them).
    setup_.Begin({.Companies = &session_.Adresy(),
                  .Common = &session_.Parametry(),
                  .Settings = &session_.Ovconfig(),
                  .KodInfoFile = session_.Folders().Common / "kodinfo.lst"});
    TFirma& frame = Frame();
    // FrameStores belongs to the setup begun above, so Begin must run first, and the card is
    // loaded last, into a block that already has its stores.
    frame.SetStores(setup_.FrameStores());
    trade::ui::PlaceCompanyFrame(frame, trade::ui::CompanyFrameHost::kOwnCompanyWindow, model::SectionCode::kCompanies,
                                 *hostMemory_);
    LoadCompanyPage(kOwnCompany, Services());
}

bool OwnCompanyCard::SaveOwnCompany()
{
    // Every outcome other than kSaved gives false and leaves OwnCompanySaved uncalled.
    if (SaveCompanyPage(Services()) != CompanySaveOutcome::kSaved)
        return false;
    if (OwnCompanySaved)
        OwnCompanySaved();
    return true;
}

void OwnCompanyCard::EndOwnCompany()
{
    Frame().SetOwnCompanyWindow(false);
    // The contact types and the postal codes typed are kept (the stores
    // are still those of the company the window showed).
    if (session_.DatabasesOpen())
        setup_.End();
}

// A block not yet made counts as an empty name, and so does a name of blanks only.
bool OwnCompanyCard::NameEmpty() const { return !frame_ || util::Trim(frame_->cbNazwa()->GetText()).empty(); }

void OwnCompanyCard::FocusName() { Frame().Focus(CompanyField::kFullName); }

void OwnCompanyCard::FocusStreet() { Frame().Focus(CompanyField::kStreet); }

int OwnCompanyCard::HelpContext() const { return TFirma::kHelpContext; }

void OwnCompanyCard::FocusOkButton()
{
    // The field left takes its text before the card is checked.
    if (frame_)
        if (auto* close = frame_->window()->findChild<QPushButton*>("btnZamknij"))
            close->setFocus();
}

void OwnCompanyCard::BeginCardChange(const std::string& oldIdentifier)
{
    if (app::TSiec* network = session_.Network())
        network->BeginCardChange(model::SectionCode::kCompanies, oldIdentifier);
}

void OwnCompanyCard::EndCardChange(const std::string& newIdentifier, const std::string& oldIdentifier)
{
    // Saving "Moja firma" again as "Moja firma" passes an empty old name; a different new name
    // passes the old one.
    if (app::TSiec* network = session_.Network())
        // An old name marks a rename; a card saved under its name records
        // only a real difference.
        network->EndCardChange(newIdentifier, util::AnsiSameText(newIdentifier, oldIdentifier) ? "" : oldIdentifier, "",
                               app::ChangeRecordType::kCard);
}

CompanyPageServices OwnCompanyCard::Services()
{
    return {.Frame = &Frame(),
            .Host = this,
            .Prompts = &prompts_,
            .Stores = {.Companies = &session_.Adresy(), .SecondCompanies = nullptr, .Folders = nullptr}};
}

OwnCompanyActivation::OwnCompanyActivation(OwnCompanyCard& card, std::function<QWidget*()> parent)
    : card_(card), parent_(std::move(parent))
{}

bool OwnCompanyActivation::OwnCompanyLacksAddress() const { return card_.LacksAddress(); }

void OwnCompanyActivation::ShowOwnCompanyWindow(bool bringToFront)
{
    // The parent is asked for at each call, since the main window may appear after this object is
    // made.
    card_.ShowWindow(parent_ ? parent_() : nullptr, {.BringToFront = bringToFront});
}

void OwnCompanyActivation::OpenOwnCompanyEntry() { card_.ShowWindow(parent_ ? parent_() : nullptr); }

}  // namespace orv::shell
