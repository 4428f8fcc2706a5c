/*
 * Decides whether a position or a whole document may be accepted, asking the user where the answer
 * is not clear-cut. Both checks run in two stages: a hard error shows its message and returns at
 * once, while lesser complaints are joined into one text that ends in a Yes/No question. The
 * header check calls the position check through a callback, so a refusal there ends the header
 * check with the same result. Input arrives complete in the request structures, and the outcome is
 * a flag plus, where one applies, the field to focus.
 */
#include "trade/documents/document_validation.h"

#include "app/kinds/kind_maps.h"
#include "model/document_kinds.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/stock/stock_rules.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

namespace {

bool Blank(std::string_view text) { return util::Trim(text).empty(); }

// Orders, purchases and waste price their positions at the purchase price.
bool PricedAtPurchase(SectionCode kind)
{
    return kind == SectionCode::kOrder || kind == SectionCode::kPurchase || kind == SectionCode::kWaste;
}

// "tej faktury", "tego zamówienia": the document's kind in the genitive
// after the demonstrative of its gender; the invoices the vocabulary names
// by their adjective alone ("eksportowa") are invoices of that sort.
std::string ThisDocument(SectionCode kind)
{
    std::string word = model::DocumentKindName(kind, model::kGenitive);
    if (!word.empty())
        word[0] = util::AnsiLowerChar(word[0]);
    // This has to follow the lowering above: with the prefix added first, the lowering would act
    // on "faktury" and leave the kind's own name capitalised in mid-sentence.
    if (model::IsForeignTradeInvoice(kind) || kind == SectionCode::kAdvanceInvoice)
        word = "faktury " + word;
    return app::PickByKindGender(kind, "tego", "tej", "tego") + " " + word;
}

// The message has only an OK button, so the user cannot override this result.
CheckResult Refuse(util::UserPrompts& prompts, const std::string& text, util::PromptKind kind, CheckedField focus)
{
    prompts.Show(text, kind, util::PromptButtons::kOk);
    return {.Ok = false, .Focus = focus};
}

// Gathered warnings, each with the field it belongs to.
struct Warnings {
    std::string Text;
    std::optional<CheckedField> First;

    // Keeps the field of the earliest warning that has one. A zero amount to pay (no field)
    // followed by a missing correction reason gives two sentences and kCorrectionReason as the
    // focus.
    void Add(const std::string& text, std::optional<CheckedField> field)
    {
        Text += text;
        if (!First && field)
            First = field;
    }
};

}  // namespace

const std::string& ContinueAnywayQuestion()
{
    // Built on the first call and kept, so the returned reference stays valid. The leading line
    // breaks set the question apart from the warnings before it.
    static const std::string text = "\n\nCzy mimo wszystko chcesz kontynuować?"_w;
    return text;
}

CheckResult CheckPositionEntry(const PositionCheckInput& input, util::UserPrompts& prompts)
{
    if (input.SkipAll)
        return {};
    if (Blank(input.Name))
        return Refuse(prompts, "Nie podano nazwy towaru lub usługi."_w, util::PromptKind::kWarning,
                      CheckedField::kName);
    if (input.OrderAsRequired && Blank(input.OrderAs))
        return Refuse(prompts, "Nie podano nazwy, pod jaką ma być zakupiony towar."_w, util::PromptKind::kWarning,
                      CheckedField::kOrderAs);
    if (input.VatLabel.empty() && !input.KindForcesRate)
        return Refuse(prompts, "Nie określono stawki VAT."_w, util::PromptKind::kWarning, CheckedField::kVatRate);
    // A quantity no delivery can hold is refused, never wrapped.
    try {
        (void)QuantityToStored(input.Quantity);
    } catch (const StockRangeError& error) {
        // The conversion above is run only to see whether it throws; its result is dropped. The
        // text of the exception is what the user reads.
        return Refuse(prompts, error.what(), util::PromptKind::kWarning, CheckedField::kQuantity);
    }

    const bool atPurchase = PricedAtPurchase(input.Kind);
    std::string text;
    bool repeated = false;
    for (int row = 0; row < static_cast<int>(input.Rows.size()); ++row) {
        const CheckedRow& other = input.Rows[static_cast<size_t>(row)];
        // The row being edited is left out, or it would match itself; with SelectedRow at -1 no
        // row is left out. Name, price and discount must all be equal: the same goods at the same
        // price with discounts 0 and 5 do not count as repeated.
        if (row != input.SelectedRow && !other.Name.empty() && other.Name == input.Name && other.Price == input.Price &&
            other.Discount == input.Discount) {
            text += "Pozycja „"_w + input.Name + "” z tą samą ceną powtarza się. "_w;
            repeated = true;
            break;
        }
    }
    // Goods under the components rate label, and kinds that force their rate, need no symbol even
    // when symbols are required.
    const bool symbolMissing =
        input.PkwiuRequired && Blank(input.Pkwiu) && input.VatLabel != ComponentsRateLabel() && !input.KindForcesRate;
    if (symbolMissing)
        text += "Symbol "_w + input.SymbolName + " nie został określony. "_w;
    const bool gtuMissing = input.GtuRequired && input.Gtu.empty();
    if (gtuMissing)
        text += "Oznaczenie GTU nie zostało określone. "_w;
    const bool unitMissing = Blank(input.Unit);
    if (unitMissing)
        text += "Jednostka miary nie została podana. "_w;
    // Kinds priced at purchase skip this test and take the next one instead. In other kinds both
    // can fire, when a purchase price is required and both enabled prices are zero.
    const bool zeroPrice = !atPurchase && input.PriceEnabled && input.Price.Raw() == 0;
    if (zeroPrice)
        text += input.NetPrices ? "Cena netto wynosi zero złotych. "_w : "Cena brutto wynosi zero złotych. "_w;
    const bool zeroPurchase =
        (atPurchase || input.PurchasePriceRequired) && input.PurchasePriceEnabled && input.PurchasePrice.Raw() == 0;
    if (zeroPurchase)
        text += "Cena zakupu wynosi zero złotych. "_w;
    // Corrections may keep a zero quantity without a warning.
    const bool zeroQuantity =
        input.Kind != SectionCode::kCorrection && input.QuantityEnabled && input.Quantity.Raw() == 0;
    if (zeroQuantity)
        text += "Wybrana ilość towaru wynosi zero. "_w;
    if (text.empty())
        return {};
    if (prompts.Show(text + ContinueAnywayQuestion(), util::PromptKind::kWarning, util::PromptButtons::kYesNo) ==
        util::kPromptYes)
        return {};
    // The order here differs from the order of the sentences: a missing symbol or GTU mark goes
    // before a repetition. A repeated position without its GTU mark is reported as repeated first,
    // yet the focus goes to kGtu.
    CheckedField focus = CheckedField::kName;
    if (symbolMissing)
        focus = CheckedField::kPkwiu;
    else if (gtuMissing)
        focus = CheckedField::kGtu;
    else if (repeated)
        focus = CheckedField::kName;
    else if (unitMissing)
        focus = CheckedField::kUnit;
    else if (zeroPrice)
        focus = CheckedField::kSalePrice;
    else if (zeroPurchase)
        focus = CheckedField::kPurchasePrice;
    else if (zeroQuantity)
        focus = CheckedField::kQuantity;
    return {.Ok = false, .Focus = focus};
}

CheckResult CheckDocumentHeader(const HeaderCheckInput& input, util::UserPrompts& prompts)
{
    if (input.SkipAll)
        return {};
    const SectionCode kind = input.Kind;
    // Saving under the key the document was opened with raises no question, even if a duplicate is
    // given. Any answer but Yes ends the check with no field to focus.
    if (kind != SectionCode::kWaste && input.Key != input.OpenedKey && !input.DuplicateKey.empty()) {
        const std::string question = model::DocumentKindWithNumber(kind, input.Key, model::kNominative) +
                                     " już istnieje.\r\nCzy chcesz "_w +
                                     app::PickByKindGender(kind, "go", "ją"_w, "je") + " zamienić?"_w;
        if (prompts.Show(question, util::PromptKind::kWarning, util::PromptButtons::kYesNo) != util::kPromptYes)
            return {.Ok = false};
    }
    // Runs before the warnings are gathered, so the user never gets both questions at once.
    // Without a callback the step is skipped.
    if (kind != SectionCode::kPurchase && input.CheckPosition) {
        CheckResult position = input.CheckPosition();
        if (!position.Ok)
            return position;
    }

    Warnings warnings;
    if (input.PaymentMethodShown && Blank(input.PaymentMethod) && kind != SectionCode::kPurchase)
        warnings.Add("Nie podano sposobu zapłaty. "_w, CheckedField::kPaymentMethod);
    if (input.TransportShown && Blank(input.Transport))
        warnings.Add("Nie określono środka transportu. "_w, CheckedField::kTransport);
    if (input.IssuerShown && Blank(input.Issuer))
        warnings.Add("Osoba upoważniona do wystawienia "_w + ThisDocument(kind) + " nie została określona. "_w,
                     CheckedField::kIssuer);
    if (input.PlaceOfIssueShown && Blank(input.PlaceOfIssue))
        warnings.Add("Nie podano miejsca wystawienia dokumentu. "_w, CheckedField::kPlaceOfIssue);
    if (kind != SectionCode::kReceipt && kind != SectionCode::kWaste && !input.CounterpartyWarning.empty())
        warnings.Add(input.CounterpartyWarning, CheckedField::kCounterparty);
    if (input.InvoiceNumberUsed && input.LedgerOn && Blank(input.InvoiceNumber))
        warnings.Add("Nie określono numeru faktury. "_w, CheckedField::kInvoiceNumber);
    if (input.BusinessEventUsed && input.BusinessEvent.empty())
        warnings.Add("Nie podano opisu zdarzenia. "_w, CheckedField::kBusinessEvent);
    // No single field is at fault here, so this warning leaves the focus to the others.
    if (kind == SectionCode::kPurchase && input.PurchaseAmountsZero)
        warnings.Add("Wszystkie wartości wynoszą 0 zł. "_w, std::nullopt);
    const int code = model::ToInt(kind);
    // Reading the amount any earlier would miss a position added by the check above. With no
    // callback the amount counts as zero, so the warning below appears unless the kind or the
    // settled advance invoices rule it out.
    const Currency toPay = input.AmountToPay ? input.AmountToPay() : Currency{};
    if (toPay.Raw() == 0 && code != 8 && code != 6 && code != 11 && code != 204 && !input.SettlesAdvanceInvoices)
        warnings.Add("Wartość do zapłaty wynosi 0 zł. "_w, std::nullopt);
    if (kind == SectionCode::kCorrection && Blank(input.CorrectionReason))
        warnings.Add("Nie określono przyczyny wystawienia korekty. "_w, CheckedField::kCorrectionReason);
    if (warnings.Text.empty())
        return {};
    if (prompts.Show(warnings.Text + ContinueAnywayQuestion(), util::PromptKind::kWarning,
                     util::PromptButtons::kYesNo) == util::kPromptYes)
        return {};
    // The order of the tests above decides the focus: with payment method and issuer both blank it
    // is kPaymentMethod. If only warnings without a field were raised, it stays empty.
    return {.Ok = false, .Focus = warnings.First};
}

}  // namespace orv::trade
