/*
 * Holds what the document editor needs of the open company and hands it out in bundles put
 * together at each call. The constructor fills in fallback services, builds the composite helpers
 * once and runs ReadCompany. On a change of company, CompanyClosing saves the RR data and drops
 * the objects tied to the old settings store, and CompanyOpened runs ReadCompany again. The
 * new-document maker is built at first use from that state and dropped by ReadCompany,
 * CompanyClosing and SetConfirmation, so the next use sees current values.
 */
#include "trade/workspace/document_workspace.h"

#include "app/sections/section_rules.h"
#include "app/startup/startup_steps.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "trade/levels/price_levels.h"
#include "trade/log_category.h"
#include "trade/records/document_record.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <algorithm>

namespace orv::trade {

using model::SectionCode;

namespace {

// True for kind 1 and kinds 5 to 13, both ends included; 2, 3 and 4 are not payable. The header
// field table receives this function as its test.
bool IsPayable(SectionCode kind)
{
    const int value = model::ToInt(kind);
    return value == 1 || (value >= 5 && value <= 13);
}

}  // namespace

DocumentWorkspace::DocumentWorkspace(app::Session& session, WorkspaceServices services)
    : session_(session), services_(std::move(services))
{
    // The fallbacks are members, so they live as long as the workspace, and Events() and Output()
    // can dereference without a check.
    if (!services_.Events)
        services_.Events = &ownEvents_;
    if (!services_.Output)
        services_.Output = &noOutput_;
    // The composite helpers are built once and stay through changes of company. Their services are
    // therefore callbacks that look up the goods store and the deliveries at each call, and give
    // null while there are none.
    composites_ = std::make_unique<TSkladnikiUtils>(
        CompositeServices{.Goods = [this]() -> store::TBiggerIniFile* {
                              return session_.DatabasesOpen() ? &session_.Towary() : nullptr;
                          },
                          .Rates = [this] { return &rates_; },
                          .Deliveries = [this]() -> TDostawyListaLista* {
                              TDostawyUtils* deliveries = Deliveries();
                              return deliveries ? &deliveries->Working() : nullptr;
                          }});
    // Composite positions are priced from their components.
    compositePricing_ =
        std::make_unique<CompositeCalculator>(*composites_, CompositePricingOptions{.ExactPurchasePrice = [this] {
            // The open check must come first: the calculator outlives the company, and the
            // settings are consulted only while the databases are open.
            return session_.DatabasesOpen() && store::CompanySettings(session_.Ovconfig()).Stock().ExactPurchasePrice();
        }});
    // The two objects refer to each other. The calculator needs the components object at
    // construction, so the link back can be set only afterwards.
    composites_->Services().Pricing = compositePricing_.get();
    ReadCompany();
}

DocumentWorkspace::~DocumentWorkspace() = default;

void DocumentWorkspace::ReadCompany()
{
    store::TBiggerIniFile& settings = session_.Ovconfig();
    // The maker holds the address of the schemes replaced below and options read from the earlier
    // settings, so it must not survive this point.
    maker_.reset();
    // Read before the schemes are made, because they are constructed with these options. The
    // workspace also passes itself to them as their document services.
    numberingOptions_ = model::ReadNumberingOptions(settings);
    schemes_ = std::make_unique<model::TNumeracjaKartotek>(
        model::TNumeracjaEnv{.Settings = settings, .Options = numberingOptions_, .Services = *this});
    // The rates and the header fields are changed in place: the printouts
    // and the open kinds' contexts keep them by address.
    rates_.Load(settings);
    priceOptions_.Load(settings);
    // RR invoices; the first RR number of a company is "0/2026", with the
    // month only while document numbers carry none.
    rr_ = std::make_unique<TRRUtils>(RrStores{.Settings = &settings, .Companies = &session_.Adresy()},
                                     util::DatedNumberOptions{.WithMonth = !numberingOptions_.NumerMies,
                                                              .TwoDigitMonth = numberingOptions_.PelnyNrMies},
                                     services_.Today ? services_.Today() : util::Now());
    const bool moduleFour = session_.Modules().IsModuleOn(4);
    // The ledger fields follow the go-to list as the main window reads it.
    const app::SectionList goTo = app::LoadNavigationOrder(settings, session_.Modules());
    // Both ledger flags come from this one section and stay as they are until the next
    // ReadCompany, whatever happens to the go-to list in between.
    const SectionCode ledgerSection = app::LedgerSectionOf(goTo);
    ledgerOn_ = app::IsAnyLedgerOn(goTo, ledgerSection);
    lumpSumLedger_ = ledgerSection == SectionCode::kLumpSumLedger;
    HeaderFieldSettings fieldSettings = ReadHeaderFieldSettings(settings, moduleFour);
    // Set by hand because ReadHeaderFieldSettings is given only the settings and the module flag,
    // while the ledger state comes from the go-to list.
    fieldSettings.LedgerOn = ledgerOn_;
    HeaderFieldTable fields(fieldSettings, IsPayable);
    // The first run, from the constructor, makes the table; later runs assign into the same
    // object.
    if (fields_)
        *fields_ = std::move(fields);
    else
        fields_ = std::make_unique<HeaderFieldTable>(std::move(fields));
}

void DocumentWorkspace::CompanyOpened() { ReadCompany(); }

void DocumentWorkspace::CompanyClosing()
{
    // RR invoices.
    if (rr_)
        rr_->SaveSettings();
    rr_.reset();
    // The maker points at the schemes, so it is released before them.
    maker_.reset();
    // Until the next ReadCompany there are no schemes, so Schemes() and SaveServices() must not be
    // called in between. The rates, price options and header fields keep their last values until
    // then.
    schemes_.reset();
    // Nothing read from the company that closes reaches the next one.
    composites_->ClearDocument();
    composites_->Substitutes().Invalidate();
}

bool DocumentWorkspace::IsEditedKind(SectionCode kind)
{
    // The waste register opens over its month's record.
    return HasPositionColumns(kind) || kind == SectionCode::kPurchase || kind == SectionCode::kCostEstimate ||
           kind == SectionCode::kWaste;
}

std::optional<SectionCode> DocumentWorkspace::CorrectedKind(std::string_view correctionKey) const
{
    if (!services_.Derived)
        return std::nullopt;
    const std::optional<std::vector<DocumentRef>> sources =
        services_.Derived->MadeFrom(SectionCode::kCorrection, correctionKey);
    // A register without an answer and one with an empty list are treated alike: the corrected
    // kind is unknown.
    if (!sources || sources->empty())
        return std::nullopt;
    // If the correction has several sources, the first one decides the kind.
    return sources->front().Kind;
}

void DocumentWorkspace::SetConfirmation(NumberConfirmation* confirmation)
{
    // The maker is made again with the new question at its next use, from
    // the settings as they are then: setting the question never reads the
    // store (the editor's end sets it back after the company has closed).
    services_.Confirmation = confirmation;
    maker_.reset();
}

// The returned reference is good only until the maker is dropped. Do not keep it across
// SetConfirmation or a change of company.
NewDocumentMaker& DocumentWorkspace::Maker()
{
    if (!maker_) {
        // The options, the number question and the pointers are fixed when the maker is built. The
        // date, the issuer, the position stores and the stock-keeping answer are callbacks, asked
        // anew each time.
        NewDocumentServices services{
            .Schemes = schemes_.get(),
            .Stores = &session_,
            .Settings = &session_.Ovconfig(),
            .Fields = fields_.get(),
            .Confirmation = services_.Confirmation,
            .Prompts = services_.Prompts,
            .NewDocumentDate = [this](SectionCode kind) { return GetNewDocumentDate(kind); },
            .Issuer = [this] { return services_.Persons ? services_.Persons->Issuer() : std::string(); },
            .Options = ReadNewDocumentOptions(session_.Ovconfig(), session_.Modules().IsModuleOn(4)),
            .PositionsOf = [this](SectionCode kind) { return session_.GetKindItemStore(kind); },
            .AddLink = {},
            .CorrectionCount = {},
            .StockKeeping =
                [this] {
                    // Both are needed: module 6 switched on and the company's own stock-keeping
                    // option. With the module off the option is not read.
                    return session_.Modules().IsModuleOn(6) &&
                           store::CompanySettings(session_.Ovconfig()).Stock().StockKeeping();
                },
            .DefaultEvent = {},
        };
        if (EventChoices* events = services_.BusinessEvents)
            services.DefaultEvent = [events](SectionCode kind, DateTime date) {
                (void)events->EventsOfMonth(date);
                // DefaultEvent is given no date, so the month is named only by the EventsOfMonth
                // call before it, whose result is not used. Keep the two in this order.
                const std::optional<BusinessEvent> event = events->DefaultEvent(kind, false);
                // No default event becomes an empty id.
                return event ? event->Id : std::string();
            };
        // Without a register both callbacks stay empty functions.
        if (DerivedRegisterKeeper* derived = services_.Register) {
            services.AddLink = [derived](const DocumentRef& source, const DocumentRef& made) {
                derived->AddLink(source, made);
            };
            services.CorrectionCount = [derived](const DocumentRef& source) {
                // Everything made from the source is listed, but only corrections are counted: a
                // source with two corrections and one other derived document gives 2.
                int count = 0;
                for (const TWynikowy* record :
                     derived->Register().ListDerived(source.Kind, source.Key, DerivedScope::kAll))
                    count += record->Kind == SectionCode::kCorrection ? 1 : 0;
                return count;
            };
        }
        maker_ = std::make_unique<NewDocumentMaker>(std::move(services));
    }
    return *maker_;
}

NewDocumentResult DocumentWorkspace::NewDocument(const NewDocumentRequest& request) { return Maker().Make(request); }

// The pointers lead to the session's stores for the company open now, so ask for them again after
// a change of company.
DocumentStores DocumentWorkspace::Stores(SectionCode kind)
{
    // The waste register's lines are the ledger positions' month records.
    return {.Database = &session_.DataDatabase(),
            .Header = session_.GetKindStore(kind),
            .Positions = kind == SectionCode::kWaste ? &session_.Skarbpoz() : session_.GetKindItemStore(kind),
            .Settings = &session_.Ovconfig(),
            .Companies = &session_.Adresy()};
}

DocumentSaveServices DocumentWorkspace::SaveServices()
{
    // The duplicate finder works on the company's schemes, so a company must be open. The lump-sum
    // flag dates from the last ReadCompany, while the payment days are read at this call.
    return {.Events = services_.Events,
            .Prompts = services_.Prompts,
            .FindDuplicateNumber = MakeDuplicateNumberFinder(*schemes_, session_),
            .Keys = {.LumpSumLedger = lumpSumLedger_},
            .DefaultPaymentDays = DefaultPaymentDays(session_.Ovconfig()),
            .Stock = services_.Stock};
}

DocumentRecordContext DocumentWorkspace::Context(SectionCode kind) const
{
    DocumentRecordContext context;
    context.Kind = kind;
    // Fields and rates are handed over by address and stay owned by the workspace, so a context
    // must not outlive it. The options below are copies of the settings at this moment.
    context.Fields = fields_.get();
    context.Rates = &rates_;
    context.NewDocumentModes = DefaultPriceModes(kind, priceOptions_, rates_.HasZeroPercent());
    // The itemised list is kept while its button applies to the kind; a
    // document without options takes the last used ones.
    context.Options.SpecyfikacjaVisible = fields_->IsHeaderFieldUsed(kind, HeaderField::kSpecyfikacjaButton);
    store::TBiggerIniFile& settings = session_.Ovconfig();
    context.LastSpecyfikacjaOptions = store::CompanySettings(settings).LastUsed().Specyfikacja();
    // The keys of the record follow the company's options.
    DocumentRecordOptions& options = context.Options;
    options.RrInvoices = store::CompanySettings(settings).Documents().RrInvoices();
    options.PriceLevels = store::CompanySettings(settings).Prices().PriceLevels();
    options.OwnSymbols = store::CompanySettings(settings).Tax().OwnSymbol();
    options.OrderPositionRemarks = store::CompanySettings(settings).Documents().OrderPositionRemarks();
    options.DeliveryNotePositionRemarks = store::CompanySettings(settings).Documents().DeliveryNotePositionRemarks();
    options.OrderStockAfterInvoice = store::CompanySettings(settings).Stock().OrderStockAfterInvoice();
    // Whether the stock box takes input is the editor's to say at its save.
    const util::TStringList priceNames =
        util::SplitToList(store::CompanySettings(settings).Prices().PriceNames(), util::kFieldSeparator);
    // Never below 1: three names count as 3, an empty list as 1.
    options.PriceNameCount = std::max(1, priceNames.Count());
    // The settings' levels; a document with its own table has the editor
    // put in its percentages.
    try {
        options.LevelPercentages = UnpackPriceLevels(SettingsPriceLevels()).Percents;
    } catch (const util::ConvertError& error) {
        // A table that does not decode is only logged. The context is still returned, with the
        // level percentages left at their initial value.
        qCWarning(trade::Log) << "reading the price levels:" << error.what();
    }
    return context;
}

PositionEntryOptions DocumentWorkspace::PositionOptions() const
{
    return ReadPositionEntryOptions(session_.Ovconfig());
}

EditorLayoutInput DocumentWorkspace::LayoutInput() const
{
    store::TBiggerIniFile& settings = session_.Ovconfig();
    // Three of the flags belong to the company's settings; Lighten is read from the program's
    // settings, a different store.
    return {.StockKeeping = store::CompanySettings(settings).Stock().StockKeeping(),
            .CurrentDocuments = store::CompanySettings(settings).Documents().CurrentDocuments(),
            .OrderStockAfterInvoice = store::CompanySettings(settings).Stock().OrderStockAfterInvoice(),
            .Lighten = store::ProgramSettings(session_.Parametry()).Look().Lighten()};
}

DocumentLoadOptions DocumentWorkspace::LoadOptions() const
{
    store::TBiggerIniFile& settings = session_.Ovconfig();
    DocumentLoadOptions options;
    options.OrderStockAfterInvoice = store::CompanySettings(settings).Stock().OrderStockAfterInvoice();
    options.DefaultPaymentDays = DefaultPaymentDays(settings);
    // Without a Today service the clock is used, cut to the date so that no time of day gets into
    // the options.
    options.Today = services_.Today ? services_.Today() : util::DateOf(util::Now());
    options.Derived = services_.Derived;
    options.Receivables = services_.Receivables;
    options.LedgerOn = ledgerOn_;
    options.Events = services_.BusinessEvents;
    // Without stock the callback stays empty. The pointer is copied into the lambda, so the
    // options do not refer back to the workspace for it.
    if (DocumentStock* stock = services_.Stock)
        options.IsStockUpdated = [stock](SectionCode kind, std::string_view key) {
            // The callback receives the kind first, the stock object takes the key first, so the
            // arguments change places here.
            return stock->IsStockUpdatedByDocument(key, kind, false);
        };
    // The positions' units and codes are kept in their goods records.
    options.Goods = &session_.Towary();
    // Composite positions are counted from their components.
    options.Composite = compositePricing_.get();
    // The table goes over still packed; Context unpacks the same text into percentages.
    options.OptionPriceLevels = SettingsPriceLevels();
    // A correction or a settling invoice is measured against its sources.
    options.StoresOfKind = [&session = session_](model::SectionCode kind) {
        // The lambda holds the session by reference, so the options may be kept no longer than the
        // session.
        return KindStorePair{session.GetKindStore(kind), session.GetKindItemStore(kind)};
    };
    return options;
}

std::string DocumentWorkspace::SettingsPriceLevels() const
{
    // The supplied copy wins over the stored setting. Context and LoadOptions both come through
    // here, so they work from the same table.
    if (services_.PriceLevels)
        return services_.PriceLevels();
    return store::CompanySettings(session_.Ovconfig()).Prices().Levels();
}

DateTime DocumentWorkspace::GetNewDocumentDate(SectionCode kind)
{
    const DateTime today = services_.Today ? services_.Today() : util::DateOf(util::Now());
    const int value = model::ToInt(kind);
    // The kind is tested first, so the option is read only for kinds 1, 3 and 5. With it on, a
    // document of kind 3 made on 31 December is dated 1 January, while kind 6 keeps 31 December.
    if ((value == 1 || value == 3 || value == 5) &&
        store::CompanySettings(session_.Ovconfig()).Documents().TomorrowDate())
        return today + 1;
    return today;
}

}  // namespace orv::trade
