/*
 * Stores and edits the company filter, and decides which controls the editor offers for it.
 * Loading, saving and the form exchange let the base class go first, then handle the company's own
 * fields, with the nine states driven by one shared table. The list class makes new criteria and
 * builds its control list from the services it was given, so a section switched off there loses
 * its label while its state is still stored.
 */
#include "model/search/company_criteria.h"

#include "model/search/criteria_sync.h"
#include "model/search/entry_criteria_controls.h"
#include "model/services/item_services.h"

#include <utility>

namespace orv::model {

using namespace orv::util;
namespace names = entry_criteria_controls;

namespace {

// The member pointer lets both loops reach the field of whichever criterion they run on. The row
// order is part of the stored format, so swapping two rows would load old values into the wrong
// states.
struct StateControl {
    std::string_view Combo;
    TriState TSzukaczFirma::*State;
};

// The states in stored order with their combos.
constexpr StateControl kStates[] = {
    {names::kContacts, &TSzukaczFirma::Kontakty},
    {names::kTasks, &TSzukaczFirma::Zadania},
    {names::kProjects, &TSzukaczFirma::Projekty},
    {names::kEmployees, &TSzukaczFirma::Pracownicy},
    {names::kAttachments, &TSzukaczFirma::Zalaczniki},
    {names::kLinks, &TSzukaczFirma::Powiazania},
    {names::kOwnFields, &TSzukaczFirma::Moje},
    {names::kDescription, &TSzukaczFirma::Opis},
    {names::kPrices, &TSzukaczFirma::Ceny},
};

}  // namespace

void TSzukaczFirma::ExchangeFields()
{
    // Stored fields are told apart by position, so the base must go first: IsEqual ignores the
    // date of last use by its index 2.
    TSzukaczNotatnik::ExchangeFields();
    for (bool* on : {&OdDluguOn, &DoDluguOn, &OdObrotowOn, &DoObrotowOn, &ObrotyOdDniaOn, &ObrotyDoDniaOn})
        FieldBool(*on);
    for (Currency* value : {&OdDlugu, &DoDlugu, &OdObrotow, &DoObrotow})
        FieldCurrency(*value);
    FieldInt(ObrotyOdDnia);
    FieldInt(ObrotyDoDnia);
    for (const StateControl& state : kStates)
        FieldByte(this->*state.State);
}

void TSzukaczFirma::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    SyncChecked(editor, direction, names::kFromDebtOn, OdDluguOn);
    SyncChecked(editor, direction, names::kToDebtOn, DoDluguOn);
    SyncChecked(editor, direction, names::kFromTurnoverOn, OdObrotowOn);
    SyncChecked(editor, direction, names::kToTurnoverOn, DoObrotowOn);
    SyncChecked(editor, direction, names::kTurnoverFromDayOn, ObrotyOdDniaOn);
    SyncChecked(editor, direction, names::kTurnoverToDayOn, ObrotyDoDniaOn);
    SyncAmount(editor, direction, names::kFromDebt, OdDlugu);
    SyncAmount(editor, direction, names::kToDebt, DoDlugu);
    SyncAmount(editor, direction, names::kFromTurnover, OdObrotow);
    SyncAmount(editor, direction, names::kToTurnover, DoObrotow);
    SyncDays(editor, direction, names::kTurnoverFromDay, ObrotyOdDnia);
    SyncDays(editor, direction, names::kTurnoverToDay, ObrotyDoDnia);
    // Runs over all nine states, including those whose labels CreateControlList leaves out.
    for (const StateControl& state : kStates)
        SyncTriState(editor, direction, state.Combo, this->*state.State);
}

TSzukaczeListaFirma::TSzukaczeListaFirma(const TCardServices* services)
    : TSzukaczeListaNotatnik(services,
                             {.WithFolders = ItemOptions(services ? services->Items : nullptr).CompanyFolders})
{}

// Current, Blank and the fresh criterion in ValidationMessage all come from here, so FirmaAll
// being set does not by itself make a criterion count as specified.
std::unique_ptr<TStrObj> TSzukaczeListaFirma::NewItem() const
{
    auto criterion = std::make_unique<TSzukaczFirma>(Services());
    criterion->FirmaAll = true;
    return criterion;
}

std::vector<std::string> TSzukaczeListaFirma::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaNotatnik::CreateControlList();
    for (std::string_view name : {names::kFromDebtOn, names::kToDebtOn, names::kFromTurnoverOn, names::kToTurnoverOn,
                                  names::kTurnoverFromDayOn, names::kTurnoverToDayOn, names::kContactsLabel})
        controls.emplace_back(name);
    const TItemServices* items = Services() ? Services()->Items : nullptr;
    const TOrganizerServices* organizer = items ? items->Organizer : nullptr;
    // This is the order of display; it differs from the stored order in kStates, so neither table
    // can stand in for the other.
    const std::pair<SectionCode, std::string_view> cardKinds[] = {
        {SectionCode::kTask, names::kTasksLabel},
        {SectionCode::kAttachment, names::kAttachmentsLabel},
        {SectionCode::kEmployee, names::kEmployeesLabel},
        {SectionCode::kProject, names::kProjectsLabel},
        {SectionCode::kDescription, names::kDescriptionLabel},
        {SectionCode::kMyEntries, names::kOwnFieldsLabel},
        {SectionCode::kLinks, names::kLinksLabel},
    };
    // Without organizer services none of these seven labels is added; the prices label below does
    // not depend on them.
    if (organizer)
        for (const auto& [kind, label] : cardKinds)
            if (organizer->IsKartotekaEnabled(kind))
                controls.emplace_back(label);
    if (ItemOptions(items).CompanyPricesShown)
        controls.emplace_back(names::kPricesLabel);
    return controls;
}

}  // namespace orv::model
