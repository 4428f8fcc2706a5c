/*
 * Builds detail pages of the card settings. CardDetailsPage and CompanyDetailPage turn tables of
 * switches into rows_, which ties each control to a settings key. OwnFieldsPage edits lists of own
 * fields by hand: its lambdas share one State, held by shared_ptr because they outlive the
 * constructor. Loading reads a kind's fields into State, each edit goes straight into the field
 * shown, and saving writes the whole list back. The base page gets these steps through load_,
 * closeCheck_ and save_.
 */
#include "shell/settings/card_detail_pages.h"

#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "model/organizer/own_fields.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"
#include "util/text/text_helpers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <vector>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;
using model::SectionCode;

CardDetailsPage::CardDetailsPage(const DetailPageArgs& args) : DetailPage(args)
{
    // Number ends the settings key and so ties a row to its stored choice: 2 on the "Zadanie" page
    // becomes "zadanie-2", or "zlecenie-2" in the orders variant. Changing a number would lose the
    // link to values already stored.
    struct Detail {
        int Number;
        const char* Name;
        std::string Caption;
        bool Default;
        bool Shown;
    };
    const std::string& name = context_.Page;
    const bool orders = context_.OrdersVariant;
    std::string prefix;
    std::vector<Detail> details;
    if (name == "Zadanie") {
        prefix = orders ? "zlecenie-" : "zadanie-";
        details = {{2, "cxZUwagi", "&Uwagi", true, true},
                   {3, "cxZZalaczniki", "&Załączniki"_w, !orders, true},
                   {9, "cxZPowtarzanie", "&Powtarzanie", true, !orders},
                   {10, "cxZUczestnicy", "U&czestnicy", false, true},
                   {11, "cxZPrezenty", "P&rezenty", false, true},
                   {13, "cxZKomentarz", "&Komentarz", true, true}};
    } else if (name == "Zlecenie") {
        // The same prefix as the orders variant above, so the numbers must not meet: 4 to 8 here,
        // 2, 3, 9, 10, 11 and 13 there.
        prefix = "zlecenie-";
        details = {{4, "cxZlecProjekty", "&Projekty", true, true},
                   {5, "cxZlecUmowy", "&Umowa", true, true},
                   {6, "cxZlecZamowienia", "&Zamówienia"_w, true, true},
                   {7, "cxZlecDowody", "&Dowody", true, true},
                   {8, "cxZlecSprzedaz", "&Sprzedaż"_w, true, true}};
    } else if (name == "Pracownik") {
        prefix = "pracownik-";
        details = {{1, "cxPracUwagi", "&Uwagi", true, true},
                   {3, "cxPracKorespondencja", "&Korespondencja", true, true}};
    } else {
        // A page name not matched above ends here, so a new page needs its own branch before this
        // one.
        prefix = "proj-";
        details = {{1, "cxProjEtapy", "&Etapy", true, true},
                   {2, "cxProjDokument", "&Dokument", true, true},
                   {3, "cxProjUczestnicy", "U&czestnicy", true, true},
                   {5, "cxProjUwagi", "&Uwagi", true, true},
                   {6, "cxProjKoniec", "&Koniec", true, true}};
    }
    for (const Detail& d : details)
        rows_.AddCheck(this, layout_,
                       {d.Name, d.Caption, {"firmy", prefix + std::to_string(d.Number), d.Default}, d.Shown});
}

CompanyDetailPage::CompanyDetailPage(const DetailPageArgs& args) : DetailPage(args)
{
    // The last row has a negated condition: it is offered when cxCeny is off.
    const CheckRow checks[] = {
        {"cxProjekty", "&Projekty", {"firmy", "156", true}, Module(9)},
        {"cxPowiazania", "Po&wiązania"_w, {"firmy", "157", true}, Module(9)},
        {"cxZadaniaZDokumentow", "&Zadania dokumentów"_w, {"firmy", "zadanzdok", true}, Main("cxZadania")},
        {"cxNieWymKodu", "&Nie wymagaj kodu", store::CompanyCardSettings::kPostalCodeOptional},
        {"cxWysylkaNIP", "&Wysyłka obok NIP"_w, store::CompanyCardSettings::kShippingBesideNip, !Main("cxCeny")},
    };
    for (const CheckRow& row : checks)
        rows_.AddCheck(this, layout_, row);
    rows_.AddText(this, layout_,
                  {"cbId",
                   "&Identyfikator nowych firm:",
                   store::CompanyCardSettings::kNewIdPattern.Section,
                   store::CompanyCardSettings::kNewIdPattern.Key,
                   "Nazwa; Ulica",
                   {"Nazwa; Ulica", "Miasto; Nazwa", "Kod; Nazwa", "NIP", "Nazwa"}});
    // The internet-calendar exchange is switched by the calendar part of
    // the program; the switch shows here once it is built.
}

namespace {

// The controls of the "Moje" page: the card kind, the fields' list, the
// field's edit panel and the add and remove buttons.
struct OwnFieldsControls {
    // Plain pointers: the widgets belong to their Qt parents. The structured binding in
    // OwnFieldsPage takes the members by position, so a new or moved member must be matched there.
    controls::TMyComboBox* kind = nullptr;
    QListWidget* list = nullptr;
    QWidget* edit = nullptr;
    controls::TMyComboBox* fieldName = nullptr;
    controls::TMyComboBox* upper = nullptr;
    QCheckBox* wide = nullptr;
    QCheckBox* print = nullptr;
    controls::TFitButton* add = nullptr;
    controls::TFitButton* remove = nullptr;
};

// Lays out the controls and returns them unconnected, so the caller can add its handlers once they
// are filled. The items of c.kind follow kinds, which lets an index in the combo box serve as an
// index into State::Kinds.
OwnFieldsControls MakeOwnFieldsControls(QWidget* page, QVBoxLayout* layout, const std::vector<SectionCode>& kinds)
{
    OwnFieldsControls c;
    c.kind = new controls::TMyComboBox(page);
    c.kind->setObjectName("cbMojeKartoteka");
    for (SectionCode code : kinds)
        c.kind->AddItem(model::DocumentKindName(code, model::kSectionHeading));
    layout->addWidget(LabelledRow(page, "&Edytuj własne pola dotyczące:"_w, c.kind));
    auto* body = new QWidget(page);
    auto* h = new QHBoxLayout(body);
    h->setContentsMargins(0, 0, 0, 0);
    c.list = new QListWidget(body);
    c.list->setObjectName("lxMoje");
    c.list->setMinimumSize(180, 160);
    h->addWidget(c.list);
    c.edit = new QWidget(body);
    c.edit->setObjectName("pnlMoje");
    auto* v = new QVBoxLayout(c.edit);
    v->setContentsMargins(0, 0, 0, 0);
    c.fieldName = new controls::TMyComboBox(c.edit);
    c.fieldName->setObjectName("cbMojeNazwa");
    c.fieldName->setEditable(true);
    c.fieldName->setMinimumWidth(220);
    v->addWidget(LabelledRow(c.edit, "&Nazwa:", c.fieldName));
    c.upper = new controls::TMyComboBox(c.edit);
    c.upper->setObjectName("cbMojeWielkie");
    // The row numbers 0, 1 and 2 carry meaning: showField and changed translate them to and from
    // the field's FirstUpper and AllUpper.
    for (const char* text : {"(Brak)", "Pierwsza", "Wszystkie"})
        c.upper->AddItem(text);
    v->addWidget(LabelledRow(c.edit, "&Wielkie litery:", c.upper));
    c.wide = new QCheckBox(ToQString("&Szerokie pole zajmujące cały wiersz"_w), c.edit);
    c.wide->setObjectName("cxMojePodwojne");
    v->addWidget(c.wide);
    c.print = new QCheckBox(ToQString("D&rukuj na dokumentach odbiorcy"_w), c.edit);
    c.print->setObjectName("cxMojeDrukuj");
    v->addWidget(c.print);
    v->addStretch(1);
    h->addWidget(c.edit, 1);
    layout->addWidget(body);
    auto* buttonRow = new QHBoxLayout();
    c.add = new controls::TFitButton("&Dodaj", page);
    c.add->setObjectName("btnMojeDodaj");
    c.remove = new controls::TFitButton("&Usuń"_w, page);
    c.remove->setObjectName("btnMojeUsun");
    buttonRow->addWidget(c.add);
    buttonRow->addWidget(c.remove);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    return c;
}

}  // namespace

// The "Moje" page: the own fields of the card kinds.
OwnFieldsPage::OwnFieldsPage(const DetailPageArgs& args) : DetailPage(args)
{
    struct State {
        std::vector<SectionCode> Kinds;
        // The kind that Fields was read for. While the user switches kinds it still names the old
        // one, though the combo box already shows the new.
        SectionCode Kind = SectionCode::kCompanies;
        model::TMojePolaLista Fields;
        // The field shown in the edit panel, -1 for none.
        int Row = -1;
        // True while code fills the controls; the change handlers then return without acting.
        bool Filling = false;
    };
    auto state = std::make_shared<State>();
    const std::pair<SectionCode, bool> kinds[] = {{SectionCode::kCompanies, Module(9)},
                                                  {SectionCode::kTask, Main("cxZadania")},
                                                  {SectionCode::kEmployee, Main("cxPracownicy")},
                                                  {SectionCode::kWorkOrders, Main("cxZlecenia")},
                                                  {SectionCode::kProject, Module(9)}};
    for (const auto& [kind, on] : kinds)
        if (on)
            state->Kinds.push_back(kind);

    const auto [kind, list, edit, fieldName, upper, wide, print, add, remove] =
        MakeOwnFieldsControls(this, layout_, state->Kinds);
    // Enter in the card kind does not close the dialog.
    enterDefault_ = {.Field = kind, .Button = [] { return nullptr; }};

    // Looks the field up afresh at each call, as adding, deleting and loading may make an earlier
    // pointer stale. Null when Row is -1 or past the end.
    auto current = [state]() -> model::TMojePole* {
        const int row = state->Row;
        return row >= 0 && row < state->Fields.Count() ? state->Fields.GetItem(row) : nullptr;
    };
    // Makes the list's current row the edited field and copies it into the panel, or hides the
    // panel when there is none.
    auto showField = [state, list, current, edit, fieldName, upper, wide, print] {
        state->Row = list->currentRow();
        model::TMojePole* field = current();
        edit->setVisible(field != nullptr);
        if (!field)
            return;
        // The setters below can fire changed, which would write the controls back while some still
        // hold the previous field's values.
        state->Filling = true;
        fieldName->setEditText(ToQString(field->Name));
        // AllUpper wins when both flags are set; changed stores at most one of them.
        upper->SetItemIndex(field->AllUpper ? 2 : field->FirstUpper ? 1 : 0);
        wide->setChecked(field->Wide);
        print->setChecked(field->Print);
        print->setEnabled(state->Kind == SectionCode::kCompanies);
        state->Filling = false;
    };
    // Rebuilds the list from Fields and chooses row, moved into range: after deleting row 2 of
    // three, 2 becomes 1, and an empty list gets -1. Filling silences the row handler meanwhile,
    // so showField is called directly at the end.
    auto fillList = [state, list, showField](int row) {
        state->Filling = true;
        list->clear();
        for (int i = 0; i < state->Fields.Count(); ++i)
            list->addItem(ToQString(state->Fields.GetItem(i)->Name));
        list->setCurrentRow(state->Fields.Count() == 0 ? -1 : std::clamp(row, 0, state->Fields.Count() - 1));
        state->Filling = false;
        showField();
    };
    // An unnamed field may stay only when the user says so.
    auto checkField = [this, state, list, current, fieldName] {
        // A name of blanks counts as none. With no field shown there is nothing to check and the
        // answer is true.
        model::TMojePole* field = current();
        if (!field || !util::Trim(field->Name).empty())
            return true;
        {
            // The list may already stand on another row, so it is put back on the unnamed field,
            // with signals blocked to keep its handler from asking again.
            const QSignalBlocker block(list);
            list->setCurrentRow(state->Row);
        }
        if (host_.ConfirmAnyway("Nie podano nazwy pola."))
            return true;
        fieldName->setFocus();
        return false;
    };
    // Replaces Fields with those of the kind chosen in the combo box. Edits to the previous kind
    // are lost unless saveKind ran first. An index outside Kinds falls back to kCompanies.
    auto loadKind = [this, state, kind, print, fillList] {
        const int at = kind->ItemIndex();
        state->Kind = at >= 0 && at < static_cast<int>(state->Kinds.size()) ? state->Kinds[static_cast<size_t>(at)]
                                                                            : SectionCode::kCompanies;
        model::ReadOwnFields(env_.Settings, state->Kind, state->Fields);
        print->setEnabled(state->Kind == SectionCode::kCompanies);
        fillList(0);
    };
    // Edits are already in Fields, so there is nothing to collect from the controls. With no kind
    // switched on, nothing is written, and so the kCompanies fallback does not reach the settings.
    auto saveKind = [this, state] {
        if (!state->Kinds.empty())
            model::WriteOwnFields(env_.Settings, state->Kind, state->Fields);
    };
    connect(kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [state, kind, checkField, saveKind, loadKind] {
        if (state->Filling)
            return;
        // The combo box has already moved on, so a refusal puts the index of the old kind back,
        // without signals.
        if (!checkField()) {
            const QSignalBlocker block(kind);
            const auto it = std::find(state->Kinds.begin(), state->Kinds.end(), state->Kind);
            kind->SetItemIndex(static_cast<int>(it - state->Kinds.begin()));
            return;
        }
        // The order matters: saveKind needs the old Kind and Fields, and loadKind overwrites both.
        saveKind();
        loadKind();
    });
    // Leaving an unnamed field goes back to it unless the user says so.
    connect(list, &QListWidget::currentRowChanged, this, [state, list, checkField, showField](int row) {
        if (state->Filling)
            return;
        if (!checkField())
            return;
        {
            // checkField may have taken the list back to the old row, so the row the user asked
            // for is set again.
            const QSignalBlocker block(list);
            list->setCurrentRow(row);
        }
        showField();
    });
    auto changed = [state, current, list, fieldName, upper, wide, print] {
        // The name's row; the list's current row may be changing.
        QListWidgetItem* item = list->item(state->Row);
        model::TMojePole* field = current();
        if (state->Filling || !field)
            return;
        field->Name = FromQString(fieldName->currentText());
        field->AllUpper = upper->ItemIndex() == 2;
        field->FirstUpper = upper->ItemIndex() == 1;
        field->Wide = wide->isChecked();
        field->Print = print->isChecked();
        if (item)
            item->setText(ToQString(field->Name));
    };
    connect(fieldName, &QComboBox::editTextChanged, this, changed);
    connect(upper, qOverload<int>(&QComboBox::currentIndexChanged), this, changed);
    connect(wide, &QCheckBox::toggled, this, changed);
    connect(print, &QCheckBox::toggled, this, changed);
    connect(add, &QPushButton::clicked, this, [state, checkField, fillList, fieldName] {
        // fillList silences the row handler, so leaving an unnamed field has to be checked here.
        if (!checkField())
            return;
        state->Fields.AddNew()->FirstUpper = true;
        fillList(state->Fields.Count() - 1);
        fieldName->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this, state, list, fillList] {
        // There is no checkField on this path, so an unnamed field can be removed without first
        // giving it a name.
        const int row = list->currentRow();
        if (row < 0 || row >= state->Fields.Count())
            return;
        if (env_.Prompts.Show("Czy na pewno chcesz usunąć wybrane pole?"_w, util::PromptKind::kQuestion,
                              util::PromptButtons::kYesNo) != util::kPromptYes)
            return;
        state->Fields.DeleteAt(row);
        fillList(row);
    });
    kind->setEnabled(!state->Kinds.empty());
    add->setEnabled(!state->Kinds.empty());
    remove->setEnabled(!state->Kinds.empty());
    load_ = [state, kind, loadKind] {
        // The index change could otherwise run the kind handler, whose saveKind would write Fields
        // before loadKind has read them.
        state->Filling = true;
        kind->SetItemIndex(state->Kinds.empty() ? -1 : 0);
        state->Filling = false;
        loadKind();
    };
    closeCheck_ = checkField;
    save_ = saveKind;
}

}  // namespace orv::shell
