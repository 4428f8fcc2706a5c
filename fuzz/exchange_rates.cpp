// Exchange rates: the national bank's rate tables (XML of any bytes) applied
// to the user's currencies, and the packed rate histories kept in the
// settings.  A history read and written again must read back to the same
// text.

#include "fuzz_support.h"

#include "model/currencies.h"
#include "platform/error.h"

using namespace orv::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view text = input.Rest();

    TWalutyLista currencies;
    if (choice & 1) {
        // A table for the currencies kept here.
        for (const char* code : {"EUR", "USD", "CHF", "GBP"})
            (void)currencies.FindOrAdd(code, true);
        orv::fuzz::Refusable([&] { currencies.ParseRateTable(text, orv::fuzz::kToday); });
    } else {
        orv::fuzz::Refusable([&] { currencies.SetAsString(text); });
        const std::string written = currencies.GetAsString();
        TWalutyLista again;
        again.SetAsString(written);
        ORV_FUZZ_CHECK(again.GetAsString() == written);
    }
    currencies.SortByCode();
    for (int kind = 0; kind < 3; ++kind)
        (void)currencies.DisplayItems(kind, choice & 2, orv::fuzz::kToday - (choice >> 2));
    for (int i = 0; i < currencies.Count(); ++i)
        (void)currencies.GetItem(i)->Rates.TrimmedAsString();
    return 0;
}
