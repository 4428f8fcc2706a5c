/*
 * Turns one stored document, or several together, into a new document and saves it. TryAccept
 * collects the sources, lets the acceptance window settle the kind, number and sources, and then
 * opens a transaction in which the new document is created, BuildAndSave fills it from the sources
 * and an editor saves it. Commit comes last, so leaving the transaction earlier keeps nothing
 * written in it. The links to the sources wait in a PendingLinks object until the save has gone
 * through. A refusal, a cancel or an error during the build gives the caller an empty optional.
 */
#include "trade/imports/ui/document_acceptor.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_stock.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_services.h"
#include "trade/imports/position_import.h"
#include "trade/imports/source_build.h"
#include "trade/imports/ui/acceptance_window.h"
#include "util/records/packed_record.h"

namespace orv::trade::ui {

using namespace orv::literals;
using model::SectionCode;

namespace {

// The trade documents in their code order, for a program without a go-to
// list.
SectionCodes TradeKindsByCode()
{
    SectionCodes kinds;
    for (int value = 1; value <= 13; ++value)
        kinds.push_back(model::SectionCodeFromInt(static_cast<std::uint8_t>(value)));
    return kinds;
}

}  // namespace

const std::string WindowDocumentAcceptor::kNoInvoiceWanted =
    "Ten dokument ma ustawione „Potrzebna faktura: Bez” i nie jest akceptowany na fakturę."_w;

// Keeps a reference to the workspace and copies the setup's pointers without owning what they
// point to, so all of it must outlive the acceptor.
WindowDocumentAcceptor::WindowDocumentAcceptor(DocumentWorkspace& workspace, WindowDocumentAcceptorSetup setup,
                                               QWidget* parent)
    : workspace_(workspace), setup_(setup), parent_(parent)
{}

std::optional<AcceptedDocument> WindowDocumentAcceptor::TryAccept(const AcceptanceRequest& request)
{
    const DocumentStores source = workspace_.Stores(request.Kind);
    // A kind without a header store, or a key that is not stored, ends the call quietly, with no
    // message.
    if (!source.Header || !source.Header->SectionExists(request.Key))
        return std::nullopt;
    app::Session& session = workspace_.Session();
    // The buyer's other documents of the kind take part unless the
    // document wants an invoice of its own; "Bez" wants none.
    const AcceptanceSources offered = ListAcceptanceSources(
        {.Header = source.Header,
         .Companies = setup_.Companies,
         .HasDerived = [this, kind = request.Kind](
                           const std::string& key) { return setup_.Derived && setup_.Derived->HasDerived(kind, key); },
         .InvoiceNeededUsed = workspace_.Fields().IsHeaderFieldUsed(request.Kind, HeaderField::kInvoiceNeeded),
         // As the editor shows the field: on by default with module 4.
         .DeliveryNoteInvoiceNeeded =
             workspace_.Fields().IsHeaderFieldUsed(SectionCode::kDeliveryNote, HeaderField::kInvoiceNeeded)},
        request.Kind, request.Key);
    if (offered.Refused) {
        // The batch operations pass such documents by; the button tells why
        // nothing happens.
        if (!request.DirectAcceptance)
            (void)workspace_.Prompts().Show(kNoInvoiceWanted, util::PromptKind::kInformation, util::PromptButtons::kOk);
        return std::nullopt;
    }
    // Sources named in the request replace the offered ones, but a refusal above still wins.
    std::vector<std::string> offeredKeys = request.Sources.empty() ? offered.Keys : request.Sources;
    // The window needs a date before the target kind is chosen, so it is asked for as for a sales
    // invoice; a document wanting its own invoice goes by its stored DWyst instead.
    const DateTime date = offered.Separate && !offeredKeys.empty()
                              ? util::PackedToDate(source.Header->ReadString(offeredKeys.front(), "DWyst", ""),
                                                   workspace_.GetNewDocumentDate(SectionCode::kSalesInvoice))
                              : workspace_.GetNewDocumentDate(SectionCode::kSalesInvoice);
    const bool hasPositions =
        !StoredPositionRows(workspace_.Context(request.Kind), *source.Header, source.Positions, request.Key).empty();
    // Built even when it will not be shown: its constructor already picks the kind and number,
    // which MayConfirm and the steps below read. With one key the source list is passed empty, so
    // it stays hidden and offeredKeys is used later; with three keys all three are listed.
    TImportuj window({.GoToList = setup_.GoTo ? setup_.GoTo->GoToSections() : TradeKindsByCode(),
                      .Current = request.Kind,
                      .DirectAcceptance = request.DirectAcceptance,
                      .Sources = offeredKeys.size() > 1 ? offeredKeys : std::vector<std::string>{},
                      .SourcesLabel = "&" + model::DocumentKindName(request.Kind, model::kSectionHeading),
                      .Date = date,
                      .Settings = &session.Ovconfig(),
                      .Schemes = &workspace_.Schemes(),
                      .HeaderStore = [this](SectionCode kind) { return workspace_.Stores(kind).Header; },
                      .NextNumber =
                          [this](SectionCode kind, DateTime day) {
                              // NumberOnly asks just for a number to propose; the document itself
                              // is made after the choice, inside the transaction.
                              return workspace_.NewDocument({.Kind = kind, .NumberOnly = true, .Date = day}).Number;
                          }},
                     parent_);
    // The batch operations take the invoice's free number without asking;
    // a document without positions, or a taken number, is asked about.
    const bool asked = !(request.DirectAcceptance && hasPositions && window.MayConfirm());
    // The order of the tests matters: when nothing is asked, exec() must not run, and Chosen()
    // would be false for a window that was not shown.
    if (asked && (window.exec() != QDialog::Accepted || !window.Chosen()))
        return std::nullopt;
    std::vector<std::string> sources = offeredKeys.size() > 1 ? window.Sources() : offeredKeys;
    // The build needs at least one source, so the accepted document stands in for an empty list.
    if (sources.empty())
        sources.push_back(request.Key);
    const SectionCode kind = window.GetSelectedKind();
    try {
        // Declared inside the try, so an exception or an early return destroys it uncommitted; the
        // error message is shown only after that.
        store::TSqliteTransaction transaction(session.DataDatabase());
        const NewDocumentResult made =
            workspace_.NewDocument({.Kind = kind, .Date = window.Date(), .FixedNumber = window.Number()});
        if (!made.Created)
            return std::nullopt;
        const AcceptedDocument accepted{.Kind = kind, .Key = made.Key};
        // A save turned down (its warnings answered No) leaves nothing
        // behind: neither the new document nor the sources' stock.
        if (!BuildAndSave(request, sources, accepted, offered.Separate))
            return std::nullopt;
        transaction.Commit();
        return accepted;
    } catch (const std::exception& error) {
        workspace_.Prompts().Show("Nie udało się utworzyć dokumentu z akceptacji."_w + "\n\n" + error.what(),
                                  util::PromptKind::kError, util::PromptButtons::kOk);
        return std::nullopt;
    }
}

namespace {

// The links of the build, recorded once the new document's save went
// through.
class PendingLinks : public DerivedDocumentLinks {
public:
    // Keeps the pairs in the order the build gives them, and Pass hands them on in that order; if
    // the save is turned down they vanish with the object.
    void AddLink(const DocumentRef& source, const DocumentRef& made) override { links_.emplace_back(source, made); }
    void Pass(DerivedDocumentLinks& to) const
    {
        for (const auto& [source, made] : links_)
            to.AddLink(source, made);
    }

private:
    std::vector<std::pair<DocumentRef, DocumentRef>> links_;
};

// The kind keeps a payment schedule: the new documents of the company
// start unpaid.
bool UsesPaymentSchedule(store::TBiggerIniFile& settings, SectionCode kind)
{
    // Transfers, proformas and advance invoices have a fixed answer; orders go by a setting of
    // their own and the remaining kinds by a common one.
    switch (kind) {
    case SectionCode::kTransfer:
    case SectionCode::kProforma: return false;
    case SectionCode::kAdvanceInvoice: return true;
    case SectionCode::kOrder: return store::CompanySettings(settings).Documents().NewOrdersPaid();
    default: return store::CompanySettings(settings).Documents().NewDocumentsPaid();
    }
}

}  // namespace

bool WindowDocumentAcceptor::BuildAndSave(const AcceptanceRequest& request, const std::vector<std::string>& sources,
                                          const AcceptedDocument& made, bool separate)
{
    app::Session& session = workspace_.Session();
    // May be null; the build then gets an empty StockUpdated, its sign that documents change no
    // stock.
    DocumentStock* stock = workspace_.Stock();
    PendingLinks links;
    // The build runs first because the editor below opens the new document by its key and saves
    // what the build has written.
    BuildFromSourceDocuments(
        {.Database = &session.DataDatabase(),
         .Stores = [this](SectionCode kind) { return workspace_.Stores(kind); },
         .Context = [this](SectionCode kind) { return workspace_.Context(kind); },
         .Companies = &session.Adresy(),
         .Settings = &session.Ovconfig(),
         .StockUpdated = stock ? std::function<bool(const DocumentRef&)>([stock](const DocumentRef& document) {
             return stock->IsStockUpdatedByDocument(document.Key, document.Kind, true);
         })
                               : std::function<bool(const DocumentRef&)>(),
         .UpdateStock =
             [stock](const DocumentRef& document, bool giveBack) {
                 stock->UpdateStockForDerived(document.Kind, document.Key, giveBack, false, false);
             },
         .Receivables = setup_.Receivables,
         .Links = &links,
         .UsesPaymentSchedule = [&session](SectionCode kind) { return UsesPaymentSchedule(session.Ovconfig(), kind); },
         .Composites = &workspace_.Composites(),
         .TakeOffOrderedOnly =
             [this](const std::vector<std::string>& names) {
                 if (!setup_.Goods || !setup_.Goods->Queries)
                     return;
                 util::TStringList list;
                 for (const std::string& name : names)
                     list.Add(name);
                 setup_.Goods->Queries->RemoveNamesFromGoodsNameList(list);
             }},
        {.SourceKind = request.Kind, .Sources = sources, .Made = {made.Kind, made.Key}, .Separate = separate});
    // The new document is saved by an editor of its own, as OK saves it.
    TDocumentEditor editor(MakeEditorServices(workspace_, made.Kind, {}), made.Key, parent_);
    editor.SetWithoutPrintOffer(!request.OfferPrintout);
    // A refusal returns before the links are passed on, and TryAccept then leaves without Commit,
    // which also drops what the build wrote.
    if (!editor.Confirm())
        return false;
    if (setup_.Links)
        links.Pass(*setup_.Links);
    return true;
}

}  // namespace orv::trade::ui
