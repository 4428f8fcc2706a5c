// The ledger's stored records read from damaged or hand-edited texts: a
// column tree (XML), the business events and the remembered event values
// (packed records).  A text that is read is written again; what was written
// reads back to the same text.

#include "fuzz_support.h"

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t kind = input.Byte() % 3;
    const std::string_view text = input.Rest();
    if (kind == 0)
        TreeRoundTrip(text);
    else if (kind == 1)
        RoundTrip<orv::finance::TZdarzeniaLista>(text);
    else
        RoundTrip<orv::finance::TZdarzeniaOstatnieLista>(text);
    return 0;
}
