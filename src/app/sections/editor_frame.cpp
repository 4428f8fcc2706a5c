/*
 * Derives the headline and the editor buttons from the kind code and a few flags, without keeping
 * state. The headline goes through the special codes first and falls back to a phrase built from
 * the kind's name and key. The buttons start hidden and are switched on by code ranges once an
 * entry is open with nothing laid over it.
 */
#include "app/sections/editor_frame.h"

#include "model/document_kinds.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "util/text/locale_compare.h"

#include <initializer_list>

namespace orv::app {

using namespace orv::literals;
using model::SectionCode;

namespace {

bool InRange(SectionCode code, int from, int to)
{
    const int value = model::ToInt(code);
    return value >= from && value <= to;
}

bool OneOf(SectionCode code, std::initializer_list<int> values)
{
    for (int value : values)
        if (model::ToInt(code) == value)
            return true;
    return false;
}

// The kind's word starts the sentence's second word in lower case.
std::string LowerFirst(std::string text)
{
    // Lowers one byte, so an accented first letter needs a single-byte encoding.
    if (!text.empty())
        text.replace(0, 1, util::AnsiLowerCase(text.substr(0, 1)));
    return text;
}

}  // namespace

std::string EditorHeadlineText(const HeadlineInput& input)
{
    const SectionCode kind = input.Kind;
    const int value = model::ToInt(kind);
    if (value == 155)
        return "Edycja załączników towaru „"_w + input.GoodsName + "”:"_w;
    if (value >= 120 && value <= 125)
        return model::DocumentKindName(kind, model::kNominative) + ":";
    if (OneOf(kind, {200, 201, 202, 205}))
        return "Edycja pozycji nr " + std::to_string(input.LedgerRow) + ":";
    if (value == 203)
        return "Edycja środków trwałych:"_w;
    if (value == 204)
        return "Edycja odpadów:"_w;
    if (value == 210)
        return input.ReportTitle + ":";
    // Tested after the special codes, so the flag has no effect on their headlines; the key is
    // left out here.
    if (input.CollectiveOrder)
        return "Edycja Zamówienia Zbiorczego:"_w;
    return "Edycja " + LowerFirst(model::DocumentKindWithNumber(kind, input.Key, model::kGenitive)) + ":";
}

EditorButtons EditorButtonsFor(const EditorButtonsInput& input)
{
    EditorButtons buttons;
    if (!input.EntryOpen || input.OverlayView)
        return buttons;
    const SectionCode s = input.Section;
    // Code 9 is in neither group, and 11 can be renumbered but has no price buttons.
    const bool documents = InRange(s, 1, 8) || InRange(s, 10, 13);
    const bool priced = InRange(s, 1, 8) || OneOf(s, {10, 12, 13});
    buttons.Ceny = priced || s == SectionCode::kGoods;
    buttons.Duplikat = OneOf(s, {1, 3, 4, 5, 7, 8, 10, 12, 13});
    buttons.Korekta = model::IsCorrectable(s);
    buttons.ZmienNr = documents && !input.CollectiveOrder;
    // Unlike the two groups above, this range takes in 9.
    buttons.Kategorie =
        (InRange(s, 1, 13) || s == SectionCode::kGoods || s == SectionCode::kCompanies) && !input.CollectiveOrder;
    buttons.NoweCeny = priced && input.OffersNewPrices;
    buttons.Kopiuj = s == SectionCode::kPurchase;
    return buttons;
}

}  // namespace orv::app
