// The import of positions from another document, the acceptance window, and
// the multiple selection of the entry list with its progress window.

#include "gallery_scenes.h"

#include "controls/fields/my_combo_box.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/lists/vst_list_box.h"
#include "controls/text/qt_text.h"
#include "model/document_kinds.h"
#include "model/document_numbering.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/imports/import_lists.h"
#include "trade/imports/ui/acceptance_window.h"
#include "trade/imports/ui/import_window.h"
#include "trade/selection/multiple_selection.h"
#include "trade/selection/ui/multiple_selection_window.h"
#include "util/dates/date_time.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;

// Shows the import window twice, the acceptance window twice, and the multiple selection with its
// progress message, all on fixed sample rows. A row is built here as "nr ", the number, two
// no-break spaces (A0 in Windows-1250) and the company converted from UTF-8. The sample list
// source hands such rows to the import windows, and the batch host reuses them for the selection.
// The acceptance windows share one temporary database and one set of numbering schemes.
std::string Row(const char* number, const char* company)
{
    return "nr " + std::string(number) + "\xA0\xA0" + platform::Utf8ToWin1250(company);
}

class SampleLists : public trade::ImportListSource {
public:
    // A month is given as its first day, cast to a whole number: 1 November and 1 December 2026.
    util::TIntArr Months(SectionCode) override
    {
        return {static_cast<std::int32_t>(util::EncodeDate(2026, 11, 1)),
                static_cast<std::int32_t>(util::EncodeDate(2026, 12, 1))};
    }
    std::vector<std::string> Rows(SectionCode, DateTime) override
    {
        // The same four rows answer for any section and any month, so switching either in the
        // window leaves the list unchanged.
        return {Row("1/12/2026", "Przedsiębiorstwo Handlowo-Usługowe „Żuraw” Sp. z o.o."),
                Row("2/12/2026", "Zakład Ślusarski Łukasz Ćwikliński"), Row("3/12/2026", "Alfa S.A."),
                Row("4/12/2026", "Hurtownia Budowlana Źródło")};
    }
    std::vector<std::string> CompositeGoods() override
    {
        return {platform::Utf8ToWin1250("Zestaw biurowy „Szkoła”"), platform::Utf8ToWin1250("Zestaw ślusarski"),
                platform::Utf8ToWin1250("Żyrandol z żarówkami")};
    }
};

class SampleHost : public trade::BatchHost {
public:
    // The batch calls do nothing, since the selection is pictured and never run.
    void BeginBatch(trade::BatchMode) override {}
    void EndBatch(trade::BatchMode) override {}
    std::vector<std::string> EntryRows() const override
    {
        SampleLists lists;
        std::vector<std::string> rows = lists.Rows(SectionCode::kSalesInvoice, 0);
        // Inserted at index 1, so the rows become invoice 1, "korekta", then invoices 2, 3 and 4.
        // The selection further down counts on this order.
        rows.insert(rows.begin() + 1, "korekta");
        return rows;
    }
    void OpenEntry(int) override {}
    bool EditorShown() const override { return false; }
    void CloseEditor() override {}
    void DeleteOpen() override {}
    void SaveOpen() override {}
    void MarkOpenCurrent() override {}
};

class FixedDate : public model::TDocumentServices {
public:
    // A fixed day keeps the numbering independent of the clock.
    DateTime GetNewDocumentDate(SectionCode) override { return util::EncodeDate(2026, 12, 14); }
};

void DocumentImport()
{
    SampleLists lists;
    // The form keeps to the sample source through a pointer, so the lists are declared before it.
    trade::ui::TImportujForm import(
        {.Offered = {SectionCode::kSalesInvoice, SectionCode::kReceipt, SectionCode::kProforma, SectionCode::kBill},
         .GoToList = {SectionCode::kSalesInvoice, SectionCode::kReceipt},
         .Lists = &lists,
         .Today = util::EncodeDate(2026, 12, 14)});
    import.show();
    Present(&import, "import-positions");

    // The card "Towar złożony": the composite goods, no month.
    trade::ui::TImportujForm composite(
        {.Offered = {SectionCode::kSalesInvoice, SectionCode::kReceipt, SectionCode::kGoods},
         .GoToList = {SectionCode::kSalesInvoice, SectionCode::kReceipt},
         .Lists = &lists,
         .Today = util::EncodeDate(2026, 12, 14)});
    auto* cards = composite.findChild<controls::TMyComboBox*>("cbKartoteka");
    // The entry is found by its section code and not by its position, so the order of Offered may
    // change. kGoods has to be among the offered sections, otherwise findData gives -1.
    cards->SetItemIndex(cards->findData(static_cast<int>(model::ToInt(SectionCode::kGoods))));
    composite.show();
    Present(&composite, "import-positions-composite");

    // Declared before the database so that it is destroyed after it: the file is closed before its
    // folder is removed.
    QTemporaryDir folder;
    store::TSqliteFile database(std::filesystem::path(folder.path().toStdString()) / "data.db");
    // Two sections of one database file: document headers and the settings that the schemes read.
    store::TSqliteBiggerIniFile header(database, "faktury"), settings(database, "ovconfig");
    FixedDate date;
    model::TNumberingOptions options;
    model::TNumeracjaKartotek schemes({.Settings = settings, .Options = options, .Services = date});
    // The callbacks are stubs: HeaderStore returns the same store for any kind, and NextNumber
    // gives a fixed number whatever the date. The first captures the header by reference, so the
    // header must outlive the window.
    trade::ui::TImportuj acceptance({.GoToList = {SectionCode::kSalesInvoice, SectionCode::kReceipt,
                                                  SectionCode::kDeliveryNote, SectionCode::kOrder},
                                     .Current = SectionCode::kOrder,
                                     .Sources = {"2026125/Z/2026", "2026126/Z/2026", "2026127/Z/2026"},
                                     .SourcesLabel = "&Zamówienia"_w,
                                     .Date = util::EncodeDate(2026, 12, 14),
                                     .Schemes = &schemes,
                                     .HeaderStore = [&header](SectionCode) { return &header; },
                                     .NextNumber = [](SectionCode, DateTime) { return std::string("8/12/2026"); }});
    acceptance.show();
    Present(&acceptance, "acceptance");

    // A collective delivery note: the buyer's other open collective notes
    // offered for ticking, one left out.
    trade::ui::TImportuj notes(
        {.GoToList = {SectionCode::kSalesInvoice, SectionCode::kReceipt, SectionCode::kDeliveryNote,
                      SectionCode::kProforma},
         .Current = SectionCode::kDeliveryNote,
         .Sources = {"2026121/12/2026", "2026124/12/2026", "2026129/12/2026"},
         .SourcesLabel = "&" + model::DocumentKindName(SectionCode::kDeliveryNote, model::kSectionHeading),
         .Date = util::EncodeDate(2026, 12, 14),
         .Schemes = &schemes,
         .HeaderStore = [&header](SectionCode) { return &header; },
         .NextNumber = [](SectionCode, DateTime) { return std::string("9/12/2026"); }});
    // Index 1 is the second source, 2026124/12/2026. It is unticked before the window is shown,
    // and the other two are left as they were.
    notes.findChild<controls::TVSTCheckListBox*>("lxZrodla")->SetChecked(1, false);
    notes.show();
    Present(&notes, "acceptance-delivery-notes");

    SampleHost host;
    trade::ui::TZaznaczWieleForm selection({.Section = SectionCode::kSalesInvoice, .Host = &host});
    // Rows 0 and 2 are invoices 1/12/2026 and 2/12/2026; the "korekta" row between them stays
    // unselected.
    for (int row : {0, 2})
        selection.findChild<controls::TVSTListBox*>("lxLista")->SetSelected(row, true);
    selection.show();
    Present(&selection, "multiple-selection");

    controls::TMyDialogs dialogs;
    // The title is made from the caption of a button in the selection window, so that window must
    // still exist here. The total is 4 and the update below reports step 1.
    dialogs.ShowProgress(trade::ui::ProgressTitle(
                             controls::FromQString(selection.findChild<QPushButton*>("btnBiezace")->text())),
                         4);
    // Built with the same helper as the list rows, so the progress text has their form.
    dialogs.UpdateProgress(Row("2/12/2026", "Zakład Ślusarski Łukasz Ćwikliński"), 1);
    // Pictured only if there is a progress form to show.
    if (controls::TModalForm* progress = dialogs.GetProgressForm())
        Present(progress, "multiple-selection-progress");
    // Closed by hand, as the progress never reaches its total.
    dialogs.CloseProgress();
}

}  // namespace

// Six pictures, the one of the progress form included.
ORV_GALLERY_TOPIC(document_import, 6, DocumentImport);
