// The lists of cash-voucher numbers used in the period ("last.kp.lst",
// "last.kw.lst" of a company's data folder), of any content: loaded, a
// number proposed, recorded and released, saved and loaded again.  A
// proposed number is recorded; the saved lists load back as they were.

#include "fuzz_support.h"

#include "model/cash_voucher_numbers.h"

namespace fs = std::filesystem;
using orv::model::TKpwNr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view kp = input.Text();
    const std::string_view number = input.Text();
    const std::string_view kw = input.Rest();

    const fs::path folder = orv::fuzz::FreshFolder("vouchers");
    orv::fuzz::WriteFile(folder / "last.kp.lst", kp);
    orv::fuzz::WriteFile(folder / "last.kw.lst", kw);

    TKpwNr numbers(choice & 1, choice >> 1 & 1, choice & 4);
    try {
        numbers.LoadFromFolder(folder);
    } catch (const orv::Error&) {
        return 0;
    }
    const bool isKp = choice & 8;
    const orv::DateTime now = orv::fuzz::kToday + (choice >> 4) * 40;
    const std::string next = numbers.NextNumber(isKp, nullptr, nullptr, now);
    ORV_FUZZ_CHECK(!next.empty());
    (void)numbers.Record(next, isKp);
    // A typed number holds no line break.
    if (number.find_first_of("\r\n") == std::string_view::npos)
        (void)numbers.Record(number, !isKp);
    numbers.Release(number, isKp);
    orv::util::TStringList with;
    with.Add(std::string(number));
    (void)numbers.NextNumber(!isKp, &with, &numbers.KpNumbers, now);

    numbers.SaveToFolder(folder);
    TKpwNr again(choice & 1, choice >> 1 & 1, choice & 4);
    again.LoadFromFolder(folder);
    ORV_FUZZ_CHECK(again.KpNumbers.ToVector() == numbers.KpNumbers.ToVector());
    ORV_FUZZ_CHECK(again.KwNumbers.ToVector() == numbers.KwNumbers.ToVector());
    return 0;
}
