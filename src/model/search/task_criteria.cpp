#include "model/search/task_criteria.h"

#include "model/search/task_criteria_controls.h"
#include "util/dates/dates.h"

namespace orv::model {

using namespace orv::util;
namespace names = task_criteria_controls;

namespace {

void ExchangeState(TCriteriaEditor& editor, std::string_view control, TriState& state, SyncDirection direction)
{
    if (direction == SyncDirection::kFromForm)
        state = TriStateOfIndex(editor.ItemIndex(control));
    else
        editor.SetItemIndex(control, static_cast<int>(state));
}

void ExchangeValues(TCriteriaEditor& editor, std::string_view control, TStringList& values, SyncDirection direction)
{
    if (direction == SyncDirection::kFromForm)
        values = editor.Values(control);
    else
        editor.SetValues(control, values);
}

void ExchangeDayBounds(TCriteriaEditor& editor, bool& fromOn, std::int32_t& from, bool& toOn, std::int32_t& to,
                       SyncDirection direction)
{
    if (direction == SyncDirection::kFromForm) {
        const TDayBound fromBound = ReadDayBound(editor, names::kFromDayOn, names::kFromDay);
        const TDayBound toBound = ReadDayBound(editor, names::kToDayOn, names::kToDay);
        fromOn = fromBound.On;
        from = fromBound.Days;
        toOn = toBound.On;
        to = toBound.Days;
    } else {
        ShowDayBound(editor, names::kFromDayOn, names::kFromDay, {.On = fromOn, .Days = from});
        ShowDayBound(editor, names::kToDayOn, names::kToDay, {.On = toOn, .Days = to});
    }
}

}  // namespace

TDayBound ReadDayBound(const TCriteriaEditor& editor, std::string_view onControl, std::string_view dateControl,
                       DateTime now)
{
    return {.On = editor.Checked(onControl), .Days = DayDifference(editor.Date(dateControl), 0, now)};
}

void ShowDayBound(TCriteriaEditor& editor, std::string_view onControl, std::string_view dateControl, TDayBound bound,
                  DateTime now)
{
    editor.SetChecked(onControl, bound.On);
    editor.SetDate(dateControl, DateOf(now) + bound.Days);
}

// ---- Tasks and orders -----------------------------------------------------------------

void TSzukaczZadanie::ExchangeFields()
{
    TSzukaczNotatnik::ExchangeFields();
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
    ExchangeState(editor, names::kOverdue, Zalegle, direction);
    ExchangeState(editor, names::kFuture, Przyszle, direction);
    ExchangeState(editor, names::kDone, Wykonane, direction);
    if (direction == SyncDirection::kFromForm)
        TylkoWykonawca = editor.ItemIndex(names::kPerformer) == 1;
    else
        editor.SetItemIndex(names::kPerformer, TylkoWykonawca ? 1 : 0);
    ExchangeState(editor, names::kAttachments, Zalaczniki, direction);
    ExchangeDayBounds(editor, OdDniaOn, OdDnia, DoDniaOn, DoDnia, direction);
    ExchangeValues(editor, names::kPriorities, Priorytety, direction);
    ExchangeValues(editor, names::kOccupancy, Zajetosc, direction);
}

// ---- Projects ---------------------------------------------------------------------------

void TSzukaczProjekt::ExchangeFields()
{
    TSzukaczNotatnik::ExchangeFields();
    FieldBool(OdDniaOn);
    FieldBool(DoDniaOn);
    FieldInt(OdDnia);
    FieldInt(DoDnia);
    FieldByte(Zakonczone);
    FieldByte(Zalegle);
}

void TSzukaczProjekt::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    ExchangeDayBounds(editor, OdDniaOn, OdDnia, DoDniaOn, DoDnia, direction);
    ExchangeState(editor, names::kFinished, Zakonczone, direction);
    ExchangeState(editor, names::kOverdue, Zalegle, direction);
}

// ---- Lists ------------------------------------------------------------------------------

std::unique_ptr<TStrObj> TSzukaczeListaZadanie::NewItem() const
{
    return std::make_unique<TSzukaczZadanie>(Services());
}

std::vector<std::string> TSzukaczeListaZadanie::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaNotatnik::CreateControlList();
    for (std::string_view name : {names::kFromDayOn, names::kToDayOn, names::kPrioritiesLabel, names::kOccupancyLabel,
                                  names::kOverdueLabel, names::kFutureLabel, names::kDoneLabel})
        controls.emplace_back(name);
    if (UsersOn(Services()))
        controls.emplace_back(names::kPerformerLabel);
    controls.emplace_back(names::kAttachmentsLabel);
    return controls;
}

std::unique_ptr<TStrObj> TSzukaczeListaZlecenie::NewItem() const
{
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
