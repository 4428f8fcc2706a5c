#include "shell/program.h"

#include "app/crash/crash_report.h"
#include "app/crash/crash_reporter.h"
#include "app/login/company_users.h"
#include "app/migration/old_installation.h"
#include "app/modules/modules.h"
#include "app/network/change_records.h"
#include "app/options/company_options.h"
#include "app/periphery/files_in_out.h"
#include "app/periphery/run_stores.h"
#include "app/periphery/update_check_run.h"
#include "app/points/downgrade_points.h"
#include "app/recycle/recycle_bin.h"
#include "app/session/company_listener.h"
#include "app/session/session.h"
#include "app/settings/secret_store.h"
#include "app/startup/startup.h"
#include "app/system/file_opener.h"
#include "app/system/qt_translations.h"
#include "app/system/single_instance.h"
#include "app/updates/installer.h"
#include "app/updates/update_check.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/forms/desktop_hooks.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/my_dialogs.h"
#include "controls/forms/progress_session.h"
#include "controls/labels/headline.h"
#include "controls/system/application_setup.h"
#include "controls/system/log_handler.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "finance/receivables/company_finance.h"
#include "finance/receivables/company_turnover.h"
#include "finance/receivables/document_receivables.h"
#include "finance/receivables/quick_view_receivables.h"
#include "finance/receivables/receivable_document_facts.h"
#include "finance/receivables/receivable_keeper.h"
#include "finance/receivables/search_finance.h"
#include "finance/receivables/session_receivables.h"
#include "finance/receivables/source_receivables.h"
#include "model/document_kinds.h"
#include "output/dispatch/ftp_password.h"
#include "output/dispatch/output_entry.h"
#include "output/dispatch/printout_previewer.h"
#include "output/dispatch/ui/output_dialog.h"
#include "output/dispatch/ui/preview_window.h"
#include "output/documents/company_address.h"
#include "output/documents/document_printout.h"
#include "output/documents/document_quick_view.h"
#include "output/documents/open_document_preview.h"
#include "output/documents/print_xml_settings_reader.h"
#include "output/documents/series_printout.h"
#include "output/documents/ui/printout_preview.h"
#include "output/settings/settings_print_services.h"
#include "output/xml/company_print_kinds.h"
#include "platform/log.h"
#include "platform/print_spool.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/companies/own_company_card.h"
#include "shell/crash/exception_dialog_mail.h"
#include "shell/crash/guarded_application.h"
#include "shell/log_category.h"
#include "shell/login/login_dialog.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_files.h"
#include "shell/main_window/main_window_look.h"
#include "shell/main_window/main_window_search.h"
#include "shell/main_window/main_window_selection.h"
#include "shell/termination_request.h"
#include "trade/amounts/vat_rates.h"
#include "trade/companies/company_services.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/composites/component_walks.h"
#include "trade/derived/derived_record_effects.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/document_change_recorder.h"
#include "trade/documents/document_events.h"
#include "trade/documents/document_stock.h"
#include "trade/documents/receipt_fiscal_marks.h"
#include "trade/documents/stock_record_effects.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/collective_order_commands.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/editor/ui/preview_feature.h"
#include "trade/goods/entry_setup.h"
#include "trade/goods/goods_snapshots.h"
#include "trade/goods/old_names_effects.h"
#include "trade/imports/import_choice.h"
#include "trade/imports/import_lists.h"
#include "trade/imports/ui/document_acceptor.h"
#include "trade/imports/ui/position_importer.h"
#include "trade/periphery/view_settings.h"
#include "trade/series/ui/invoice_series_runner.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/stock_log.h"
#include "trade/stock/stored_lots.h"
#include "util/files/file_names.h"
#include "util/files/files.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unistd.h>

namespace orv::shell {

namespace {

// ---- Start-up and exit: files handed over, the backup at exit, the bin ----

// The first activation opens the files of the command line, once the window
// is up (their messages show over it).
// The own company's window opens before the first activation when its card
// lacks the address, and from "Moja firma" of the settings.
class ProgramActivation : public app::ActivationSteps {
public:
    explicit ProgramActivation(app::FileOpener& opener) : opener_(opener) {}
    void SetOwnCompany(app::ActivationSteps* ownCompany) { ownCompany_ = ownCompany; }
    // The activation's step of the goods names: the positions take their names
    // as each editor opens; here the name field's hint is read.
    void SetGoodsNameList(std::function<void()> build) { buildGoodsNames_ = std::move(build); }
    // ---- Files in and out: the automatic update check of the first
    // activation.
    void SetUpdateCheck(std::function<void()> start) { startUpdateCheck_ = std::move(start); }
    void StartUpdateCheck() override
    {
        if (startUpdateCheck_)
            startUpdateCheck_();
    }

    void BuildGoodsNameList() override
    {
        if (buildGoodsNames_)
            buildGoodsNames_();
    }

    void OpenFile(const std::string& file) override
    {
        QTimer::singleShot(0, qApp, [this, path = std::filesystem::path(file)] { opener_.OpenFile(path); });
    }
    bool OwnCompanyLacksAddress() const override { return ownCompany_ && ownCompany_->OwnCompanyLacksAddress(); }
    void ShowOwnCompanyWindow(bool bringToFront) override
    {
        if (ownCompany_)
            ownCompany_->ShowOwnCompanyWindow(bringToFront);
    }
    void OpenOwnCompanyEntry() override
    {
        if (ownCompany_)
            ownCompany_->OpenOwnCompanyEntry();
    }

private:
    app::FileOpener& opener_;
    app::ActivationSteps* ownCompany_ = nullptr;
    std::function<void()> buildGoodsNames_;
    std::function<void()> startUpdateCheck_;
};

// The autosave writes the main window's folder trees that changed.
class ProgramAutosave : public app::AutosaveParticipants {
public:
    void SetWindow(shell::MainWindow* window) { window_ = window; }
    void SaveFolderTrees() override
    {
        if (window_)
            window_->SaveFolderTrees(false);
    }

private:
    shell::MainWindow* window_ = nullptr;
};

// The company's start sets the document editor's positions grid compact or
// not (the screen's height, "inne"/"compact").
class ProgramStartParts : public app::CompanyStartParts {
public:
    ProgramStartParts(trade::GoodsEntrySetup& setup, trade::StockLogFile& stockLog) : setup_(setup), stockLog_(stockLog)
    {}
    void ApplyCompactLayout(bool compact) override { setup_.CompactGrid = compact; }
    // ---- Stock log: the file found at start takes every stock change.
    void OpenStockLog(const std::filesystem::path& file) override { (void)stockLog_.Open(file); }

private:
    trade::GoodsEntrySetup& setup_;
    trade::StockLogFile& stockLog_;
};

// The grey hint of the positions' name field goes with the first document
// saved (a transfer and a purchase type no goods names): from then on the
// field shows none, in this run and the next.
class NamePromptEnd : public trade::DocumentEventListener {
public:
    NamePromptEnd(trade::GoodsEntrySetup& setup, std::function<store::TBiggerIniFile*()> parametry)
        : setup_(setup), parametry_(std::move(parametry))
    {}
    void DocumentSaved(const trade::SavedDocument& /*document*/) override {}
    void DocumentDeleted(const trade::DeletedDocument& /*document*/) override {}
    void SaveCommitted(const trade::SavedDocument& document) override
    {
        if (!setup_.NamePrompt || document.Kind == model::SectionCode::kTransfer ||
            document.Kind == model::SectionCode::kPurchase)
            return;
        if (store::TBiggerIniFile* parametry = parametry_())
            trade::ClearNamePrompt(setup_, *parametry);
    }

private:
    trade::GoodsEntrySetup& setup_;
    std::function<store::TBiggerIniFile*()> parametry_;
};

// What the program's end (and every release of a company's data) does
// beyond the window's own steps: the backup when the settings ask for one
// at exit, and the purge of the recycle bin's entries older than the days
// the settings keep them.
class ProgramExitSteps : public app::ExitSteps {
public:
    explicit ProgramExitSteps(app::Session& session) : app::ExitSteps(session, {}), session_(session) {}
    void SetWindow(const shell::MainWindow* window, QAction* backup)
    {
        window_ = window;
        backup_ = backup;
    }
    void RunBackup() override
    {
        // The backup action as the user starts it: its window, the archive.
        if (backup_)
            backup_->trigger();
    }
    void SaveOtherParts() override
    {
        if (!window_)
            return;
        // A company that never had a bin keeps none.
        std::error_code missing;
        if (!std::filesystem::exists(app::TKosz::ListFileOf(session_.Folders().Base, session_.CurrentCompany().Id),
                                     missing))
            return;
        if (app::TKosz* bin = session_.RecycleBin())
            bin->Purge(window_->Options().RecycleBinDays);
    }

private:
    app::Session& session_;
    const shell::MainWindow* window_ = nullptr;
    QAction* backup_ = nullptr;
};

// ---- end of start-up and exit ----

// The import window's cards follow the main window's go-to list as it
// stands when the window opens.
class MainWindowGoToList : public trade::GoToListView {
public:
    void SetWindow(const shell::MainWindow* window) { window_ = window; }
    trade::SectionCodes GoToSections() const override { return window_ ? window_->GoToList() : trade::SectionCodes{}; }

private:
    const shell::MainWindow* window_ = nullptr;
};

// The company reopened after the settings window keeps its user without
// asking the password again; a user without a password still sets one.
class KeepUserPrompt : public app::PasswordPrompt {
public:
    explicit KeepUserPrompt(app::PasswordPrompt& asking) : asking_(asking) {}
    bool AskPassword(const std::string&, const std::function<bool(const std::string&)>&) override { return true; }
    bool SetFirstPassword(model::TPracownik& user) override { return asking_.SetFirstPassword(user); }

private:
    app::PasswordPrompt& asking_;
};

// The common store as it is open now: every company reload opens it anew.
std::function<store::TBiggerIniFile*()> CurrentParametry(app::Session& session)
{
    return [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Parametry() : nullptr; };
}

// ---- Stock: the open company's deliveries ----

// The deliveries of the open company: made when its stores open (at start,
// after a switch, a restore or the settings window), dropped before they
// close, with the company's warehouses, stock keeping, delivery mode and
// VAT rates.
class CompanyStock : public app::CompanyListener {
public:
    CompanyStock(app::Session& session, util::UserPrompts& prompts, trade::StockLog* log)
        : session_(session), prompts_(prompts), log_(log)
    {
        if (session.DatabasesOpen())
            CompanyOpened();
    }
    void CompanyOpened() override
    {
        rates_.Load(session_.Ovconfig());
        const app::CompanyOptions options = app::LoadCompanyOptions(session_, app::OptionsMoment::kReload);
        auto rules = std::make_shared<const trade::StockRules>(
            trade::StockRules{.WarehouseCount = std::max(1, static_cast<int>(options.Warehouses.size())),
                              .StockKeeping = options.StockOn,
                              .DeliveryMode = options.DeliveriesOn,
                              .Log = log_});
        deliveries_.Start({.Goods = [&session = session_]() -> store::TBiggerIniFile& { return session.Towary(); },
                           .VatRate = [this](std::string_view label) { return rates_.ValueByName(label); }},
                          std::move(rules), &prompts_);
    }
    void CompanyClosing() override { deliveries_.Close(); }
    trade::TDostawyUtils* Current() const { return deliveries_.Current(); }

private:
    app::Session& session_;
    util::UserPrompts& prompts_;
    trade::StockLog* log_;
    trade::VatRateList rates_;
    trade::CompanyDeliveries deliveries_;
};

// ---- end of stock ----

// ---- View settings: the company block's panels and the editor's
// positions view (kind, grid columns), read when a company opens and
// written before it closes (a switch, exit).
class CompanyViewSettings : public app::CompanyListener {
public:
    CompanyViewSettings(app::Session& session, trade::ui::CompanyFrameHostMemory& hosts,
                        trade::PositionsViewMemory& positions)
        : session_(session), hosts_(hosts), positions_(positions)
    {
        if (session.DatabasesOpen())
            CompanyOpened();
    }
    void CompanyOpened() override
    {
        views_ = trade::LoadCompanyPanelViews(session_.Ovconfig(), ShownByDefault());
        hosts_.SetOptionsShown(trade::ui::CompanyFrameHost::kDocumentEditor, views_.EditorOptions);
        hosts_.SetOptionsShown(trade::ui::CompanyFrameHost::kCompaniesPage, views_.CompaniesOptions);
        positions_.Set(trade::LoadPositionsView(session_.Ovconfig()));
    }
    void CompanyClosing() override
    {
        views_.EditorOptions = hosts_.OptionsShown(trade::ui::CompanyFrameHost::kDocumentEditor);
        views_.CompaniesOptions = hosts_.OptionsShown(trade::ui::CompanyFrameHost::kCompaniesPage);
        trade::SaveCompanyPanelViews(session_.Ovconfig(), views_, ShownByDefault());
        trade::SavePositionsView(session_.Ovconfig(), positions_.Current());
    }

private:
    bool ShownByDefault()
    {
        return trade::CompanyPanelsShownByDefault(session_.Modules().IsModuleOn(9), session_.Modules().IsModuleOn(10));
    }

    app::Session& session_;
    trade::ui::CompanyFrameHostMemory& hosts_;
    trade::PositionsViewMemory& positions_;
    // The terms panel has no view of its own yet: its flag is kept as read.
    trade::CompanyPanelViews views_;
};
// ---- end of view settings ----

std::vector<app::VatRateSetting> BuiltInVatRates()
{
    std::vector<app::VatRateSetting> rates;
    const trade::VatRateList defaults;
    for (int i = 0; i < defaults.Count(); ++i)
        rates.push_back({defaults.Name(i), static_cast<double>(defaults.Value(i).Raw()) / 100});
    return rates;
}

}  // namespace

// The messages and questions of the program.  Once the desktop asked the
// program to end, a question is not shown: it gets the answer with which a
// close keeps what the user typed ("Tak": save, go on anyway; "OK"), and a
// message with "Anuluj" or only its own buttons, or a value asked for, gets
// the cancel of Esc,
// so the program ends by itself and nothing waits for an answer no one gives.
class EndingPrompts : public controls::DialogPrompts {
public:
    using DialogPrompts::DialogPrompts;

    util::PromptResult Ask(const std::string& text, util::PromptKind kind, util::PromptButtons buttons,
                           util::PromptOptions options = {}) override
    {
        if (!TerminationRequest::Requested())
            return DialogPrompts::Ask(text, kind, buttons, std::move(options));
        qCInfo(orv::shell::Log) << "answered while the program ends:"
                                << QString::fromStdString(platform::Win1250ToUtf8(text));
        if (buttons == util::PromptButtons::kOk)
            return {.Button = util::kPromptOk};
        return {.Button = buttons == util::PromptButtons::kYesNo ? util::kPromptYes : util::kPromptCancel};
    }
    std::optional<std::string> AskValue(const util::ValueQuestion& question) override
    {
        if (TerminationRequest::Requested())
            return std::nullopt;
        return DialogPrompts::AskValue(question);
    }
};

// The parts of the program, in the order they are made; they go in the
// reverse order (the main window first, the session last).
struct Program::Parts {
    explicit Parts(controls::TMyDialogs* given) : dialogs(given ? *given : ownDialogs.emplace()) {}

    std::unique_ptr<app::Session> session;
    // The program's dialogs (those handed in, or its own) and, over them,
    // the messages and questions every part asks through.
    std::optional<controls::TMyDialogs> ownDialogs;
    controls::TMyDialogs& dialogs;
    EndingPrompts prompts{dialogs};
    std::unique_ptr<app::SessionDowngradePoints> downgrades;
    // The import of an older installation makes its downgrade point first.
    std::unique_ptr<app::OldDataMigration> oldData;
    std::unique_ptr<app::CompanyUsers> users;
    shell::DialogPasswordPrompt passwords{nullptr};
    // Files handed to the program; the first activation and the exit.
    app::ProgramFileOpener fileOpener{prompts};
    std::unique_ptr<ProgramActivation> activation;
    std::unique_ptr<ProgramExitSteps> exitSteps;
    // The document editor's position entry as the company sets it up, the
    // company's start that sets it, and the autosave of the folder trees.
    trade::GoodsEntrySetup entrySetup;
    NamePromptEnd namePromptEnd{entrySetup, [this]() -> store::TBiggerIniFile* {
                                    return session && session->DatabasesOpen() ? &session->Parametry() : nullptr;
                                }};
    // The stock change log: opened at start when its file is there; every
    // delivery list of the company logs into it.
    trade::StockLogFile stockLog;
    ProgramStartParts startParts{entrySetup, stockLog};
    ProgramAutosave autosave;

    // Printouts: the output dialog (print on the chosen printer, preview,
    // save, e-mail, FTP) and a saved document's printout, headed with the
    // company's own titles.
    std::unique_ptr<output::CompanyPrintKinds> printKinds;
    output::ui::PreviewWindowViewer printoutViewer;
    app::SecretStore secrets;
    std::unique_ptr<output::FtpPasswordStore> ftpPasswords;
    platform::TCupsPrintSpool printSpool;
    output::ui::PodgladPreview printoutPreview;
    std::unique_ptr<output::OutputEntry> output;
    output::ui::OutputDialogWindows outputDialog;
    // ---- Files in and out: the print XML of each kind rendered in the run
    // (the print-template editor's samples, written at exit), the update
    // check, the drag out of the headline and the drops on the window.
    app::RenderedXmlLog renderedXml;
    std::unique_ptr<app::UpdateCheckRun> updateCheck;
    shell::MainWindowFiles* files = nullptr;
    // ---- end of files in and out
    std::unique_ptr<output::DocumentPrintout> printouts;
    // ---- Print footer and pages: the program's footer on every printout,
    // the pages of the ledger month and the fixed-asset register (none
    // until those books give them).
    std::unique_ptr<output::PrintFooterRules> printFooter;
    output::NoPagedXml pagedXml;
    // ---- end of print footer and pages
    // ---- Preview: the open document's "Podgląd" in the desktop's browser
    // (else the preview window); its named files in a private folder
    // removed at the end of the run.
    std::unique_ptr<output::PrintoutPreviewer> previewer;
    std::unique_ptr<output::OpenDocumentPreview> openPreview;
    // ---- end of preview

    // The document editor and its services.
    std::unique_ptr<trade::DerivedRegisterKeeper> derived;
    // The open company's deliveries and the stock effect of documents.
    std::unique_ptr<CompanyStock> companyStock;
    // ---- Run stores: the open company's text store and deleted-items
    // register, made when its databases open and freed before they close.
    std::unique_ptr<app::CompanyRunStores> runStores;
    // The editor's positions view of the run (it outlives the editors).
    trade::PositionsViewMemory positionsView;
    std::unique_ptr<CompanyViewSettings> viewSettings;
    // ---- end of run stores
    std::unique_ptr<trade::DocumentStock> stock;
    std::unique_ptr<trade::StockRecordEffects> stockEffects;
    std::unique_ptr<trade::DerivedRecordEffects> derivedEffects;
    std::unique_ptr<finance::SessionReceivables> receivableContext;
    std::unique_ptr<finance::StoredDocumentReceivables> storedReceivables;
    std::unique_ptr<trade::DocumentWorkspace> workspace;
    std::unique_ptr<trade::ui::EditorDocumentCommands> documents;
    trade::GoodsSaveLinks goodsLinks;
    trade::GoodsCardChanges goodsCardChanges;
    // Goods snapshots: the goods records a document edit changed, put back
    // when the edit is abandoned.
    trade::GoodsSnapshots goodsSnapshots;
    MainWindowGoToList goToList;
    std::unique_ptr<trade::StoreImportListSource> importLists;
    std::unique_ptr<trade::ui::WindowPositionImporter> importer;
    std::unique_ptr<trade::ui::WindowDocumentAcceptor> acceptor;
    // "Zamów" of cost estimates and "Pomocniczy Zakup" of orders.
    std::unique_ptr<trade::ui::CollectiveOrderCommands> collectiveOrders;
    std::unique_ptr<finance::MadeDocumentReceivables> madeReceivables;
    std::unique_ptr<shell::MainWindowMultipleSelection> multipleSelection;
    // ---- Series of invoices: set up from the template's output dialog or
    // the invoice list, run by the template's next OK, printed at once.
    std::unique_ptr<output::SeriesDocumentsPrintout> seriesPrintout;
    std::unique_ptr<trade::ui::InvoiceSeries> invoiceSeries;
    // ---- end of series of invoices

    // What a saved document carries beyond its record: its receivable and
    // its counterparty's index, its change record for the shared folder,
    // and the entry list's badges read from them.
    std::unique_ptr<finance::ReceivableKeeper> receivableKeeper;
    std::unique_ptr<trade::OldNamesRecordEffects> oldNamesEffects;
    std::unique_ptr<trade::DocumentChangeRecorder> changeRecorder;
    std::unique_ptr<finance::ReceivableDocumentFacts> documentFacts;
    // The quick view of any stored document (template kind "wglad"), which
    // the ledger's document preview, the repayment window and the
    // organizer's document cards show.
    std::unique_ptr<finance::QuickViewReceivableReader> quickViewReceivables;
    std::unique_ptr<output::WorkspaceStoredDocuments> storedDocuments;
    std::unique_ptr<output::StoredDocumentQuickView> quickView;
    // The companies section's card: the debt and the documents of a company
    // from its index, and what the card asks of the window.
    std::unique_ptr<finance::CompanyFinance> companyFinance;
    trade::ui::CompanyCardLinks companyLinks;
    // ---- Company services: the own company's person (issuer, caretaker)
    // and the address printout and copy of a company.
    trade::PersonNameLinks persons;
    std::unique_ptr<output::CompanyAddressOutput> companyAddress;
    // ---- end of company services
    // The turnover thresholds of the price levels, kept for the run and
    // handed back to the window's lists when the level editor changed them.
    std::unique_ptr<finance::ReceivableCompanyTurnover> companyTurnover;
    trade::TPoziomOdObrotowLista turnoverLevels;
    trade::TurnoverLevelLinks turnoverLinks;
    trade::EstimateSectionLinks estimateSections;
    // "Opcje »" of the company block per host, for the run.
    trade::ui::CompanyFrameHostMemory companyHosts;

    // The settings' printouts (the shortcut list).
    std::unique_ptr<output::TemplatePrintoutLanguages> printoutLanguages;
    std::unique_ptr<output::EntryPrintoutOutput> settingsPrintouts;

    // The own company's card "Moja firma": its window at the first start
    // (no address yet), from "Moja firma" of the settings and from
    // "Edytuj moją firmę" of the own-companies menu.
    std::unique_ptr<shell::OwnCompanyCard> ownCompany;
    std::unique_ptr<shell::OwnCompanyActivation> ownCompanySteps;

    // The services that keep something of the open company, told when its
    // databases open anew and before they close.
    std::vector<std::unique_ptr<app::CompanySubscription>> companyListeners;
    // The main list's search: the receivables its criteria ask.
    std::unique_ptr<finance::SearchFinance> searchFinance;

    std::unique_ptr<shell::MainWindow> window;
    // Monthly fiscal report: saved and received receipts mark their month.
    std::unique_ptr<trade::ReceiptFiscalMarks> receiptFiscalMarks;

    ~Parts()
    {
        // The window's end writes the company's lists and closes its
        // databases; the services it used go after it, the session last.
        // Files in and out: a running update download is given up first.
        updateCheck.reset();
        receiptFiscalMarks.reset();
        window.reset();
        ownCompanySteps.reset();
        ownCompany.reset();
        companyListeners.clear();
        searchFinance.reset();
        settingsPrintouts.reset();
        printoutLanguages.reset();
        multipleSelection.reset();
        if (session && receivableKeeper)
            session->RecordEffects().Remove(*receivableKeeper);
        if (session && stockEffects)
            session->RecordEffects().Remove(*stockEffects);
        stockEffects.reset();
        if (session && derivedEffects)
            session->RecordEffects().Remove(*derivedEffects);
        derivedEffects.reset();
        if (session && oldNamesEffects)
            session->RecordEffects().Remove(*oldNamesEffects);
        oldNamesEffects.reset();
        if (workspace) {
            if (changeRecorder)
                workspace->Events().Unsubscribe(*changeRecorder);
            if (receivableKeeper)
                workspace->Events().Unsubscribe(*receivableKeeper);
            if (stock)
                workspace->Events().Unsubscribe(*stock);
            workspace->Events().Unsubscribe(namePromptEnd);
        }
        quickView.reset();
        storedDocuments.reset();
        quickViewReceivables.reset();
        documentFacts.reset();
        changeRecorder.reset();
        receivableKeeper.reset();
        acceptor.reset();
        importer.reset();
        importLists.reset();
        documents.reset();
        companyFinance.reset();
        companyTurnover.reset();
        workspace.reset();
        storedReceivables.reset();
        receivableContext.reset();
        stock.reset();
        companyStock.reset();
        derived.reset();
        printouts.reset();
        output.reset();
        printKinds.reset();
        ftpPasswords.reset();
        users.reset();
        exitSteps.reset();
        activation.reset();
        oldData.reset();
        downgrades.reset();
        session.reset();
    }
};

Program::Program(controls::TMyDialogs* dialogs) : parts_(std::make_unique<Parts>(dialogs)) {}

Program::~Program()
{
    if (parts_->users && parts_->session && parts_->session->DatabasesOpen())
        parts_->users->CloseCompany();
    // ---- Files in and out: the samples of the print-template editor.
    if (parts_->session)
        parts_->renderedXml.WriteTestXmlFiles(parts_->session->Folders().TestXml);
}

app::Session& Program::GetSession() { return *parts_->session; }
shell::MainWindow& Program::Window() { return *parts_->window; }
trade::DocumentWorkspace& Program::Workspace() { return *parts_->workspace; }
util::UserPrompts& Program::Prompts() { return parts_->prompts; }
output::DocumentQuickView& Program::DocumentView() { return *parts_->quickView; }
// ---- Raw text printing: on the composition's print spool (CUPS).
output::OutputEntry& Program::Output() { return *parts_->output; }
// ---- end of raw text printing

void Program::Show() { parts_->window->show(); }

void Program::OpenFiles(const std::vector<std::string>& files)
{
    // Out of the hand-over's own handler: the window comes to the front,
    // then each file is opened (its message shows over the window).
    shell::MainWindow* window = parts_->window.get();
    QTimer::singleShot(0, window, [this, window, files] {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
        for (const std::string& file : files)
            parts_->fileOpener.OpenFile(file);
    });
}

void Program::FollowLaterStarts(app::SingleInstance& instance)
{
    QObject::connect(&instance, &app::SingleInstance::ParametersReceived, parts_->window.get(),
                     [this](const QStringList& files) {
                         std::vector<std::string> paths;
                         for (const QString& file : files)
                             paths.push_back(file.toStdString());
                         OpenFiles(paths);
                     });
}

std::unique_ptr<Program> Program::Start(const ProgramOptions& options)
{
    std::unique_ptr<Program> program(new Program(options.Dialogs));
    Parts& p = *program->parts_;
    p.session = std::make_unique<app::Session>(
        app::SessionOptions{.VersionText = options.VersionText, .ProgramFolder = options.ProgramFolder});
    app::Session& session = *p.session;
    p.printKinds = std::make_unique<output::CompanyPrintKinds>(
        [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Ovconfig() : nullptr; });
    p.downgrades = std::make_unique<app::SessionDowngradePoints>(session);
    p.oldData = std::make_unique<app::OldDataMigration>(p.downgrades.get());
    if (app::RunStartup(session,
                        {.Prompts = &p.prompts, .Downgrades = p.downgrades.get(), .OldData = p.oldData.get()}) ==
        app::StartupOutcome::kStopped)
        return nullptr;
    // A program without its reminder sound is broken: the installer is offered.
    (void)app::CheckInstallation(p.prompts, options.ProgramFolder);
    // The colour theme before the first window is made.
    shell::ApplyColourTheme(session.Parametry(), nullptr);
    p.activation = std::make_unique<ProgramActivation>(p.fileOpener);
    p.exitSteps = std::make_unique<ProgramExitSteps>(session);

    // With users on, the last user logs in again; cancelling the password
    // ends the program before anything is written.
    p.users = std::make_unique<app::CompanyUsers>(session);
    if (p.users->LogInAtStart(p.passwords) == app::StartLoginResult::kCancelled)
        return nullptr;
    // ---- Company services: the own company's person follows the login.
    p.persons = {.Companies = [&session] { return session.DatabasesOpen() ? &session.Adresy() : nullptr; },
                 .Session =
                     [&p] {
                         const app::UserLogin& login = p.users->Login();
                         return trade::PersonSession{.UsersOn = login.UsersOn(),
                                                     .LoggedIn = login.LoggedInEmployeeName(),
                                                     .MayIssue = login.UserMay(model::UserRight::kIssuedBy)};
                     }};
    // ---- end of company services

    // ---- Print footer and pages: read from the open company at each
    // printout; the series of invoices raises its flag while it prints.
    p.printFooter = std::make_unique<output::PrintFooterRules>([&session] {
        return output::PrintFooterState{.FooterOff = session.DatabasesOpen() &&
                                                     session.Ovconfig().ReadBool("drukowanie", "wylstopke", false),
                                        .Section = session.CurrentSection()};
    });
    // ---- end of print footer and pages

    p.ftpPasswords = std::make_unique<output::FtpPasswordStore>(p.secrets);
    p.output = std::make_unique<output::OutputEntry>(
        output::OutputEntryServices{.Prompts = &p.prompts,
                                    .Settings = [&session]() -> store::TBiggerIniFile* { return &session.Ovconfig(); },
                                    .Parametry = CurrentParametry(session),
                                    .FtpPasswords = p.ftpPasswords.get(),
                                    .Spool = &p.printSpool,
                                    .Preview = &p.printoutPreview,
                                    .TemplatesFolder = session.Folders().Templates,
                                    .PagedXml = &p.pagedXml,
                                    .Footer = p.printFooter.get()});
    p.output->SetDialogRunner(&p.outputDialog);
    p.printouts = std::make_unique<output::DocumentPrintout>(
        output::DocumentPrintoutServices{.Prompts = &p.prompts,
                                         .Viewer = &p.printoutViewer,
                                         .Kinds = p.printKinds.get(),
                                         .Parametry = CurrentParametry(session),
                                         .TemplatesFolder = session.Folders().Templates,
                                         .Entry = p.output.get(),
                                         .Goods = [&session]() -> store::TBiggerIniFile* {
                                             return session.DatabasesOpen() ? &session.Towary() : nullptr;
                                         },
                                         .Footer = p.printFooter.get(),
                                         // Files in and out: the print XML built.
                                         .XmlLog = &p.renderedXml});

    // The derived-documents register: a loaded document knows its sources
    // and the documents made from it; the acceptance records its links.
    p.derived = std::make_unique<trade::DerivedRegisterKeeper>(session);
    // Kept in the company settings, written with each change inside the
    // transaction of the save, deletion or acceptance that makes it.
    p.derived->SetSettings(
        [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Ovconfig() : nullptr; });

    // ---- Stock: the open company's deliveries, the stock effect of
    // documents on them (the editor's load and save, a deletion, the
    // derived-documents register, the shared folder's records) and the
    // entry list's answer whether a document updated the stock.
    p.companyStock = std::make_unique<CompanyStock>(session, p.prompts, &p.stockLog);
    p.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *p.companyStock));
    // ---- Run stores: the text store behind the records' long texts and the
    // deleted-items register, for every company the run opens.
    p.runStores = std::make_unique<app::CompanyRunStores>(session, p.prompts);
    p.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *p.runStores));
    // The company block's panels as the user left them in this company.
    p.viewSettings = std::make_unique<CompanyViewSettings>(session, p.companyHosts, p.positionsView);
    p.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *p.viewSettings));
    // ---- end of run stores
    p.stock = std::make_unique<trade::DocumentStock>(trade::DocumentStockSetup{
        .Deliveries = [&p] { return p.companyStock->Current(); },
        .StoresOfKind =
            [&session](model::SectionCode kind) {
                return trade::KindStorePair{session.GetKindStore(kind), session.GetKindItemStore(kind)};
            },
        .Derived = p.derived.get(),
        .OrdersUpdateAtInvoice =
            [&session, &p] {
                return session.Ovconfig().ReadBool("inne", "zam-aktu-po-fakt", false) && p.workspace &&
                       p.workspace->Fields().IsHeaderFieldUsed(model::SectionCode::kOrder,
                                                               trade::HeaderField::kInvoiceNumber);
            },
        .Now = {},
        // The stock of composite goods walks the components of the open
        // document's copies, else of the goods records.
        .Components = [&p]() -> trade::TSkladnikiUtils* {
            return p.workspace ? &p.workspace->Composites() : nullptr;
        }});
    trade::DocumentStock& stock = *p.stock;
    p.derived->SetStockHooks(
        {.ApplyStockEffect =
             [&stock](const trade::DocumentRef& document, bool alsoInWorkingSet) {
                 stock.UpdateStockForDerived(document.Kind, document.Key, false, alsoInWorkingSet, false);
             },
         .IsStockUpdated =
             [&stock](const trade::DocumentRef& document) {
                 return stock.IsStockUpdatedByDocument(document.Key, document.Kind, true);
             },
         .RemoveStockEffect =
             [&stock](const trade::DocumentRef& document, bool alsoInWorkingSet) {
                 stock.UpdateStockForDerived(document.Kind, document.Key, true, alsoInWorkingSet, false);
             }});
    // A peer's record: before every part that erases a document's positions.
    p.stockEffects = std::make_unique<trade::StockRecordEffects>(stock);
    session.RecordEffects().Add(*p.stockEffects);
    // A record carries the document's register entries; a restored or
    // received document brings them back, its sources' stock following.
    p.derivedEffects = std::make_unique<trade::DerivedRecordEffects>(*p.derived, p.prompts, [&p] {
        trade::TDostawyUtils* utils = p.stock ? p.stock->Deliveries() : nullptr;
        return utils && utils->Working().Count() > 0;
    });
    session.RecordEffects().Add(*p.derivedEffects);
    // ---- end of stock
    // A loaded document shows its receivable.
    p.receivableContext = std::make_unique<finance::SessionReceivables>(
        session, finance::SessionReceivableSources{.HasDerived = [&p](model::SectionCode kind, std::string_view key) {
            return p.derived->HasDerived(kind, key);
        }});
    p.storedReceivables = std::make_unique<finance::StoredDocumentReceivables>(*p.receivableContext);
    p.workspace = std::make_unique<trade::DocumentWorkspace>(
        session, trade::WorkspaceServices{.Prompts = &p.prompts,
                                          .Output = p.printouts.get(),
                                          .Derived = p.derived.get(),
                                          .Receivables = p.storedReceivables.get(),
                                          .Stock = p.stock.get(),
                                          // The table read at start.
                                          .PriceLevels =
                                              [&p] { return p.window ? p.window->Lists().PriceLevels : std::string(); },
                                          // A new correction joins the register.
                                          .Register = p.derived.get(),
                                          // Company services: the issuer of new documents.
                                          .Persons = &p.persons});
    p.printouts->Attach(*p.workspace);
    // A deleted document gives its stock back before the register forgets
    // what was made from it.
    p.workspace->Events().Subscribe(*p.stock);
    p.workspace->Events().Subscribe(*p.derived);
    p.workspace->Events().Subscribe(p.namePromptEnd);
    p.documents = std::make_unique<trade::ui::EditorDocumentCommands>(*p.workspace);
    // "Powiązania" and the delete command's refusals.
    p.documents->SetRegister(p.derived.get());

    // ---- Saved documents: receivables, change records, list badges ----
    // The receivable and the counterparty's index are written in the save's
    // transaction, and follow documents received through the shared folder.
    p.receivableKeeper = std::make_unique<finance::ReceivableKeeper>(*p.receivableContext);
    p.workspace->Events().Subscribe(*p.receivableKeeper);
    session.RecordEffects().Add(*p.receivableKeeper);
    // A peer's deletion erases the document's positions here, and the goods
    // only it kept: added after every part that reads the positions.
    // Whether goods are in the offer is asked of the window's goods tree,
    // which may be newer than the stored one; records come while it runs.
    p.oldNamesEffects = std::make_unique<trade::OldNamesRecordEffects>(session, [&p](const std::string& name) {
        return !p.window || p.window->Goods().GoodsExists(name, false);
    });
    session.RecordEffects().Add(*p.oldNamesEffects);
    // Subscribed last: the change record carries everything the save wrote.
    p.changeRecorder = std::make_unique<trade::DocumentChangeRecorder>([&session] { return session.Network(); });
    p.workspace->Events().Subscribe(*p.changeRecorder);
    p.documentFacts = std::make_unique<finance::ReceivableDocumentFacts>(*p.receivableContext, p.workspace->Fields(),
                                                                         p.derived.get(), p.stock.get());
    // ---- end of saved documents ----

    // ---- The quick view: the stored document read as the editor loads
    // it, its receivable and repayments from the receivables.
    p.quickViewReceivables = std::make_unique<finance::QuickViewReceivableReader>(*p.receivableContext);
    p.storedDocuments = std::make_unique<output::WorkspaceStoredDocuments>(*p.workspace, *p.quickViewReceivables);
    p.quickView = std::make_unique<output::StoredDocumentQuickView>(output::QuickViewServices{
        .Prompts = &p.prompts,
        .Viewer = &p.printoutViewer,
        .Kinds = p.printKinds.get(),
        .Parametry = CurrentParametry(session),
        .TemplatesFolder = session.Folders().Templates,
        .Documents = p.storedDocuments.get(),
        .Options = [&session] {
            const output::PrintXmlSettings settings =
                output::ReadPrintXmlSettings(session.Ovconfig(), {.Module2Installed = session.Modules().IsModuleOn(2)});
            return output::StoredDocumentXmlOptions{.ExtendedRepayments =
                                                        settings.ExtendedRepayments && settings.Module2Installed};
        }});
    // ---- end of the quick view

    // The editor's import button and the entry list's multiple selection.
    // The card "Towar złożony" offers the composite goods while they are
    // in use; their components come in as positions.
    const auto compositeGoodsOn = [&p] { return p.window && p.window->Options().CompositeGoods; };
    p.importLists = std::make_unique<trade::StoreImportListSource>(
        session, trade::StoreImportListOptions{.IsCompositeGoods = [&p](std::string_view name) {
            return p.workspace->Composites().IsCompositeGoods(name);
        }});
    p.importer = std::make_unique<trade::ui::WindowPositionImporter>(
        *p.workspace, trade::ui::WindowPositionImporterSetup{.GoTo = &p.goToList,
                                                             .Lists = p.importLists.get(),
                                                             .IsSectionOn =
                                                                 [&p](model::SectionCode code) {
                                                                     const trade::SectionCodes sections =
                                                                         p.goToList.GoToSections();
                                                                     return std::find(sections.begin(), sections.end(),
                                                                                      code) != sections.end();
                                                                 },
                                                             .CompositeGoods = compositeGoodsOn});
    p.documents->SetImporter(p.importer.get());
    // The editor's accept button and the acceptance of the batch operations.
    // The buyer's other documents come from its index; the new document's
    // receivable is built from theirs.
    p.madeReceivables = std::make_unique<finance::MadeDocumentReceivables>(*p.receivableContext);
    p.acceptor = std::make_unique<trade::ui::WindowDocumentAcceptor>(
        *p.workspace, trade::ui::WindowDocumentAcceptorSetup{.GoTo = &p.goToList,
                                                             .Links = p.derived.get(),
                                                             .Derived = p.derived.get(),
                                                             .Companies = p.madeReceivables.get(),
                                                             .Receivables = p.madeReceivables.get(),
                                                             .Goods = &p.goodsLinks});
    p.documents->SetAcceptor(p.acceptor.get());
    // ---- Collective orders: "Zamów" orders what an estimate leaves short,
    // one order per supplier, linked to the estimate; "Pomocniczy Zakup"
    // opens the purchase of an order's invoice.
    p.collectiveOrders = std::make_unique<trade::ui::CollectiveOrderCommands>(
        *p.workspace, *p.documents,
        trade::ui::CollectiveOrderSetup{.Register = p.derived.get(), .Companies = [&session] {
                                            util::TStringList sections;
                                            session.Adresy().ReadSections(sections);
                                            std::vector<std::string> names;
                                            for (int i = 0; i < sections.Count(); ++i)
                                                names.push_back(sections[i]);
                                            return names;
                                        }});
    p.documents->SetOrderCommands(
        [&p](trade::ui::DocumentEditorServices& services) { p.collectiveOrders->Attach(services); });
    // The acceptance of a cost estimate orders what the estimate lacks
    // first; while the collective order is before the user it stops.
    p.documents->SetAcceptPreparation(
        [&p](trade::ui::TDocumentEditor& editor) { return p.collectiveOrders->PrepareAcceptance(editor); });
    // ---- end of collective orders
    // ---- Preview: every editor's "Podgląd" shows its document as it
    // stands; a receipt's "Drukuj" (no fiscal printer) opens the output
    // dialog for it.
    const auto fiscalPrinterInUse = [&session] {
        return session.DatabasesOpen() && !session.Ovconfig().ReadString("drukowanie", "fisprint", "").empty();
    };
    p.previewer = std::make_unique<output::PrintoutPreviewer>(
        output::PrintoutPreviewerServices{.Prompts = &p.prompts, .Window = &p.printoutPreview});
    p.openPreview = std::make_unique<output::OpenDocumentPreview>(output::OpenDocumentPreviewServices{
        .Printouts = p.printouts.get(), .Previewer = p.previewer.get(), .FiscalPrinter = fiscalPrinterInUse});
    p.documents->SetPreviewCommands([&p, fiscalPrinterInUse](trade::ui::DocumentEditorServices& services) {
        services.Layout.FiscalPrinter = fiscalPrinterInUse();
        services.Features.push_back(
            trade::ui::PreviewFeature::Factory([&p](const trade::ui::PreviewedDocument& shown, bool dragOnly) {
                const output::OpenDocumentState open{.Kind = shown.Kind,
                                                     .Key = shown.Key,
                                                     .Record = shown.Record,
                                                     .DueDate = shown.DueDate};
                return p.openPreview->PreviewOpenDocument(open, dragOnly);
            }));
    });
    // ---- end of preview
    // ---- The printout of the open document takes its counterparty as the
    // editor's company block shows it: edits not saved yet print too.
    p.printouts->SetShownCompany([&p](model::SectionCode kind, std::string_view key,
                                      std::string_view identifier) -> std::optional<trade::ShownCompany> {
        trade::ui::TDocumentEditor* editor = p.documents ? p.documents->OpenEditor() : nullptr;
        if (!editor || editor->Kind() != kind || editor->Key() != key || !editor->Firma() ||
            editor->Firma()->isHidden())
            return std::nullopt;
        return editor->Firma()->ShownCompanyOf(identifier);
    });
    // ---- end of the shown company block
    p.multipleSelection = std::make_unique<shell::MainWindowMultipleSelection>(*p.workspace, *p.documents, p.prompts);
    // ---- Series of invoices: "Seria Faktur" of the output dialog over the
    // invoice open in the editor; the editor's OK runs the series, which
    // prints the template and its copies through the output dialog.
    p.seriesPrintout =
        std::make_unique<output::SeriesDocumentsPrintout>(*p.printouts, *p.output, *p.printKinds, p.printFooter.get());
    p.invoiceSeries = std::make_unique<trade::ui::InvoiceSeries>(
        trade::ui::InvoiceSeriesServices{.Workspace = p.workspace.get(),
                                         .Dialogs = &p.dialogs,
                                         .Printout = p.seriesPrintout.get(),
                                         .IsOpenInEditor =
                                             [&p](model::SectionCode kind, std::string_view key) {
                                                 const trade::ui::TDocumentEditor* editor =
                                                     p.documents ? p.documents->OpenEditor() : nullptr;
                                                 return editor && editor->Kind() == kind && editor->Key() == key;
                                             },
                                         .Parent = [&p]() -> QWidget* { return p.window.get(); }});
    p.documents->SetInvoiceSeries(p.invoiceSeries.get());
    p.output->Services().SeriesOffered = [&p](model::SectionCode kind, const std::string& key) {
        return p.invoiceSeries->IsOffered(kind, key);
    };
    p.output->Services().StartSeries = [&p](model::SectionCode kind, const std::string& key) {
        return p.invoiceSeries->StartInvoiceSeries(kind, key);
    };
    // ---- end of series of invoices

    p.printoutLanguages = std::make_unique<output::TemplatePrintoutLanguages>(session);
    p.settingsPrintouts = std::make_unique<output::EntryPrintoutOutput>(*p.output);

    p.ownCompany = std::make_unique<shell::OwnCompanyCard>(session, p.prompts);
    p.ownCompanySteps = std::make_unique<shell::OwnCompanyActivation>(*p.ownCompany, [&p] { return p.window.get(); });
    p.activation->SetOwnCompany(p.ownCompanySteps.get());

    // --- The company's life: a switch, a restore and every close of the
    // settings window close the company's databases and open them anew.
    // What a service read of the company is read again; the editor, whose
    // stores close, goes (the save-changes gate runs before).  The other
    // services take the stores through the session at each use.
    for (app::CompanyListener* listener :
         std::initializer_list<app::CompanyListener*>{p.workspace.get(), p.receivableContext.get(), p.documents.get()})
        p.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *listener));
    // --- end of the company's life

    p.window = std::make_unique<shell::MainWindow>(
        session, shell::MainWindowServices{.Prompts = &p.prompts,
                                           .Dialogs = &p.dialogs,
                                           .Activation = p.activation.get(),
                                           .Shutdown = p.exitSteps.get(),
                                           .AutosaveWork = &p.autosave,
                                           .Documents = p.documents.get(),
                                           .UserMay = [&p](model::UserRight right) { return p.users->UserMay(right); },
                                           .Parameters = options.Parameters,
                                           .BuiltInVatRates = BuiltInVatRates(),
                                           .MultipleSelection = p.multipleSelection.get(),
                                           .Workspace = p.workspace.get(),
                                           .DocumentEditor = p.documents.get(),
                                           .Acceptor = p.acceptor.get(),
                                           .Languages = p.printoutLanguages.get(),
                                           .Printouts = p.settingsPrintouts.get(),
                                           .Facts = p.documentFacts.get(),
                                           .OutputDialog = &p.outputDialog,
                                           .StartParts = &p.startParts,
                                           .Derived = p.derived.get(),
                                           // Files in and out: "Uaktualnij" of the settings.
                                           .CheckForUpdates = [&p] { p.updateCheck->StartUpdateCheck(true); },
                                           // Series of invoices from the invoice list.
                                           .StartInvoiceSeries =
                                               [&p](model::SectionCode kind, const std::string& key) {
                                                   return p.invoiceSeries->StartInvoiceSeries(kind, key);
                                               }});
    // The user stopped the import of old data: nothing is shown.
    if (session.Closing())
        return nullptr;
    shell::MainWindow& window = *p.window;

    // ---- Monthly fiscal report of receipts: a receipt saved here or
    // received through the shared folder hands its issue date to the
    // window's watch, which marks its month or books it when it is over.
    // "Raport fiskalny" and the timer tmRapFisk are the window's own.
    p.receiptFiscalMarks =
        std::make_unique<trade::ReceiptFiscalMarks>(p.workspace->Events(), session.RecordEffects(),
                                                    [&p](DateTime issueDate) {
                                                        if (p.window)
                                                            p.window->CheckOverdueFiscalReport(false, issueDate);
                                                    });
    // ---- end of the monthly fiscal report

    // ---- Files in and out: the open entry dragged out of the headline as
    // its printout (a document, a company's address, a waste record), the
    // files dropped on the window (no organizer page takes them yet), and
    // the update check (at the first activation, and "Uaktualnij").
    p.files = new shell::MainWindowFiles(
        window, {.OpenEntry = [&p] { return p.documents->OpenEntry(); },
                 .MakeDragFile = [&p](const shell::HeadlineDragRequest& request) -> std::filesystem::path {
                     const bool address = request.Section == model::SectionCode::kCompanies;
                     const std::string title =
                         address ? std::string("Adres")
                                 : model::DocumentKindWithNumber(request.Section, request.Key, model::kNominative);
                     const std::filesystem::path file =
                         request.Folder / platform::Win1250ToPath(util::MakeSafeFileName(title, " ", false) + ".html");
                     if (address)
                         return p.companyAddress->RenderAddress(request.Key, file);
                     // The document open in the editor drags as it stands,
                     // its edits not saved yet included.
                     trade::ui::TDocumentEditor* editor = p.documents->OpenEditor();
                     if (editor && editor->Kind() == request.Section && editor->Key() == request.Key) {
                         const std::filesystem::path made = editor->PreviewDocument(true);
                         if (made.empty())
                             return {};
                         const std::filesystem::path dragged = request.Folder / made.filename();
                         std::filesystem::copy_file(made, dragged, std::filesystem::copy_options::overwrite_existing);
                         return dragged;
                     }
                     return p.printouts->RenderDocument(request.Section, request.Key,
                                                        {.Kind = {}, .HtmlFile = file, .ToFileOrPreview = true});
                 },
                 .Organizer = nullptr});
    std::string updateTable = options.UpdateTableUrl;
    if (const char* given = std::getenv("ORVANTA_UPDATE_URL"); updateTable.empty() && given && *given)
        updateTable = given;
    p.updateCheck = std::make_unique<app::UpdateCheckRun>(
        app::UpdateCheckSetup{.TableUrl = updateTable.empty() ? app::UpdateTableLink() : updateTable,
                              .ProgramVersion = options.VersionText,
                              .CommonSettings = CurrentParametry(session),
                              .Prompts = &p.prompts});
    p.activation->SetUpdateCheck([&p] { p.updateCheck->StartUpdateCheck(false); });
    // ---- end of files in and out

    // ---- The main list's search and categories: the search's criteria ask
    // the receivables for the amounts of the documents.
    p.searchFinance = std::make_unique<finance::SearchFinance>(*p.receivableContext);
    window.Search().SetFinance(p.searchFinance.get());
    // ---- Goods: the search's goods questions, the names the positions
    // offer (made at every activation), the hint and the GTU marks.
    window.Search().SetGoods(&window.Goods());
    // An order's card collects the documents linked to it through the
    // derived-documents register.
    window.Search().SetDocumentLinks(p.derived.get());
    // The goods rows' pictures: in stock and several deliveries, from the
    // item's stored deliveries.
    auto storedLots = [&p](std::string_view name) -> std::unique_ptr<trade::TDostawyLista> {
        trade::TDostawyUtils* utils = p.companyStock->Current();
        if (!utils)
            return nullptr;
        auto lots = std::make_unique<trade::TDostawyLista>(utils->Setup().Rules);
        lots->Load(utils->Setup().Sources, name);
        return lots;
    };
    window.Goods().SetStockAnswers(
        {.HasAnyStock =
             [storedLots](std::string_view name) {
                 const auto lots = storedLots(name);
                 return lots && lots->HasAnyStock();
             },
         .HasDistinctLots =
             [storedLots, &p](std::string_view name) {
                 const auto lots = storedLots(name);
                 return lots && lots->HasDistinctLots(!p.workspace->PriceOptions().SaleNet);
             },
         .Lots = [storedLots, &p](std::string_view name) -> std::unique_ptr<model::TGoodsLots> {
             auto lots = storedLots(name);
             if (!lots)
                 return nullptr;
             return std::make_unique<trade::StoredGoodsLots>(std::move(lots), !p.workspace->PriceOptions().SaleNet);
         }});
    p.autosave.SetWindow(&window);
    // ---- Stock log: the section and the document open while a change is logged.
    p.stockLog.SetServices({.Now = {}, .Context = [&p] {
                                trade::StockLogContext context{.Section = p.session->CurrentSection(),
                                                               .DocumentKey = {}};
                                if (p.documents) {
                                    const app::DocumentCommands::OpenEntryFacts open = p.documents->OpenEntry();
                                    if (open.Open)
                                        context.DocumentKey = open.Key;
                                }
                                return context;
                            }});
    // Each editor offers the goods names of the offer as it stands when
    // the editor opens, as the document's kind lists them.
    p.entrySetup.GoodsNames = [&window](model::SectionCode kind) {
        return window.Goods().CreateGoodsNameList(true, kind);
    };
    p.entrySetup.GtuItems = trade::ReadGtuList(options.ProgramFolder);
    p.activation->SetGoodsNameList([&p] {
        app::Session& open = *p.session;
        if (!open.DatabasesOpen())
            return;
        p.entrySetup.NamePrompt = trade::ReadNamePrompt(open.Parametry(), open.Faktpoz());
    });
    p.documents->SetEntrySetup(&p.entrySetup);
    // ---- View settings: each editor takes the positions view and leaves it.
    p.documents->SetPositionsView(&p.positionsView);
    // --- Goods typed in documents and saved on the goods card go into the
    // main window's goods tree, ordered-only list and goods list.
    // A goods save goes to the shared folder as the goods' record.
    p.goodsCardChanges = {
        .Active = [&session] { return session.Network() && session.Network()->IsNetworkFolderActive(); },
        .Begin = [&session](
                     const std::string& name) { session.Network()->BeginCardChange(model::SectionCode::kGoods, name); },
        .End =
            [&session](const std::string& name, const std::string& oldName, const std::string& stockDifference) {
                if (app::TSiec* network = session.Network())
                    network->EndCardChange(name, oldName, "", app::ChangeRecordType::kCard, stockDifference);
            }};
    p.goodsLinks = {.Queries = &window.Goods(),
                    .Tree = &window.StartState().GoodsTree,
                    .OrderedOnly = &window.Lists().GoodsToOrder,
                    .MayCreateGoods = [&p] { return p.users->UserMay(model::UserRight::kCreateGoods); },
                    .ReloadGoodsList = [&window] { window.ReloadGoodsList(); },
                    .CardChanges = &p.goodsCardChanges,
                    .RecentPackagings = &window.Lists().Packagings};
    p.documents->SetGoodsLinks(&p.goodsLinks);
    // --- Goods maintenance: "Nowy towar" joins the folder the goods list
    // shows; the goods card's "Zamów" and "Odpad" follow the sections on.
    p.documents->SetGoodsPage(
        {.ListFolder = [&window] { return window.FTowCombo().GetFolder(); },
         .SectionOn = [&window](model::SectionCode section) { return window.Queries().IsSectionOn(section); },
         .HoldHeadline = [&window](bool held) { window.Headline().setUpdatesEnabled(!held); }});
    // ----
    // --- Composite goods: whether a goods item has components is answered
    // by the open document's copies, else by the goods records that hold
    // "sklad" (the cache start-up keeps); components are written to a goods
    // record as a change of its card.
    {
        trade::TSkladnikiUtils& composites = p.workspace->Composites();
        trade::CompositeServices& services = composites.Services();
        services.ComponentKeys = [&window] { return window.StartState().GoodsComponents.get(); };
        services.FunctionOn = [&window] { return window.Options().CompositeGoods; };
        services.GoodsExists = [&window](std::string_view name) { return window.Goods().GoodsExists(name, true); };
        services.IsService = [&window](std::string_view name) { return window.Goods().IsService(name); };
        services.CardChanges = &p.goodsCardChanges;
        // Left out of the purchase side's lists; in the goods list a
        // composite of services only has its own picture.
        window.Goods().SetComponentAnswers([&composites](
                                               std::string_view name) { return composites.HasComponents(name); },
                                           [&composites](std::string_view name) {
                                               const trade::ComponentKinds kinds = composites.GetComponentKinds(name);
                                               return kinds.HasServices && !kinds.HasGoods;
                                           });
    }
    // --- Goods snapshots: the components editor of a document keeps the
    // goods records it changes, and an abandoned document puts them back
    // (a change taken over from another installation stays); the
    // deliveries put back go to the stock change log.
    {
        trade::TSkladnikiUtils& composites = p.workspace->Composites();
        trade::GoodsSnapshotServices& snapshots = p.goodsSnapshots.Services();
        snapshots.Goods = [&session]() -> store::TBiggerIniFile* {
            return session.DatabasesOpen() ? &session.Towary() : nullptr;
        };
        snapshots.CardChanges = &p.goodsCardChanges;
        snapshots.LogStockChange = [&p](const std::string& name, const std::string& deliveries,
                                        const std::string& caller) {
            p.stockLog.LogStockChange({.Goods = name, .Caller = caller, .PackedList = deliveries});
        };
        snapshots.Rewritten = [&composites](const std::string& name) {
            composites.RefreshComponentKey(name);
            if (composites.Services().TrackLocalChange)
                composites.Services().TrackLocalChange(name);
        };
        composites.Services().Snapshots = &p.goodsSnapshots;
    }
    // ----
    // The editor's currency field offers the program's currencies; no rate
    // is fetched yet (the rate is typed in the currency frame).
    p.workspace->SetCurrencies(&window.Lists().Currencies, nullptr);
    // The receivables know the currencies the editor's frame adds: one list
    // for both, written back with the program's lists.
    p.receivableContext->UseCurrencies(window.Lists().Currencies);
    p.documents->SetFolderChanges(window.FolderChanges());
    // ----
    // --- The companies section (150): a listed company opens on its card;
    // its save is recorded for the shared folder as the company's card, its
    // documents keep the name and NIP they were issued with and follow a
    // rename, and "Moja firma" saved renames the window's caption.
    p.companyFinance = std::make_unique<finance::CompanyFinance>(
        *p.receivableContext,
        [&session] { return session.DatabasesOpen() && session.Modules().IsModuleOn(app::Module::kCashBank); },
        &p.prompts);
    p.companyLinks = {.Folders = &window.StartState().CompanyTree,
                      .Employees = &p.users->Employees(),
                      .HostMemory = &p.companyHosts,
                      .FrameServices = {.Debts = p.companyFinance.get(),
                                        .DocumentsUpdate = p.companyFinance.get(),
                                        .CardChanges = nullptr,
                                        .Regon = nullptr,
                                        .FolderSink = window.FolderChanges(),
                                        .EntryOpen = {},
                                        .ReloadList = [&window] { window.ReloadCompaniesList(); },
                                        .OwnCompanySaved = {},
                                        .ListFolder = [&window] { return window.FTowCombo().GetFolder(); },
                                        .GoodsFolderOf =
                                            [&window](const std::string& goods) {
                                                return window.StartState().GoodsTree.FolderNameOf(goods);
                                            },
                                        // Company services: the caretaker default.
                                        .Persons = &p.persons},
                      .BeginChange =
                          [&session](const std::string& oldIdentifier) {
                              if (app::TSiec* network = session.Network())
                                  network->BeginCardChange(model::SectionCode::kCompanies, oldIdentifier);
                          },
                      .EndChange =
                          [&session](const std::string& newIdentifier, const std::string& oldIdentifier) {
                              if (app::TSiec* network = session.Network())
                                  // An old name marks a rename; a card saved under its name
                                  // records only a real difference.
                                  network->EndCardChange(newIdentifier,
                                                         util::AnsiSameText(newIdentifier, oldIdentifier)
                                                             ? ""
                                                             : oldIdentifier,
                                                         "", app::ChangeRecordType::kCard);
                          },
                      .MoveDocuments =
                          [&p](const std::string& oldIdentifier, const std::string& newIdentifier, bool replacing) {
                              p.companyFinance->MoveCompanyDocuments(oldIdentifier, newIdentifier, replacing);
                          },
                      .AutoSave = [&window] { window.GetAutosave().Run(); }};
    p.documents->SetCompanyLinks(&p.companyLinks);
    // ---- Company services: the address printout and copy of a company,
    // from the companies page's buttons and from the output dialog (the
    // open document's counterparty).
    p.companyAddress = std::make_unique<output::CompanyAddressOutput>(
        output::CompanyAddressServices{.Prompts = &p.prompts,
                                       .Entry = p.output.get(),
                                       .Companies = [&session]() -> store::TBiggerIniFile* {
                                           return session.DatabasesOpen() ? &session.Adresy() : nullptr;
                                       },
                                       .Parametry = CurrentParametry(session),
                                       .TemplatesFolder = session.Folders().Templates,
                                       .ToClipboard =
                                           [](const std::string& text) {
                                               QApplication::clipboard()->setText(controls::ToQString(text));
                                               QApplication::beep();
                                           }});
    p.companyLinks.PrintAddress = [&p](const std::string& company) { p.companyAddress->PrintAddress(company, true); };
    p.companyLinks.CopyAddress = [&p](const std::string& company) { p.companyAddress->CopyAddress(company); };
    p.output->Services().AddressCompany = [&p] {
        trade::ui::TDocumentEditor* editor = p.documents ? p.documents->OpenEditor() : nullptr;
        return editor && editor->Firma() ? util::Trim(editor->Firma()->IdentifierText()) : std::string();
    };
    p.output->Services().PrintAddress = p.companyLinks.PrintAddress;
    p.output->Services().CopyAddress = p.companyLinks.CopyAddress;
    // ---- end of company services
    // Levels reached by the counterparty's turnover: the thresholds read
    // with the window's lists, the turnover from the company's documents.
    p.companyTurnover = std::make_unique<finance::ReceivableCompanyTurnover>(*p.receivableContext);
    p.turnoverLevels.SetAsString(window.Lists().TurnoverLevels);
    p.turnoverLinks = {.Thresholds = &p.turnoverLevels, .Turnover = p.companyTurnover.get(), .Changed = [&p, &window] {
                           window.Lists().TurnoverLevels = p.turnoverLevels.GetAsString();
                       }};
    p.documents->SetTurnoverLevels(&p.turnoverLinks);
    // The sections of cost estimates: the template read from the window's
    // lists when the first estimate opens, and given back at each end.
    p.estimateSections.Read = [&window] { return window.Lists().Groups; };
    p.estimateSections.Write = [&window](const std::string& text) { window.Lists().Groups = text; };
    p.documents->SetEstimateSections(&p.estimateSections);
    p.ownCompany->SetHostMemory(&p.companyHosts);
    // ----
    // A rename of categories reached the stored cards; the users' employee
    // list, kept in memory, renames its own.
    QObject::connect(&window.Look(), &MainWindowLook::categoriesRenamed, &window.Look(),
                     [&p](const util::TStringList& oldNames, const util::TStringList& newNames) {
                         (void)p.users->Employees().RenameCategory(oldNames, newNames);
                     });
    // ----

    p.documents->SetParent(&window);
    // --- The document editor is laid on the main window's documents page.
    p.documents->SetEditorPage(&window);
    p.derived->Attach(window.Lists().Derived);
    // Opening the company may have converted older data into employees.
    if (window.EmployeesConverted())
        p.users->RereadEmployees();
    p.goToList.SetWindow(&window);
    p.importer->SetParent(&window);
    p.acceptor->SetParent(&window);
    // Collective orders follow the sections of the main window.
    p.collectiveOrders->SetParent(&window);
    p.collectiveOrders->SetPage(&window);
    // The collective order's row comes and goes with the list read again.
    p.collectiveOrders->SetRowChanged([&window](model::SectionCode, const std::string&) { window.CzytajNumery(true); });
    p.multipleSelection->SetWindow(&window);
    p.multipleSelection->SetProgress([&p](const std::string& title, int steps) {
        return std::make_unique<controls::TProgressSession>(p.dialogs, title, steps);
    });
    p.printoutViewer.SetParent(&window);
    p.printoutPreview.SetParent(&window);
    p.printoutPreview.SetPrompts(&p.prompts);
    // --- The preview keeps its window's placement in the company settings.
    p.printoutPreview.SetSettings(
        [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Ovconfig() : nullptr; });
    p.outputDialog.SetParent(&window);
    shell::CompanyMenus* menus = shell::CompanyMenus::Install(
        window, {.Prompts = &p.prompts,
                 .Login = &p.users->Login(),
                 .Employees = &p.users->Employees(),
                 .Passwords = &p.passwords,
                 // The card "Moja firma" on the companies page;
                 // without that section, its window.
                 .EditOwnCompany =
                     [&p, &window] {
                         if (window.GoToSection(model::SectionCode::kCompanies) &&
                             p.documents->OpenDocument(model::SectionCode::kCompanies, "Moja firma", {}))
                             return;
                         p.ownCompany->ShowWindow(&window);
                     },
                 .CompanyOpened =
                     [&p] {
                         p.turnoverLevels.SetAsString(p.window->Lists().TurnoverLevels);
                         // The next estimate reads the company's template.
                         p.estimateSections.Template = trade::SectionTemplate();
                         p.users->OpenCompany();
                         KeepUserPrompt keep(p.passwords);
                         (void)p.users->LogInAtStart(p.window->ReloadingAfterSettings()
                                                         ? static_cast<app::PasswordPrompt&>(keep)
                                                         : static_cast<app::PasswordPrompt&>(p.passwords));
                         // The settings may have changed the colour theme.
                         shell::ApplyColourTheme(p.session->Parametry(), p.window.get());
                     },
                 // --- The open edit ends before a switch, a backup, a restore
                 // or a change of user.
                 .FinishEditing = [&window] { return window.FinishEditing(); },
                 .CloseEditor = [&window] { window.CloseEditor(); },
                 // Goods snapshots follow another installation's change.
                 .GoodsChangeTaken = [&p](const std::string& name) { p.goodsSnapshots.RefreshGoodsSnapshots(name); }});
    p.exitSteps->SetWindow(&window, menus->Backup());
    // "Moja firma" saved, on its card or in its window: the caption follows.
    p.companyLinks.FrameServices.OwnCompanySaved = [menus] { menus->UpdateCaption(); };
    p.ownCompany->OwnCompanySaved = [menus] { menus->UpdateCaption(); };
    shell::ApplyColourTheme(session.Parametry(), &window);
    return program;
}

namespace {

// How many modal windows one request to end the program closes before the
// main window: a window that refuses to close (its data are not valid)
// keeps the program open, as it would for its user.
constexpr int kCloseAttempts = 20;
// How long the program may take to end at the desktop's request.
constexpr int kEndGraceMs = 5000;

// The file writers ask whether to retry a failed write through the prompts
// for the life of the object.
class FileWritePromptsRegistration {
public:
    explicit FileWritePromptsRegistration(util::UserPrompts& prompts) { util::SetFileWritePrompts(&prompts); }
    ~FileWritePromptsRegistration() { util::SetFileWritePrompts(nullptr); }
    FileWritePromptsRegistration(const FileWritePromptsRegistration&) = delete;
    FileWritePromptsRegistration& operator=(const FileWritePromptsRegistration&) = delete;
};

void CloseAsItsUserDoes(const std::function<QWidget*()>& mainWindow, int attemptsLeft)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (attemptsLeft <= 0)
            return;
        modal->close();
        // The code that opened it goes on when its loop ends; the next
        // window, or the main window, is closed then.
        QTimer::singleShot(0, qApp, [mainWindow, attemptsLeft] { CloseAsItsUserDoes(mainWindow, attemptsLeft - 1); });
        return;
    }
    if (QWidget* window = mainWindow())
        window->close();
}

}  // namespace

int RunProgram(int argc, char* argv[])
{
    controls::PrepareApplicationEnvironment();
    shell::TGuardedApplication application(argc, argv);
    // Numbers are written and read without the locale's decimal comma.
    controls::RestoreNumericLocale();
    QApplication::setApplicationName("Orvanta");
    QApplication::setApplicationVersion(ORV_VERSION_TEXT);
    // Qt's messages and the caught errors go to the log file as well.
    controls::InstallLogHandler(platform::DefaultLogFile());
    app::InstallQtPolishTranslations(application);

    // A second start hands its parameters to the running program and ends.
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString programKey = app::SingleInstance::KeyForProgram(QApplication::applicationFilePath().toStdString());
    app::SingleInstance instance(programKey);
    if (!instance.TryBecomeFirst()) {
        // Exit status 1: the running program did not take the parameters.
        return app::SingleInstance::HandOver(programKey, arguments) ? 0 : 1;
    }

    controls::InstallProgramFont();
    controls::InstallDesktopHooks();
    // The program's one dialogs object, the messages and questions over it
    // (the crash report's as well), and the file writers' retry question.
    controls::TMyDialogs dialogs;
    controls::DialogPrompts prompts(dialogs);
    const FileWritePromptsRegistration writePrompts(prompts);

    // Errors reach the crash report; a fatal signal leaves its stack for the
    // report at the next start.
    std::error_code noFolder;
    std::filesystem::create_directories(app::PendingCrashPath().parent_path(), noFolder);
    app::InstallFatalSignalHandler(app::PendingCrashPath());
    shell::CrashDialogShower crashWindow({.LogPath = app::CrashLogPath()}, prompts,
                                         [] { return QApplication::activeWindow(); });
    app::CrashReporter crashReporter(crashWindow);
    application.SetCrashReporter(&crashReporter);
    if (const auto pending = app::TakePendingCrash(app::PendingCrashPath()))
        crashReporter.Report(*pending);

    // The desktop's request to end the program (a log-out, a terminate)
    // ends it as its user does: the open message or window is closed as Esc
    // closes it, then the main window as its close box does.  A request
    // during start-up ends the program once start-up is done.
    std::unique_ptr<Program> program;
    bool endRequested = false;
    TerminationRequest termination([&program, &endRequested] {
        if (!endRequested) {
            // A window that refuses to close (one waiting for work of its
            // own) does not hold the desktop's log-out: after the grace the
            // program ends without it, what was saved kept.
            QTimer::singleShot(kEndGraceMs, qApp, [] {
                qCWarning(orv::shell::Log) << "the program did not end by itself at the desktop's request; it ends now";
                ::_exit(0);
            });
        }
        endRequested = true;
        CloseAsItsUserDoes([&program] { return program ? &program->Window() : nullptr; }, kCloseAttempts);
    });

    std::vector<std::string> parameters;
    for (const QString& argument : arguments)
        parameters.push_back(argument.toStdString());
    program = Program::Start({.ProgramFolder = QApplication::applicationDirPath().toStdString(),
                              .VersionText = ORV_VERSION_TEXT,
                              .Parameters = parameters,
                              .Dialogs = &dialogs});
    if (!program || endRequested)
        return 0;
    program->FollowLaterStarts(instance);
    program->Show();
    const int status = QApplication::exec();
    program.reset();
    return status;
}

}  // namespace orv::shell
