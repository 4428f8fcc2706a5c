// The company block: a new company typed in (the identifier made from its
// data, a pasted block of company data), the NIP field's company search
// and the register lookup of an empty block.

#include "trade/companies/ui/company_frame.h"

#include "app/integrations/main_integrations.h"
#include "app/migration/utility_services.h"
#include "controls/accounts/nip_memo.h"
#include "controls/contacts/address_combo.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QPointer>

namespace orv::trade::ui {

using namespace orv::literals;

// Builds the identifier from the name, address and NIP whenever one of those fields changes. The
// result is written only while mayGenerate allows it: a company with stored addresses keeps its
// identifier unless that was generated here, and an identifier typed by hand, read-only or being
// edited is left alone.
void TFirma::UpdateAutoIdentifier(bool forcedNameChange)
{
    if (loading_)
        return;
    store::TBiggerIniFile* companies = stores_.Companies;
    const std::string name = util::Trim(cbNazwa_->GetText());
    const auto mayGenerate = [&] {
        const bool withAddresses = companies && !current_.empty() && companies->ValueExists(current_, "Adr");
        return !(withAddresses && !generated_) && !typedByHand_ && !cbFirma_->GetReadOnly() &&
               !cbFirma_->IsMemoFocused() && EntryOpen();
    };
    // A name under two bytes, or one replaced as a whole, first drops the old identifier.
    // mayGenerate is asked again below because it reads the members afresh and clearing the field
    // may have changed them.
    if ((name.size() < 2 || forcedNameChange) && mayGenerate() && !util::Trim(IdentifierText()).empty()) {
        clearing_ = true;
        cbFirma_->SetText("");
        clearing_ = false;
    }
    if (name.size() < 2 || !mayGenerate())
        return;
    std::string pattern = Settings() ? store::CompanySettings(*Settings()).Companies().NewIdPattern() : std::string();
    if (pattern.empty())
        pattern = app::kDefaultCompanySymbolPattern;
    const std::string symbol = app::MakeCompanySymbol(pattern, {.Name = cbNazwa_->GetText(),
                                                                .Street = cbUlica_->GetText(),
                                                                .PostCode = cbKod_->GetText(),
                                                                .City = cbMiasto_->GetText(),
                                                                .Nip = cbNIP_->GetText()});
    // An unchanged symbol is not written again, so the identifier field sees no needless change.
    if (symbol == IdentifierText())
        return;
    // generating_ is up only while the text is set, which lets code running during that call tell
    // a generated identifier from a typed one.
    generating_ = true;
    cbFirma_->SetText(symbol);
    generating_ = false;
}

// Gives the identifier back to automatic generation when it merely repeats the name. With "alfa"
// typed as identifier and "Alfa" as name, and no such section stored, typedByHand_ falls and the
// next field change may replace "alfa".
void TFirma::NameLeft()
{
    const std::string identifier = util::Trim(IdentifierText());
    if (typedByHand_ && !identifier.empty() && util::AnsiSameText(identifier, util::Trim(cbNazwa_->GetText())) &&
        !(stores_.Companies && stores_.Companies->SectionExists(identifier)))
        typedByHand_ = false;
}

void TFirma::ValidateName(controls::TPullMemo3& sender, std::string& text)
{
    controls::TPullMemo* memo = sender.GetMemo();
    const std::string& pasted = memo->PastedText();
    if (loading_ || pasted.empty())
        return;
    const bool whole = memo->WholeTextSelected() && !memo->Text().empty();
    const std::optional<CompanyDataFields> block = PastedCompanyBlock(pasted,
                                                                      {.Name = memo->Text(),
                                                                       .Street = cbUlica_->GetText(),
                                                                       .PostalCode = cbKod_->GetText(),
                                                                       .City = cbMiasto_->GetText(),
                                                                       .Nip = cbNIP_->GetText()},
                                                                      whole, &cbMiasto_->GetItems());
    if (!block)
        return;
    // The name goes back through the reference, as this runs inside the name field's own
    // validation; the other fields are set directly. A block without a NIP leaves the NIP already
    // there.
    text = block->Name;
    cbUlica_->SetText(block->Street);
    cbKod_->SetText(block->PostalCode);
    cbMiasto_->SetText(block->City);
    if (!block->Nip.empty())
        cbNIP_->SetText(block->Nip);
    for (controls::TAdresCombo* picker : {cbNabywca_, cbOdbiorca_})
        picker->CommitEdits(controls::TCommitWhen::kAlways);
    // Raised last on purpose: the change handlers of street, postcode and city reset this flag,
    // and the name's own change, which follows, has to find it still set.
    forcedNameChange_ = whole;
}

void TFirma::NipChanged()
{
    if (!loading_)
        UpdateAutoIdentifier(false);
}

util::TStringList TFirma::AllIdentifiers() const
{
    util::TStringList sections;
    if (stores_.Companies)
        stores_.Companies->ReadSections(sections);
    return sections;
}

void TFirma::NipClicked(const std::string& company)
{
    // The NIP typed belongs to the company picked, not to the one left.
    fromNipList_ = true;
    try {
        (void)SetCompanyName(company);
    } catch (...) {
        // The flag must fall on failure too, or later company switches would pass for picks from
        // the NIP list.
        fromNipList_ = false;
        throw;
    }
    fromNipList_ = false;
}

void TFirma::UpdateEmptyBlock()
{
    const auto blank = [](const controls::TPullMemo3* memo) { return util::Trim(memo->GetText()).empty(); };
    // The NIP is left out of the test, since the lookup starts from a NIP typed into an otherwise
    // empty block. Text of spaces alone counts as empty.
    emptyBlock_ =
        util::Trim(IdentifierText()).empty() && blank(cbNazwa_) && blank(cbUlica_) && blank(cbKod_) && blank(cbMiasto_);
    const bool offered = emptyBlock_ && services_.Regon && services_.Regon->CanQuery();
    cbNIP_->SetPrompt(offered ? "Szukaj w GUS" : "");
}

void TFirma::NewValidNip()
{
    UpdateEmptyBlock();
    app::RegonLookup* regon = services_.Regon;
    if (!emptyBlock_ || !regon || !regon->CanQuery() || loading_)
        return;
    // A non-empty regonNip_ means a query is still pending, so it is cancelled before the new NIP
    // takes its place.
    if (!regonNip_.empty())
        regon->CancelQuery();
    regonNip_ = NipForLookup(cbNIP_->GetText());
    if (regonNip_.empty())
        return;
    // The answer may come after the block is gone; the QPointer is then null and the lines are
    // dropped. The NIP asked travels along so that RegonDone can recognise a late answer.
    QPointer<TFirma> self(this);
    const std::string asked = regonNip_;
    regon->Query(asked, [self, asked](std::vector<std::string> lines) {
        if (self)
            self->RegonDone(asked, lines);
    });
}

void TFirma::RegonDone(const std::string& nip, const std::vector<std::string>& lines)
{
    if (nip != regonNip_)
        return;
    // Cleared first, so that the query no longer counts as pending. Emptiness is then worked out
    // anew, because the user may have typed into the block during the wait.
    regonNip_.clear();
    UpdateEmptyBlock();
    const std::optional<CompanyDataFields> fields = AcceptRegonAnswer(
        {.BlockEmpty = emptyBlock_, .NipNow = cbNIP_->GetText(), .NipAsked = nip, .EntryOpen = EntryOpen()}, lines);
    if (!fields)
        return;
    cbNazwa_->SetText(fields->Name);
    cbUlica_->SetText(fields->Street);
    cbKod_->SetText(fields->PostalCode);
    cbMiasto_->SetText(fields->City);
    for (controls::TAdresCombo* picker : {cbNabywca_, cbOdbiorca_})
        picker->CommitEdits(controls::TCommitWhen::kAlways);
    EditChange();
    UpdateAutoIdentifier(false);
}

}  // namespace orv::trade::ui
