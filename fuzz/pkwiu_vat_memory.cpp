// The memory of VAT rates per PKWiU code ("vatinfo.lst"): a damaged or
// hand-edited file is looked up and changed by the editor without a crash.

#include "fuzz_support.h"

#include "output/xml/pkwiu_vat_memory.h"
#include "util/text/text_helpers.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const int rate = static_cast<int>(input.Byte() % 8) - 1;
    const std::string code(input.Text());
    const std::string other(input.Text());
    const orv::trade::VatRateList rates;
    orv::output::PkwiuVatMemory memory(rates);
    memory.SetText(std::string(input.Rest()));

    (void)memory.GetRememberedVatRate(code);
    memory.RememberVatRate(code, rate);
    // A code remembered for a rate is found with that rate, whatever the
    // text held before.
    const std::string trimmed = orv::util::Trim(code);
    if (rate >= 0 && rate < rates.Count() && !trimmed.empty() &&
        trimmed.find_first_of(std::string("\0\1", 2)) == std::string::npos && memory.GetRememberedVatRate(code) != rate)
        __builtin_trap();
    memory.RememberVatRate(other, rate);
    (void)memory.FindVatForPkwiu(other);
    return 0;
}
