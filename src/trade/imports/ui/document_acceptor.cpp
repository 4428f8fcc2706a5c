#include "trade/imports/ui/document_acceptor.h"

#include "model/document_kinds.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_services.h"
#include "trade/imports/position_import.h"
#include "trade/imports/ui/acceptance_window.h"

namespace orv::trade::ui {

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

// The header keys of the counterparty the new document takes over.
constexpr const char* kCounterpartyKeys[] = {"Odbior", "Adr", "Odb", "DOdb"};

}  // namespace

WindowDocumentAcceptor::WindowDocumentAcceptor(DocumentWorkspace& workspace, WindowDocumentAcceptorSetup setup,
                                               QWidget* parent)
    : workspace_(workspace), setup_(setup), parent_(parent)
{}

std::optional<AcceptedDocument> WindowDocumentAcceptor::TryAccept(const AcceptanceRequest& request)
{
    const DocumentStores source = workspace_.Stores(request.Kind);
    if (!source.Header || !source.Header->SectionExists(request.Key))
        return std::nullopt;
    const bool hasPositions =
        !StoredPositionRows(workspace_.Context(request.Kind), *source.Header, source.Positions, request.Key).empty();
    TImportuj window({.GoToList = setup_.GoTo ? setup_.GoTo->GoToSections() : TradeKindsByCode(),
                      .Current = request.Kind,
                      .DirectAcceptance = request.DirectAcceptance,
                      .Sources = request.Sources,
                      .SourcesLabel = "&" + model::DocumentKindName(request.Kind, model::kSectionHeading),
                      .Date = workspace_.GetNewDocumentDate(SectionCode::kSalesInvoice),
                      .Settings = &workspace_.Session().Ovconfig(),
                      .Schemes = &workspace_.Schemes(),
                      .HeaderStore = [this](SectionCode kind) { return workspace_.Stores(kind).Header; },
                      .NextNumber =
                          [this](SectionCode kind, DateTime date) {
                              return workspace_.NewDocument({.Kind = kind, .NumberOnly = true, .Date = date}).Number;
                          }},
                     parent_);
    // The batch operations take the invoice's free number without asking;
    // a document without positions, or a taken number, is asked about.
    const bool asked = !(request.DirectAcceptance && hasPositions && window.MayConfirm());
    if (asked && (window.exec() != QDialog::Accepted || !window.Chosen()))
        return std::nullopt;
    const SectionCode kind = window.GetSelectedKind();
    const NewDocumentResult made =
        workspace_.NewDocument({.Kind = kind, .Date = window.Date(), .FixedNumber = window.Number()});
    if (!made.Created)
        return std::nullopt;
    const AcceptedDocument accepted{.Kind = kind, .Key = made.Key};
    std::vector<std::string> sources = window.Sources();
    if (sources.empty())
        sources.push_back(request.Key);
    if (!SavePositions(request, sources, accepted)) {
        // A save turned down (its warnings answered No) leaves no empty
        // document behind.
        const DocumentStores target = workspace_.Stores(kind);
        target.Header->EraseSection(made.Key);
        if (target.Positions)
            target.Positions->EraseSection(made.Key);
        return std::nullopt;
    }
    if (setup_.Links)
        for (const std::string& key : sources)
            setup_.Links->AddLink({request.Kind, key}, {accepted.Kind, accepted.Key});
    return accepted;
}

bool WindowDocumentAcceptor::SavePositions(const AcceptanceRequest& request, const std::vector<std::string>& sources,
                                           const AcceptedDocument& made)
{
    const DocumentStores source = workspace_.Stores(request.Kind);
    const DocumentStores target = workspace_.Stores(made.Kind);
    // The counterparty of the first accepted document.
    for (const char* name : kCounterpartyKeys)
        if (source.Header->ValueExists(sources.front(), name))
            target.Header->WriteString(made.Key, name, source.Header->ReadString(sources.front(), name, ""));
    std::vector<PositionRow> rows;
    for (const std::string& key : sources) {
        std::vector<PositionRow> taken =
            StoredPositionRows(workspace_.Context(request.Kind), *source.Header, source.Positions, key);
        rows.insert(rows.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    }
    // The new document is saved by an editor of its own, as OK saves it.
    TDocumentEditor editor(MakeEditorServices(workspace_, made.Kind, {}), made.Key, parent_);
    editor.AddImportedPositions(std::move(rows));
    editor.SetWithoutPrintOffer(!request.OfferPrintout);
    return editor.Confirm();
}

}  // namespace orv::trade::ui
