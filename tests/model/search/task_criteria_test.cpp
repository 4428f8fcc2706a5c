/*
 * Checks the search criteria of tasks, orders and projects along the path they take: fields set in
 * code or read from an editor, stored as delimited text, and read back through the list of their
 * kind. Day bounds are kept as offsets from the current day, so a stored criterion moves with the
 * calendar. The last two tests take their services from a fixture whose users function can be
 * switched on, and follow the lists through a register that saves and loads them together.
 */
#include "model/search/criteria_sync.h"
#include "model/search/task_criteria.h"

#include "../../util/test_bytes.h"
#include "../cards/card_test_support.h"
#include "fake_criteria_editor.h"
#include "model/search/criteria_register.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;
using orv::model::test::FakeCriteriaEditor;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// Stands between two fields of one criterion; R below stands between two criteria of a list.
const std::string F = Bytes({0x95});
const std::string R = Bytes({0x96});

// The stored text of the organizer card fields of a criterion named "N"
// with no words, no date and everything else at its default.
std::string CardFields() { return "N" + F + F + DateTimeToPacked(0) + F + F + F + " " + F + F + F + F; }

// Fixes the stored order of the fields, which reading relies on because the text carries no field
// names. A changed order would misread criteria that are already saved.
TEST(TaskCriteria, StoredFieldsFollowTheCardFieldsInOrder)
{
    TSzukaczZadanie task;
    task.Nazwa = "N";
    task.Zalegle = TriState::kYes;
    task.Przyszle = TriState::kNo;
    task.Wykonane = TriState::kAny;
    task.TylkoWykonawca = true;
    task.Zalaczniki = TriState::kNo;
    task.DoDniaOn = true;
    task.OdDnia = -3;
    task.DoDnia = 7;
    task.Priorytety = TStringList{"Pilne", "Ważne"_w};
    task.Zajetosc = TStringList{"Wolny"};
    // A TriState is stored as a number: any 0, yes 1, no 2. A true Boolean is a space and a false
    // one is empty, so the empty field after Zalaczniki is OdDniaOn and the space after it is
    // DoDniaOn. The items of a list are joined by tabs.
    const std::string taskText = CardFields() + F + IntToPacked(1) + F + IntToPacked(2) + F + IntToPacked(0) + F + " " +
                                 F + IntToPacked(2) + F + F + " " + F + IntToPacked(-3) + F + IntToPacked(7) + F +
                                 "Pilne\tWażne"_w + F + "Wolny";
    EXPECT_EQ(task.GetAsString(), taskText);

    TSzukaczProjekt project;
    project.Nazwa = "N";
    project.OdDniaOn = true;
    project.OdDnia = 0;
    project.DoDnia = -1;
    project.Zakonczone = TriState::kNo;
    project.Zalegle = TriState::kYes;
    const std::string projectText =
        CardFields() + F + " " + F + F + IntToPacked(0) + F + IntToPacked(-1) + F + IntToPacked(2) + F + IntToPacked(1);
    EXPECT_EQ(project.GetAsString(), projectText);

    // Read back through the lists, and an older text without the kind's
    // fields reads them as their defaults.
    struct Case {
        std::unique_ptr<TSzukaczeLista> list;
        std::string text;
    };
    // Orders are read from the task text, since both kinds share one layout.
    Case cases[] = {{std::make_unique<TSzukaczeListaZadanie>(), taskText},
                    {std::make_unique<TSzukaczeListaZlecenie>(), taskText},
                    {std::make_unique<TSzukaczeListaProjekt>(), projectText}};
    for (Case& c : cases) {
        // The second criterion consists of a name alone, which stands for a text that ends before
        // the later fields.
        c.list->SetAsString(c.text + R + "Stare");
        ASSERT_EQ(c.list->Count(), 2);
        EXPECT_EQ(c.list->Criterion(0)->GetAsString(), c.text);
        // The result of NewItem is released and owned again as TSzukaczBase, the type whose fields
        // are set below.
        std::unique_ptr<TSzukaczBase> fresh(static_cast<TSzukaczBase*>(c.list->NewItem().release()));
        fresh->Nazwa = "Stare";
        fresh->FolderyOn = false;  // a missing Boolean reads as False
        EXPECT_TRUE(c.list->Criterion(1)->IsEqual(*fresh)) << c.list->Criterion(1)->GetAsString();
    }
}

TEST(TaskCriteria, KindsListsAndCriterionClasses)
{
    TSzukaczeListaZadanie tasks;
    TSzukaczeListaZlecenie orders;
    TSzukaczeListaProjekt projects;
    EXPECT_EQ(ToInt(tasks.GetKindCode()), 153);
    EXPECT_EQ(ToInt(orders.GetKindCode()), 160);
    EXPECT_EQ(ToInt(projects.GetKindCode()), 156);
    // The item returned by NewItem lives until the end of the statement, so the cast pointer may
    // be compared here but not kept.
    EXPECT_NE(dynamic_cast<TSzukaczZadanie*>(tasks.NewItem().get()), nullptr);
    EXPECT_NE(dynamic_cast<TSzukaczZlecenie*>(orders.NewItem().get()), nullptr);
    EXPECT_NE(dynamic_cast<TSzukaczProjekt*>(projects.NewItem().get()), nullptr);
    // An order criterion is also a task criterion, so the cast to the task class would succeed for
    // both. This check shows that the task list does not make orders.
    EXPECT_EQ(dynamic_cast<TSzukaczZlecenie*>(tasks.NewItem().get()), nullptr);
    EXPECT_EQ(tasks.GetHelpContext(false), 6500);
    // Current and Blank are of the kind too.
    EXPECT_NE(dynamic_cast<TSzukaczZlecenie*>(&orders.Current()), nullptr);
    EXPECT_NE(dynamic_cast<TSzukaczProjekt*>(&projects.Blank()), nullptr);
}

// Reads a criterion from one editor and writes it to an empty one, so that what the second editor
// holds comes from the sync. Dates are built from the current day because the bounds are measured
// from it.
TEST(TaskCriteria, EditorExchangeBothWaysWithDatesFromToday)
{
    const DateTime today = DateOf(Now());
    FakeCriteriaEditor editor;
    // The outer spaces are dropped on reading, so the name becomes "Pilne".
    editor.Texts["cbNazwa"] = " Pilne ";
    editor.Indexes["cbFirmy"] = 1;
    editor.Indexes["cbZalegle"] = 1;
    editor.Indexes["cbPrzyszle"] = 2;
    editor.Indexes["cbWykonane"] = 7;  // outside the items: any
    editor.Indexes["cbWykonawca"] = 1;
    editor.Indexes["cbZalaczniki"] = 2;
    editor.Checks["cxOdDnia"] = true;
    editor.Dates["edOdDnia"] = today;
    editor.Dates["edDoDnia"] = today + 5;
    editor.Lists["cbPriorytet"] = TStringList{"Pilne"};
    editor.Lists["cbZajetosc"] = TStringList{"Zajęty"_w, "Wolny"};

    TSzukaczZadanie task;
    task.SyncWithForm(editor, SyncDirection::kFromForm);
    EXPECT_EQ(task.Nazwa, "Pilne");
    EXPECT_TRUE(task.FirmaAll);
    EXPECT_EQ(task.Zalegle, TriState::kYes);
    EXPECT_EQ(task.Przyszle, TriState::kNo);
    EXPECT_EQ(task.Wykonane, TriState::kAny);
    EXPECT_TRUE(task.TylkoWykonawca);
    EXPECT_EQ(task.Zalaczniki, TriState::kNo);
    EXPECT_TRUE(task.OdDniaOn);
    EXPECT_FALSE(task.DoDniaOn);
    // A bound set to the day of saving is kept as zero days from today.
    EXPECT_EQ(task.OdDnia, 0);
    // The bound is read although its checkbox is off, so switching the checkbox back on finds the
    // earlier days.
    EXPECT_EQ(task.DoDnia, 5);
    EXPECT_EQ(task.Priorytety.ToVector(), Strings{"Pilne"});
    EXPECT_EQ(task.Zajetosc.ToVector(), (Strings{"Zajęty"_w, "Wolny"}));

    // Shown on another day, the bounds are that day plus the kept days.
    FakeCriteriaEditor shown;
    task.SyncWithForm(shown, SyncDirection::kToForm);
    EXPECT_EQ(shown.Texts["cbNazwa"], "Pilne");
    EXPECT_EQ(shown.Indexes["cbPrzyszle"], 2);
    // The index 7 was read as kAny, which is written back as item 0.
    EXPECT_EQ(shown.Indexes["cbWykonane"], 0);
    EXPECT_EQ(shown.Indexes["cbWykonawca"], 1);
    EXPECT_TRUE(shown.Checks["cxOdDnia"]);
    EXPECT_FALSE(shown.Checks["cxDoDnia"]);
    EXPECT_EQ(shown.Dates["edOdDnia"], today);
    EXPECT_EQ(shown.Dates["edDoDnia"], today + 5);
    EXPECT_EQ(shown.Lists["cbZajetosc"].ToVector(), (Strings{"Zajęty"_w, "Wolny"}));
    std::int32_t days = 0;
    // The last argument takes the place of today. The editor still shows today, and seen from noon
    // three days later that is -3; the time of day has to be dropped for a whole number of days.
    SyncDays(shown, SyncDirection::kFromForm, "edOdDnia", days, today + 3 + EncodeTime(12, 0, 0, 0));
    EXPECT_EQ(days, -3);
    FakeCriteriaEditor laterDay;
    days = 0;
    SyncDays(laterDay, SyncDirection::kToForm, "edOdDnia", days, today + 3 + EncodeTime(23, 0, 0, 0));
    // Zero days shown on the later day give that day itself, without the 23 hours.
    EXPECT_EQ(laterDay.Dates["edOdDnia"], today + 3);

    TSzukaczProjekt project;
    // The task's editor is used again, so the checked cxOdDnia and the cbZalegle index 1 set above
    // reach the project too.
    editor.Indexes["cbZakonczone"] = 2;
    editor.Checks["cxDoDnia"] = true;
    project.SyncWithForm(editor, SyncDirection::kFromForm);
    EXPECT_TRUE(project.OdDniaOn);
    EXPECT_TRUE(project.DoDniaOn);
    EXPECT_EQ(project.DoDnia, 5);
    EXPECT_EQ(project.Zakonczone, TriState::kNo);
    EXPECT_EQ(project.Zalegle, TriState::kYes);
    FakeCriteriaEditor projectShown;
    project.SyncWithForm(projectShown, SyncDirection::kToForm);
    EXPECT_EQ(projectShown.Indexes["cbZakonczone"], 2);
    EXPECT_EQ(projectShown.Indexes["cbZalegle"], 1);
    EXPECT_EQ(projectShown.Dates["edDoDnia"], today + 5);
}

TEST(TaskCriteria, ControlsOfTheEditorFollowTheUsersFunction)
{
    orv::model::test::CardServicesFixture fixture;
    const TSzukaczeListaZadanie tasks{fixture.Services()};
    const TSzukaczeListaZlecenie orders{fixture.Services()};
    const TSzukaczeListaProjekt projects{fixture.Services()};
    const Strings common{"lbNazwa", "lbSzukaj", "lbKategorie", "lbFirmy"};
    const Strings taskOwn{"cxOdDnia", "cxDoDnia", "lbPriorytet", "lbZajetosc", "lbZalegle", "lbPrzyszle", "lbWykonane"};
    // Takes the first list by value, so common and withUsers stay unchanged for the next
    // comparison.
    auto join = [](Strings a, const Strings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    EXPECT_EQ(tasks.CreateControlList(), join(join(common, taskOwn), {"lbZalaczniki"}));
    EXPECT_EQ(orders.CreateControlList(), tasks.CreateControlList());
    EXPECT_EQ(projects.CreateControlList(), join(common, {"cxOdDnia", "cxDoDnia", "lbZalegle", "lbZakonczone"}));
    // The lists were built before this switch and still show the new labels, so the users function
    // is asked at the time of the call. It adds cxUzytkownicy after the common labels and
    // lbWykonawca before lbZalaczniki.
    fixture.Users.On = true;
    const Strings withUsers{"lbNazwa", "lbSzukaj", "lbKategorie", "lbFirmy", "cxUzytkownicy"};
    EXPECT_EQ(tasks.CreateControlList(), join(join(withUsers, taskOwn), {"lbWykonawca", "lbZalaczniki"}));
}

TEST(TaskCriteria, ListsStartWithTheOrganizerDefaultsAndComeBackFromTheRegister)
{
    orv::model::test::CardServicesFixture fixture;
    TSzukaczeListaLista criteria;
    // The register takes over the list and returns a plain pointer to it, which is usable while
    // the register lives.
    TSzukaczeLista* tasks = criteria.Register(std::make_unique<TSzukaczeListaZadanie>(fixture.Services()));
    TSzukaczeLista* orders = criteria.Register(std::make_unique<TSzukaczeListaZlecenie>(fixture.Services()));
    TSzukaczeLista* projects = criteria.Register(std::make_unique<TSzukaczeListaProjekt>(fixture.Services()));
    // Loading comes after registering, so that the registered lists receive their three starting
    // criteria.
    criteria.LoadFromText("");
    for (TSzukaczeLista* list : {tasks, orders, projects}) {
        ASSERT_EQ(list->Count(), 3);
        EXPECT_EQ(list->Criterion(2)->Nazwa, "Wszystko");
    }
    // With the users function off only "Wszystkie Firmy" tests the entries.
    EXPECT_EQ(tasks->GetCaptions(false).ToVector(), Strings{"Wszystkie Firmy"});

    // AddCriterion returns a base pointer; the cast holds because an order criterion derives from
    // the task one.
    auto* overdue = static_cast<TSzukaczZadanie*>(orders->AddCriterion(EncodeDate(2024, 3, 4)));
    overdue->Nazwa = "Zaległe"_w;
    overdue->Zalegle = TriState::kYes;
    overdue->Priorytety = TStringList{"Pilne"};
    // This is the new criterion's name in lower case. Setting it applies that criterion, which is
    // why Current has its Zalegle and Priorytety at the end.
    orders->SetSearchText("zaległe"_w);
    auto* finished = static_cast<TSzukaczProjekt*>(projects->AddCriterion(EncodeDate(2024, 3, 5)));
    finished->Nazwa = "Zakończone"_w;
    finished->Zakonczone = TriState::kYes;
    finished->DoDniaOn = true;
    finished->DoDnia = -30;

    TSzukaczeListaLista read;
    // Tasks are left out of this register although their list was saved first, so the other lists
    // have to find their own text by more than its position.
    TSzukaczeLista* readOrders = read.Register(std::make_unique<TSzukaczeListaZlecenie>(fixture.Services()));
    TSzukaczeLista* readProjects = read.Register(std::make_unique<TSzukaczeListaProjekt>(fixture.Services()));
    read.LoadFromText(criteria.SaveToText());
    EXPECT_EQ(readOrders->GetAsString(), orders->GetAsString());
    EXPECT_EQ(readProjects->GetAsString(), projects->GetAsString());
    // The applied search comes back with the order's own fields.
    const auto& current = dynamic_cast<const TSzukaczZlecenie&>(readOrders->Current());
    EXPECT_EQ(current.Zalegle, TriState::kYes);
    EXPECT_EQ(current.Priorytety.ToVector(), Strings{"Pilne"});
}

}  // namespace
