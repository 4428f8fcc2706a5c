/*
 * Stores the criteria of tasks and projects, exchanges them with the editor form and builds the
 * control lists that go with them. Every exchange starts with the organizer card part of the base
 * class and continues with the fields added here. Tasks and projects share the form handling of
 * their day bounds, but each has its own stored order.
 */
#include "model/search/task_criteria.h"

#include "model/search/criteria_sync.h"

#include "model/search/task_criteria_controls.h"
#include "util/dates/dates.h"

namespace orv::model {

using namespace orv::util;
namespace names = task_criteria_controls;

namespace {

// Each flag is passed next to its day here, although the stored text keeps both flags before both
// days. Swapping the from pair with the to pair in a call would still compile and would silently
// exchange the two bounds.
void ExchangeDayBounds(TCriteriaEditor& editor, bool& fromOn, std::int32_t& from, bool& toOn, std::int32_t& to,
                       SyncDirection direction)
{
    SyncChecked(editor, direction, names::kFromDayOn, fromOn);
    SyncDays(editor, direction, names::kFromDay, from);
    SyncChecked(editor, direction, names::kToDayOn, toOn);
    SyncDays(editor, direction, names::kToDay, to);
}

}  // namespace

// ---- Tasks and orders -----------------------------------------------------------------

void TSzukaczZadanie::ExchangeFields()
{
    TSzukaczNotatnik::ExchangeFields();
    // The order is part of the stored form. Tasks put their states before the day bounds while
    // projects put the bounds first, so the two sequences can't be merged without changing how
    // existing texts are read.
    FieldByte(Zalegle);
    FieldByte(Przyszle);
    FieldByte(Wykonane);
    FieldBool(TylkoWykonawca);
    FieldByte(Zalaczniki);
    FieldBool(OdDniaOn);
    FieldBool(DoDniaOn);
    FieldInt(OdDnia);
    FieldInt(DoDnia);
    FieldStrings(Priorytety);
    FieldStrings(Zajetosc);
}

void TSzukaczZadanie::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    SyncTriState(editor, direction, names::kOverdue, Zalegle);
    SyncTriState(editor, direction, names::kFuture, Przyszle);
    SyncTriState(editor, direction, names::kDone, Wykonane);
    // The combo has a yes/no meaning: index 1 sets the flag and any other index clears it.
    if (direction == SyncDirection::kFromForm)
        TylkoWykonawca = editor.ItemIndex(names::kPerformer) == 1;
    else
        editor.SetItemIndex(names::kPerformer, TylkoWykonawca ? 1 : 0);
    SyncTriState(editor, direction, names::kAttachments, Zalaczniki);
    ExchangeDayBounds(editor, OdDniaOn, OdDnia, DoDniaOn, DoDnia, direction);
    SyncValues(editor, direction, names::kPriorities, Priorytety);
    SyncValues(editor, direction, names::kOccupancy, Zajetosc);
}

// ---- Projects ---------------------------------------------------------------------------

void TSzukaczProjekt::ExchangeFields()
{
    TSzukaczNotatnik::ExchangeFields();
    FieldBool(OdDniaOn);
    FieldBool(DoDniaOn);
    FieldInt(OdDnia);
    FieldInt(DoDnia);
    // The finished state is stored before the overdue one, while the project control list names
    // them the other way round; the two orders are independent.
    FieldByte(Zakonczone);
    FieldByte(Zalegle);
}

void TSzukaczProjekt::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    ExchangeDayBounds(editor, OdDniaOn, OdDnia, DoDniaOn, DoDnia, direction);
    SyncTriState(editor, direction, names::kFinished, Zakonczone);
    SyncTriState(editor, direction, names::kOverdue, Zalegle);
}

// ---- Lists ------------------------------------------------------------------------------

std::unique_ptr<TStrObj> TSzukaczeListaZadanie::NewItem() const
{
    return std::make_unique<TSzukaczZadanie>(Services());
}

std::vector<std::string> TSzukaczeListaZadanie::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaNotatnik::CreateControlList();
    // Only the check boxes of the day bounds are named; the day fields that SyncWithForm reads
    // beside them are not listed.
    for (std::string_view name : {names::kFromDayOn, names::kToDayOn, names::kPrioritiesLabel, names::kOccupancyLabel,
                                  names::kOverdueLabel, names::kFutureLabel, names::kDoneLabel})
        controls.emplace_back(name);
    // The performer choice is offered only while UsersOn holds, which is asked on every call.
    // SyncWithForm exchanges it in either case.
    if (UsersOn(Services()))
        controls.emplace_back(names::kPerformerLabel);
    controls.emplace_back(names::kAttachmentsLabel);
    return controls;
}

std::unique_ptr<TStrObj> TSzukaczeListaZlecenie::NewItem() const
{
    // Orders need their own criterion type here, or the list would create plain task criteria.
    return std::make_unique<TSzukaczZlecenie>(Services());
}

std::unique_ptr<TStrObj> TSzukaczeListaProjekt::NewItem() const
{
    return std::make_unique<TSzukaczProjekt>(Services());
}

std::vector<std::string> TSzukaczeListaProjekt::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaNotatnik::CreateControlList();
    for (std::string_view name : {names::kFromDayOn, names::kToDayOn, names::kOverdueLabel, names::kFinishedLabel})
        controls.emplace_back(name);
    return controls;
}

}  // namespace orv::model
