#pragma once

// What the main window keeps of a company besides its options and lists,
// for the fields the user types into:
// - the search field of the entry list (cbSzukacz), bound at every section
//   switch to the saved searches of the section's kind, with the criteria
//   editor it opens ("<Edytuj kryteria>"); the saved searches of every kind
//   are read from "ostatnie"/"szukacze2" with the company and written back
//   before its settings are;
// - the remembered entries of the program's text fields ("mem.lst" in the
//   company's data folder), opened with the company and written back
//   before its data are closed (also at a company switch and before a
//   restore replaces the folder).
//
// The entry list shows the documents the search finds (FindDocuments)
// while the field holds a search, and the goods and companies it finds
// (FoundNames); the transfers' list takes no search yet, so its section
// shows no search field.

#include "app/queries/document_search.h"
#include "app/sections/section_rules.h"
#include "model/search/criteria_register.h"
#include "model/section_codes.h"
#include "util/lists/string_list.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::controls {
class TMemUtils;
class TSzukaczForm;
class TSzukaczMemo;
class TSzukaczUtilsForm;
}  // namespace orv::controls

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::shell {

class MainWindow;

class MainWindowSearch {
public:
    // The field is the main window's; problems with the remembered entries'
    // file are told through warn.
    MainWindowSearch(MainWindow& window, controls::TSzukaczMemo& field, std::function<void(const std::string&)> warn);
    ~MainWindowSearch();
    MainWindowSearch(const MainWindowSearch&) = delete;
    MainWindowSearch& operator=(const MainWindowSearch&) = delete;

    // The open company's saved searches and remembered entries are read.
    void OpenCompany();
    // They are written back (nothing when no company was opened).
    void CloseCompany();

    // Whether the section's list takes a search (the document sections,
    // goods and companies).
    static bool SearchesSection(model::SectionCode section);
    // The section shown: the field searches the saved searches of its kind,
    // or nothing while it is not shown.
    void ShowSection(model::SectionCode section, bool shown);
    // The field holds a search for the section shown.
    bool Searching() const;
    // While searching, the list follows the month list only when the
    // criteria choose the month shown ("Z miesiąca:").
    bool FollowsMonth() const;
    // The criteria applied choose folders: the folder filter gives way.
    bool ChoosesFolders() const;
    // The goods (100) or companies (150) the search finds, in list order;
    // none while the field holds no search for the section.
    std::optional<util::TStringList> FoundNames(model::SectionCode section);
    // The rows of the section's documents the search lets through.
    std::vector<app::EntryRow> FindDocuments(store::TBiggerIniFile& headers, model::SectionCode section);

    // The finance records' answers (receivable amounts); null: none.
    void SetFinance(model::TFinanceServices* finance);
    // The goods part's answers (services, composite goods, name lists);
    // null: none.
    void SetGoods(app::GoodsQuestions* goods);
    // The documents' links (the derived-documents register); null: none.
    void SetDocumentLinks(model::TDocumentLinks* links);
    // The names of the documents' business events (the ledger); null: none.
    void SetEventNames(app::DocumentEventNames* names);
    model::TSzukaczeListaLista& Register() { return *register_; }
    controls::TMemUtils& RememberedEntries() { return *memUtils_; }
    // The criteria editor, built when first asked for.
    controls::TSzukaczForm& Editor();

    // The search applied changed: the list fills itself again.  (This part
    // of the main window is no QObject: its one listener stays a callback.)
    std::function<void()> OnChange;

private:
    // A new register with a list for every kind the program searches.
    void MakeRegister();

    MainWindow& window_;
    controls::TSzukaczMemo& field_;
    // The field's changed() relayed to OnChange (this is no QObject, so
    // the connection is cut by hand when the search goes).
    QMetaObject::Connection fieldChanged_;
    std::function<void(const std::string&)> warn_;
    std::unique_ptr<app::MainListItems> items_;
    std::unique_ptr<model::TSzukaczeListaLista> register_;
    std::unique_ptr<controls::TSzukaczUtilsForm> host_;
    std::unique_ptr<controls::TSzukaczForm> editor_;
    std::unique_ptr<controls::TMemUtils> memUtils_;
    bool open_ = false;
};

}  // namespace orv::shell
