/*
 * Runs projects through their stages by way of tasks in the organizer's task list. A stage holds
 * no pointer to its task: StageTask looks it up by the project and stage keys, so without an
 * organizer no stage has one. Creating a stage task here, or ticking and deleting a project's task
 * in TZadanie, leads to TProjekt::UpdateState, which works out the current stage again and
 * finishes or reopens the project. Project kinds are a separate list of stage templates kept in
 * order of use. Each ExchangeFields serves both reading and writing, so its field order is the
 * stored layout.
 */
#include "model/organizer/projects.h"

#include "model/organizer/organizer_services.h"
#include "model/organizer/tasks.h"
#include "model/people/employees.h"
#include "model/search/task_criteria.h"
#include "platform/win1250.h"
#include "util/dates/dates.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_text.h"

#include <string>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

constexpr std::uint32_t kGrey = 0x7F7F7F;       // RGB 127, 127, 127
constexpr std::uint32_t kDarkRed = 0x000000C0;  // RGB 192, 0, 0
const std::string kCaptionSeparator = "\xA0\xA0";

TZadaniaLista* TaskListOf(const TCardServices* services)
{
    TOrganizerCards* organizer = OrganizerCards(services);
    return organizer ? organizer->TaskList() : nullptr;
}

TProjektyLista* ProjectListOf(const TCardServices* services)
{
    TOrganizerCards* organizer = OrganizerCards(services);
    return organizer ? organizer->ProjectList() : nullptr;
}

TZadanie* StageTask(const TProjekt& project, const TEtapProjektu& stage)
{
    const TZadaniaLista* tasks = TaskListOf(project.Services());
    return tasks ? tasks->FindStageTask(project, stage) : nullptr;
}

// kAny lets both values through; kYes asks for true and kNo for false, since the inner comparison
// yields the value wanted.
bool StateMatches(TriState state, bool value) { return state == TriState::kAny || value == (state == TriState::kYes); }

}  // namespace

// ---- Stages -----------------------------------------------------------------------------

void TEtapProjektu::ExchangeFields()
{
    FieldStr(Key);
    FieldStr(Name);
    FieldInt(Chance);
}

std::string TEtapProjektu::GetCaption() const
{
    return JoinNonEmptyParts({Name, std::to_string(Chance) + "%"}, kCaptionSeparator);
}

int TEtapProjektu::GetImageIndex(CardImageList&) const { return 1; }

// A stage does not know its project, so the one open in the editor is used. With no open project,
// or no task for the stage, the font stays as it came in.
void TEtapProjektu::ApplyFontColor(CardFont& font) const
{
    TOrganizerCards* organizer = OrganizerCards(Services());
    const TProjekt* project = organizer ? organizer->OpenProject() : nullptr;
    const TZadanie* task = project ? StageTask(*project, *this) : nullptr;
    if (!task)
        return;
    if (task->Done)
        font.Color = kGrey;
    else
        font.Bold = true;
}

bool TEtapProjektu::HasTask(const TProjekt& project) const { return StageTask(project, *this) != nullptr; }

// Returns none when there is no task list. UpdateState comes last because it finds stage tasks
// through the list and by their keys, so it would miss this task before AddItem.
TZadanie* TEtapProjektu::CreateTask(TProjekt& project)
{
    TZadaniaLista* tasks = TaskListOf(project.Services());
    if (!tasks)
        return nullptr;
    const TZadanie* model = nullptr;
    // Searches from the last stage down and skips this one: with tasks on stages 1 and 2 and a new
    // one for stage 4, the task of stage 2 is the model.
    for (int i = project.Stages.Count() - 1; i >= 0 && !model; --i)
        if (TEtapProjektu* stage = project.Stages.GetItem(i); stage != this)
            model = StageTask(project, *stage);
    std::unique_ptr<TNotatnikStrClass> item = tasks->CreateItem(false);
    auto* task = static_cast<TZadanie*>(item.get());
    if (model) {
        // AssignAsNew copies Done and the other stage's key with the rest, so Done is reset here
        // and StageKey is overwritten below.
        task->AssignAsNew(*model);
        task->Done = false;
        // The length and busy state are renewed only when the calendar is shown and its selection
        // can supply them; otherwise those of the model stay.
        const TCalendarView* calendar = project.Services() ? project.Services()->Calendar : nullptr;
        task->SetDefaults({.Start = true, .Times = calendar && calendar->Shown(), .Snooze = true});
    } else {
        task->ProjectKey = project.Key;
        task->ClientEmployee.Assign(project.ClientEmployee);
        task->Categories = project.Categories;
        task->ProjectKind = project.Kind;
        task->SetDefaults(TaskDefaultParts::All());
    }
    const TProjektyLista* projects = ProjectListOf(project.Services());
    task->Title = projects ? projects->StageTitle(project.Key, Key) : JoinWithDash({project.Title, Name});
    task->StageKey = Key;
    tasks->AddItem(std::move(item));
    if (TOrganizerCards* organizer = OrganizerCards(project.Services()))
        organizer->UpdateTabMarkers();
    project.UpdateState();
    return task;
}

// Repeats the search because a stage may have several tasks. The loop ends because both branches
// clear ProjectKey, so a handled task no longer matches. Only deletion can reach UpdateState,
// inside TZadanie::Delete; letting go leaves the project's state as it is.
void TEtapProjektu::ReleaseTasks(TProjekt& project, bool deleteTasks)
{
    TZadaniaLista* tasks = TaskListOf(project.Services());
    if (!tasks)
        return;
    // View 3 holds the task list's reminder filter. It is off during the loop and gets its earlier
    // setting back before the final refresh.
    const bool view3Enabled = tasks->View3Enabled;
    tasks->View3Enabled = false;
    while (TZadanie* task = tasks->FindStageTask(project, *this)) {
        if (deleteTasks) {
            task->Delete();
        } else {
            task->ProjectKey.clear();
            task->StageKey.clear();
            task->Changed(false);
        }
    }
    tasks->View3Enabled = view3Enabled;
    tasks->RefreshViews();
}

std::unique_ptr<TStrObj> TEtapyProjektuLista::NewItem() const
{
    auto stage = std::make_unique<TEtapProjektu>();
    stage->SetServices(Services());
    return stage;
}

// Case matters, and an empty key matches a stage whose own key is empty, which is why CurrentStage
// tests its key too.
TEtapProjektu* TEtapyProjektuLista::FindStage(std::string_view key) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Key == key)
            return GetItem(i);
    return nullptr;
}

TEtapProjektu* TEtapyProjektuLista::AddStage(std::string_view name, std::int32_t chance)
{
    std::unique_ptr<TNotatnikStrClass> card = NewCard();
    auto* stage = static_cast<TEtapProjektu*>(card.get());
    stage->Key = NewKey();
    stage->Name = std::string(name);
    stage->Chance = chance;
    AddItem(std::move(card));
    return stage;
}

// ---- Project kinds ----------------------------------------------------------------------

void TRodzajProjektu::ExchangeFields()
{
    FieldStr(Name);
    FieldList(Stages);
    FieldInt(DurationDays);
}

void TRodzajeProjektuLista::SetDefaults()
{
    Clear();
    TRodzajProjektu* kind = AddNew();
    kind->Name = "Sprzedaż"_w;
    kind->DurationDays = 7;
    kind->Stages.AddStage("Analiza potrzeb", 10);
    kind->Stages.AddStage("Oferta", 20);
    kind->Stages.AddStage("Akceptacja", 30);
    kind->Stages.AddStage("Zamówienie"_w, 70);
    kind->Stages.AddStage("Realizacja", 90);
}

TRodzajProjektu* TRodzajeProjektuLista::FindByName(std::string_view name) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (AnsiSameText(GetItem(i)->Name, name))
            return GetItem(i);
    return nullptr;
}

// An empty name that matches nothing gives a null Kind with IsNew true, so callers need to test
// Kind before using it.
TRodzajeProjektuLista::Remembered TRodzajeProjektuLista::Remember(std::string_view name)
{
    TRodzajProjektu* found = FindByName(name);
    Remembered result{.Kind = found, .IsNew = found == nullptr};
    if (name.empty())
        return result;
    if (found) {
        Move(IndexOf(found), 0);
        return result;
    }
    auto kind = std::make_unique<TRodzajProjektu>();
    kind->Name = std::string(name);
    result.Kind = kind.get();
    Insert(0, std::move(kind));
    // The new kind stands at index 0 and the excess goes from the end: a 51st kind pushes out the
    // one at index 50, the longest unused.
    while (Count() > kMaxKinds)
        DeleteAt(kMaxKinds);
    return result;
}

void TRodzajeProjektuLista::FillNames(TStringList& strings) const
{
    strings.Clear();
    for (int i = 0; i < Count(); ++i)
        strings.Add(GetItem(i)->Name);
}

// ---- TProjekt ---------------------------------------------------------------------------

TProjekt::TProjekt() = default;
TProjekt::~TProjekt() = default;

void TProjekt::ExchangeFields()
{
    FieldStr(Key);
    FieldStr(Title);
    FieldStr(Kind);
    FieldStr(Promotion);
    FieldStr(Categories);
    FieldStr(OwnFields);
    FieldStr(DocKey);
    FieldDate(Start);
    FieldDate(PlannedEnd);
    FieldTStr(ClientEmployee);
    FieldTStr(Caretaker);
    FieldList(Stages);
    FieldList(Participants);
    if (!Writing())
        Stages.RefreshViews();
    FieldByte(DocKind);
    FieldStr(EndKind);
    FieldStr(EndReason);
    FieldStr(WinningProduct);
    FieldStr(WinningCompetitor);
    FieldStr(ProjectStatus);
    FieldBool(Finished);
    FieldDate(EndDate);
    FieldTStr(WhoFinished);
    FieldTStr(Description);
    FieldStr(CurrentStageKey);
    FieldDateTime(ChangedAt);
}

void TProjekt::SetServices(const TCardServices* services)
{
    // The stage list hands its own services to the stages it makes, so the nested lists have to
    // follow the project.
    TNotatnikStrClass::SetServices(services);
    Stages.SetServices(services);
    Participants.SetServices(services);
}

void TProjekt::SetFirma(std::string_view name)
{
    TNotatnikStrClass::SetFirma(name);
    ClientEmployee.Firma = std::string(name);
    ClientEmployee.AltFirma = std::string(kMarker0);
}

std::string TProjekt::GetCaption() const
{
    return JoinNonEmptyParts({DateToIsoEscaped(Start), DateToIsoEscaped(PlannedEnd), TitleWithStage()},
                             kCaptionSeparator);
}

int TProjekt::GetImageIndex(CardImageList&) const { return 1; }

void TProjekt::ApplyFontColor(CardFont& font) const
{
    if (Finished)
        font.Color = kGrey;
    else if (IsOverdue(ClockNow(Services())))
        font.Color = kDarkRed;
}

// A filter of another type is settled by the base test alone. The bounds are inclusive and count
// days from today: OdDnia of -7 admits projects that started a week ago or later.
bool TProjekt::MatchesFilter(const TSzukaczNotatnik& filter) const
{
    if (!TNotatnikStrClass::MatchesFilter(filter))
        return false;
    const auto* criteria = dynamic_cast<const TSzukaczProjekt*>(&filter);
    if (!criteria)
        return true;
    const DateTime now = ClockNow(Services());
    const DateTime today = DateOf(now);
    if (criteria->OdDniaOn && DateOf(Start) < today + criteria->OdDnia)
        return false;
    if (criteria->DoDniaOn) {
        // A finished project lasts until the later of its planned and real end: planned for the
        // 10th but ended on the 14th, it is tested with the 14th.
        const DateTime end = Finished ? LaterDate(PlannedEnd, EndDate) : PlannedEnd;
        if (DateOf(end) > today + criteria->DoDnia)
            return false;
    }
    return StateMatches(criteria->Zakonczone, Finished) && StateMatches(criteria->Zalegle, IsOverdue(now));
}

std::unique_ptr<TStringList> TProjekt::CreatePeopleList(const TSzukaczNotatnik&) const
{
    TPracownicyLista* employees = EmployeeList(Services());
    auto people = std::make_unique<TStringList>();
    people->Add(Caretaker.LookUpName(employees));
    people->Add(WhoFinished.LookUpName(employees));
    Participants.AddOwnCompanyNames(*people);
    return people;
}

std::unique_ptr<TStringList> TProjekt::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TNotatnikStrClass::CreateSearchStrings(filter);
    for (const std::string* text :
         {&Kind, &Promotion, &OwnFields, &EndKind, &EndReason, &WinningProduct, &WinningCompetitor, &ProjectStatus})
        strings->Add(*text);
    strings->Add(ClientEmployee.LookUpName(EmployeeList(Services())));
    Participants.AddSearchStringsOfItems(*strings, filter, false);
    // Tags are removed so that a search meets the words of the description and not its markup.
    strings->Add(StripHtmlTags(Description.GetText()));
    return strings;
}

void TProjekt::DeleteArchivedTexts() { Description.DeleteFromArchive(); }

void TProjekt::Changed()
{
    if (TProjektyLista* projects = ProjectListOf(Services()))
        projects->MarkItemChanged(this, ClockNow(Services()));
}

std::string TProjekt::TitleWithStage() const
{
    const TEtapProjektu* stage = Stages.FindStage(CurrentStageKey);
    return JoinWithDash({Title, stage ? stage->Name : std::string()});
}

// Whole days are compared: an end planned for the 10th is overdue from the 11th, whatever the
// hour.
bool TProjekt::IsOverdue(DateTime now) const { return !Finished && DateOf(PlannedEnd) < DateOf(now); }

// The stored key decides when it names a stage. Otherwise, with stages A, B, C, D and tasks on A
// and C, last is 2 and D is returned; with tasks on A and D, last goes back to -1 and the scan
// finds B. None is returned when each stage has a task or there are no stages.
TEtapProjektu* TProjekt::CurrentStage() const
{
    if (TEtapProjektu* stage = Stages.FindStage(CurrentStageKey); stage && !CurrentStageKey.empty())
        return stage;
    const int count = Stages.Count();
    int last = -1;
    for (int i = 0; i < count; ++i)
        if (Stages.GetItem(i)->HasTask(*this))
            last = i;
    if (last == count - 1)
        last = -1;
    for (int i = last + 1; i < count; ++i)
        if (!Stages.GetItem(i)->HasTask(*this))
            return Stages.GetItem(i);
    return nullptr;
}

// CurrentStageKey is cleared before the search so that CurrentStage cannot answer with the old
// stage. An open task sets the key; failing that, CurrentStage looks for a stage still lacking a
// task. A project waiting for that next task is thus unfinished with an empty key, and one without
// stages finishes at once.
void TProjekt::UpdateState()
{
    Changed();
    CurrentStageKey.clear();
    for (int i = 0; i < Stages.Count(); ++i) {
        const TZadanie* task = StageTask(*this, *Stages.GetItem(i));
        if (task && !task->Done) {
            CurrentStageKey = Stages.GetItem(i)->Key;
            break;
        }
    }
    if (CurrentStage()) {
        // Reopening resets just the flag; EndDate and WhoFinished keep their values until the
        // project finishes again.
        Finished = false;
    } else if (!Finished) {
        // Reached only on the change from open to finished, so later calls neither move the end
        // date nor replace the person.
        Finished = true;
        EndDate = DateOf(ClockNow(Services()));
        WhoFinished.SetName(PersonName(Services()));
        if (TPracownik* employee = WhoFinished.FindEmployee(EmployeeList(Services())))
            WhoFinished.EmployeeKey = employee->Key;
    }
}

bool TProjekt::HasStageTasks() const
{
    for (int i = 0; i < Stages.Count(); ++i)
        if (Stages.GetItem(i)->HasTask(*this))
            return true;
    return false;
}

// Tasks come first, while the project is still in its list: TZadanie::Delete looks it up there by
// key to update its state.
void TProjekt::Delete(bool deleteTasks)
{
    for (int i = 0; i < Stages.Count(); ++i)
        Stages.GetItem(i)->ReleaseTasks(*this, deleteTasks);
    if (TProjektyLista* projects = ProjectListOf(Services()))
        projects->RemoveItem(this);
}

// ---- TProjektyLista ---------------------------------------------------------------------

std::unique_ptr<TStrObj> TProjektyLista::NewItem() const
{
    auto project = std::make_unique<TProjekt>();
    project->SetServices(Services());
    return project;
}

std::unique_ptr<TSzukaczNotatnik> TProjektyLista::CreateSearchFilter() const
{
    return std::make_unique<TSzukaczProjekt>(Services());
}

std::string TProjektyLista::StageTitle(std::string_view projectKey, std::string_view stageKey) const
{
    const auto* project = static_cast<const TProjekt*>(FindByKey(projectKey));
    if (!project)
        return {};
    const TEtapProjektu* stage = project->Stages.FindStage(stageKey);
    return JoinWithDash({project->Title, stage ? stage->Name : std::string()});
}

}  // namespace orv::model
