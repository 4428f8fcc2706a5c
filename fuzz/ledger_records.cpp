// The ledger's stored records read from damaged or hand-edited texts: a
// column tree (XML), the business events, the remembered event values and a
// month's book (packed records), the book's cells also checked against a
// tree of every column type.  A text that is read is written again; what was written
// reads back to the same text.

#include "fuzz_support.h"

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_entries.h"

#include <memory>
#include <string>

namespace {

template <class Record> void RoundTrip(std::string_view text)
{
    Record first;
    try {
        first.SetAsString(text);
    } catch (const orv::Error&) {
        return;
    }
    const std::string written = first.GetAsString();
    Record second;
    second.SetAsString(written);
    if (second.GetAsString() != written)
        __builtin_trap();
}

void TreeRoundTrip(std::string_view text)
{
    orv::finance::TKolumna first;
    try {
        first.LoadFromXmlText(text);
    } catch (const orv::Error&) {
        return;
    }
    const std::string written = first.SaveToXmlText();
    orv::finance::TKolumna second;
    second.LoadFromXmlText(written);
    if (second.SaveToXmlText() != written)
        __builtin_trap();
    std::vector<orv::finance::TKolumna*> columns;
    second.CollectJpkColumns(columns);
    (void)second.CollectVatRates();
    (void)second.GetPostingDateType({});
}

void BookRoundTrip(std::string_view text)
{
    RoundTrip<orv::finance::TZeszyt>(text);
    orv::finance::TZeszyt book;
    try {
        book.SetAsString(text);
    } catch (const orv::Error&) {
        return;
    }
    static const auto tree = [] {
        auto root = std::make_unique<orv::finance::TKolumna>();
        root->LoadFromXmlText(
            R"(<k><k i="w" n="W" t="1"/><k i="s" n="S" t="2" s="w"/><k i="v" n="V" t="3" v="23 %"/>)"
            R"(<k i="l" n="L" t="5"/><k i="d" n="D" t="11"/><k i="e" n="E" t="12"/><k i="n" n="N" t="8"/>)"
            R"(<k i="z" n="Z" t="6"/><k i="k" n="K" t="7"/></k>)");
        return root;
    }();
    for (int i = 0; i < book.Count(); ++i) {
        try {
            book.GetItem(i)->CheckCells(*tree);
            (void)book.GetItem(i)->GetFilledCells(*tree, {});
        } catch (const orv::finance::DamagedLedgerRecord&) {}
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t kind = input.Byte() % 4;
    const std::string_view text = input.Rest();
    if (kind == 0)
        TreeRoundTrip(text);
    else if (kind == 1)
        RoundTrip<orv::finance::TZdarzeniaLista>(text);
    else if (kind == 2)
        RoundTrip<orv::finance::TZdarzeniaOstatnieLista>(text);
    else
        BookRoundTrip(text);
    return 0;
}
