/*
 * Answers the print writers by passing their questions to the program's kind and wording
 * functions. Template kinds, headings and translations are looked up through the one context, held
 * by reference, so it must outlive this object. Amounts in words do not use the context: the
 * currency code and the language choose the routine.
 */
#include "output/xml/print_xml_services.h"

#include "model/amount_in_words_pl.h"
#include "util/amounts/amount_in_words_en.h"

namespace orv::output {

model::SectionCode KindContextPrintServices::KindOfTemplate(std::string_view templateKind) const
{
    return app::KindFromFileName(templateKind, context_);
}

bool KindContextPrintServices::HasOriginalCopyMark(std::string_view templateKind) const
{
    return app::HasOriginalCopyMark(templateKind, context_);
}

std::string KindContextPrintServices::DocumentHeading(model::SectionCode kind, std::string_view key, DateTime issueDate,
                                                      std::string_view language) const
{
    return app::GetDocumentHeading(kind, key, context_,
                                   {.ForPrint = true, .Language = std::string(language), .IssueDate = issueDate});
}

std::string KindContextPrintServices::Translate(std::string_view text, std::string_view language) const
{
    return context_.TranslatePrintText(std::string(text), language);
}

std::string KindContextPrintServices::AmountInWords(Currency amount, std::string_view currencyCode, bool foreign) const
{
    // Stays -1 for a code outside the three below, which is then handed on as text. The match is
    // exact, so "eur" counts as such a code.
    int named = -1;
    if (currencyCode.empty() || currencyCode == "PLN")
        named = 0;
    else if (currencyCode == "EUR")
        named = 1;
    else if (currencyCode == "USD")
        named = 2;
    const double value = amount.ToDouble();
    // The signed value goes to the English routine unchanged. "USD" sends index 2 and an empty
    // code, "GBP" sends index 1 together with its code.
    if (foreign)
        return util::AmountInWordsEnglish(true, named < 0 ? 1 : named, named < 0 ? currencyCode : std::string_view(),
                                          value);
    // The Polish words are made for amounts not below zero: a negative one
    // (a document that gives money back) is written as "minus" and its words.
    std::string text;
    // Both calls fill text and get the value without its sign; -12.50 is worded as 12.50 and the
    // return puts "minus " in front.
    if (named < 0)
        model::AmountInWordsNamed(std::string(currencyCode), text, value < 0 ? -value : value);
    else
        model::AmountInWords(named, text, value < 0 ? -value : value);
    return value < 0 ? "minus " + text : text;
}

}  // namespace orv::output
