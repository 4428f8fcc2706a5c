/*
 * Exercises saved search criteria from the editor form through to the search field that applies
 * them. The host form holds one control per search field and lends the editor the ones a kind of
 * criterion uses: Prepare moves them to the editor's panel and fills them, CopyFormToCriterion
 * reads them back, and RestoreControls returns them before the next kind is prepared. Criteria
 * live in lists, one per kind, registered with criteria_. Questions to the user go to prompts_,
 * which must hold its answers before the action that asks. The search field tests run on the same
 * fixture.
 */
#include "controls/search/criteria_form.h"

#include "../common/recording_prompts.h"
#include "../forms/dialog_test_support.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/buttons/speed_buttons.h"
#include "controls/categories/multi_memo_category.h"
#include "controls/dropdown/multi_memo.h"
#include "controls/dropdown/pull_memo2.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/folders/multi_memo_folder.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_label.h"
#include "controls/lists/vst_list_box.h"
#include "controls/search/criteria_controls_form.h"
#include "controls/search/search_memo.h"
#include "controls/text/qt_text.h"
#include "model/categories/categories.h"
#include "model/search/company_criteria.h"
#include "model/search/criteria_register.h"
#include "model/search/document_criteria.h"
#include "model/search/employee_criteria.h"
#include "model/search/goods_criteria.h"
#include "model/search/task_criteria.h"
#include "model/services/card_services.h"
#include "model/services/item_services.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::model;
using namespace orv::literals;
using orv::DateTime;
using orv::util::TStringList;

namespace {

using Strings = std::vector<std::string>;

class UsersSwitch : public TUserSession {
public:
    // Read at every call, so a test can switch users on after services_ already points to this
    // object.
    bool On = false;
    bool UsersOn() const override { return On; }
    const TPracownik* LoggedInEmployee() const override { return nullptr; }
    std::string LoggedInEmployeeName() const override { return {}; }
    std::string PersonName() const override { return {}; }
};

// The text a multi-value field shows (the field is the memo's host).
std::string ShownValues(QWidget* field)
{
    // A missing field or memo gives a text that equals no expected value, so the test fails with a
    // message instead of crashing.
    auto* host = qobject_cast<TPullMemo2*>(field);
    return host && host->Memo() ? host->Memo()->Text() : std::string("(no multi-value field)");
}

std::string Caption(QWidget* item)
{
    // A field's caption sits either on a label or on a check box; any other widget, or null, gives
    // an empty text.
    if (auto* label = qobject_cast<TMyLabel*>(item))
        return label->Caption();
    if (auto* box = qobject_cast<TMyCheckBox*>(item))
        return box->Caption();
    return {};
}

// Runs `act` once the editor is up inside its own loop; an editor still open
// 3 seconds later is cancelled so that a failed step cannot hang.
void WhenEditorShown(TSzukaczForm& editor, std::function<void()> act)
{
    // exec() blocks its caller, so the steps are queued first and run from the editor's own event
    // loop. The editor is the timer's context object, which drops the call if the editor is
    // destroyed, and act is moved into the lambda because the parameter is gone by the time it
    // fires.
    QTimer::singleShot(0, &editor, [&editor, act = std::move(act)] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        act();
        // Started only after act has returned, so the 3 seconds do not cut into the steps
        // themselves. It also covers an ASSERT that leaves act early, before the button that would
        // close the editor is pressed.
        QTimer::singleShot(3000, &editor, [&editor] {
            if (editor.isVisible())
                editor.done(mrCancel);
        });
    });
}

class CriteriaEditorTest : public ::testing::Test {
protected:
    CriteriaEditorTest() { services_.Users = &users_; }

    template <class List> List& Register()
    {
        // The register takes ownership and answers with the base type; the cast holds because the
        // object was made as a List just here. criteria_ must outlive every use of the returned
        // reference.
        return static_cast<List&>(*criteria_.Register(std::make_unique<List>(&services_)));
    }

    // findChild goes by object name and type and gives null if either differs. It serves for the
    // editor's own controls; lent fields are asked of host_, wherever their parent is at the
    // moment.
    TFitButton* Button(const char* name) { return editor_.findChild<TFitButton*>(name); }
    TVSTListBox* List() { return editor_.findChild<TVSTListBox*>("lxSzukacze"); }
    QWidget* Panel() { return editor_.findChild<QWidget*>("pnl"); }
    TPullMemo3* NameMemo() { return editor_.findChild<TPullMemo3*>("cbNazwa"); }
    Strings Rows()
    {
        Strings rows;
        for (const auto& item : List()->Items())
            rows.push_back(item.Str);
        return rows;
    }

    // The order matters: later members are built from earlier ones and destroyed before them. The
    // editor is built on host_ and prompts_, lists get a pointer to services_, and services_
    // points to users_.
    UsersSwitch users_;
    TCardServices services_;
    TSzukaczeListaLista criteria_;
    orv::test::RecordingPrompts prompts_;
    TSzukaczUtilsForm host_{prompts_};
    TSzukaczForm editor_{host_, prompts_};
};

// ---- The control host ---------------------------------------------------------------------

TEST_F(CriteriaEditorTest, HostHoldsEachControlWithItsCaptionAndItems)
{
    // Expected pairs of label or check box and field, with the captions in UTF-8 and, for combo
    // boxes, the items in order of their index. Other tests rely on that order: in Zaległe row 1
    // is yes, in Zgoda row 2 is no.
    struct Case {
        const char* item;
        const char* field;
        const char* caption;
        Strings items;
    };
    const Case cases[] = {
        {"lbFirmy", "cbFirmy", "Firma:", {"Wybrana", "Wszystkie"}},
        {"cxUzytkownicy", "cbUzytkownicy", "Użytkownicy:", {}},
        {"cxOdDnia", "edOdDnia", "Od dnia:", {}},
        {"lbZgoda", "cbZgoda", "Zgoda na przetwarzanie:", {"Dowolnie", "Jest", "Nie ma"}},
        {"lbMiesiac", "cbMiesiac", "Z miesiąca:", {"Wszystkich", "Wybranego"}},
        {"lbZAkceptacji", "cbZAkceptacji", "Z akceptacji:", {"Dowolnie", "Tak", "Nie"}},
        {"lbZalegle", "cbZalegle", "Zaległe:", {"Dowolnie", "Tak", "Nie"}},
        {"lbZalaczniki", "cbZalaczniki", "Załączniki:", {"Dowolnie", "Są", "Nie ma"}},
        {"lbOpis", "cbOpis", "Opis:", {"Dowolnie", "Jest", "Nie ma"}},
        {"lbWykonawca", "cbWykonawca", "Wykonawca:", {"Także Uczestnicy", "Tylko Wykonawca"}},
        {"lbTowaryUslugi", "cbTowaryUslugi", "Towary czy usługi:", {"Towary i usługi", "Towary", "Usługi"}},
        {"cxOdRezerwacji", "edOdRezerwacji", "Od ilości zarezerwowanej:", {}},
        {"cxObrotyDoDnia", "edObrotyDoDnia", "Obroty do dnia:", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QWidget* item = host_.Control(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(LabelPartner(item), host_.Control(c.field));
        EXPECT_EQ(Caption(item), orv::platform::Utf8ToWin1250(c.caption));
        // Only combo boxes have items to compare; fields of other types skip this, and their empty
        // lists in the table are not looked at.
        if (auto* combo = qobject_cast<TMyComboBox*>(host_.Control(c.field))) {
            Strings items;
            for (const std::string& item : c.items)
                items.push_back(orv::platform::Utf8ToWin1250(item));
            EXPECT_EQ(combo->Items().ToVector(), items);
        }
    }
    EXPECT_NE(qobject_cast<TMyCalc*>(host_.Control("edDoMarzy")), nullptr);
    EXPECT_NE(qobject_cast<TMyDateTimePicker*>(host_.Control("edObrotyOdDnia")), nullptr);
    EXPECT_EQ(host_.Control("cbNieMa"), nullptr);
    EXPECT_EQ(TStringList(host_.MultiMemo("cbPriorytet")->Items()).ToVector(),
              (Strings{"Brak", "Pilne", "Ważne"_w, "Ważne + Pilne"_w}));
    EXPECT_EQ(TStringList(host_.MultiMemo("cbZajetosc")->Items()).ToVector(),
              (Strings{"Wolny", "Propozycja", "Zajęty"_w, "Na zewnątrz"_w}));

    // The fields of several values: the memo in its host, which its label
    // names; empty, each shows its all-caption.
    struct MemoCase {
        const char* label;
        const char* memo;
        const char* allCaption;
    };
    const MemoCase memos[] = {{"cxUzytkownicy", "cbUzytkownicy", "Wszyscy"},
                              {"lbKategorie", "cbKategorie", "Wszystkie"},
                              {"cxFoldery", "cbFoldery", "Wszystkie"},
                              {"lbPriorytet", "cbPriorytet", "Wszystkie"},
                              {"lbZajetosc", "cbZajetosc", "Wszystkie"}};
    for (const MemoCase& c : memos) {
        SCOPED_TRACE(c.memo);
        TMultiMemo* memo = host_.MultiMemo(c.memo);
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->objectName(), c.memo);
        // Control(name) answers with the frame around the memo, MultiMemo(name) with the memo
        // inside; the label is tied to the frame, since that is what moves to the editor's panel.
        EXPECT_EQ(LabelPartner(host_.Control(c.label)), memo->Host());
        EXPECT_EQ(host_.Control(c.memo), memo->Host());
        EXPECT_EQ(memo->Text(), c.allCaption);
    }
    EXPECT_NE(qobject_cast<TMultiMemoKategoria*>(host_.MultiMemo("cbKategorie")), nullptr);
    EXPECT_NE(qobject_cast<TMultiMemoFolder*>(host_.MultiMemo("cbFoldery")), nullptr);
    // cbFirmy exists, but as a combo box, so asking for it as a memo gives null.
    EXPECT_EQ(host_.MultiMemo("cbFirmy"), nullptr);
}

TEST_F(CriteriaEditorTest, TypedValuesBecomeTheSuggestionsTheyName)
{
    // The names have to be in place before anything is typed, since only suggestions survive as
    // values. cbUzytkownicy also needs its check box on to take input.
    host_.SetUserSuggestions(TStringList{"Anna Żak"_w, "Jan Nowak"});
    qobject_cast<TMyCheckBox*>(host_.Control("cxUzytkownicy"))->setChecked(true);
    host_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
    struct Case {
        const char* memo;
        const char* typed;  // UTF-8
        Strings values;
        std::string shown;
    };
    // Matching ignores case and surrounding spaces, drops unknown, empty and repeated names, and
    // answers in the order of the suggestions: "ważne, pilne ,xyz" gives Pilne before Ważne. If
    // nothing is left, as with Ewa, the memo returns to its all-caption.
    const Case cases[] = {
        {"cbPriorytet", "ważne, pilne ,xyz", {"Pilne", "Ważne"_w}, "Pilne, Ważne"_w},
        {"cbPriorytet", "brak, Brak", {"Brak"}, "Brak"},
        {"cbZajetosc", "na zewnątrz", {"Na zewnątrz"_w}, "Na zewnątrz"_w},
        {"cbUzytkownicy", " jan nowak ,, anna żak ", {"Anna Żak"_w, "Jan Nowak"}, "Anna Żak, Jan Nowak"_w},
        {"cbUzytkownicy", "Ewa", {}, "Wszyscy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TMultiMemo* memo = host_.MultiMemo(c.memo);
        memo->setFocus(Qt::TabFocusReason);
        memo->selectAll();
        orv::test::TypeText(memo, QString::fromUtf8(c.typed));
        // Leaving the memo ends the entry, so the focus goes to another memo of the form:
        // cbPriorytet when cbZajetosc is under test, cbZajetosc otherwise.
        host_.MultiMemo("cbZajetosc" == std::string(c.memo) ? "cbPriorytet" : "cbZajetosc")
            ->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(TStringList(memo->Values()).ToVector(), c.values);
        EXPECT_EQ(memo->Text(), c.shown);
    }
}

// ---- A criterion in the editor ----------------------------------------------------------------

TEST_F(CriteriaEditorTest, CriterionOfEachKindShownAndReadBackUnchanged)
{
    users_.On = true;
    const DateTime today = orv::util::DateOf(orv::util::Now());
    auto& tasks = Register<TSzukaczeListaZadanie>();
    auto* task = static_cast<TSzukaczZadanie*>(tasks.AddCriterion(today));
    task->Nazwa = "Pilne zadania";
    task->Slowa.SetText("faktura");
    task->FirmaAll = true;
    task->UsersOn = true;
    task->Users = TStringList{"Jan Nowak"};
    task->Przyszle = TriState::kNo;
    task->TylkoWykonawca = true;
    task->OdDniaOn = true;
    // Days are stored relative to today: the project's -30 further down is shown in its date field
    // as today - 30.
    task->OdDnia = -2;
    task->DoDnia = 4;
    task->Priorytety = TStringList{"Pilne", "Ważne + Pilne"_w};
    task->Zajetosc = TStringList{"Zajęty"_w};
    auto& orders = Register<TSzukaczeListaZlecenie>();
    auto* order = static_cast<TSzukaczZlecenie*>(orders.AddCriterion(today));
    order->Nazwa = "Zrobione";
    order->Wykonane = TriState::kYes;
    order->Zalaczniki = TriState::kNo;
    auto& projects = Register<TSzukaczeListaProjekt>();
    auto* project = static_cast<TSzukaczProjekt*>(projects.AddCriterion(today));
    project->Nazwa = "Stare projekty";
    project->DoDniaOn = true;
    project->DoDnia = -30;
    project->Zakonczone = TriState::kYes;
    project->Kategorie = TStringList{"Klient"};
    auto& employees = Register<TSzukaczeListaPracownik>();
    auto* employee = static_cast<TSzukaczPracownik*>(employees.AddCriterion(today));
    employee->Nazwa = "Bez zgody";
    employee->Zgoda = TriState::kNo;

    struct Case {
        TSzukaczeLista* list;
        TSzukacz* criterion;
        // A field of the kind and what it shows.
        const char* field;
        std::function<bool(QWidget*)> shows;
        // Fields the kind does not lend.
        Strings notLent;
    };
    // Builds a check for the row a combo box stands on. kYes is shown at row 1 and kNo at row 2,
    // as for Wykonane and Zgoda below.
    auto comboAt = [](int index) {
        return [index](QWidget* w) { return qobject_cast<TMyComboBox*>(w)->ItemIndex() == index; };
    };
    const Case cases[] = {
        {&tasks,
         task,
         "cbPriorytet",
         [](QWidget* w) { return ShownValues(w) == "Pilne, Ważne + Pilne"_w; },
         {"cbZakonczone", "cbZgoda"}},
        {&orders, order, "cbWykonane", comboAt(1), {"cbZakonczone"}},
        {&projects,
         project,
         "edDoDnia",
         [today](QWidget* w) { return qobject_cast<TMyDateTimePicker*>(w)->Date() == today - 30; },
         {"cbPriorytet", "cbWykonawca"}},
        {&employees, employee, "cbZgoda", comboAt(2), {"edOdDnia"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion->Nazwa);
        // The text form of the whole criterion serves as the snapshot: whatever a control loses or
        // changes on the way back turns up as a difference, even for fields not checked one by
        // one.
        const std::string stored = c.criterion->GetAsString();
        editor_.Prepare(*c.list, c.criterion);
        EXPECT_EQ(editor_.CurrentCriterion(), c.criterion);
        EXPECT_EQ(List()->ItemIndex(), 0);
        EXPECT_EQ(NameMemo()->GetText(), c.criterion->Nazwa);
        QWidget* field = host_.Control(c.field);
        // Lending is a change of parent: the field sits on the editor's panel until
        // RestoreControls gives it back to host_, while the fields of other kinds have stayed
        // where they were.
        EXPECT_EQ(field->parentWidget(), Panel());
        EXPECT_TRUE(c.shows(field));
        for (const std::string& name : c.notLent)
            EXPECT_NE(host_.Control(name)->parentWidget(), Panel()) << name;
        editor_.CopyFormToCriterion();
        EXPECT_EQ(c.criterion->GetAsString(), stored);
        editor_.RestoreControls();
        EXPECT_EQ(field->parentWidget(), &host_);
        EXPECT_EQ(editor_.CurrentCriterion(), nullptr);
    }
}

// The main list's options with the folders of every kind on.
class FoldersOn : public TMainListState {
public:
    SectionCode CurrentSection() const override { return SectionCode::kSalesInvoice; }
    void SetCurrentSection(SectionCode) override {}
    std::string CurrentMonthField() const override { return {}; }
    void SetCurrentMonthField(std::string_view) override {}
    std::string GetCurrentMonthKey() const override { return {}; }
    const TSzukacz* AppliedCriteria() const override { return nullptr; }
    TItemOptions Options() const override
    {
        return {.TransferFolders = true, .GoodsFolders = true, .CompanyFolders = true};
    }
};

void AddFolders(orv::util::TTrTree& tree, std::initializer_list<const char*> names)
{
    // The tree takes each folder over; its names are kept in Windows-1250, so the UTF-8 literals
    // are converted first.
    for (const char* name : names) {
        auto folder = std::make_unique<orv::util::TTrItem>();
        folder->SetName(orv::platform::Utf8ToWin1250(name));
        tree.Root().Children().Add(std::move(folder));
    }
}

TEST_F(CriteriaEditorTest, ValuesOfEachKindGoThroughTheMultiValueMemos)
{
    users_.On = true;
    FoldersOn mainList;
    TItemServices items{.MainList = &mainList};
    services_.Items = &items;
    TKategorieLista categories;
    for (const char* name : {"Dostawca", "Klient", "Pilne"}) {
        auto category = std::make_unique<TKategoria>();
        category->Name = name;
        categories.Add(std::move(category));
    }
    host_.SetCategories(&categories);
    host_.SetUserSuggestions(TStringList{"Anna Żak"_w, "Jan Nowak"});
    // Each kind with folders has a tree of its own.
    std::map<SectionCode, orv::util::TTrTree> trees;
    AddFolders(trees[SectionCode::kGoods], {"Meble", "Narzędzia"});
    AddFolders(trees[SectionCode::kCompanies], {"Hurtownie", "Klienci"});
    AddFolders(trees[SectionCode::kTransfer], {"Podatki", "ZUS"});
    // find() and not operator[], which would add an empty tree for a kind that has none; such a
    // kind gets null. Pointers into a std::map stay valid while other entries come and go.
    host_.FolderTreeOf = [&trees](SectionCode kind) -> orv::util::TTrTree* {
        const auto found = trees.find(kind);
        return found == trees.end() ? nullptr : &found->second;
    };

    using Field = std::function<TStringList&(TSzukacz&)>;
    // Each accessor returns the criterion's own list, so the same function writes the stored
    // values and later reads the typed ones. A cast to a reference throws if the criterion is of
    // another class, so a wrong table entry fails instead of touching other memory.
    const Field kategorie = [](TSzukacz& c) -> TStringList& { return dynamic_cast<TSzukaczBase&>(c).Kategorie; };
    const Field foldery = [](TSzukacz& c) -> TStringList& { return dynamic_cast<TSzukaczBase&>(c).Foldery; };
    const Field users = [](TSzukacz& c) -> TStringList& { return dynamic_cast<TSzukaczNotatnik&>(c).Users; };
    const Field priorytety = [](TSzukacz& c) -> TStringList& { return dynamic_cast<TSzukaczZadanie&>(c).Priorytety; };
    const Field zajetosc = [](TSzukacz& c) -> TStringList& { return dynamic_cast<TSzukaczZadanie&>(c).Zajetosc; };
    // A multi-value field of a kind: the stored values, what the memo shows
    // for them, then what the user types over them and the values that gives.
    struct Value {
        const char* memo;
        Field field;
        TStringList stored;
        std::string shown;
        const char* typed;  // UTF-8
        Strings read;
    };
    struct Case {
        TSzukaczeLista* list;
        std::vector<Value> values;
        Strings notLent;
    };
    // Stored values are shown in their stored order, here Pilne before Klient, while typed ones
    // come back in the order of the suggestions: "klienci, hurtownie" in the company case is read
    // as Hurtownie, Klienci.
    const Value someCategories{"cbKategorie",   kategorie,  {"Pilne", "Klient"},
                               "Pilne, Klient", "dostawca", {"Dostawca"}};
    const Value someUsers{"cbUzytkownicy",       users,
                          {"Jan Nowak"},         "Jan Nowak",
                          "anna żak, jan nowak", {"Anna Żak"_w, "Jan Nowak"}};
    // Each case registers a list of its own kind. The transfer case types Meble, a folder that
    // exists only in the goods tree, so just Podatki is left; the goods case accepts the same
    // name.
    const Case cases[] = {
        {&Register<TSzukaczeListaZadanie>(),
         {someCategories,
          someUsers,
          {"cbPriorytet", priorytety, {"Pilne"}, "Pilne", "brak", {"Brak"}},
          {"cbZajetosc", zajetosc, {"Wolny", "Zajęty"_w}, "Wolny, Zajęty"_w, "", {}}},
         {"cbFoldery"}},
        {&Register<TSzukaczeListaZlecenie>(),
         {someCategories, {"cbZajetosc", zajetosc, {}, "Wszystkie", "propozycja", {"Propozycja"}}},
         {"cbFoldery"}},
        {&Register<TSzukaczeListaProjekt>(), {someCategories, someUsers}, {"cbFoldery", "cbPriorytet"}},
        {&Register<TSzukaczeListaPracownik>(), {someUsers}, {"cbFoldery", "cbZajetosc"}},
        {&Register<TSzukaczeListaDokument>(), {someCategories}, {"cbFoldery", "cbUzytkownicy"}},
        {&Register<TSzukaczeListaFaktura>(), {someCategories}, {"cbFoldery", "cbUzytkownicy"}},
        {&Register<TSzukaczeListaPrzelew>(),
         {someCategories, {"cbFoldery", foldery, {"ZUS"}, "ZUS", "podatki, Meble", {"Podatki"}}},
         {"cbUzytkownicy"}},
        {&Register<TSzukaczeListaTowar>(),
         {{"cbFoldery", foldery, {"Narzędzia"_w, "Meble"}, "Narzędzia, Meble"_w, "meble", {"Meble"}}},
         {"cbPriorytet"}},
        {&Register<TSzukaczeListaFirma>(),
         {someCategories, {"cbFoldery", foldery, {}, "Wszystkie", "klienci, hurtownie", {"Hurtownie", "Klienci"}}},
         {"cbUzytkownicy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.list->GetKindCode()));
        TSzukacz* criterion = c.list->AddCriterion();
        criterion->Nazwa = "Wybrane";
        // The users field takes input only with its check box on.
        dynamic_cast<TSzukaczBase&>(*criterion).FolderyOn = true;
        // The pointer form of the cast gives null for kinds without a users field, which simply
        // skips them; the cast for FolderyOn above is by reference, since every kind in the table
        // must have that field.
        if (auto* card = dynamic_cast<TSzukaczNotatnik*>(criterion))
            card->UsersOn = true;
        for (const Value& v : c.values)
            v.field(*criterion) = v.stored;
        const std::string stored = criterion->GetAsString();

        // Written to the editor and read back unchanged.
        editor_.Prepare(*c.list, criterion);
        editor_.show();
        editor_.activateWindow();
        // Focus changes are delivered only in the active window, and typing over the memos depends
        // on them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor_));
        for (const Value& v : c.values) {
            EXPECT_EQ(host_.Control(v.memo)->parentWidget(), Panel()) << v.memo;
            EXPECT_EQ(host_.MultiMemo(v.memo)->Text(), v.shown) << v.memo;
        }
        for (const std::string& name : c.notLent)
            EXPECT_NE(host_.Control(name)->parentWidget(), Panel()) << name;
        editor_.CopyFormToCriterion();
        EXPECT_EQ(criterion->GetAsString(), stored);

        // Typed over by the user: the suggestions of the field decide.
        for (const Value& v : c.values) {
            SCOPED_TRACE(v.memo);
            TMultiMemo* memo = host_.MultiMemo(v.memo);
            memo->setFocus(Qt::TabFocusReason);
            memo->selectAll();
            // An empty text cannot replace a selection by typing, so Delete clears it.
            if (*v.typed)
                orv::test::TypeText(memo, QString::fromUtf8(v.typed));
            else
                QTest::keyClick(memo, Qt::Key_Delete);
            // Moves the focus out of the memo before its values are read, as a user going to the
            // next field would.
            NameMemo()->GetMemo()->setFocus(Qt::TabFocusReason);
            editor_.CopyFormToCriterion();
            EXPECT_EQ(v.field(*criterion).ToVector(), v.read);
        }
        // Gives the controls back before the next kind borrows from the same host.
        editor_.RestoreControls();
        editor_.hide();
    }
}

TEST_F(CriteriaEditorTest, FieldsAreLaidOutInFourColumnsWithoutOverlapping)
{
    users_.On = true;
    auto& tasks = Register<TSzukaczeListaZadanie>();
    // The editor is never shown here, so the positions must already be set when Prepare returns.
    editor_.Prepare(tasks, tasks.AddCriterion());
    std::vector<QRect> rects;
    // Only one side of a pair has a LabelPartner, so every pair adds two rectangles; if both sides
    // had one, the count asserted next would be four per pair.
    for (QWidget* child : Panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (LabelPartner(child)) {
            rects.push_back(child->geometry());
            rects.push_back(LabelPartner(child)->geometry());
        }
    ASSERT_EQ(rects.size(), 2u * tasks.CreateControlList().size());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(Panel()->rect().contains(rects[i])) << i;
        // Starting at i + 1 tests each pair of rectangles once and never one against itself. They
        // can be compared directly because all of them are in the panel's coordinates.
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
    }
}

// ---- Adding, renaming, removing ---------------------------------------------------------------

TEST_F(CriteriaEditorTest, SavedSearchesAddedRenamedRemovedAndStored)
{
    auto& tasks = Register<TSzukaczeListaZadanie>();
    criteria_.LoadFromText("");
    ASSERT_EQ(tasks.Count(), 3);  // the organizer's defaults
    editor_.Prepare(tasks, nullptr);
    // The list shows one of the three defaults, so its rows and the indexes in tasks differ: the
    // search added below is row 1 here but Criterion(3) there.
    EXPECT_EQ(Rows(), Strings{"Wszystkie Firmy"});
    EXPECT_TRUE(Panel()->isHidden());

    WhenEditorShown(editor_, [this] {
        // Add one, name it and make it filter something.
        QTest::mouseClick(Button("btnDodaj"), Qt::LeftButton);
        EXPECT_FALSE(Panel()->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), NameMemo()->GetMemo());
        orv::test::TypeText(NameMemo()->GetMemo(), QString::fromUtf8("Zaległe"));
        qobject_cast<TMyComboBox*>(host_.Control("cbZalegle"))->SetItemIndex(1);
        orv::test::Settle();  // the form is copied into the criterion
        EXPECT_EQ(Rows(), (Strings{"Wszystkie Firmy", "Zaległe"_w}));
        // Rename the default one.
        List()->setFocus();
        // Setting the row in code is silent, so the click is emitted by hand to load the criterion
        // into the fields.
        List()->SetItemIndex(0);
        emit List()->rowClicked();
        EXPECT_EQ(NameMemo()->GetText(), "Wszystkie Firmy");
        NameMemo()->SetText("Firmy");
        editor_.CopyFormToCriterion();
        EXPECT_EQ(Rows(), (Strings{"Firmy", "Zaległe"_w}));
        QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
    });
    EXPECT_EQ(editor_.exec(), mrOk);
    editor_.RestoreControls();
    ASSERT_EQ(tasks.Count(), 4);
    EXPECT_EQ(tasks.Criterion(0)->Nazwa, "Firmy");
    const auto* overdue = static_cast<TSzukaczZadanie*>(tasks.Criterion(3));
    EXPECT_EQ(overdue->Nazwa, "Zaległe"_w);
    EXPECT_EQ(overdue->Zalegle, TriState::kYes);

    // Stored and read back.
    TSzukaczeListaLista read;
    auto* readTasks = read.Register(std::make_unique<TSzukaczeListaZadanie>(&services_));
    read.LoadFromText(criteria_.SaveToText());
    EXPECT_EQ(readTasks->GetAsString(), tasks.GetAsString());

    // Removed with Delete in the list after a yes.
    editor_.Prepare(tasks, tasks.Criterion(3));
    WhenEditorShown(editor_, [this] {
        List()->setFocus();
        // The answer has to be queued first: the prompt is put and answered while the key press is
        // still being handled.
        prompts_.answers = {orv::util::kPromptYes};
        QTest::keyClick(List(), Qt::Key_Delete);
        // A failed ASSERT leaves only this lambda, not the test; back() on an empty list would be
        // undefined.
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_EQ(prompts_.shown.back().Text, "Czy na pewno chcesz usunąć kryteria „Zaległe”?"_w);
        EXPECT_EQ(Rows(), Strings{"Firmy"});
        EXPECT_EQ(List()->ItemIndex(), -1);
        EXPECT_TRUE(Panel()->isHidden());
        QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
    });
    EXPECT_EQ(editor_.exec(), mrOk);
    editor_.RestoreControls();
    EXPECT_EQ(tasks.Count(), 3);
}

TEST_F(CriteriaEditorTest, InsertAddsAndAnIncompleteCriterionIsWarnedAbout)
{
    auto& projects = Register<TSzukaczeListaProjekt>();
    editor_.Prepare(projects, nullptr);
    struct Answer {
        const char* button;
        int expectedResult;
        bool stillShown;
    };
    // No keeps the editor on the criterion; Yes lets it close.
    for (const Answer answer : {Answer{"Nie", -1, true}, Answer{"Tak", mrOk, false}}) {
        SCOPED_TRACE(answer.button);
        prompts_.shown.clear();
        prompts_.answers = {std::string_view(answer.button) == "Tak" ? orv::util::kPromptYes : orv::util::kPromptNo};
        WhenEditorShown(editor_, [&] {
            // The rounds share the list: the first adds a criterion with Insert and answers no,
            // the second finds it there and answers yes.
            if (projects.Count() == 0) {
                List()->setFocus();
                QTest::keyClick(List(), Qt::Key_Insert);
            }
            ASSERT_EQ(projects.Count(), 1);
            QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
            // After a no the editor is still open; closing it with -1 lets exec() return, and the
            // result tells that OK did not close it.
            if (editor_.isVisible())
                editor_.done(-1);
        });
        EXPECT_EQ(editor_.exec(), answer.expectedResult);
        ASSERT_EQ(prompts_.shown.size(), 1u);
        EXPECT_EQ(prompts_.shown[0].Text, "Nie podano nazwy kryteriów. Nie sprecyzowano kryteriów. \n\n"
                                          "Czy mimo wszystko chcesz kontynuować?"_w);
        EXPECT_EQ(prompts_.shown[0].Kind, orv::util::PromptKind::kWarning);
        EXPECT_EQ(prompts_.shown[0].DefaultIndex, 1) << "\"Nie\" is the default";
    }
    editor_.RestoreControls();
    // Kept although it has no name; it cannot be chosen by name.
    EXPECT_EQ(projects.Count(), 1);
    EXPECT_TRUE(projects.GetCaptions(false).Empty());
}

// ---- The search field --------------------------------------------------------------------------

class SearchMemoTest : public CriteriaEditorTest {
protected:
    // Pilne carries both a priority and the word umowa, so the tests can tell which part of a
    // criterion is used. Its date, 4 March 2024, fixes where it stands in the drop-down. The
    // signal is connected before SetKind, so a change raised there would be counted too.
    SearchMemoTest()
    {
        tasks_ = &Register<TSzukaczeListaZadanie>();
        criteria_.LoadFromText("");
        auto* urgent = static_cast<TSzukaczZadanie*>(tasks_->AddCriterion(orv::util::EncodeDate(2024, 3, 4)));
        urgent->Nazwa = "Pilne";
        urgent->Priorytety = TStringList{"Pilne"};
        urgent->Slowa.SetText("umowa");
        memo_.SetRegister(&criteria_);
        memo_.SetEditor(&editor_);
        QObject::connect(&memo_, &orv::controls::TSzukaczMemo::changed, &memo_, [this] { ++changes_; });
        memo_.SetKind(SectionCode::kTask);
    }

    TSzukaczeLista* tasks_;
    TSzukaczMemo memo_{prompts_};
    int changes_ = 0;
};

TEST_F(SearchMemoTest, TypingANameAppliesTheCriterionAndEscEmptiesTheField)
{
    ASSERT_EQ(memo_.List(), tasks_);
    memo_.show();
    memo_.GetMemo()->setFocus();
    orv::test::TypeText(memo_.GetMemo(), " pilne ");
    orv::test::Settle();
    // One change for the whole entry, although the text has several letters and spaces.
    EXPECT_EQ(changes_, 1);
    const auto& current = dynamic_cast<const TSzukaczZadanie&>(*memo_.GetActiveCriteria());
    EXPECT_EQ(current.Priorytety.ToVector(), Strings{"Pilne"});
    EXPECT_EQ(current.Slowa.Text(), "umowa");
    EXPECT_TRUE(memo_.ClearButton()->isVisible());
    EXPECT_FALSE(memo_.IsEmpty());

    QTest::keyClick(memo_.GetMemo(), Qt::Key_Escape);
    orv::test::Settle();
    EXPECT_EQ(memo_.GetText(), "");
    EXPECT_TRUE(memo_.IsEmpty());
    EXPECT_EQ(changes_, 2);
    // After Escape GetActiveCriteria still returns an object, one without words.
    EXPECT_FALSE(memo_.GetActiveCriteria()->Slowa.HasWords());
    EXPECT_FALSE(memo_.ClearButton()->isVisible());
}

TEST_F(SearchMemoTest, DropDownListsCriteriaAndRecentTextsThenTheCommands)
{
    memo_.show();
    memo_.GetMemo()->setFocus();
    memo_.SetText("faktura ");
    memo_.GetMemo()->DropDown();
    memo_.GetMemo()->CloseList(true);
    // Closing the drop-down remembered the text.
    EXPECT_EQ(tasks_->Recent().ToVector(), Strings{"faktura"});
    // Dated a day after Pilne, faktura is listed above it; in the secondary criterion test umowa,
    // dated 1 March, is listed below. The date is fixed so the order does not hang on the day of
    // the run.
    tasks_->RememberSearch("faktura", orv::util::EncodeDate(2024, 3, 5));
    memo_.RefreshItems();
    EXPECT_EQ(memo_.GetItems().ToVector(),
              (Strings{"faktura", "Pilne", "Wszystkie Firmy", "<Edytuj kryteria>", "<Kryteria pomocnicze: Brak>"}));
    tasks_->ChooseSecondary(tasks_->FindOtherWithName("Pilne", nullptr));
    EXPECT_EQ(memo_.SecondaryItem(), "<Kryteria pomocnicze: Pilne>");
}

TEST_F(SearchMemoTest, EditItemOpensTheEditorOnTheTypedCriterionAndCancelRestoresAll)
{
    memo_.SetText("Pilne");
    changes_ = 0;
    TSzukacz* urgent = tasks_->FindOtherWithName("Pilne", nullptr);
    // Compared as text after the cancel, since the criterion is deleted inside the editor and
    // urgent may then no longer point to a live object.
    const std::string before = tasks_->GetAsString();
    WhenEditorShown(editor_, [&] {
        EXPECT_EQ(editor_.CurrentCriterion(), urgent);
        EXPECT_EQ(editor_.windowTitle(), QString::fromUtf8("Edycja kryteriów"));
        prompts_.answers = {orv::util::kPromptYes};
        QTest::mouseClick(Button("btnUsun"), Qt::LeftButton);
        EXPECT_EQ(Rows(), Strings{"Wszystkie Firmy"});
        QTest::mouseClick(Button("btnCancel"), Qt::LeftButton);
    });
    // This text is a command, matched without regard to case. The call opens the editor and
    // returns only when it has closed, so the steps had to be queued before it.
    memo_.SetText("<edytuj kryteria>");
    EXPECT_EQ(memo_.GetText(), "Pilne");
    EXPECT_EQ(tasks_->GetAsString(), before);
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(editor_.List(), nullptr);
}

TEST_F(SearchMemoTest, CriterionRenamedInTheEditorIsShownByItsNewName)
{
    memo_.SetText("Pilne");
    WhenEditorShown(editor_, [&] {
        NameMemo()->SetText("Bardzo pilne");
        QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
    });
    memo_.SetText(std::string(TSzukaczMemo::kEditItem));
    // The field held the old name; the criterion is followed, so the text, the remembered last
    // text and the active criterion all change to the new one.
    EXPECT_EQ(memo_.GetText(), "Bardzo pilne");
    EXPECT_EQ(tasks_->LastText(), "Bardzo pilne");
    EXPECT_EQ(memo_.GetActiveCriteria()->Nazwa, "Bardzo pilne");
}

// The texts the drop-down painted, each with whether it was bold.
std::vector<std::pair<std::string, bool>> PaintedRows(TVSTListBox* list)
{
    (void)list->grab();
    std::vector<std::pair<std::string, bool>> rows;
    for (const TCellText& cell : list->PaintedTexts())
        rows.emplace_back(FromQString(cell.Text.text), cell.Text.font.bold());
    return rows;
}

TEST_F(SearchMemoTest, SecondaryCriterionIsChosenCombinedWithTheWordsAndTheListOpensAgain)
{
    tasks_->RememberSearch("umowa", orv::util::EncodeDate(2024, 3, 1));
    memo_.resize(420, memo_.height());
    memo_.show();
    memo_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&memo_));
    memo_.GetMemo()->setFocus();
    memo_.SetText("Faktura");
    // Counting starts after the text is set, so that 0 shows a cancelled question raises no
    // change.
    changes_ = 0;
    TPullMemo* field = memo_.GetMemo();

    // Cancelled: nothing changes and the list stays closed.
    prompts_.values = {std::nullopt};
    // The empty optional above stands for a cancelled question; it is queued before this text,
    // which asks it.
    memo_.SetText(memo_.SecondaryItem());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    const orv::util::ValueQuestion& question = prompts_.asked[0];
    EXPECT_EQ(question.Caption, "Kryteria pomocnicze");
    EXPECT_EQ(question.Prompt, "Kiedy szukam słów, zastosuj również kryteria:"_w);
    EXPECT_EQ(question.Kind, orv::util::ValueKind::kChoice);
    EXPECT_EQ(question.Items, (Strings{"Brak", "Pilne", "Wszystkie Firmy"}));
    EXPECT_EQ(question.Value, "Brak");
    ASSERT_TRUE(question.Accepts);
    // Accepts is the check for an answer to the question: a name from the list passes, an unknown
    // one does not.
    EXPECT_TRUE(question.Accepts("Pilne"));
    EXPECT_FALSE(question.Accepts("Nieznane"));
    EXPECT_EQ(tasks_->Secondary(), nullptr);
    EXPECT_EQ(memo_.GetText(), "Faktura");
    EXPECT_FALSE(field->IsDroppedDown());
    EXPECT_EQ(changes_, 0);
    // Without a secondary criterion only the saved criteria are bold.
    field->DropDown();
    EXPECT_EQ(PaintedRows(field->GetList()),
              (std::vector<std::pair<std::string, bool>>{{"Pilne", true},
                                                         {"umowa", false},
                                                         {"Wszystkie Firmy", true},
                                                         {"<Edytuj kryteria>", false},
                                                         {"<Kryteria pomocnicze: Brak>", false}}));
    field->CloseList(true);
    // Sets the words again after the drop-down was closed and restarts the count, so the 1
    // expected below belongs to the choice alone.
    memo_.SetText("Faktura");
    changes_ = 0;

    // Chosen: the typed words are searched with it, and the list is open
    // again with the new choice in bold.
    prompts_.values = {std::string("Pilne")};
    memo_.SetText(memo_.SecondaryItem());
    ASSERT_NE(tasks_->Secondary(), nullptr);
    EXPECT_EQ(tasks_->Secondary()->Nazwa, "Pilne");
    EXPECT_EQ(memo_.GetText(), "Faktura");
    const auto& current = dynamic_cast<const TSzukaczZadanie&>(*memo_.GetActiveCriteria());
    // The active criterion is a mix: the priority is taken from Pilne, but the words are the typed
    // Faktura and not Pilne's own umowa.
    EXPECT_EQ(current.Priorytety.ToVector(), Strings{"Pilne"});
    EXPECT_EQ(current.Slowa.Text(), "Faktura");
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(field->IsDroppedDown());
    const auto rows = PaintedRows(field->GetList());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), (std::pair<std::string, bool>{"<Kryteria pomocnicze: Pilne>", true}));
    field->CloseList(true);
}

}  // namespace
