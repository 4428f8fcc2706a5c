#pragma once

// The main window's document commands carried out by the document editor:
// Ctrl+N makes a new document of the section's kind and opens it, a listed
// document opens in the editor, and the delete command removes the listed
// document with its effects.  The editor is laid on the main window's
// documents page when one is given, else it is a window of its own.  The
// editor's stores are the company's: when the company closes, an editor
// still open goes without saving (the save-changes gate runs before).

#include "app/sections/document_commands.h"
#include "app/session/company_listener.h"
#include "trade/commands/document_deletion.h"
#include "trade/commands/later_section_commands.h"
#include "trade/commands/section_commands.h"
#include "trade/companies/ui/company_card.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/document_acceptance.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_page.h"
#include "trade/editor/ui/frames/number_window.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/goods/goods_maintenance.h"
#include "trade/workspace/document_workspace.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>

namespace orv::trade::ui {

class EditorDocumentCommands : public app::DocumentCommands,
                               public app::CompanyListener,
                               private NewCommandHost,
                               private DeleteCommandHost,
                               private DocumentDeletionHost,
                               private GoodsDeletionHost,
                               private GoodsOrderHost {
public:
    // The editor windows are shown over `parent`.
    EditorDocumentCommands(DocumentWorkspace& workspace, QWidget* parent = nullptr);
    ~EditorDocumentCommands() override;

    bool NewDocument(model::SectionCode kind, RowChanged rowChanged) override;
    bool OpenDocument(model::SectionCode kind, const std::string& key, RowChanged rowChanged) override;
    bool DeleteDocument(model::SectionCode kind, const std::string& key) override;
    // Ctrl+S: the open document goes through its OK.
    bool SaveOpenEntry(model::SectionCode kind) override;
    // The save-changes gate of the open document; the editor stays open.
    bool FinishEditing() override;
    // "Zmień nr" and "Duplikat" on the open document.
    [[nodiscard]] std::optional<std::string> ChangeNumber() override;
    void PrintDuplicate() override;
    // "Koryguj": the open invoice passes its header check and the
    // save-changes question, then its correction is made and opens in its
    // place; false when nothing was made (the invoice stays open).
    bool CorrectOpenDocument(RowChanged rowChanged) override;
    // "Kopiuj" of the open purchase: saved through its OK (a refused save
    // keeps it open and makes nothing), a new purchase made with the number
    // question (a name base proposed under a scheme of names), the saved
    // purchase's section copied into the key the new one was stored under,
    // and the copy opened marked changed.  A cancelled number opens the
    // saved purchase again.
    bool CopyOpenPurchase(RowChanged rowChanged) override;
    void SetParent(QWidget* parent);
    // The page the editors are laid on; null: each is a window of its own.
    void SetEditorPage(trade::ui::EditorPageHost* page) { page_ = page; }

    // The open editor; null when none is open.
    TDocumentEditor* OpenEditor() const { return editor_; }
    // The open goods card; null when none is open.
    TGoodsCard* OpenGoodsCard() const { return card_; }
    // The open company card; null when none is open.
    TCompanyCard* OpenCompanyCard() const { return companyCard_; }
    // The editors' import button asks through it; null: it does nothing.
    void SetImporter(PositionImporter* importer) { importer_ = importer; }
    // The position entry's set-up for the company; null: none.
    void SetEntrySetup(const GoodsEntrySetup* setup) { entrySetup_ = setup; }
    // ---- View settings: the positions view the editors take and leave.
    void SetPositionsView(PositionsViewMemory* memory) { positionsView_ = memory; }
    // The main window's goods tree and questions the goods of typed
    // positions are saved with; null: each editor its own.
    void SetGoodsLinks(const GoodsSaveLinks* links) { goodsLinks_ = links; }
    // What the companies section's card asks of the program; null: the
    // companies section opens nothing.
    void SetCompanyLinks(const CompanyCardLinks* links) { companyLinks_ = links; }
    // The levels reached by turnover; null: none.
    void SetTurnoverLevels(const TurnoverLevelLinks* links) { turnoverLevels_ = links; }
    // The cost estimates' sections and their template; null: each estimate
    // keeps its own.
    void SetEstimateSections(EstimateSectionLinks* links) { estimateSections_ = links; }
    // Where the goods card's folder picker reports folder changes.
    void SetFolderChanges(controls::TFolderChangeSink* sink) { folderChanges_ = sink; }
    // ---- Goods maintenance: what the goods page's commands take from the
    // main window.
    struct GoodsPageLinks {
        // The folder the goods list shows; null: the root.
        std::function<std::string()> ListFolder{};
        // Whether a section is on (the card's order and waste buttons, the
        // reservations of cost estimates); null: every one is.
        std::function<bool(model::SectionCode section)> SectionOn{};
        // The headline's repainting held (true) or let go again (false);
        // null: it repaints as it goes.
        std::function<void(bool held)> HoldHeadline{};
    };
    void SetGoodsPage(GoodsPageLinks links) { goodsPage_ = std::move(links); }
    // "Zamów" of the open goods card: a new order with its item.
    void OrderOpenGoods();

    // The editors' accept button accepts through it; null: it does nothing.
    void SetAcceptor(DocumentAcceptor* acceptor) { acceptor_ = acceptor; }
    // The derived-documents register: the editors' "Powiązania" message and
    // the delete command's refusals; null: no links are known.
    void SetRegister(const DerivedRegisterKeeper* links) { register_ = links; }
    // Collective orders: the order buttons' services of every editor
    // opened; null: those buttons do nothing.
    void SetOrderCommands(std::function<void(DocumentEditorServices&)> attach) { orderCommands_ = std::move(attach); }
    // ---- Preview: the preview's services of every editor opened; null:
    // the editors offer none.
    void SetPreviewCommands(std::function<void(DocumentEditorServices&)> attach)
    {
        previewCommands_ = std::move(attach);
    }
    // ---- Series of invoices: the series an editor's OK runs; null: none.
    void SetInvoiceSeries(PendingInvoiceSeries* series) { series_ = series; }
    // Runs before the open document is accepted: the key to accept (its
    // save may have stored it anew); none stops the acceptance.  Null: the
    // document is accepted as it is.
    using AcceptPreparation = std::function<std::optional<std::string>(TDocumentEditor&)>;
    void SetAcceptPreparation(AcceptPreparation prepare) { prepareAccept_ = std::move(prepare); }
    // While several documents are handled at once the delete command asks
    // nothing of each.
    void SetBatchMode(bool on) { batch_ = on; }
    // The open editor goes without a question.
    void CloseEditor() override;
    // The entry the editor or a card holds, for the main window's headline
    // and editor buttons.
    OpenEntryFacts OpenEntry() const override;
    void RenewPrices() override;
    void OpenPriceMenu(int globalX, int globalY) override;
    // The transfers' and the ledger books' commands while their
    // subsystems are not given: the reason they are not offered.
    std::string CommandsUnavailable(model::SectionCode section) const override;
    // ---- Sections whose subsystems come later: the transfers' new command
    // (transfers) and the rows of the ledger's books (the ledger); null: not
    // available (the sections' commands are disabled with the reason, a
    // call that still comes is logged once).
    void SetTransferCommands(TransferCommands* commands) { transfers_ = commands ? commands : &noTransfers_; }
    void SetLedgerRowCommands(LedgerRowCommands* commands) { ledgerRows_ = commands ? commands : &noLedgerRows_; }

    // app::CompanyListener.  Nothing to do at the opening: each editor
    // reads the company's stores as it opens.
    void CompanyOpened() override {}
    void CompanyClosing() override;

    // The open editor finishes (saved, dropped or kept open) and goes;
    // false when it stays open.
    bool CloseOpenEditor();

private:
    void ShowEditor(model::SectionCode kind, const std::string& key, RowChanged rowChanged, bool newEntry = false);
    // Cost estimates are in use for an entry of the section: the stock
    // figures show the reservations.
    bool ReservationsInUse(model::SectionCode current);
    // ---- New documents left before their first save.  A new document's
    // section is written when it is made and sent to the other computers
    // (its number is taken for them too); until its first save it is the
    // unsaved new document, which goes again, for them as well, when its
    // editor goes without a save.
    void ReserveNewDocument(model::SectionCode kind, const std::string& key);
    // The open editor holds the unsaved new document of the key.
    bool IsUnsavedNew(model::SectionCode kind, const std::string& key) const;
    // Removes the unsaved new document (its editor has gone) and tells the
    // main window its row goes; its number is free again.
    void WithdrawUnsavedNew();
    // The editor's counterparty block from the companies section's links:
    // the folder tree, the employees, "Opcje »" per host, the debt, the
    // documents' rewrite, the card's change records.
    void SetCompanyBlockServices(DocumentEditorServices& services);
    // The goods item of the name opens on the goods card.
    void ShowGoodsCard(const std::string& name, RowChanged rowChanged);
    // The company of the identifier opens on the company card.
    void ShowCompanyCard(const std::string& identifier, RowChanged rowChanged);
    // The page shows the window laid on it (the editor or a card).
    void LayOnPage(QDialog* window);
    // Where the cursor goes in a document just opened on the page: a listed
    // one leaves it in the list that opened it; a new receipt starts with
    // its goods name; otherwise it waits in the editor, off its fields,
    // until the user clicks one (a key meant for the window before, the
    // number's Enter, does nothing there).  Without the page the first
    // field takes it.
    void PlaceCursor(model::SectionCode kind, bool newEntry);
    // The main window's headline and buttons follow the open entry.
    void TellEntryState() const;
    // The open document is finished and accepted into a new one, which
    // opens.
    void AcceptOpenDocument(model::SectionCode kind, std::string key);
    // "Powiązania": what the document was made from and what it was
    // accepted into; "Akceptuj" beside "Zamknij" while it may still be
    // accepted.
    void ShowDocumentLinks(model::SectionCode kind, const std::string& key, bool mayAccept);

    // NewCommandHost: the section commands' new command (the gate is
    // FinishEditing above).
    bool EntryListEnabled() const override { return true; }
    int StoredDocumentCount(model::SectionCode kind) const override;
    void NewDocument(model::SectionCode kind, bool skipNumberPrompt) override;
    void NewTransfer(bool skipNumberPrompt) override { transfers_->NewTransfer(skipNumberPrompt); }
    // "Nowy towar": the name asked, the goods item made and opened on its
    // card.
    void NewGoods() override;
    // "Nowa firma": the identifier asked, the company made (or the
    // existing one found) and opened on its card.
    void NewCompany() override;
    void NewLedgerRow(model::SectionCode ledger) override { ledgerRows_->NewLedgerRow(ledger); }

    // DeleteCommandHost: the section commands' delete command.  The side
    // views it switches off (the calendar, the attachments) would be the
    // main window's, which has none yet, and the editors show none:
    // nothing to switch off here.
    void SwitchOffSideViews() override {}
    bool CloseEmbeddedEditors() override;
    void DeleteOpenDocument() override;
    // The open goods item into the recycle bin, after the question.
    void DeleteOpenGoods() override;
    void DeleteOpenCompany() override;
    void DeleteLedgerRow(model::SectionCode ledger) override { ledgerRows_->DeleteLedgerRow(ledger); }

    // DocumentDeletionHost: the deletion of the listed document.
    bool FinishEditing(bool force) override;
    void ShowInformation(const std::string& text) override;
    bool ConfirmDelete(model::SectionCode kind, const std::string& key) override;

    // GoodsDeletionHost and GoodsOrderHost: the goods page's delete and
    // "Zamów".
    bool ConfirmDelete(const std::string& name) override;
    bool IsComposite(const std::string& name) override;
    std::optional<std::string> SaveCardForDeletion() override;
    void CloseCard() override { CloseEditor(); }
    void RemoveGoods(const std::string& name, const std::string& stockDifference) override;
    void HoldHeadline(bool held) override
    {
        if (goodsPage_.HoldHeadline)
            goodsPage_.HoldHeadline(held);
    }
    bool GoToSection(model::SectionCode section) override;
    bool NewOrder() override;
    void FillPosition(const std::string& name) override;
    void SelectGoods(const std::string& key) override;

    DocumentWorkspace& workspace_;
    QWidget* parent_ = nullptr;
    trade::ui::EditorPageHost* page_ = nullptr;
    // The list row of the document the new command makes.
    RowChanged newRowChanged_{};
    // The unsaved new document and the lines the other computers were
    // sent when it was made.
    struct UnsavedNew {
        model::SectionCode Kind;
        std::string Key;
        util::TStringList Sent;
    };
    std::optional<UnsavedNew> unsavedNew_;
    NumberWindowConfirmation confirmation_;
    QPointer<TDocumentEditor> editor_;
    QPointer<TGoodsCard> card_;
    QPointer<TCompanyCard> companyCard_;
    SectionCommands sections_{*this, *this};
    // The document the delete command works on and what became of it.
    trade::OpenDocument deleting_{};
    DeletionOutcome deletion_ = DeletionOutcome::kNothing;
    PositionImporter* importer_ = nullptr;
    const GoodsEntrySetup* entrySetup_ = nullptr;
    PositionsViewMemory* positionsView_ = nullptr;
    const GoodsSaveLinks* goodsLinks_ = nullptr;
    const CompanyCardLinks* companyLinks_ = nullptr;
    const TurnoverLevelLinks* turnoverLevels_ = nullptr;
    EstimateSectionLinks* estimateSections_ = nullptr;
    // "Opcje »" of the editors' blocks without the program's memory.
    CompanyFrameHostMemory ownCompanyHosts_;
    // The card change records of a company saved from an editor's block.
    std::unique_ptr<CompanyCardChanges> companyChanges_;
    controls::TFolderChangeSink* folderChanges_ = nullptr;
    DocumentAcceptor* acceptor_ = nullptr;
    const DerivedRegisterKeeper* register_ = nullptr;
    bool batch_ = false;
    std::function<void(DocumentEditorServices&)> orderCommands_{};
    std::function<void(DocumentEditorServices&)> previewCommands_{};  // the preview
    PendingInvoiceSeries* series_ = nullptr;
    AcceptPreparation prepareAccept_{};
    GoodsPageLinks goodsPage_{};
    TransferCommandsNotAvailable noTransfers_;
    TransferCommands* transfers_ = &noTransfers_;
    LedgerRowCommandsNotAvailable noLedgerRows_;
    LedgerRowCommands* ledgerRows_ = &noLedgerRows_;
    // The list row of the open goods card (a card's "Zamów" shows the new
    // order's row through it).
    RowChanged cardRowChanged_{};
};

}  // namespace orv::trade::ui
