// Interest tables: the downloaded table (XML of any bytes) and the packed
// histories kept in the settings, and the interest computed over them.

#include "fuzz_support.h"

#include "model/interest.h"
#include "platform/error.h"

using namespace orv::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::int32_t days = input.Int32();
    const std::int32_t amount = input.Int32();
    const std::string_view text = input.Rest();

    TOdsetki interest;
    if (choice & 1) {
        orv::fuzz::Refusable([&] { interest.ParseXml(text, orv::fuzz::kToday); });
    } else {
        orv::fuzz::Refusable([&] { interest.LoadFromString(text); });
        std::string written;
        interest.SaveToString(written);
        TOdsetki again;
        again.LoadFromString(written);
        std::string rewritten;
        again.SaveToString(rewritten);
        ORV_FUZZ_CHECK(rewritten == written);
    }
    // A range of any length from a day of the last hundred years.
    const orv::DateTime from = orv::fuzz::kToday - (static_cast<std::uint32_t>(amount) % 36500);
    const orv::DateTime to = from + days % 40000;
    for (const TStawkiLista* rates : {&interest.Statutory, &interest.Tax}) {
        // A sum beyond an amount's range is refused.
        orv::fuzz::Refusable([&] { (void)rates->CalcInterest(orv::Currency::FromRaw(amount), from, to); });
        std::string current;
        rates->CurrentRateText(current);
    }
    return 0;
}
