/*
 * Builds two detail pages whose constructors do all the work and leave lambdas behind for the
 * later steps. The documents page puts its values in the dialog's rows and needs load_ just to
 * match the hour fields to their check. The titles page keeps its values outside the rows: one set
 * of fields serves all the languages, so the titles shown are written before another language is
 * read into the same fields, and save_ writes the last one shown.
 */
#include "shell/settings/document_detail_pages.h"

#include "app/settings/printed_titles.h"
#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_header.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <memory>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::TDescCheck;
using controls::ToQString;
using model::SectionCode;

DocumentDetailPage::DocumentDetailPage(const DetailPageArgs& args) : DetailPage(args)
{
    // The sections are read once, while the page is built; each part below is built either way and
    // takes its flag from here.
    const bool notes = On(SectionCode::kDeliveryNote);
    const bool orders = On(SectionCode::kOrder);
    auto* notesHeader = new controls::TDescHeader(this);
    notesHeader->setObjectName("lbDowod");
    LeaveInkRoom(notesHeader);
    notesHeader->SetCaption("Dowody dostawy");
    notesHeader->setVisible(notes);
    notesHeader->setMinimumWidth(500);
    layout_->addWidget(notesHeader);
    // The defaults passed through WithDefault depend on the installed modules: with module 4 but
    // not 2, "cxDowNaleznosc" gets false while "cxDowMojeUwagi" gets true.
    const CheckRow noteRows[] = {
        {"cxDowNaleznosc", "&Należność"_w,
         store::WithDefault(store::DocumentSettings::kDeliveryNotesPayable, Module(4) && Module(2)), notes},
        {"cxWlasnyTytul", "&Własny tytuł"_w, store::DocumentSettings::kDeliveryNoteTitle, notes},
        {"cxDrukujCeny", "Wybór drukowania &cen"_w, store::DocumentSettings::kDeliveryNotePrices, notes},
        {"cxDowMojeUwagi", "&Moje uwagi",
         store::WithDefault(store::DocumentSettings::kDeliveryNoteOwnRemarks, Module(4)), notes},
        {"cxDowPotrzebna", "&Potrzebna faktura",
         store::WithDefault(store::DocumentSettings::kDeliveryNoteInvoiceNeeded, Module(4)), notes},
        {"cxDowWypelniajFakture", "Wypełniaj jak &fakturę"_w,
         store::WithDefault(store::DocumentSettings::kInvoiceFieldsOnDeliveryNotes, Module(4)), notes},
        {"cxDowKierowcy", "&Kierowcy", store::DocumentSettings::kDriverField, notes},
        {"cxDowGodzina", "&Godzina dostawy", store::DocumentSettings::kDeliveryNoteHour, notes},
    };
    for (const CheckRow& row : noteRows)
        rows_.AddCheck(this, layout_, row);
    // Both hours range from 0 to 23, and their defaults, 0 here and 23 below, span the whole day.
    auto* from = rows_.AddNumber(this, layout_,
                                 {"edGodzinaOd", "God&zina dostawy od:", store::DocumentSettings::kFirstHour.Section,
                                  store::DocumentSettings::kFirstHour.Key, 0, 0, 23, "0", false, notes});
    auto* to = rows_.AddNumber(this, layout_,
                               {"edGodzinaDo", "&Do:", store::DocumentSettings::kLastHour.Section,
                                store::DocumentSettings::kLastHour.Key, 23, 0, 23, "0", false, notes});
    // The check is found by name among the page's children, so this has to follow the loop that
    // adds the rows, and the name must match the one in noteRows.
    auto* hourCheck = findChild<TDescCheck*>("cxDowGodzina");
    // Hiding the parent widget takes along whatever shares it with the field. The test of notes is
    // repeated because setVisible(true) would otherwise bring the hours back with delivery notes
    // off and the check still set.
    auto hours = [from, to, hourCheck, notes] {
        from->parentWidget()->setVisible(notes && hourCheck->GetChecked());
        to->parentWidget()->setVisible(notes && hourCheck->GetChecked());
    };
    // The dialog is measured after the hour fields were shown or hidden; the other way round it
    // would take the size for the old state.
    connect(hourCheck, &TDescCheck::Clicked, this, [this, hours] {
        hours();
        host_.FitContents();
    });
    auto* ordersHeader = new controls::TDescHeader(this);
    ordersHeader->setObjectName("lbZamowienie");
    LeaveInkRoom(ordersHeader);
    ordersHeader->SetCaption("Zamówienia"_w);
    ordersHeader->setVisible(orders);
    ordersHeader->setMinimumWidth(500);
    layout_->addWidget(ordersHeader);
    // These switches belong to the settings window, and each counts only while shown and checked
    // there. With orders on, "cxVAT" alone is enough to offer "cxAktualizujFaktura", and so is
    // "cxZamRR" alone; with orders off none of them matters.
    const bool anyLedger = Main("cxKsiazka") || Main("cxLumpSum") || Main("cxVAT") || Main("cxVATZakupy");
    const CheckRow orderRows[] = {
        {"cxZamNoweZaplacone", "Now&e jako zapłacone"_w, store::DocumentSettings::kNewOrdersPaid, orders},
        {"cxUwagiPozycji", "Uwagi pozyc&ji", store::DocumentSettings::kOrderPositionRemarks, orders},
        {"cxPozycjeDruk", "Osobne nazw&y pozycji", store::DocumentSettings::kPositionsAsOrdered, orders},
        {"cxAktualizujFaktura", "&Aktualizuj przy fakturze", store::StockSettings::kOrderStockAfterInvoice,
         orders && (anyLedger || Main("cxZamRR"))},
        {"cxPricesOnOrders", "D&rukuj ceny", store::PrintSettings::kPricesOnOrders, orders},
    };
    for (const CheckRow& row : orderRows)
        rows_.AddCheck(this, layout_, row);
    // The stored value of the hour check is known only once the rows were read, so the first match
    // of the hour fields waits for the load.
    load_ = hours;
}

// The "Titles" page: the printed titles of the invoice kinds in each
// printout language.
TitlesPage::TitlesPage(const DetailPageArgs& args) : DetailPage(args)
{
    // Shared by the lambdas below, which run long after the constructor has returned.
    struct State {
        std::vector<std::string> Languages;
        // The language whose titles the fields show; empty before the load.
        std::string Shown;
        // In the order of PrintedTitles(): index i stands for the same title in both, which the
        // reading and writing loops rely on.
        std::vector<QLineEdit*> Fields;
    };
    auto state = std::make_shared<State>();
    state->Languages = TitleLanguages(env_.Languages);
    auto* language = new controls::TMyComboBox(this);
    language->setObjectName("cbTitlesLangs");
    // The items follow the order of Languages, so the combo's index is also the index of the code.
    // The change signal is connected further down, so filling the list writes nothing.
    for (const std::string& code : state->Languages)
        language->AddItem(LanguageName(code));
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    layout_->addLayout(grid);
    auto* languageLabel = new QLabel(ToQString("Język:"_w), this);
    languageLabel->setObjectName("lbTitlesLangs");
    languageLabel->setBuddy(language);
    controls::KeepTextRoom(languageLabel);
    grid->addWidget(languageLabel, 0, 0);
    grid->addWidget(language, 0, 1, Qt::AlignLeft);
    int row = 1;
    for (const PrintedTitle& title : PrintedTitles()) {
        const std::string key = TitleKey({}, title);
        auto* field = new QLineEdit(this);
        field->setObjectName(ToQString("edTytul" + key));
        field->setMinimumWidth(260);
        // A title whose section is off can't be edited, but its field is still filled and written
        // with the rest.
        field->setEnabled(On(title.Needs));
        auto* label = new QLabel(this);
        label->setObjectName(ToQString("lbTytul" + key));
        label->setText(ToQString(title.Short ? std::string("Skrót:"_w)
                                             : model::DocumentKindName(title.Kind, model::kNominative) + ":"));
        label->setBuddy(field);
        controls::KeepTextRoom(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        state->Fields.push_back(field);
        ++row;
    }
    // Writes under Shown and not under the combo's index, which at a change of language is already
    // the new one. Going from item 0 to item 1, the fields still hold the titles of Languages[0]
    // and are stored there.
    auto write = [this, state] {
        if (state->Shown.empty())
            return;
        for (size_t i = 0; i < state->Fields.size(); ++i)
            WriteTitle(env_.Settings, state->Shown, PrintedTitles()[i], FromQString(state->Fields[i]->text()),
                       env_.Languages);
    };
    auto show = [this, state, language] {
        // With no item chosen the index is -1, and the Polish titles are shown in place of an
        // access outside the list.
        const int at = language->ItemIndex();
        state->Shown = at >= 0 && at < static_cast<int>(state->Languages.size())
                           ? state->Languages[static_cast<size_t>(at)]
                           : std::string(kPolishTitles);
        for (size_t i = 0; i < state->Fields.size(); ++i)
            state->Fields[i]->setText(
                ToQString(ReadTitle(env_.Settings, state->Shown, PrintedTitles()[i], env_.Languages)));
    };
    // The order matters: show moves Shown on and overwrites the fields, so text typed for the
    // previous language would be lost if write came second.
    connect(language, qOverload<int>(&QComboBox::currentIndexChanged), this, [write, show] {
        write();
        show();
    });
    load_ = [language, show] {
        {
            // Without the block, going back to item 0 on a repeated load would run the handler
            // above and write the old field texts over the settings about to be read. The explicit
            // show below is then needed, and it also covers the case where the index was 0
            // already.
            const QSignalBlocker block(language);
            language->SetItemIndex(0);
        }
        show();
    };
    save_ = write;
}

}  // namespace orv::shell
