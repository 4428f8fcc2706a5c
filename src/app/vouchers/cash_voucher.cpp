/*
 * Turns a cash payment into a printed voucher. PrintCashVoucher gathers the facts once from the
 * payment and the host, builds the XML form and the text-printer form from those same facts, and
 * hands both to the host for output. The direction of the money is settled at the start as KP or
 * KW, and the amount is kept without its sign from then on. The text form is optional: without a
 * usable template it is empty and the XML form is still output.
 */
#include "app/vouchers/cash_voucher.h"
#include "app/log_category.h"

#include "model/amount_in_words_pl.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/text/code_page_converter.h"
#include "util/text/text_printer_template.h"
#include "util/xml/xml_text.h"

namespace orv::app {

using namespace orv::literals;

namespace {

std::string ToMazovia(const std::string& text, util::TKody from)
{
    util::TKonwerter converter;
    converter.SetCRLF(false);
    return converter.ConvertTables(text, from, util::TKody::kMaz);
}

// Kinds where a positive amount means money leaving the cash desk; a kind not listed here counts
// as incoming.
bool PaysOut(model::SectionCode kind)
{
    using model::SectionCode;
    return kind == SectionCode::kOrder || kind == SectionCode::kPurchase || kind == SectionCode::kWaste;
}

// Declared ahead because BuildCashVoucherMarkup calls it; the definition is in the second unnamed
// namespace, which is the same one within this file.
std::string FillCashVoucherMarkup(const CashVoucherFacts& facts, CashVoucherHost& host, const std::string& stored);

}  // namespace

std::string_view VoucherKindText(VoucherKind kind) { return kind == VoucherKind::kKP ? "KP" : "KW"; }

VoucherKind VoucherKindOf(model::SectionCode kind, Currency amount)
{
    // A sales invoice of 100 gives true != false, so KP; a purchase of 100 gives true != true, so
    // KW; a purchase of -100 gives false != true, so KP. Zero counts as positive.
    return ((amount >= Currency()) != PaysOut(kind)) ? VoucherKind::kKP : VoucherKind::kKW;
}

CashVoucherFacts GatherCashVoucherFacts(const CashPayment& payment, CashVoucherHost& host)
{
    CashVoucherFacts facts;
    facts.Kind = VoucherKindOf(payment.Kind, payment.Amount);
    facts.Number = payment.VoucherNumber;
    facts.Today = host.Today();
    facts.DocumentDate = host.DocumentDate(payment.Kind, payment.Key);
    facts.Counterparty = host.Counterparty(payment.Kind, payment.Key);
    facts.Heading = host.DocumentHeading(payment.Kind, payment.Key);
    facts.Issuer = host.Issuer();
    facts.CurrencyText = payment.CurrencyCode.empty() ? "zł"_w : payment.CurrencyCode;
    facts.Title = payment.Title;
    // The sign is dropped only after Kind was derived from it above; a KW of -50 is printed as 50.
    facts.Amount = payment.Amount < Currency() ? -payment.Amount : payment.Amount;
    return facts;
}

std::string AmountInWordsForCurrency(Currency amount, std::string_view currencyText)
{
    std::string words;
    const double value = amount.ToDouble();
    // Both spellings are needed: an empty currency code was turned into "zł" when the facts were
    // gathered, while a payment that carries "PLN" keeps it.
    if (currencyText == "zł"_w || currencyText == "PLN")
        model::AmountInWords(model::kZloty, words, value);
    else if (currencyText == "EUR")
        model::AmountInWords(model::kEuro, words, value);
    else if (currencyText == "USD")
        model::AmountInWords(model::kDollar, words, value);
    else
        model::AmountInWordsNamed(std::string(currencyText), words, value);
    return words;
}

// Free texts are escaped here, while the company blocks from the host are already XML elements and
// go in as they are; escaping those would print their tags as text.
std::string BuildCashVoucherXml(const CashVoucherFacts& facts, CashVoucherHost& host)
{
    using util::MakeXmlElement;
    using util::XmlEscape;
    std::string body;
    // Today is the voucher's own date of issue; the date of the paid document goes into the
    // attribute of "Dokument" below, under the same name.
    body += MakeXmlElement("DataWystawienia", util::DateToDotted(facts.Today));
    body += MakeXmlElement("Wystawił"_w, XmlEscape(facts.Issuer));
    body += MakeXmlElement("Waluta", XmlEscape(facts.CurrencyText));
    body += MakeXmlElement("Rodzaj", XmlEscape(VoucherKindText(facts.Kind)));
    body += MakeXmlElement("Tytułem"_w, XmlEscape(facts.Title));
    body += MakeXmlElement("Kwota", util::FormatCurrPlain("%n", facts.Amount));
    body += MakeXmlElement("Słownie"_w, XmlEscape(AmountInWordsForCurrency(facts.Amount, facts.CurrencyText)));
    body += MakeXmlElement("Dokument", XmlEscape(facts.Heading),
                           "DataWystawienia=\"" + util::DateToDotted(facts.DocumentDate) + "\"");
    body += MakeXmlElement("Firma", host.CompanyForPrint("Moja firma"));
    // The counterparty stands under this element for both kinds, also when a KW pays money out to
    // it.
    body += MakeXmlElement("Wpłacający"_w, host.CompanyForPrint(facts.Counterparty));
    // The number stands in an attribute: its quotes are escaped too.
    return MakeXmlElement("KPKW", body, "Numer=\"" + util::XmlEscapeAttr(facts.Number) + "\"");
}

std::string BuildCashVoucherMarkup(const CashVoucherFacts& facts, CashVoucherHost& host)
{
    // Without a template the result is an empty text, which PrintCashVoucher still passes on
    // beside the XML.
    std::optional<std::string> stored = host.ReadTextTemplate("kpkw");
    if (!stored)
        return {};
    try {
        return FillCashVoucherMarkup(facts, host, *stored);
    } catch (const orv::Error& error) {
        qCWarning(app::Log) << "cash voucher text form:" << platform::Win1250ToUtf8(error.what()).c_str();
        // A damaged template (a field without its width) gives no text form;
        // the XML form is output as usual.
        return {};
    }
}

namespace {

std::string FillCashVoucherMarkup(const CashVoucherFacts& facts, CashVoucherHost& host, const std::string& stored)
{
    // The template and footer are converted together before a field is filled, and fill converts
    // each value by itself. Converting the whole text after filling would convert the values a
    // second time.
    std::string text = ToMazovia(stored + host.PrintFooter(), util::TKody::kLat);
    const bool receipt = facts.Kind == VoucherKind::kKP;
    // Puts one value into its fixed-width field in text. A field without its width throws
    // orv::Error, which BuildCashVoucherMarkup catches.
    const auto fill = [&text](std::string_view tag, const std::string& value) {
        util::FillFixedWidthField(tag, util::ConvertToMazovia(value), text);
    };
    fill("<data d=", util::DateToDotted(facts.Today));
    fill("<tytul d=", receipt ? "Dowód wpłaty"_w : "Dowód wypłaty"_w);
    fill("<nr d=", facts.Number);
    fill("<klityt d=", receipt ? "Wpłacający"_w : "Przyjmujący"_w);
    host.WriteCompanyForPrint(facts.Counterparty, text);
    fill("<wpl d=", receipt ? "Wpłata"_w : "Wypłata"_w);
    fill("<dok d=", facts.Heading);
    fill("<dokdata d=", util::DateToDotted(facts.DocumentDate));
    // Settles the blocks that depend on a title, with 0 for an empty one and 1 otherwise, before
    // the title itself is filled in.
    util::ResolveIfBlocks("<if tyt=", text, facts.Title.empty() ? 0 : 1);
    fill("<tytulem d=", facts.Title);
    fill("<przyjm d=", receipt ? "przyjmie" : "wypłaci"_w);
    fill("<kwota d=", util::FormatNumberSpec("%f", facts.Amount));
    fill("<waluta d=", facts.CurrencyText);
    fill("<slownie d=", AmountInWordsForCurrency(facts.Amount, facts.CurrencyText));
    // The two signature captions: on a KP the issuer has received and the other side pays in; on a
    // KW the issuer has paid out and the other side has received.
    fill("<nazt1 d=", receipt ? "przyjął"_w : "wypłacił"_w);
    fill("<nazt2 d=", receipt ? "wpłaca"_w : "przyjął"_w);
    fill("<naz1 d=", facts.Issuer);
    // The issuer's name is printed under the first signature, but the second gets an empty value.
    fill("<naz2 d=", "");
    host.WriteCompanyForPrint("Moja firma", text);
    // Comes last, since the steps above look for their tags in the markup, and its result is the
    // text that goes to the printer.
    return host.MarkupToPrinterCodes(text);
}

}  // namespace

bool PrintCashVoucher(const CashPayment& payment, CashVoucherHost& host)
{
    const CashVoucherFacts facts = GatherCashVoucherFacts(payment, host);
    const std::string xml = BuildCashVoucherXml(facts, host);
    const std::string markup = BuildCashVoucherMarkup(facts, host);
    // The wording follows the host's own judgement of the direction, not facts.Kind. It gets the
    // payment's amount with its sign, because facts.Amount has lost it.
    const std::string title =
        "Dowód "_w + (host.IsIncomingAmount(payment.Kind, payment.Key, payment.Amount) ? "wpłaty"_w : "wypłaty"_w) +
        " nr " + payment.VoucherNumber;
    return host.OutputDocument("kpkw", title, payment.Flag, xml, markup);
}

}  // namespace orv::app
