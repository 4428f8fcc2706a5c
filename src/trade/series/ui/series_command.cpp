/*
 * Shows the series window over the stored companies and, for the direct command, issues the copies
 * at once. AskSeriesRecipients gathers the company names, the saved lists and the folder tree,
 * runs the window and returns the choice only on OK. RunSeriesCommand reads the model invoice,
 * asks through that function and passes the recipients to IssueInvoiceSeries. Missing
 * preconditions and a cancel both come back as an empty result, not as an error.
 */
#include "trade/series/ui/series_command.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/log_category.h"

#include "app/kinds/folder_trees.h"
#include "store/text_ini_file.h"
#include "trade/series/series_list_file.h"
#include "trade/series/series_recipients.h"
#include "trade/series/ui/series_window.h"
#include "trade/workspace/document_workspace.h"
#include "util/lists/string_list.h"

#include <memory>

namespace orv::trade::ui {

namespace {

// The companies' folder tree while company folders are on; none else, or
// when the stored tree cannot be read.
std::unique_ptr<util::TTrTree> CompanyFolders(store::TBiggerIniFile& settings)
{
    if (!store::CompanySettings(settings).Folders().CompanyFolders())
        return nullptr;
    auto tree = std::make_unique<util::TTrTree>();
    // A tree that cannot be read is logged and dropped, partly filled or not. The window then
    // opens as it does with company folders off, without the picker.
    try {
        app::FolderTreeFromStored(*tree, store::CompanySettings(settings).Folders().CompanyFolderTree());
    } catch (const std::exception& error) {
        qCWarning(trade::Log) << "reading the companies folder tree:" << platform::Win1250ToUtf8(error.what()).c_str();
        return nullptr;
    }
    return tree;
}

}  // namespace

std::optional<SeriesChoice> AskSeriesRecipients(const SeriesCommandServices& services,
                                                const std::string& modelCounterparty, bool transfersOn)
{
    if (!services.Workspace)
        return std::nullopt;
    DocumentWorkspace& workspace = *services.Workspace;
    app::Session& session = workspace.Session();
    store::TBiggerIniFile& companies = session.Adresy();
    util::TStringList sections;
    companies.ReadSections(sections);
    std::vector<std::string> names;
    for (int i = 0; i < sections.Count(); ++i)
        names.push_back(sections[i]);

    // The list file is written back when the window is done with it.
    store::TTextIniFile listFile(session.Folders().Data / kSeriesListFileName);
    SeriesListFile file(listFile);
    // The check holds companies by reference, which is enough because rows does not outlive this
    // call.
    SeriesRecipients rows(file, {.CompanyExists = [&companies](std::string_view name) {
                              return companies.SectionExists(name);
                          }});
    DialogSeriesPrompts dialogPrompts(workspace.Prompts());
    const std::unique_ptr<util::TTrTree> folders = CompanyFolders(session.Ovconfig());
    // The window keeps references and plain pointers to rows, the prompts and the folder tree.
    // They are declared before it so that they are destroyed after it; keep that order.
    TSeria window(rows, services.Prompts ? *services.Prompts : dialogPrompts, names,
                  {.TransfersOn = transfersOn,
                   .ModelCounterparty = modelCounterparty,
                   .Settings = &session.Ovconfig(),
                   .CompanyFolders = folders.get(),
                   .FolderPrompts = &workspace.Prompts()},
                  services.Parent);
    // A replacement for exec() has to return QDialog::Accepted for OK; any other value counts as a
    // cancel.
    const int result = services.Show ? services.Show(window) : window.exec();
    if (result != QDialog::Accepted)
        return std::nullopt;
    listFile.UpdateFile();
    // The recipients are copied out here, since window.Recipients() refers to a member that goes
    // away with the window.
    return SeriesChoice{.Recipients = window.Recipients(), .PrintTransfers = window.PrintTransfers()};
}

SeriesIssueResult RunSeriesCommand(const SeriesCommandServices& services, const SeriesCommandRequest& request)
{
    if (!services.Workspace)
        return {};
    DocumentWorkspace& workspace = *services.Workspace;
    const DocumentStores stores = workspace.Stores(request.Kind);
    if (!stores.Header || !stores.Header->SectionExists(request.Key))
        return {};
    const DocumentRecordContext context = workspace.Context(request.Kind);
    const DocumentRecord model = DocumentRecord::Read(context, *stores.Header, stores.Positions, request.Key);
    const std::optional<SeriesChoice> choice = AskSeriesRecipients(services, model.Counterparty, request.TransfersOn);
    if (!choice)
        return {};
    // The model is issued from its stored record straight away, with no wait for a save. No
    // BeforeCopy is given, so this path has neither the progress display nor the "Stop" check that
    // InvoiceSeries adds.
    return IssueInvoiceSeries(
        {.Maker = &workspace.Maker(), .Stores = stores, .Save = workspace.SaveServices(), .Context = context}, model,
        choice->Recipients);
}

}  // namespace orv::trade::ui
