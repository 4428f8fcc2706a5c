#pragma once

// The program's composition: every service the parts of the program build,
// in one typed struct the parts reach one another through.

#include "app/company/open_company.h"
#include "app/fiscal/fiscal_selector.h"
#include "app/integrations/main_window_integrations.h"
#include "app/lifecycle/fiscal_report_watch.h"
#include "app/log_category.h"
#include "app/login/company_users.h"
#include "app/migration/old_installation.h"
#include "app/modules/modules.h"
#include "app/network/change_records.h"
#include "app/not_available.h"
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
#include "app/system/single_instance.h"
#include "app/updates/installer.h"
#include "app/updates/update_check.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/folder_change_sink.h"
#include "controls/folders/tree_combo.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/my_dialogs.h"
#include "controls/forms/progress_session.h"
#include "controls/labels/headline.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "finance/ledger/event_removal.h"
#include "finance/ledger/month_event_choices.h"
#include "finance/ledger/month_events.h"
#include "finance/ledger/ui/month_event_editor.h"
#include "finance/receivables/company_finance.h"
#include "finance/receivables/document_receivables.h"
#include "finance/receivables/quick_view_receivables.h"
#include "finance/receivables/receivable_company_turnover.h"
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
#include "output/documents/cash_voucher_printout.h"
#include "output/documents/company_address.h"
#include "output/documents/document_printout.h"
#include "output/documents/document_quick_view.h"
#include "output/documents/open_document_preview.h"
#include "output/documents/print_xml_settings_reader.h"
#include "output/documents/series_printout.h"
#include "output/documents/ui/printout_preview.h"
#include "output/log_category.h"
#include "output/settings/settings_print_services.h"
#include "output/xml/company_print_kinds.h"
#include "platform/log.h"
#include "platform/print_spool.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/companies/own_company_card.h"
#include "shell/login/login_dialog.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_files.h"
#include "shell/main_window/main_window_look.h"
#include "shell/main_window/main_window_search.h"
#include "shell/main_window/main_window_selection.h"
#include "shell/parts/open_editor_state.h"
#include "shell/parts/program_options.h"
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
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/editor/ui/features/collective_order_commands.h"
#include "trade/goods/entry_setup.h"
#include "trade/goods/folder_records.h"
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
#include "trade/workspace/document_workspace.h"
#include "util/files/file_names.h"
#include "util/files/files.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv::shell {

// Start-up and exit: files handed over, the backup at exit, the bin.

// The first activation opens the files of the command line, once the window
// is up (their messages show over it).
// The own company's window opens before the first activation when its card
// lacks the address, and from "Moja firma" of the settings.
class ProgramActivation : public app::ActivationStepsNotAvailable {
public:
    explicit ProgramActivation(app::FileOpener& opener) : opener_(opener) {}
    void SetOwnCompany(app::ActivationSteps* ownCompany) { ownCompany_ = ownCompany; }
    // The activation's step of the goods names: the positions take their names
    // as each editor opens; here the name field's hint is read.
    void SetGoodsNameList(std::function<void()> build) { buildGoodsNames_ = std::move(build); }
    // The automatic update check of the first activation.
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

// The autosave writes the open company's folder trees that changed (none
// before the main window is up) and the ledger's loaded month.
class ProgramAutosave : public app::AutosaveParticipantsNotAvailable {
public:
    void SetCompany(app::OpenCompany* company) { company_ = company; }
    void SetMonthEvents(std::function<void()> save) { saveMonth_ = std::move(save); }
    void SaveFolderTrees() override
    {
        if (company_)
            company_->SaveFolderTrees(false);
    }
    void SaveMonthEvents() override
    {
        if (saveMonth_)
            saveMonth_();
    }

private:
    app::OpenCompany* company_ = nullptr;
    std::function<void()> saveMonth_;
};

// What the folder pickers change in the open company's folder trees goes to
// the shared folder's change records (nothing while no company is open).
class CompanyFolderChanges : public controls::TFolderChangeSink {
public:
    CompanyFolderChanges(std::function<app::Session*()> session, std::function<app::OpenCompany*()> company)
        : records_(
              [session] {
                  app::Session* open = session();
                  return open && open->DatabasesOpen() ? open->Network() : nullptr;
              },
              [company] {
                  app::OpenCompany* open = company();
                  if (!open)
                      return trade::SectionFolderTrees{};
                  app::CompanyStartState& trees = open->StartState();
                  return trade::SectionFolderTrees{.Goods = &trees.GoodsTree,
                                                   .Companies = &trees.CompanyTree,
                                                   .Transfers = &trees.TransferTree};
              },
              [company] {
                  if (app::OpenCompany* open = company())
                      open->SaveFolderTrees(false);
              })
    {}
    void FolderChanged(util::TTrTree& tree, std::unique_ptr<util::TDodajUsunFolder> change) override
    {
        if (change)
            records_.FolderChanged(tree, *change);
    }
    void MemberMoved(util::TTrTree& tree, const std::string& member) override { records_.MemberMoved(tree, member); }

private:
    trade::FolderChangeRecords records_;
};

// The company's start sets the document editor's positions grid compact or
// not (the screen's height, "inne"/"compact"), opens the stock log, makes
// the ledger's objects and selects the fiscal printer; the other parts are
// not available yet.
class ProgramStartParts : public app::CompanyStartPartsNotAvailable {
public:
    ProgramStartParts(trade::GoodsEntrySetup& setup, trade::StockLogFile& stockLog) : setup_(setup), stockLog_(stockLog)
    {}
    void SetLedgerObjects(std::function<void()> create) { createLedger_ = std::move(create); }
    void SetFiscalPrinter(std::function<void(const std::string& setting)> select) { selectFiscal_ = std::move(select); }
    void ApplyCompactLayout(bool compact) override { setup_.CompactGrid = compact; }
    // The stock log: the file found at start takes every stock change.
    void OpenStockLog(const std::filesystem::path& file) override { (void)stockLog_.Open(file); }
    void CreateLedgerObjects() override
    {
        if (createLedger_)
            createLedger_();
    }
    // The fiscal printer of the stored configuration ("fisprint").
    void SelectFiscalPrinter(const std::string& setting) override
    {
        if (selectFiscal_)
            selectFiscal_(setting);
    }

private:
    trade::GoodsEntrySetup& setup_;
    trade::StockLogFile& stockLog_;
    std::function<void()> createLedger_;
    std::function<void(const std::string&)> selectFiscal_;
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
    void SetCompany(const app::OpenCompany* company, QAction* backup)
    {
        company_ = company;
        backup_ = backup;
    }
    void RunBackup() override
    {
        // The backup action as the user starts it: its window, the archive.
        if (backup_)
            backup_->trigger();
    }
    // The ledger's share of the exit: the event removal waited for, the
    // loaded month saved.
    void SetLedgerExit(std::function<void()> save) { ledgerExit_ = std::move(save); }
    void SaveOtherParts() override
    {
        if (ledgerExit_)
            ledgerExit_();
        if (!company_)
            return;
        // A company that never had a bin keeps none.
        std::error_code missing;
        if (!std::filesystem::exists(app::TKosz::ListFileOf(session_.Folders().Base, session_.CurrentCompany().Id),
                                     missing))
            return;
        if (app::TKosz* bin = session_.RecycleBin())
            bin->Purge(company_->Options().RecycleBinDays);
    }

private:
    app::Session& session_;
    const app::OpenCompany* company_ = nullptr;
    QAction* backup_ = nullptr;
    std::function<void()> ledgerExit_;
};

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
std::function<store::TBiggerIniFile*()> CurrentParametry(app::Session& session);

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

// View settings: the company block's panels and the editor's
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

// The ledger of the open company: the month set of business events, made
// at the company's start (its income book read from the go-to list) and,
// before the company's stores close, saved once the event removal has
// ended, then dropped; the removal of events from the stored documents.
class CompanyLedger : public app::CompanyListener {
public:
    CompanyLedger(app::Session& session, util::UserPrompts& prompts);
    // Makes the month set unless there is one.
    void CreateObjects();
    void CompanyOpened() override { CreateObjects(); }
    void CompanyClosing() override;
    // The autosave's save of the loaded month.
    void SaveMonth();
    // The exit's: the removal waited for, the loaded month saved.
    void FinishAndSave();
    // Runs before the month set goes with the company's stores (the event
    // editor over it closes).
    void SetBeforeClosing(std::function<void()> close) { beforeClosing_ = std::move(close); }
    // Null while no company is open.
    finance::MonthEventSet* Set() const { return set_.get(); }
    finance::EventRemoval& Removal() { return removal_; }

private:
    app::Session& session_;
    util::UserPrompts& prompts_;
    std::unique_ptr<finance::MonthEventSet> set_;
    finance::EventRemoval removal_;
    std::function<void()> beforeClosing_;
};

// The pages of the ledger month and of the fixed-asset register: none
// until the ledger and the fixed assets give them.
class PagedXmlNotAvailable : public output::PagedXmlSource {
public:
    std::vector<std::string> LedgerMonthPages() override
    {
        missing_.LogOnce("the ledger month's pages");
        return {};
    }
    std::vector<std::string> FixedAssetRegisterPages() override
    {
        missing_.LogOnce("the fixed-asset register's pages");
        return {};
    }

private:
    app::NotAvailable missing_{"the printed pages of the ledger and the fixed assets", &output::Log};
};

// The ledger's booking of the monthly fiscal report of receipts: the month
// stays marked, nothing is booked, until the ledger books it.
class FiscalLedgerNotAvailable : public app::FiscalReportLedger {
public:
    void PostMonthFiscalReport(DateTime /*month*/) override { missing_.LogOnce("the booking of a month"); }

private:
    app::NotAvailable missing_{"the ledger's booking of the monthly fiscal report", &app::Log};
};

// What the main window's actions hand to the parts of the program built
// here: the fiscal printer and the cash voucher's host; the others are not
// available yet.
class ProgramIntegrations : public app::MainWindowIntegrationsNotAvailable {
public:
    void SetFiscalPrinter(app::TFiscalPrinterSelector* selector) { fiscal_ = selector; }
    void SetCashVouchers(app::CashVoucherHost* host) { vouchers_ = host; }
    app::TFiscalPrinterSelector* FiscalPrinter() override { return fiscal_; }
    app::CashVoucherHost* CashVouchers() override { return vouchers_; }

private:
    app::TFiscalPrinterSelector* fiscal_ = nullptr;
    app::CashVoucherHost* vouchers_ = nullptr;
};

// Services not set yet.  What the composition leaves empty or answers
// through a not-available object until its subsystem is built, and the
// subsystem that fills it:
// - pagedXml (PagedXmlNotAvailable): the ledger month's pages (the
//   ledger) and the fixed-asset register's pages (fixed assets).
// - integrations (ProgramIntegrations over MainWindowIntegrationsNotAvailable, the main window's
//   Integrations): the import and export window (data exchange), the
//   calendar page and the organizer's category keys (organizer and
//   calendar), the online upload window (online services), the REGON
//   lookup program (online services, REGON).
// - fiscalLedger (FiscalLedgerNotAvailable, the main window's
//   FiscalLedger): the booking of the monthly fiscal report — the ledger.
// - CompanyFrameServices::Regon (null: no REGON lookup on the company
//   card): online services (REGON).  ::CardChanges stays null for good:
//   the companies section records the card through its links' BeginChange
//   and EndChange.
// - EditorDocumentCommands' transfer and ledger-row commands
//   (TransferCommandsNotAvailable, LedgerRowCommandsNotAvailable: "Nowy"
//   and "Usuń" of those sections disabled with the reason): the new
//   transfer (transfers), the rows of the tax book, the VAT registers and
//   the lump-sum ledger (the ledger).
// - MainWindowFiles' Organizer (null: files dropped on the window go to
//   the program's own handler only): organizer.
// - DocumentWorkspace::SetCurrencies' exchange rates (null: the rate is
//   typed in the currency frame): online services (exchange rates).
// - startParts (ProgramStartParts over CompanyStartPartsNotAvailable): the
//   company's start of the marketplace tracking (marketplace), the
//   organizer's settings (organizer), the marks and JPK procedures
//   (receivables).
// - activation (ProgramActivation over ActivationStepsNotAvailable): the
//   folder monitor and its change, the network folder's records (data
//   exchange), the receivables window asked at start (cash and bank), the
//   calendar and the internet calendar (calendar), the modules' question,
//   the installer's mark, the repairs and the REGON timer (online
//   services), the marketplace sync (marketplace), the login again at
//   activation (none: the users log in at start).
// - exitSteps (ProgramExitSteps over app::ExitSteps over
//   ShutdownStepsNotAvailable): the other editors' save gate and close
//   (ledger), the internet calendar's waiting tasks (calendar), the
//   marketplace sync at exit (marketplace), the stop of the network
//   folder's records (data exchange).
// - editorState (OpenEditorState): the calendar page over the editor
//   (calendar) and the transfer printout's orientation, portrait
//   (transfers).
// - receivableContext (SessionReceivables): the next document of a paid
//   transfer's series (transfers), the organizer's refresh of a company
//   (organizer).
// (The clocks left empty, the stock log's and the document stock's, are
// the system's clock: a true default, not a missing service.)

// The services of the program, chosen and wired by its parts: each part
// builds its members and reaches those of the earlier parts here, by name
// and type.  They go in the order ~Composition() writes (the main window
// first, the session last): the services of different areas interleave at
// close (a listener leaves its source before the source goes), so that
// order is written once here, not by each part.
struct Composition {
    // The prompts the program asks through, made over its dialogs.
    using PromptsMaker = std::function<std::unique_ptr<util::UserPrompts>(controls::TMyDialogs&)>;
    Composition(ProgramOptions given, const PromptsMaker& makePrompts);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // What the program was started with.
    const ProgramOptions options;

    std::unique_ptr<app::Session> session;
    // The open company's long-lived data, read again at each switch.
    std::unique_ptr<app::OpenCompany> company;
    // The program's dialogs (those handed in, or its own) and, over them,
    // the messages and questions every part asks through.
    std::optional<controls::TMyDialogs> ownDialogs;
    controls::TMyDialogs& dialogs;
    std::unique_ptr<util::UserPrompts> ownPrompts;
    util::UserPrompts& prompts;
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
    // The folder changes of the open company's trees, recorded for the
    // shared folder (the main window's folder filter, the company and goods
    // cards report them here).
    CompanyFolderChanges folderChanges{[this] { return session.get(); }, [this] { return company.get(); }};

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
    // Files in and out: the print XML of each kind rendered in the run
    // (the print-template editor's samples, written at exit), the update
    // check, the drag out of the headline and the drops on the window.
    app::RenderedXmlLog renderedXml;
    std::unique_ptr<app::UpdateCheckRun> updateCheck;
    shell::MainWindowFiles* files = nullptr;
    std::unique_ptr<output::DocumentPrintout> printouts;
    // Print footer and pages: the program's footer on every printout,
    // the pages of the ledger month and the fixed-asset register (none
    // until those books give them).
    std::unique_ptr<output::PrintFooterRules> printFooter;
    PagedXmlNotAvailable pagedXml;
    // Preview: the open document's "Podgląd" in the desktop's browser
    // (else the preview window); its named files in a private folder
    // removed at the end of the run.
    std::unique_ptr<output::PrintoutPreviewer> previewer;
    std::unique_ptr<output::OpenDocumentPreview> openPreview;

    // The ledger: the open company's month set of business events and the
    // removal of events from its documents; the events as the documents
    // and the main list's search see them; the event editor laid over the
    // editor page, and what it covered of the headline.
    std::unique_ptr<CompanyLedger> ledger;
    std::unique_ptr<finance::MonthEventChoices> eventChoices;
    std::unique_ptr<finance::ui::MonthEventEditor> eventEditor;
    app::SavedHeadline eventEditorHeadline;

    // The document editor and its services.
    std::unique_ptr<trade::DerivedRegisterKeeper> derived;
    // The open company's deliveries and the stock effect of documents.
    std::unique_ptr<CompanyStock> companyStock;
    // Run stores: the open company's text store and deleted-items
    // register, made when its databases open and freed before they close.
    std::unique_ptr<app::CompanyRunStores> runStores;
    // The editor's positions view of the run (it outlives the editors).
    trade::PositionsViewMemory positionsView;
    std::unique_ptr<CompanyViewSettings> viewSettings;
    std::unique_ptr<trade::DocumentStock> stock;
    std::unique_ptr<trade::StockRecordEffects> stockEffects;
    std::unique_ptr<trade::DerivedRecordEffects> derivedEffects;
    std::unique_ptr<finance::SessionReceivables> receivableContext;
    std::unique_ptr<finance::StoredDocumentReceivables> storedReceivables;
    std::unique_ptr<trade::DocumentWorkspace> workspace;
    std::unique_ptr<trade::ui::EditorDocumentCommands> documents;
    // The document open in the editor, as the main window's questions read it.
    OpenEditorState editorState{documents};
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
    // Series of invoices: set up from the template's output dialog or
    // the invoice list, run by the template's next OK, printed at once.
    std::unique_ptr<output::SeriesDocumentsPrintout> seriesPrintout;
    std::unique_ptr<trade::ui::InvoiceSeries> invoiceSeries;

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
    // Company services: the own company's person (issuer, caretaker)
    // and the address printout and copy of a company.
    trade::PersonNameLinks persons;
    std::unique_ptr<output::CompanyAddressOutput> companyAddress;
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

    // The booking of the monthly fiscal report (the window's FiscalLedger).
    FiscalLedgerNotAvailable fiscalLedger;
    // What the window's actions hand to parts not built yet (the window's
    // Integrations).
    ProgramIntegrations integrations;
    // The cash voucher's printout (the integrations' CashVouchers).
    std::unique_ptr<output::CashVoucherPrintout> cashVouchers;
    // The settings' "Sz&ablony wydruków" (the print-template editor) and
    // "Dr&ukarka fiskalna" (the fiscal-printer wizard).
    std::function<void()> openPrintTemplates;
    std::function<void()> openFiscalPrinter;
    // The fiscal printer chosen at the company's start ("fisprint") and the
    // output entry's receipts printed on it.
    std::unique_ptr<app::TFiscalPrinterSelector> fiscalSelector;
    std::unique_ptr<output::FiscalReceiptOutput> fiscalReceipts;
    std::unique_ptr<shell::MainWindow> window;
    // Monthly fiscal report: saved and received receipts mark their month.
    std::unique_ptr<trade::ReceiptFiscalMarks> receiptFiscalMarks;
};

}  // namespace orv::shell
