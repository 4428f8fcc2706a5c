/*
 * Builds, from two tables, the controls used to edit criteria, and hands them out by name. The
 * constructor walks kFields, making each field and then the label or check box bound to it, and
 * afterwards walks kValues to give the multi-value memos their texts. Widgets are registered under
 * their table names in controls_, and a multi-value memo also in memos_, so one name gives the
 * host through Control and the memo inside it through MultiMemo. PrepareFor empties the category
 * and folder memos while binding them, so it has to run before a criterion writes its values.
 */
#include "controls/search/criteria_controls_form.h"

#include "controls/buttons/my_check_box.h"
#include "controls/categories/multi_memo_category.h"
#include "controls/dropdown/multi_memo.h"
#include "controls/dropdown/pull_memo2.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/folders/multi_memo_folder.h"
#include "controls/labels/my_label.h"
#include "platform/win1250.h"

#include <QPointer>

#include <algorithm>
#include <initializer_list>
#include <map>

namespace orv::controls {

using namespace orv::literals;
using util::TStringList;

namespace {

// kValues, kCategories and kFolders share one outer widget, a TPullMemo2, and differ only in the
// memo put inside it; the other kinds are single widgets.
enum class FieldKind { kCombo, kValues, kCategories, kFolders, kAmount, kDate };
enum class NameKind { kLabel, kCheckBox };

// One field with the label or check box that names it.
struct FieldDef {
    // Name and Field both become keys of controls_, so no string may occur twice among them in the
    // whole table.
    const char* Name;
    const char* Field;
    const char* Caption;  // UTF-8
    NameKind Namer;
    FieldKind Kind;
    // Read for kCombo only. The criteria form passes a combo's choice on as an index, so
    // reordering the items changes what an index stands for.
    std::initializer_list<const char*> Items = {};  // UTF-8
};

// Copying an initializer_list copies no elements, so the rows of kFields that use these lists
// point into their arrays. They stay at namespace scope so that the arrays live as long as the
// table.
const std::initializer_list<const char*> kYesNo = {"Dowolnie", "Tak", "Nie"};
const std::initializer_list<const char*> kAreAreNot = {"Dowolnie", "Są", "Nie ma"};
const std::initializer_list<const char*> kIsIsNot = {"Dowolnie", "Jest", "Nie ma"};

constexpr NameKind L = NameKind::kLabel;
constexpr NameKind X = NameKind::kCheckBox;

// A row here is enough to create and register a control. A row of a multi-value kind also needs
// one in kValues to get its suggestions and its text for no chosen value.
const FieldDef kFields[] = {
    {"lbFirmy", "cbFirmy", "Firma:", L, FieldKind::kCombo, {"Wybrana", "Wszystkie"}},
    {"cxUzytkownicy", "cbUzytkownicy", "Użytkownicy:", X, FieldKind::kValues},
    {"lbKategorie", "cbKategorie", "Kategorie:", L, FieldKind::kCategories},
    {"cxFoldery", "cbFoldery", "Foldery:", X, FieldKind::kFolders},
    {"cxOdDnia", "edOdDnia", "Od dnia:", X, FieldKind::kDate},
    {"cxDoDnia", "edDoDnia", "Do dnia:", X, FieldKind::kDate},
    {"lbPriorytet", "cbPriorytet", "Priorytet:", L, FieldKind::kValues},
    {"lbZajetosc", "cbZajetosc", "Zajętość:", L, FieldKind::kValues},
    {"lbZgoda", "cbZgoda", "Zgoda na przetwarzanie:", L, FieldKind::kCombo, kIsIsNot},
    {"lbMiesiac", "cbMiesiac", "Z miesiąca:", L, FieldKind::kCombo, {"Wszystkich", "Wybranego"}},
    {"cxOdKwoty", "edOdKwoty", "Od kwoty:", X, FieldKind::kAmount},
    {"cxDoKwoty", "edDoKwoty", "Do kwoty:", X, FieldKind::kAmount},
    {"lbZaplacone", "cbZaplacone", "Zapłacone:", L, FieldKind::kCombo, kYesNo},
    {"lbZaakceptowane", "cbZaakceptowane", "Zaakceptowane:", L, FieldKind::kCombo, kYesNo},
    {"lbZAkceptacji", "cbZAkceptacji", "Z akceptacji:", L, FieldKind::kCombo, kYesNo},
    {"lbZalegle", "cbZalegle", "Zaległe:", L, FieldKind::kCombo, kYesNo},
    {"lbPrzyszle", "cbPrzyszle", "Przyszłe:", L, FieldKind::kCombo, kYesNo},
    {"lbWykonane", "cbWykonane", "Wykonane:", L, FieldKind::kCombo, kYesNo},
    {"lbZakonczone", "cbZakonczone", "Zakończone:", L, FieldKind::kCombo, kYesNo},
    {"lbZlozone", "cbZlozone", "Złożone:", L, FieldKind::kCombo, kYesNo},
    {"lbRozneDostawy", "cbRozneDostawy", "Różne dostawy:", L, FieldKind::kCombo, kYesNo},
    {"lbZalaczniki", "cbZalaczniki", "Załączniki:", L, FieldKind::kCombo, kAreAreNot},
    {"lbKontakty", "cbKontakty", "Dane kontaktowe:", L, FieldKind::kCombo, kAreAreNot},
    {"lbZadania", "cbZadania", "Zadania:", L, FieldKind::kCombo, kAreAreNot},
    {"lbProjekty", "cbProjekty", "Projekty:", L, FieldKind::kCombo, kAreAreNot},
    {"lbPracownicy", "cbPracownicy", "Pracownicy:", L, FieldKind::kCombo, kAreAreNot},
    {"lbPowiazania", "cbPowiazania", "Powiązania:", L, FieldKind::kCombo, kAreAreNot},
    {"lbMoje", "cbMoje", "Moje:", L, FieldKind::kCombo, kAreAreNot},
    {"lbCeny", "cbCeny", "Ceny:", L, FieldKind::kCombo, kAreAreNot},
    {"lbOpis", "cbOpis", "Opis:", L, FieldKind::kCombo, kIsIsNot},
    {"lbWykonawca", "cbWykonawca", "Wykonawca:", L, FieldKind::kCombo, {"Także Uczestnicy", "Tylko Wykonawca"}},
    {"lbTowaryUslugi",
     "cbTowaryUslugi",
     "Towary czy usługi:",
     L,
     FieldKind::kCombo,
     {"Towary i usługi", "Towary", "Usługi"}},
    {"cxOdIlosci", "edOdIlosci", "Od ilości w magazynie:", X, FieldKind::kAmount},
    {"cxDoIlosci", "edDoIlosci", "Do ilości w magazynie:", X, FieldKind::kAmount},
    {"cxOdRezerwacji", "edOdRezerwacji", "Od ilości zarezerwowanej:", X, FieldKind::kAmount},
    {"cxDoRezerwacji", "edDoRezerwacji", "Do ilości zarezerwowanej:", X, FieldKind::kAmount},
    {"cxOdSprzedazy", "edOdSprzedazy", "Od ceny sprzedaży:", X, FieldKind::kAmount},
    {"cxDoSprzedazy", "edDoSprzedazy", "Do ceny sprzedaży:", X, FieldKind::kAmount},
    {"cxOdZakupu", "edOdZakupu", "Od ceny zakupu:", X, FieldKind::kAmount},
    {"cxDoZakupu", "edDoZakupu", "Do ceny zakupu:", X, FieldKind::kAmount},
    {"cxOdMarzy", "edOdMarzy", "Od marży:", X, FieldKind::kAmount},
    {"cxDoMarzy", "edDoMarzy", "Do marży:", X, FieldKind::kAmount},
    {"cxOdDlugu", "edOdDlugu", "Od długu:", X, FieldKind::kAmount},
    {"cxDoDlugu", "edDoDlugu", "Do długu:", X, FieldKind::kAmount},
    {"cxOdObrotow", "edOdObrotow", "Od obrotów:", X, FieldKind::kAmount},
    {"cxDoObrotow", "edDoObrotow", "Do obrotów:", X, FieldKind::kAmount},
    {"cxObrotyOdDnia", "edObrotyOdDnia", "Obroty od dnia:", X, FieldKind::kDate},
    {"cxObrotyDoDnia", "edObrotyDoDnia", "Obroty do dnia:", X, FieldKind::kDate},
};

// The suggestions of the memos of several values and their text while no
// value is chosen.
struct ValuesDef {
    // Must be the Field of a multi-value row in kFields, because AddControls uses the memo it
    // finds without a null check.
    const char* Field;
    const char* AllCaption;
    std::initializer_list<const char*> Suggestions;
};

// These are only the starting suggestions: SetUserSuggestions replaces the users' list, and
// PrepareFor replaces the folders' list with the names from the tree.
const ValuesDef kValues[] = {
    {"cbUzytkownicy", "Wszyscy", {}},
    {"cbKategorie", "Wszystkie", {}},
    {"cbFoldery", "Wszystkie", {}},
    {"cbPriorytet", "Wszystkie", {"Brak", "Pilne", "Ważne", "Ważne + Pilne"}},
    {"cbZajetosc", "Wszystkie", {"Wolny", "Propozycja", "Zajęty", "Na zewnątrz"}},
};

TStringList Win1250List(std::initializer_list<const char*> items)
{
    TStringList list;
    for (const char* item : items)
        list.Add(platform::Utf8ToWin1250(item));
    return list;
}

// The memo comes back without a parent; MakeField passes it to its host with SetMemo. MakeField
// calls this for three kinds, so the default case stands for kValues.
TMultiMemo* MakeMultiMemo(FieldKind kind, util::UserPrompts& prompts)
{
    switch (kind) {
    case FieldKind::kCategories: return new TMultiMemoKategoria(prompts);
    case FieldKind::kFolders: return new TMultiMemoFolder;
    default: return new TMultiMemo;
    }
}

QWidget* MakeField(const FieldDef& def, util::UserPrompts& prompts, QWidget* parent)
{
    switch (def.Kind) {
    case FieldKind::kCombo: {
        auto* combo = new TMyComboBox(parent);
        combo->SetItems(Win1250List(def.Items));
        // The first item is the initial choice, for example "Dowolnie" in the lists shared by
        // several rows.
        combo->SetItemIndex(0);
        return combo;
    }
    case FieldKind::kValues:
    case FieldKind::kCategories:
    case FieldKind::kFolders: {
        auto* host = new TPullMemo2(parent);
        // Host and memo get different object names, for example "cbFolderyHost" and "cbFoldery",
        // so a search by object name tells them apart, although Control("cbFoldery") gives the
        // host.
        host->setObjectName(QString::fromLatin1(def.Field) + QStringLiteral("Host"));
        TMultiMemo* memo = MakeMultiMemo(def.Kind, prompts);
        memo->setObjectName(QString::fromLatin1(def.Field));
        memo->SetWordWrap(false);
        host->SetMemo(memo);
        return host;
    }
    case FieldKind::kAmount: return new TMyCalc(parent);
    case FieldKind::kDate: {
        auto* picker = new TMyDateTimePicker(parent);
        picker->SetDateFormat(TDTDateFormat::dfLong);
        return picker;
    }
    }
    // Reached only if a kind has no case above. AddControls uses the result at once, so a new
    // FieldKind needs its own case.
    return nullptr;
}

}  // namespace

// prompts_ is bound in the initialiser list, before AddControls runs, because the category memo
// takes it when it is created.
TSzukaczUtilsForm::TSzukaczUtilsForm(util::UserPrompts& prompts, QWidget* parent) : QWidget(parent), prompts_(prompts)
{
    setObjectName("SzukaczUtilsForm");
    AddControls();
}

// Qt deletes the controls that are children of this window at that moment; one that is lent out
// belongs to its borrower's panel until it is given back.
TSzukaczUtilsForm::~TSzukaczUtilsForm() = default;

void TSzukaczUtilsForm::AddControls()
{
    for (const FieldDef& def : kFields) {
        QWidget* field = MakeField(def, prompts_, this);
        // emplace keeps the first entry when a key is repeated, so a duplicate name would leave
        // the later widget out of reach of Control.
        controls_.emplace(def.Field, field);
        // MakeField has already named the host and its memo, so only the other fields get their
        // object name here. The host's memo is registered separately, under the same key as the
        // host.
        if (auto* host = qobject_cast<TPullMemo2*>(field))
            memos_.emplace(def.Field, static_cast<TMultiMemo*>(host->Memo()));
        else
            field->setObjectName(QString::fromLatin1(def.Field));
        // The height is the largest of 23, the present height and the size hint: heights of 20 and
        // 26 give 26, while 18 and 20 give 23.
        field->resize(180, std::max({23, field->height(), field->sizeHint().height()}));
        const std::string caption = platform::Utf8ToWin1250(def.Caption);
        if (def.Namer == NameKind::kLabel) {
            auto* label = new TMyLabel(caption, this);
            label->setObjectName(QString::fromLatin1(def.Name));
            label->SetFocusControl(field);
            controls_.emplace(def.Name, label);
        } else {
            auto* box = new TMyCheckBox(caption, this);
            box->setObjectName(QString::fromLatin1(def.Name));
            box->SetFocusControl(field);
            controls_.emplace(def.Name, box);
        }
    }
    // A separate pass after all fields exist, since it looks the memos up in memos_.
    for (const ValuesDef& def : kValues) {
        TMultiMemo* memo = MultiMemo(def.Field);
        memo->SetAllCaption(platform::Utf8ToWin1250(def.AllCaption));
        memo->SetItems(Win1250List(def.Suggestions));
    }
}

QWidget* TSzukaczUtilsForm::Control(std::string_view name) const
{
    // The map's std::less<> lets a string_view be looked up without building a std::string. The
    // QPointer turns null when its widget is destroyed, so a deleted control gives nullptr just
    // like an unknown name.
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second.data();
}

TMultiMemo* TSzukaczUtilsForm::MultiMemo(std::string_view name) const
{
    const auto found = memos_.find(name);
    return found == memos_.end() ? nullptr : found->second.data();
}

// Relies on the "cbUzytkownicy" row of kFields staying a multi-value kind; otherwise MultiMemo
// would give nullptr here.
void TSzukaczUtilsForm::SetUserSuggestions(const TStringList& names) { MultiMemo("cbUzytkownicy")->SetItems(names); }

void TSzukaczUtilsForm::PrepareFor(model::SectionCode kind)
{
    // The cast holds because this row of kFields has kCategories, for which MakeMultiMemo creates
    // this very class; the folder memo below depends on kFolders in the same way.
    auto* categories = static_cast<TMultiMemoKategoria*>(MultiMemo("cbKategorie"));
    categories->SetCategories(categories_);
    categories->SetValues({});
    auto* folders = static_cast<TMultiMemoFolder*>(MultiMemo("cbFoldery"));
    // An unset FolderTreeOf and a kind without folders both end in a null tree, which leaves the
    // folder field with no suggestions and no values.
    util::TTrTree* tree = FolderTreeOf ? FolderTreeOf(kind) : nullptr;
    folders->SetTree(tree);
    folders->SetItems(tree ? *tree->GetNames() : TStringList());
    folders->SetValues({});
}

}  // namespace orv::controls
