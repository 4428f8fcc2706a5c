/*
 * Connects the window's search field to the saved searches of the open company and keeps the
 * remembered entries of text fields. The constructor makes items_, which answers the criteria's
 * questions from the window and session, and then a register of search lists that work through it.
 * OpenCompany fills a new register from the settings, ShowSection binds the field to one kind of
 * list, and CloseCompany saves the register while the databases are still open. In between,
 * FoundNames and FindDocuments give the list its rows from the criteria active in the field.
 */
#include "shell/main_window/main_window_search.h"

#include "app/session/session.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/memos/mem_utils.h"
#include "controls/search/criteria_controls_form.h"
#include "controls/search/criteria_form.h"
#include "controls/search/search_memo.h"
#include "model/items/company_items.h"
#include "model/items/goods_items.h"
#include "model/search/company_criteria.h"
#include "model/search/document_criteria.h"
#include "model/search/employee_criteria.h"
#include "model/search/goods_criteria.h"
#include "model/search/task_criteria.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "trade/entries/folder_filter.h"

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using model::SectionCode;

namespace {

constexpr const char* kRememberedEntriesFile = "mem.lst";

}  // namespace

// The field must outlive this object, whose destructor still unbinds it. items_ has to exist
// before MakeRegister, because the register's lists take a pointer to its card services.
MainWindowSearch::MainWindowSearch(MainWindow& window, controls::TSzukaczMemo& field,
                                   std::function<void(const std::string&)> warn)
    : window_(window), field_(field), warn_(std::move(warn))
{
    // First, so that the fields made from now on remember what is typed.
    memUtils_ = std::make_unique<controls::TMemUtils>();
    controls::SetMemUtils(memUtils_.get());
    items_ = std::make_unique<MainListItems>(MainListItems::Sources{
        .State = window.GetSession(),
        .Derived = window.Company().Lists().Derived,
        .Applied = [this]() -> const model::TSzukacz* { return field_.GetActiveCriteria(); },
        .ShownMonth = [&window] { return window.ShownMonth(); },
        .IsPayable = [&window](SectionCode kind,
                               std::string_view key) { return window.Queries().IsPayableDocument(kind, key); },
        .FolderFilter =
            [&window](std::string_view name, const model::TSzukaczBase& criteria) {
                // The tree follows the session's current section, since the callback is given only
                // a name and the criteria.
                app::CompanyStartState& start = window.Company().StartState();
                util::TTrTree* tree = nullptr;
                switch (window.GetSession().CurrentSection()) {
                case SectionCode::kGoods: tree = &start.GoodsTree; break;
                case SectionCode::kCompanies: tree = &start.CompanyTree; break;
                case SectionCode::kTransfer: tree = &start.TransferTree; break;
                default: break;
                }
                // A section without a folder tree has nothing to filter by, so all its names pass.
                return !tree || trade::MatchesFolderFilter(name, criteria, *tree, window.FolderFilter().GetFolder());
            },
        .CompanyNames =
            [&window] {
                util::TStringList names;
                // The values are copied into a list of the caller's own.
                names.Assign(window.Company().StartState().CompanyTree.Root().Values());
                return names;
            }});
    MakeRegister();
    // The criteria editor holds the fields of every kind: it is built the
    // first time the user opens it, not at every start.
    field_.SetEditor([this] { return &Editor(); });
    // OnChange is tested at each signal because it is a public member that may be set later or not
    // at all.
    fieldChanged_ = QObject::connect(&field_, &controls::TSzukaczMemo::changed, &field_, [this] {
        if (OnChange)
            OnChange();
    });
}

// The order matters. The connection is cut first, so that unbinding the field no longer reaches
// OnChange; the field then lets go of the register and the editor callback before either becomes
// invalid; the editor goes before host_, which it was built on.
MainWindowSearch::~MainWindowSearch()
{
    QObject::disconnect(fieldChanged_);
    field_.SetKind(model::SectionCodeFromInt(0));
    field_.SetRegister(nullptr);
    field_.SetEditor(nullptr);
    editor_.reset();
    host_.reset();
    // The pointer is shared by the whole program, so it is cleared only if it still names this
    // object's memUtils_ and not one set since.
    if (controls::MemUtils() == memUtils_.get())
        controls::SetMemUtils(nullptr);
}

// Used by the constructor and again by OpenCompany, so that one company's searches do not stay in
// the next one's register.
void MainWindowSearch::MakeRegister()
{
    // The field lets go of the lists of the register that goes.
    field_.SetKind(model::SectionCodeFromInt(0));
    auto made = std::make_unique<model::TSzukaczeListaLista>();
    // All lists share the services of items_, which stays the same object when the register is
    // replaced. Being declared before register_, items_ is also destroyed after it.
    const model::TCardServices* services = &items_->CardServices();
    // Every kind the program keeps saved searches of, so that all of them
    // come back from the settings as they were stored.
    made->Register(std::make_unique<model::TSzukaczeListaZadanie>(services));
    made->Register(std::make_unique<model::TSzukaczeListaProjekt>(services));
    made->Register(std::make_unique<model::TSzukaczeListaPracownik>(services));
    made->Register(std::make_unique<model::TSzukaczeListaDokument>(services));
    made->Register(std::make_unique<model::TSzukaczeListaFaktura>(services));
    made->Register(std::make_unique<model::TSzukaczeListaPrzelew>(services));
    made->Register(std::make_unique<model::TSzukaczeListaTowar>(services));
    made->Register(std::make_unique<model::TSzukaczeListaFirma>(services));
    made->Register(std::make_unique<model::TSzukaczeListaZlecenie>(services));
    // The field gets the new register before the assignment below destroys the old one, so it
    // never points to a freed register.
    field_.SetRegister(made.get());
    register_ = std::move(made);
}

// The editor keeps a reference to *host_, so host_ is made first; later calls return the same
// editor.
controls::TSzukaczForm& MainWindowSearch::Editor()
{
    if (!editor_) {
        host_ = std::make_unique<controls::TSzukaczUtilsForm>(field_.Prompts());
        host_->SetCategories(&window_.Company().Lists().Categories);
        editor_ = std::make_unique<controls::TSzukaczForm>(*host_, field_.Prompts(), &window_);
    }
    return *editor_;
}

// Does nothing while the databases are closed, so it has to be called after the session has opened
// them.
void MainWindowSearch::OpenCompany()
{
    Session& session = window_.GetSession();
    if (!session.DatabasesOpen())
        return;
    // The transfers' criteria follow the company's folders option.
    MakeRegister();
    // Loads into the register just made; loading before MakeRegister would lose the searches with
    // the old one.
    register_->LoadFromSettings(session.Ovconfig());
    // Set before the file is opened: if "mem.lst" cannot be read, the user is warned, but the
    // company still counts as open and CloseCompany will save its searches.
    open_ = true;
    try {
        memUtils_->OpenFile(session.Folders().Data / kRememberedEntriesFile);
    } catch (const orv::Error& error) {
        warn_("Nie można odczytać zapamiętanych wpisów pól z pliku „mem.lst”: "_w + error.what());
    }
}

// Must run before the session closes its databases, otherwise the searches are not saved. Clearing
// open_ at the start makes a second call do nothing.
void MainWindowSearch::CloseCompany()
{
    if (!open_)
        return;
    open_ = false;
    Session& session = window_.GetSession();
    if (session.DatabasesOpen())
        register_->SaveToSettings(session.Ovconfig());
    field_.SetKind(model::SectionCodeFromInt(0));
    try {
        // A failed write only gives a warning, so closing the company goes on.
        memUtils_->CloseFile();
    } catch (const orv::Error& error) {
        warn_("Nie można zapisać zapamiętanych wpisów pól w pliku „mem.lst”: "_w + error.what());
    }
}

// Codes 1 to 13 count, except the transfers; goods (100) and companies (150) lie outside that
// range and are named separately.
bool MainWindowSearch::SearchesSection(SectionCode section)
{
    const int code = model::ToInt(section);
    return (code >= 1 && code <= 13 && section != SectionCode::kTransfer) || section == SectionCode::kGoods ||
           section == SectionCode::kCompanies;
}

void MainWindowSearch::ShowSection(SectionCode section, bool shown)
{
    // Every document section searches the saved searches of documents;
    // goods and companies their own.
    SectionCode kind = model::SectionCodeFromInt(0);
    // Kind 0 leaves the field without a list. A document section, whichever its code, is bound to
    // the sales invoice kind, so a search chosen in one stays available in the next.
    if (shown && SearchesSection(section))
        kind =
            section == SectionCode::kGoods || section == SectionCode::kCompanies ? section : SectionCode::kSalesInvoice;
    field_.SetKind(kind);
}

// The cast gives null both when no criteria are active and when they are of another type; either
// way the answer is false.
bool MainWindowSearch::ChoosesFolders() const
{
    const auto* criteria = dynamic_cast<const model::TSzukaczBase*>(field_.GetActiveCriteria());
    return Searching() && criteria && criteria->FolderyOn;
}

// No value means that no search applies to the section, while an empty list means that a search
// ran and found nothing, so callers must keep the two apart.
std::optional<util::TStringList> MainWindowSearch::FoundNames(SectionCode section)
{
    const model::TSzukaczeLista* list = field_.List();
    // The field may still be bound to another section's kind; its search must not narrow this one.
    // Document sections end without a value too, as their rows come from FindDocuments.
    if (!Searching() || !list || list->GetKindCode() != section)
        return std::nullopt;
    std::unique_ptr<model::TElementyLista> entries;
    if (section == SectionCode::kGoods)
        entries = std::make_unique<model::TTowaryLista>(&items_->CardServices());
    else if (section == SectionCode::kCompanies)
        entries = std::make_unique<model::TFirmyLista>(&items_->CardServices());
    else
        return std::nullopt;
    util::TStringList names;
    // The criteria are not passed here: items_ reaches the field's active criteria through its
    // Applied source.
    entries->CollectKeys(names);
    return names;
}

bool MainWindowSearch::Searching() const { return field_.List() && !field_.IsEmpty(); }

// True without a search. During one, only invoice criteria with WybranyMiesiac set give true;
// goods criteria, for example, fail the cast and give false.
bool MainWindowSearch::FollowsMonth() const
{
    const auto* criteria = dynamic_cast<const model::TSzukaczFaktura*>(field_.GetActiveCriteria());
    return !Searching() || (criteria && criteria->WybranyMiesiac);
}

// Without active criteria the result is empty rather than the full list, and Searching() is not
// tested here, so callers ask it first.
std::vector<EntryRow> MainWindowSearch::FindDocuments(store::TBiggerIniFile& headers, SectionCode section)
{
    const model::TSzukacz* applied = field_.GetActiveCriteria();
    if (!applied)
        return {};
    return FindSectionDocuments(headers, section, *applied, items_->CardServices());
}

// This and the three setters below hand the pointer to items_ and not to the register, so it stays
// in force when MakeRegister replaces the register.
void MainWindowSearch::SetFinance(model::TFinanceServices* finance) { items_->SetFinance(finance); }

void MainWindowSearch::SetGoods(app::GoodsQuestions* goods) { items_->SetGoods(goods); }

void MainWindowSearch::SetDocumentLinks(model::TDocumentLinks* links) { items_->SetDocumentLinks(links); }

void MainWindowSearch::SetEventNames(app::DocumentEventNames* names) { items_->SetEventNames(names); }

}  // namespace orv::shell
