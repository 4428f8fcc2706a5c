/*
 * Connects the receivables to the open company of a session. Where sources_ holds a callback for a
 * question, the callback answers; otherwise the session's stores do, or a default where only a
 * callback could know. Two things are held between calls, the currency list and the payability
 * rule: CompanyOpened reads an own list again and drops the rule. Additions to the own list reach
 * the settings only through SaveCurrencies.
 */
#include "finance/receivables/session_receivables.h"

#include "app/kinds/folder_trees.h"
#include "app/network/change_records.h"
#include "app/session/session.h"
#include "model/document_numbering.h"
#include "store/program_settings.h"

namespace orv::finance {

namespace {

// The derived documents as the session's owner knows them.
class DerivedAnswer : public app::DerivedDocumentsRegister {
public:
    explicit DerivedAnswer(std::function<bool(model::SectionCode, std::string_view)> answer)
        : answer_(std::move(answer))
    {}
    bool HasDerived(model::SectionCode kind, std::string_view key) const override
    {
        return answer_ && answer_(kind, key);
    }

private:
    std::function<bool(model::SectionCode, std::string_view)> answer_;
};

}  // namespace

// Holds the options and states that Queries is built from. Members are initialised in the order of
// declaration, so Queries has to stay last: its constructor takes the three above it.
struct SessionReceivables::PayableRule {
    PayableRule(app::Session& session, std::function<bool(model::SectionCode, std::string_view)> hasDerived)
        : Options(app::LoadCompanyOptions(session, app::OptionsMoment::kReload)), Derived(std::move(hasDerived)),
          Queries({.State = session, .Options = Options, .Derived = Derived, .Editor = Editor, .NavigationCodes = {}})
    {}
    app::CompanyOptions Options;
    DerivedAnswer Derived;
    app::EditorState Editor;
    app::MainQueries Queries;
};

SessionReceivables::SessionReceivables(app::Session& session, SessionReceivableSources sources)
    : session_(session), sources_(std::move(sources))
{
    ReadCurrencies();
}

// Defined here because unique_ptr needs the complete PayableRule to delete it, and the header only
// declares the type.
SessionReceivables::~SessionReceivables() = default;

void SessionReceivables::ReadCurrencies()
{
    if (sources_.Currencies)
        return;
    // The text is kept beside the parsed list as the state SaveCurrencies compares with. A new
    // read replaces the list, so additions must be saved before it.
    storedCurrencies_ = store::ProgramSettings(session_.Parametry()).Lists().Currencies();
    ownCurrencies_.emplace();
    ownCurrencies_->SetAsString(storedCurrencies_);
}

void SessionReceivables::UseCurrencies(model::TWalutyLista& currencies)
{
    // Only the address is kept, so the list must outlive its use here. With the own list gone,
    // ReadCurrencies and SaveCurrencies do nothing from now on.
    sources_.Currencies = &currencies;
    ownCurrencies_.reset();
    storedCurrencies_.clear();
}

void SessionReceivables::CompanyOpened()
{
    ReadCurrencies();
    // The rule keeps the options it was loaded with; the next question builds it for the company
    // now open.
    rule_.reset();
}

void SessionReceivables::CompanyClosing() { rule_.reset(); }

store::TBiggerIniFile* SessionReceivables::HeaderStore(model::SectionCode kind) { return session_.GetKindStore(kind); }

store::TBiggerIniFile& SessionReceivables::Companies() { return session_.Adresy(); }

model::TWalutyLista& SessionReceivables::Currencies()
{
    // One of the two is there: the constructor reads the own list when no shared one is given, and
    // it is dropped only once the shared one is set.
    return sources_.Currencies ? *sources_.Currencies : *ownCurrencies_;
}

bool SessionReceivables::IsPayableDocument(model::SectionCode kind, std::string_view key)
{
    if (sources_.IsPayable)
        return sources_.IsPayable(kind, key);
    if (!rule_)
        rule_ = std::make_unique<PayableRule>(session_, sources_.HasDerived);
    return rule_->Queries.IsPayableDocument(kind, key);
}

// No callback covers this question, so the rule is built even where IsPayable is supplied.
bool SessionReceivables::UsesPaymentSchedule(model::SectionCode kind)
{
    if (!rule_)
        rule_ = std::make_unique<PayableRule>(session_, sources_.HasDerived);
    return rule_->Queries.UsesPaymentSchedule(kind);
}

bool SessionReceivables::HasDerived(model::SectionCode kind, std::string_view key)
{
    return sources_.HasDerived && sources_.HasDerived(kind, key);
}

void SessionReceivables::BeginCardChange(model::SectionCode kind, std::string_view key)
{
    if (app::TSiec* network = session_.Network())
        network->BeginCardChange(kind, std::string(key));
}

void SessionReceivables::EndCardChange(model::SectionCode, std::string_view key)
{
    if (app::TSiec* network = session_.Network())
        network->EndCardChange(std::string(key), "", "", app::ChangeRecordType::kReceivable);
}

store::TBiggerIniFile* SessionReceivables::Organizer() { return &session_.Notatnik(); }

void SessionReceivables::DocumentPaid(model::SectionCode /*kind*/, std::string_view /*key*/, bool /*notify*/)
{
    missing_.LogOnce("the next document of a paid transfer's series");
}

void SessionReceivables::CompanyIndexSaved(const std::string& /*company*/)
{
    missing_.LogOnce("the organizer's refresh of a company");
}

bool SessionReceivables::CompanyInFolderTree(const std::string& company)
{
    if (sources_.InFolderTree)
        return sources_.InFolderTree(company);
    util::TTrTree tree;
    try {
        app::FolderTreeFromStored(tree, session_.Ovconfig().ReadString(
                                            app::FolderTreeSection(app::FolderTreeKind::kCompanies), "foldat", ""));
    } catch (const std::exception& error) {
        // A tree that does not read erases no company.
        qCWarning(Log) << "companies folder tree:" << error.what();
        return true;
    }
    return !tree.FoldersOfValue(company).empty();
}

bool SessionReceivables::NumbersCompareFromLast(model::SectionCode /*kind*/)
{
    // One option serves all kinds and is read on each call, not kept with the rule.
    return model::ReadNumberingOptions(session_.Ovconfig()).SortFromRight;
}

std::optional<ReceivableContext::OpenDocument> SessionReceivables::DocumentInEditor()
{
    return sources_.OpenDocument ? sources_.OpenDocument() : std::nullopt;
}

std::optional<Currency> SessionReceivables::DocumentGross(model::SectionCode kind, const std::string& key)
{
    // On nullopt, ReceivableKeeper leaves the amount as loaded.
    return sources_.DocumentGross ? sources_.DocumentGross(kind, key) : std::nullopt;
}

void SessionReceivables::SaveCurrencies()
{
    if (!ownCurrencies_)
        return;
    const std::string text = ownCurrencies_->GetAsString();
    if (text != storedCurrencies_) {
        store::Write(session_.Parametry(), store::CommonListSettings::kCurrencies, text);
        // A second save without further changes then finds equal text and writes nothing.
        storedCurrencies_ = text;
    }
}

}  // namespace orv::finance
