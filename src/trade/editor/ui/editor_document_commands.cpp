#include "trade/editor/ui/editor_document_commands.h"

#include "model/kind_traits.h"
#include "store/company_settings.h"
#include "trade/documents/document_stock.h"

#include "app/network/change_records.h"
#include "controls/fields/my_calc.h"
#include "controls/memos/memo2.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "store/key_exists_preload.h"
#include "trade/companies/company_services.h"
#include "trade/composites/component_services.h"
#include "trade/composites/component_walks.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_services.h"
#include "trade/editor/ui/features/estimate_feature.h"
#include "trade/editor/ui/features/turnover_levels_feature.h"
#include "trade/entries/entry_rows.h"
#include "trade/log_category.h"
#include "trade/periphery/purchase_copy.h"
#include "trade/positions/position_stock.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/month_keys.h"
#include "util/folders/folder_tree.h"
#include "util/text/locale_compare.h"

#include <QKeyEvent>
#include <QPoint>
#include <QWidget>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

// Without the shared-folder records the card is erased from its stores.
class StoreCardRemover : public CardRemover {
public:
    explicit StoreCardRemover(const DocumentStores& stores) : stores_(stores) {}
    void RemoveCard(model::SectionCode, const std::string& key) override
    {
        stores_.Header->EraseSection(key);
        if (stores_.Positions)
            stores_.Positions->EraseSection(key);
    }

private:
    const DocumentStores& stores_;
};

// Without the shared-folder records a company leaves its store and its
// folders; one its documents still name keeps its record for them.
class CompanyStoreRemover : public CardRemover {
public:
    CompanyStoreRemover(store::TBiggerIniFile& companies, util::TTrTree* folders)
        : companies_(companies), folders_(folders)
    {}
    void RemoveCard(model::SectionCode, const std::string& key) override
    {
        if (!companies_.ValueExists(key, "Dok"))
            companies_.EraseSection(key);
        if (folders_ && folders_->RemoveValue(key))
            folders_->SetModified(true);
    }

private:
    store::TBiggerIniFile& companies_;
    util::TTrTree* folders_;
};

// Where the cursor waits in an editor just opened until the user clicks a
// field: Enter there does nothing (it is not the editor's default button
// then), the other keys and the editor's shortcuts work as anywhere in it.
class ParkingField : public QWidget {
public:
    static constexpr const char* kName = "edFocus";
    explicit ParkingField(QWidget* editor) : QWidget(editor)
    {
        setObjectName(kName);
        setFocusPolicy(Qt::ClickFocus);
        setGeometry(0, 0, 1, 1);
        show();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

// The change record of a company saved from a document's block, through
// the links of the companies section's card.
class LinkedCardChanges : public CompanyCardChanges {
public:
    explicit LinkedCardChanges(const CompanyCardLinks& links) : links_(links) {}
    void Begin(const std::string& identifier) override
    {
        if (links_.BeginChange)
            links_.BeginChange(identifier);
    }
    void End(const std::string& identifier) override
    {
        if (links_.EndChange)
            links_.EndChange(identifier, identifier);
    }

private:
    const CompanyCardLinks& links_;
};

}  // namespace

EditorDocumentCommands::EditorDocumentCommands(DocumentWorkspace& workspace, QWidget* parent)
    : workspace_(workspace), parent_(parent), confirmation_(parent)
{
    workspace_.SetConfirmation(&confirmation_);
}

EditorDocumentCommands::~EditorDocumentCommands()
{
    workspace_.SetConfirmation(nullptr);
    delete editor_.data();
}

void EditorDocumentCommands::SetParent(QWidget* parent)
{
    parent_ = parent;
    confirmation_.SetParent(parent);
}

bool EditorDocumentCommands::CloseOpenEditor()
{
    if (!FinishEditing())
        return false;
    CloseEditor();
    return true;
}

void EditorDocumentCommands::CloseEditor()
{
    if (!editor_ && !card_ && !companyCard_)
        return;
    if (card_)
        card_->Release();
    // The sections of an estimate go back to the template now, while the
    // program's lists are there to take it.
    if (editor_) {
        editor_->EndEstimateEditing();
        // Goods snapshots: what the abandoned edit changed goes back.
        editor_->EndGoodsEdits();
    }
    for (QDialog* window : {static_cast<QDialog*>(editor_.data()), static_cast<QDialog*>(card_.data()),
                            static_cast<QDialog*>(companyCard_.data())})
        if (window) {
            window->hide();
            window->deleteLater();
        }
    editor_.clear();
    card_.clear();
    companyCard_.clear();
    if (page_)
        page_->ShowEmptyPage();
    TellEntryState();
    WithdrawUnsavedNew();
}

app::DocumentCommands::OpenEntryFacts EditorDocumentCommands::OpenEntry() const
{
    OpenEntryFacts facts;
    if (editor_) {
        facts.Open = true;
        facts.Kind = editor_->Kind();
        // A new number shows before the save stores it.
        const std::string& key = editor_->Key();
        facts.Key = util::MonthKeyOf(key) + editor_->Number();
        facts.SavedKey = editor_->IsNew() ? std::string() : key;
        facts.Changed = editor_->IsChanged();
        facts.CollectiveOrder = editor_->Number() == "Zamówienie Zbiorcze"_w;
        facts.OffersNewPrices = editor_->OffersNewPrices();
    } else if (card_) {
        facts = {.Open = true,
                 .Kind = model::SectionCode::kGoods,
                 .Key = card_->Name(),
                 .SavedKey = card_->Name(),
                 .Changed = card_->IsChanged()};
    } else if (companyCard_) {
        facts = {.Open = true,
                 .Kind = model::SectionCode::kCompanies,
                 .Key = companyCard_->Identifier(),
                 .SavedKey = companyCard_->Identifier(),
                 .Changed = companyCard_->IsChanged()};
    }
    return facts;
}

void EditorDocumentCommands::TellEntryState() const
{
    if (EntryStateChanged)
        EntryStateChanged();
}

void EditorDocumentCommands::RenewPrices()
{
    if (editor_)
        editor_->RenewPrices();
    TellEntryState();
}

void EditorDocumentCommands::OpenPriceMenu(int globalX, int globalY)
{
    if (editor_)
        editor_->OpenPriceMenuAt(QPoint(globalX, globalY));
    else if (card_)
        card_->OpenPriceMenuAt(QPoint(globalX, globalY));
}

void EditorDocumentCommands::CompanyClosing()
{
    // The gate ran before the company closed; nothing is written to the
    // stores that close.
    CloseEditor();
}

bool EditorDocumentCommands::FinishEditing()
{
    if (card_)
        return card_->FinishEditing();
    if (companyCard_)
        return companyCard_->FinishEditing();
    return !editor_ || editor_->FinishEditing();
}

std::optional<std::string> EditorDocumentCommands::ChangeNumber()
{
    if (!editor_)
        return std::nullopt;
    std::optional<std::string> number = editor_->ChangeNumber();
    // The headline shows the new number and the change marker.
    if (number && EntryStateChanged)
        EntryStateChanged();
    return number;
}

void EditorDocumentCommands::PrintDuplicate()
{
    if (editor_)
        editor_->PrintDuplicate();
}

bool EditorDocumentCommands::CorrectOpenDocument(RowChanged rowChanged)
{
    if (!editor_ || card_ || companyCard_ || !model::IsCorrectable(editor_->Kind()))
        return false;
    // Held apart: a save answered at the question may close the editor.
    const QPointer<TDocumentEditor> invoice = editor_;
    const bool wasChanged = invoice->IsChanged();
    if (!invoice->CheckHeader() || !invoice->FinishEditing() || !invoice)
        return false;
    // The invoice as stored now (a save may have given it a new key).
    const model::SectionCode kind = invoice->Kind();
    const std::string key = invoice->Key();
    const NewDocumentResult made =
        workspace_.NewDocument({.Kind = model::SectionCode::kCorrection, .Corrected = DocumentRef{kind, key}});
    if (!made.Created) {
        // The invoice stays open as it is stored: the changes the question
        // dropped leave its fields too, and a save that closed it opens it
        // again.
        if (wasChanged || !editor_) {
            CloseEditor();
            ShowEditor(kind, key, std::move(rowChanged));
        }
        return false;
    }
    // A document a correction was made of stays, saved or not.
    if (IsUnsavedNew(kind, key))
        unsavedNew_.reset();
    CloseEditor();
    ReserveNewDocument(model::SectionCode::kCorrection, made.Key);
    if (rowChanged)
        rowChanged(model::SectionCode::kCorrection, made.Key);
    ShowEditor(model::SectionCode::kCorrection, made.Key, std::move(rowChanged));
    return true;
}

// Purchase copy.
bool EditorDocumentCommands::CopyOpenPurchase(RowChanged rowChanged)
{
    constexpr model::SectionCode kind = model::SectionCode::kPurchase;
    if (!editor_ || card_ || companyCard_ || editor_->Kind() != kind)
        return false;
    const QPointer<TDocumentEditor> purchase = editor_;
    const DateTime date = purchase->IssueDateShown();
    if (!purchase->Confirm() || !purchase)
        return false;
    // A save that keeps the edit going (the printout chosen to stay in the
    // document) ends the command there.
    if (editor_ == purchase && purchase->isVisible())
        return false;
    const std::string source = purchase->Key();
    const NewDocumentResult made = workspace_.NewDocument(
        {.Kind = kind, .Date = date, .ProposedNumber = CopyProposedNumber(workspace_.Schemes().ForKind(kind), source)});
    CloseEditor();
    if (!made.Created) {
        // Nothing made: the saved purchase shows again.
        if (rowChanged)
            rowChanged(kind, source);
        ShowEditor(kind, source, std::move(rowChanged));
        return false;
    }
    // The copy goes into the key the new purchase was stored under.
    store::TBiggerIniFile* header = workspace_.Stores(kind).Header;
    if (!header)
        throw orv::Error("Nie można skopiować zakupu: kartoteka zakupów jest zamknięta."_w);
    CopyPurchaseSection(*header, source, made.Key);
    ReserveNewDocument(kind, made.Key);
    if (rowChanged)
        rowChanged(kind, made.Key);
    ShowEditor(kind, made.Key, std::move(rowChanged));
    if (editor_)
        editor_->MarkModified();
    TellEntryState();
    return true;
}

bool EditorDocumentCommands::SaveOpenEntry(model::SectionCode)
{
    if (card_)
        return card_->Confirm();
    if (companyCard_)
        return companyCard_->Confirm();
    return editor_ && editor_->Confirm();
}

bool EditorDocumentCommands::NewDocument(model::SectionCode kind, RowChanged rowChanged)
{
    // A correction is made only of the document it corrects ("Koryguj").
    // Companies are made by name when the companies page is there.
    const bool companies = kind == model::SectionCode::kCompanies && companyLinks_;
    const bool goods = kind == model::SectionCode::kGoods && goodsLinks_;
    // Transfers and the ledger's books are made by their own commands.
    const bool later = kind == model::SectionCode::kTransfer || IsLedgerWithRows(kind);
    // The waste register is one record per month, never made anew.
    if ((!DocumentWorkspace::IsEditedKind(kind) && !companies && !goods && !later) ||
        kind == model::SectionCode::kCorrection || kind == model::SectionCode::kWaste)
        return false;
    // The new command of the section: the open document is finished first
    // (saved, dropped or kept open), and the number is asked unless the
    // section already holds two documents and "Pytaj o numer" is off.
    newRowChanged_ = std::move(rowChanged);
    sections_.SetOptions(
        {.AskNumber = store::CompanySettings(workspace_.Session().Ovconfig()).Numbering().AskNumber()});
    sections_.New(kind);
    newRowChanged_ = {};
    return true;
}

std::string EditorDocumentCommands::CommandsUnavailable(model::SectionCode section) const
{
    if (section == model::SectionCode::kTransfer)
        return transfers_->UnavailableReason();
    if (IsLedgerWithRows(section))
        return ledgerRows_->UnavailableReason();
    return {};
}

bool EditorDocumentCommands::OpenDocument(model::SectionCode kind, const std::string& key, RowChanged rowChanged)
{
    if (kind == model::SectionCode::kGoods && goodsLinks_) {
        if (card_ && util::AnsiSameText(card_->Name(), key)) {
            card_->activateWindow();
            return true;
        }
        if (CloseOpenEditor())
            ShowGoodsCard(key, std::move(rowChanged));
        return true;
    }
    if (kind == model::SectionCode::kCompanies && companyLinks_) {
        if (companyCard_ && util::AnsiSameText(companyCard_->Identifier(), key)) {
            companyCard_->activateWindow();
            return true;
        }
        if (CloseOpenEditor())
            ShowCompanyCard(key, std::move(rowChanged));
        return true;
    }
    if (!DocumentWorkspace::IsEditedKind(kind))
        return false;
    // A second opening of the open document shows it.
    if (editor_ && editor_->Key() == key) {
        editor_->activateWindow();
        return true;
    }
    if (!CloseOpenEditor())
        return true;
    ShowEditor(kind, key, std::move(rowChanged));
    return true;
}

bool EditorDocumentCommands::ReservationsInUse(model::SectionCode current)
{
    const bool on = !goodsPage_.SectionOn || goodsPage_.SectionOn(model::SectionCode::kCostEstimate);
    return UsesCostEstimates(current, on, workspace_.Stores(model::SectionCode::kCostEstimate).Header);
}

void EditorDocumentCommands::ShowEditor(model::SectionCode kind, const std::string& key, RowChanged rowChanged,
                                        bool newEntry)
{
    DocumentEditorServices services =
        MakeEditorServices(workspace_, kind, [this, kind, rowChanged](const std::string& saved) {
            // Saved once, a new document is one like any other.
            unsavedNew_.reset();
            if (rowChanged)
                rowChanged(kind, saved);
        });
    if (kind == model::SectionCode::kCorrection)
        services.CorrectionBaseKind = workspace_.CorrectedKind(key);
    PositionsFrameLinks& positions = services.PositionsFrame;
    positions.ReservationsInUse = ReservationsInUse(kind);
    positions.Importer = importer_;
    positions.EntrySetup = entrySetup_;
    positions.View = positionsView_;
    positions.GoodsLinks = goodsLinks_;
    positions.FolderChanges = folderChanges_;
    if (turnoverLevels_)
        services.Features.push_back(TurnoverLevelsFeature::Factory(*turnoverLevels_));
    if (estimateSections_)
        services.Features.push_back(EstimateFeature::Factory(*estimateSections_));
    services.Persons = workspace_.Persons();
    SetCompanyBlockServices(services);
    if (acceptor_)
        services.Accept = [this](TDocumentEditor& editor) { AcceptOpenDocument(editor.Kind(), editor.Key()); };
    if (register_)
        services.ShowLinks = [this](TDocumentEditor& editor) {
            ShowDocumentLinks(editor.Kind(), editor.Key(), editor.LinksMayAccept());
        };
    if (orderCommands_)
        orderCommands_(services);
    if (previewCommands_)  // the preview
        previewCommands_(services);
    services.Series = series_;  // series of invoices
    editor_ = new TDocumentEditor(std::move(services), key, parent_);
    LayOnPage(editor_);
    PlaceCursor(kind, newEntry);
}

void EditorDocumentCommands::PlaceCursor(model::SectionCode kind, bool newEntry)
{
    if (!page_ || (newEntry && kind == model::SectionCode::kReceipt)) {
        editor_->FocusFirstField();
        return;
    }
    // A new document takes the cursor wherever it was: its Esc and Ctrl+Enter
    // work only inside it.
    if (!newEntry && page_->ListKeepsCursor())
        return;
    QWidget* parking = editor_->findChild<QWidget*>(ParkingField::kName, Qt::FindDirectChildrenOnly);
    if (!parking)
        parking = new ParkingField(editor_);
    parking->setFocus(Qt::OtherFocusReason);
}

void EditorDocumentCommands::SetCompanyBlockServices(DocumentEditorServices& services)
{
    CounterpartyBlockLinks& counterparty = services.Counterparty;
    counterparty.Hosts = &ownCompanyHosts_;
    if (!companyLinks_)
        return;
    const CompanyCardLinks& links = *companyLinks_;
    if (links.HostMemory)
        counterparty.Hosts = links.HostMemory;
    counterparty.Folders = links.Folders;
    counterparty.Employees = links.Employees;
    CompanyFrameServices& block = counterparty.Services;
    block = links.FrameServices;
    // The folder chosen in the companies list is the companies page's.
    block.ListFolder = {};
    if (!block.CardChanges) {
        if (!companyChanges_)
            companyChanges_ = std::make_unique<LinkedCardChanges>(links);
        block.CardChanges = companyChanges_.get();
    }
}

void EditorDocumentCommands::LayOnPage(QDialog* window)
{
    // A finished window goes; the next entry makes its own.
    QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
    if (page_) {
        // A finished window leaves its page: the hint comes back.
        QObject::connect(window, &QDialog::finished, window, [this, window] {
            if (editor_ != window && card_ != window && companyCard_ != window)
                return;
            editor_.clear();
            card_.clear();
            companyCard_.clear();
            page_->ShowEmptyPage();
            TellEntryState();
            WithdrawUnsavedNew();
        });
        page_->ShowEditorPage(window);
    } else {
        window->show();
    }
    window->activateWindow();
    // The headline shows the change marker as soon as the entry changes.
    if (auto* editor = qobject_cast<TDocumentEditor*>(window))
        QObject::connect(editor, &TDocumentEditor::changeMarked, window, [this] { TellEntryState(); });
    else if (auto* card = qobject_cast<TGoodsCard*>(window))
        QObject::connect(card, &TGoodsCard::changeMarked, window, [this] { TellEntryState(); });
    else if (auto* company = qobject_cast<TCompanyCard*>(window))
        QObject::connect(company, &TCompanyCard::changeMarked, window, [this] { TellEntryState(); });
    TellEntryState();
}

void EditorDocumentCommands::ShowGoodsCard(const std::string& name, RowChanged rowChanged)
{
    app::Session& session = workspace_.Session();
    const DocumentLoadOptions load = workspace_.LoadOptions();
    card_ =
        new TGoodsCard({.Goods = &session.Towary(),
                        .Settings = &session.Ovconfig(),
                        .Database = &session.DataDatabase(),
                        .Rates = &workspace_.Rates(),
                        .Prompts = &workspace_.Prompts(),
                        .Deliveries = workspace_.Deliveries(),
                        .Companies = &session.Adresy(),
                        .ReservationsInUse = ReservationsInUse(model::SectionCode::kGoods),
                        .FolderChanges = folderChanges_,
                        .Positions = workspace_.PositionOptions(),
                        .GoodsOptions = {},
                        .Links = goodsLinks_,
                        .PositionsOf = [storesOf = load.StoresOfKind](model::SectionCode of) -> store::TBiggerIniFile* {
                            return storesOf ? storesOf(of).Positions : nullptr;
                        },
                        .Saved =
                            [rowChanged](const std::string& saved) {
                                if (rowChanged)
                                    rowChanged(model::SectionCode::kGoods, saved);
                            },
                        .Composites = &workspace_.Composites(),
                        .Order = [this] { OrderOpenGoods(); },
                        .SectionOn = goodsPage_.SectionOn,
                        // The waste register of "Odpad".
                        .LedgerPositions = &session.Skarbpoz(),
                        .Today = {}},
                       name, parent_);
    cardRowChanged_ = std::move(rowChanged);
    LayOnPage(card_);
    card_->FocusFirstField();
}

void EditorDocumentCommands::ShowCompanyCard(const std::string& identifier, RowChanged rowChanged)
{
    app::Session& session = workspace_.Session();
    companyCard_ = new TCompanyCard({.Stores = {.Companies = &session.Adresy(),
                                                .Common = &session.Parametry(),
                                                .Settings = &session.Ovconfig(),
                                                .KodInfoFile = session.Folders().Common / "kodinfo.lst"},
                                     .Prompts = &workspace_.Prompts(),
                                     .Links = companyLinks_,
                                     .Saved =
                                         [rowChanged](const std::string& saved) {
                                             if (rowChanged)
                                                 rowChanged(model::SectionCode::kCompanies, saved);
                                         }},
                                    identifier, parent_);
    LayOnPage(companyCard_);
    companyCard_->FocusFirstField();
}

void EditorDocumentCommands::NewCompany()
{
    if (!companyLinks_ || !CloseOpenEditor())
        return;
    const CompanyCardLinks& links = *companyLinks_;
    const CompanyFrameServices& frame = links.FrameServices;
    const std::optional<NewCompanyResult> made =
        trade::NewCompany({.Companies = &workspace_.Session().Adresy(),
                           .Folders = links.Folders,
                           .BeforeCreate =
                               [&links](const std::string& identifier) {
                                   if (links.BeginChange)
                                       links.BeginChange(identifier);
                               },
                           .AfterCreate =
                               [&links](const std::string& identifier) {
                                   if (links.EndChange)
                                       links.EndChange(identifier, identifier);
                               }},
                          workspace_.Prompts(), frame.ListFolder ? frame.ListFolder() : std::string());
    if (!made)
        return;
    if (made->Created && frame.ReloadList)
        frame.ReloadList();
    RowChanged rowChanged = newRowChanged_;
    if (rowChanged)
        rowChanged(model::SectionCode::kCompanies, made->Identifier);
    ShowCompanyCard(made->Identifier, std::move(rowChanged));
}

void EditorDocumentCommands::AcceptOpenDocument(model::SectionCode kind, std::string key)
{
    if (!acceptor_)
        return;
    // A cost estimate orders what it lacks first.
    if (prepareAccept_ && editor_ && editor_->Kind() == kind && editor_->Key() == key) {
        const std::optional<std::string> prepared = prepareAccept_(*editor_);
        if (!prepared)
            return;
        key = *prepared;
    }
    // The stored document is accepted: the open one is finished first.  A
    // document something is made from stays, saved or not.
    if (!FinishEditing())
        return;
    if (IsUnsavedNew(kind, key))
        unsavedNew_.reset();
    CloseEditor();
    const std::optional<AcceptedDocument> made = acceptor_->TryAccept({.Kind = kind, .Key = key});
    if (!made) {
        // Not accepted: the document comes back as it was.
        ShowEditor(kind, key, {});
        return;
    }
    // The new document opens in its own section, its row on the list.
    if (page_ && made->Kind != kind && !page_->ShowSection(made->Kind))
        qCWarning(orv::trade::Log) << "the section of the accepted document could not be shown:"
                                   << model::ToInt(made->Kind);
    ShowEditor(made->Kind, made->Key, {});
}

void EditorDocumentCommands::ShowDocumentLinks(model::SectionCode kind, const std::string& key, bool mayAccept)
{
    const std::string text = register_ ? register_->LinksText(kind, key) : std::string();
    if (text.empty())
        return;
    if (!mayAccept || !acceptor_) {
        (void)workspace_.Prompts().Show(text, util::PromptKind::kInformation, util::PromptButtons::kOk);
        return;
    }
    if (workspace_.Prompts().Show(text, util::PromptKind::kInformation, util::PromptButtons::kNone,
                                  {.CustomButtons = "Akceptuj,Zamknij"}) == util::kPromptFirstCustom)
        AcceptOpenDocument(kind, key);
}

bool EditorDocumentCommands::DeleteDocument(model::SectionCode kind, const std::string& key)
{
    const bool goods = kind == model::SectionCode::kGoods && goodsLinks_;
    if (((kind == model::SectionCode::kCompanies && companyLinks_) || goods) && !key.empty()) {
        deleting_ = {.Kind = kind, .Key = key, .RowSelected = true, .EditorShown = true};
        deletion_ = DeletionOutcome::kNothing;
        sections_.Delete(kind);
        deleting_ = {};
        return deletion_ == DeletionOutcome::kDeleted;
    }
    // A ledger book's row is deleted by the book's own command.
    if ((!DocumentWorkspace::IsEditedKind(kind) && !IsLedgerWithRows(kind)) || key.empty())
        return false;
    deleting_ = {.Kind = kind, .Key = key, .RowSelected = true, .EditorShown = true};
    deletion_ = DeletionOutcome::kNothing;
    sections_.Delete(kind);
    deleting_ = {};
    return deletion_ == DeletionOutcome::kDeleted;
}

int EditorDocumentCommands::StoredDocumentCount(model::SectionCode kind) const
{
    store::TBiggerIniFile* headers = workspace_.Stores(kind).Header;
    return headers ? headers->SectionCount() : 0;
}

void EditorDocumentCommands::NewDocument(model::SectionCode kind, bool skipNumberPrompt)
{
    // The gate has run: the open editor goes.
    CloseEditor();
    const NewDocumentResult made = workspace_.NewDocument({.Kind = kind, .SkipNumberPrompt = skipNumberPrompt});
    if (!made.Created)
        return;
    ReserveNewDocument(kind, made.Key);
    RowChanged rowChanged = newRowChanged_;
    if (rowChanged)
        rowChanged(kind, made.Key);
    ShowEditor(kind, made.Key, std::move(rowChanged), true);
}

void EditorDocumentCommands::ReserveNewDocument(model::SectionCode kind, const std::string& key)
{
    UnsavedNew made{.Kind = kind, .Key = key, .Sent = {}};
    store::TBiggerIniFile* header = workspace_.Stores(kind).Header;
    // The collective order is a list of what to order, never sent.
    if (header && header->SectionExists(key) && util::StripMonthKey(key) != CollectiveOrderNumber()) {
        app::TSiec* network = workspace_.Session().Network();
        if (network && network->IsNetworkFolderActive()) {
            network->RecordCardChange({.Kind = kind, .Name = key}, {.Record = true, .ToRecycleBin = false});
            header->ReadSectionValues(key, made.Sent);
        }
    }
    unsavedNew_ = std::move(made);
}

bool EditorDocumentCommands::IsUnsavedNew(model::SectionCode kind, const std::string& key) const
{
    return unsavedNew_ && unsavedNew_->Kind == kind && unsavedNew_->Key == key;
}

void EditorDocumentCommands::WithdrawUnsavedNew()
{
    if (!unsavedNew_ || editor_)
        return;
    const UnsavedNew made = std::move(*unsavedNew_);
    unsavedNew_.reset();
    const DocumentStores stores = workspace_.Stores(made.Kind);
    if (!stores.Header || !stores.Header->SectionExists(made.Key))
        return;
    // The stored effects (a correction's place in the register) are taken
    // back as a deletion takes them; the other computers erase their copy
    // only while it is still the one they were sent.
    class Withdrawal : public CardRemover {
    public:
        Withdrawal(app::TSiec* network, const DocumentStores& stores, const util::TStringList& sent)
            : network_(network), stores_(stores), sent_(sent)
        {}
        void RemoveCard(model::SectionCode kind, const std::string& key) override
        {
            if (network_) {
                network_->WithdrawNewCard(kind, key, sent_);
                return;
            }
            StoreCardRemover(stores_).RemoveCard(kind, key);
        }

    private:
        app::TSiec* network_;
        const DocumentStores& stores_;
        const util::TStringList& sent_;
    } withdrawal(workspace_.Session().Network(), stores, made.Sent);
    try {
        RemoveStoredDocument(workspace_.Context(made.Kind), stores, made.Key, workspace_.SaveServices().Events,
                             withdrawal);
    } catch (const std::exception& error) {
        // The document stays as it was made: the user sees why.
        qCWarning(orv::trade::Log) << "removing a new document left before its save:"
                                   << platform::Win1250ToUtf8(error.what()).c_str();
        (void)workspace_.Prompts().Show("Nie udało się usunąć nowego dokumentu.\n\n"_w + error.what(),
                                        util::PromptKind::kWarning, util::PromptButtons::kOk);
        return;
    }
    if (EntryWithdrawn)
        EntryWithdrawn(made.Kind, made.Key);
}

bool EditorDocumentCommands::CloseEmbeddedEditors()
{
    // The company deleted goes without its changes; another entry open
    // finishes first.
    if (deleting_.Kind == model::SectionCode::kCompanies) {
        if (companyCard_ && util::AnsiSameText(companyCard_->Identifier(), deleting_.Key))
            return true;
        return CloseOpenEditor();
    }
    // The goods item deleted goes without its changes (a composite's card
    // is saved by the deletion); another entry open finishes first.
    if (deleting_.Kind == model::SectionCode::kGoods) {
        if (card_ && util::AnsiSameText(card_->Name(), deleting_.Key))
            return true;
        return CloseOpenEditor();
    }
    // An editor of another document finishes before the deletion.
    if (editor_ && editor_->Key() != deleting_.Key)
        return CloseOpenEditor();
    return true;
}

void EditorDocumentCommands::DeleteOpenDocument()
{
    const DocumentStores stores = workspace_.Stores(deleting_.Kind);
    StoreCardRemover storeRemover(stores);
    std::optional<ChangeRecordCardRemover> recordRemover;
    if (app::TSiec* network = workspace_.Session().Network())
        recordRemover.emplace(*network);
    CardRemover& remover = recordRemover ? static_cast<CardRemover&>(*recordRemover) : storeRemover;
    // The refusals: a correction, or (of an advance invoice) a final
    // invoice made from the document.
    if (register_) {
        deleting_.HasCorrectionRow = register_->HasCorrection(deleting_.Kind, deleting_.Key);
        deleting_.DerivedDocument = register_->DerivedDocumentName(deleting_.Kind, deleting_.Key);
    }
    deletion_ =
        trade::DeleteOpenDocument(deleting_, workspace_.Context(deleting_.Kind), stores,
                                  {.Host = this, .Remover = &remover, .Events = workspace_.SaveServices().Events});
}

void EditorDocumentCommands::DeleteOpenCompany()
{
    // The listed company opens on the card (its data as stored), which
    // asks and deletes it.
    if (!companyCard_ || !util::AnsiSameText(companyCard_->Identifier(), deleting_.Key))
        ShowCompanyCard(deleting_.Key, {});
    if (!companyCard_)
        return;
    app::Session& session = workspace_.Session();
    CompanyStoreRemover storeRemover(session.Adresy(), companyLinks_->Folders);
    std::optional<ChangeRecordCardRemover> recordRemover;
    if (app::TSiec* network = session.Network())
        recordRemover.emplace(*network);
    CardRemover& remover = recordRemover ? static_cast<CardRemover&>(*recordRemover) : storeRemover;
    if (companyCard_->DeleteCompany(remover))
        deletion_ = DeletionOutcome::kDeleted;
}

// ---- Goods maintenance ---------------------------------------------------------------

void EditorDocumentCommands::NewGoods()
{
    if (!goodsLinks_ || !goodsLinks_->Queries || !goodsLinks_->Tree)
        return;
    // The kind field of the open card decides: while it shows a service
    // the new item is one too.
    const bool service = card_ && card_->Pozycje()->GetPositionKind() == PositionKind::kService;
    // The gate has run: the open entry goes.
    CloseEditor();
    app::Session& session = workspace_.Session();
    TSkladnikiUtils& composites = workspace_.Composites();
    const std::optional<NewGoodsResult> made =
        AddGoods({.Goods = &session.Towary(),
                  .Database = &session.DataDatabase(),
                  .Queries = goodsLinks_->Queries,
                  .Tree = goodsLinks_->Tree,
                  .RecordErased =
                      [&composites](const std::string& name) {
                          const CompositeServices& services = composites.Services();
                          if (store::TKeyExistsPreload* keys =
                                  services.ComponentKeys ? services.ComponentKeys() : nullptr)
                              keys->Refresh(name);
                          if (services.TrackLocalChange)
                              services.TrackLocalChange(name);
                      },
                  .CardRecorded =
                      [&session](const std::string& name) {
                          app::TSiec* network = session.Network();
                          if (network && network->IsNetworkFolderActive())
                              network->RecordCardChange({.Kind = model::SectionCode::kGoods, .Name = name},
                                                        {.Record = true, .ToRecycleBin = false});
                      }},
                 workspace_.Prompts(),
                 {.Service = service, .Folder = goodsPage_.ListFolder ? goodsPage_.ListFolder() : ""});
    if (!made)
        return;
    goodsLinks_->Tree->SetModified(true);
    RowChanged rowChanged = newRowChanged_;
    if (rowChanged)
        rowChanged(model::SectionCode::kGoods, made->Name);
    ShowGoodsCard(made->Name, std::move(rowChanged));
    if (!card_ || !parent_ || !parent_->isVisible())
        return;
    // A service is priced first; goods get their stock first.
    if (goodsLinks_->Queries->IsService(made->Name))
        card_->Pozycje()->edSprzedaz()->setFocus();
    else
        card_->Pozycje()->edIlosc()->setFocus();
}

void EditorDocumentCommands::DeleteOpenGoods()
{
    // The listed item opens on the card (its data as stored), which the
    // deletion works on.
    if (!card_ || !util::AnsiSameText(card_->Name(), deleting_.Key))
        ShowGoodsCard(deleting_.Key, {});
    if (!card_)
        return;
    if (DeleteGoods(*this, card_->Name(), deleting_.RowSelected) == GoodsDeleteOutcome::kDeleted)
        deletion_ = DeletionOutcome::kDeleted;
}

bool EditorDocumentCommands::ConfirmDelete(const std::string& name)
{
    return trade::ConfirmDelete(workspace_.Prompts(), model::SectionCode::kGoods, name, batch_);
}

bool EditorDocumentCommands::IsComposite(const std::string& name)
{
    return workspace_.Composites().IsCompositeGoods(name);
}

std::optional<std::string> EditorDocumentCommands::SaveCardForDeletion()
{
    // The save goes out with its own change record, the stock changes of
    // the components included; the deletion's record follows it.
    // The card stays open: the deletion goes on with it.
    if (!card_ || !card_->Save())
        return std::nullopt;
    return std::string();
}

void EditorDocumentCommands::RemoveGoods(const std::string& name, const std::string& stockDifference)
{
    app::Session& session = workspace_.Session();
    if (app::TSiec* network = session.Network()) {
        network->RecordCardChange(
            {.Kind = model::SectionCode::kGoods, .Name = {}, .OldName = name, .Packed = stockDifference},
            {.Record = true, .ToRecycleBin = false});
        return;
    }
    // Without the change records the item only leaves its stores.
    session.Towary().EraseSection(name);
    if (goodsLinks_ && goodsLinks_->Tree && goodsLinks_->Tree->RemoveValue(name))
        goodsLinks_->Tree->SetModified(true);
}

void EditorDocumentCommands::OrderOpenGoods()
{
    if (!card_)
        return;
    const std::string key = card_->Name();
    const std::string name = card_->Entry().Entry().Name;
    (void)OrderGoods(*this, key, name, true);
}

bool EditorDocumentCommands::GoToSection(model::SectionCode section) { return page_ && page_->ShowSection(section); }

bool EditorDocumentCommands::NewOrder()
{
    (void)NewDocument(model::SectionCode::kOrder, cardRowChanged_);
    return editor_ != nullptr;
}

void EditorDocumentCommands::FillPosition(const std::string& name)
{
    if (!editor_)
        return;
    // The name typed into the position completes it from the goods record.
    TPozycje* positions = editor_->Pozycje();
    positions->cbNazwa()->SetWindowText(name);
    if (parent_ && parent_->isVisible())
        positions->edIlosc()->setFocus();
}

void EditorDocumentCommands::SelectGoods(const std::string& key)
{
    // The item's row is chosen again and its card opens, as before "Zamów"
    // (unless the item went meanwhile: saved under another name).
    RowChanged rowChanged = cardRowChanged_;
    if (rowChanged)
        rowChanged(model::SectionCode::kGoods, key);
    if (goodsLinks_ && !key.empty() && !card_ && !editor_ && workspace_.Session().Towary().SectionExists(key))
        ShowGoodsCard(key, std::move(rowChanged));
}

bool EditorDocumentCommands::FinishEditing(bool force)
{
    if (!editor_ || editor_->Key() != deleting_.Key)
        return true;
    // The deleted document's changes are dropped.
    return force || editor_->FinishEditing();
}

void EditorDocumentCommands::ShowInformation(const std::string& text)
{
    (void)workspace_.Prompts().Show(text, util::PromptKind::kInformation, util::PromptButtons::kOk);
}

bool EditorDocumentCommands::ConfirmDelete(model::SectionCode kind, const std::string& key)
{
    return trade::ConfirmDelete(workspace_.Prompts(), kind, key, batch_);
}

}  // namespace orv::trade::ui
