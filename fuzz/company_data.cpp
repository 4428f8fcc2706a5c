// Company data pasted or typed by a user, or read from old files: tax
// numbers (NIP) and their check digit, input masks, blocks of company data,
// streets and legal forms of company names.

#include "fuzz_support.h"

#include "platform/error.h"
#include "util/company/company_data.h"

using namespace orv::util;

// Uses the first byte to pick one of three groups of calls and the second as a small signed
// number, then runs the group on the remaining text, whole or cut at its first zero byte. Nothing
// is compared and nothing caught, so a run fails by a crash or an escaping exception.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    // The range is -8 to 55, so values below zero get tried too: byte 0 gives -8, byte 63 gives
    // 55, and 64 starts over at -8.
    const std::int32_t number = input.Byte() % 64 - 8;
    const std::string_view text = input.Rest();
    const size_t zero = text.find('\0');
    const std::string_view first = text.substr(0, zero);
    const std::string_view second = zero == std::string_view::npos ? std::string_view() : text.substr(zero + 1);

    switch (choice % 3) {
    case 0: {
        for (int flags = 0; flags < 4; ++flags)
            (void)IsValidNip(text, {.AcceptOtherLength = (flags & 1) != 0, .Strict = (flags & 2) != 0});
        std::string prefix, rest;
        SplitCountryPrefix(text, prefix, rest);
        (void)WeightedDigitSum(first, second);
        (void)ApplyInputMask(first, second, number);
        (void)ExtractDigitGroup(text, number);
        (void)NextBreakPos(text, number);
        break;
    }
    case 1: {
        // Choice 28 lands here (28 % 3 is 1) and passes the city list to both calls. In that list
        // d is written \x64, since a plain d would extend the \xF3 escape.
        std::string name, street, postalCode, city, nip;
        const TStringList cities{std::string(second), "\xA3\xF3\x64\x9F"};  // Łódź
        ParseCompanyDataBlock(first, name, street, postalCode, city, nip, choice & 4 ? &cities : nullptr);
        (void)CompanyAddressBlock(name, street, postalCode, city, number, 1 + (choice >> 3 & 1),
                                  choice & 16 ? &cities : nullptr);
        break;
    }
    default:
        (void)CapitalizeFirstLetter(text, choice & 4);
        (void)NormalizeStreetPrefix(text);
        (void)RemoveStreetPrefix(text);
        (void)StripCompanyForms(text);
        (void)CleanNamePart(text);
        (void)StripShortLabel(text);
        (void)RemoveDigitRuns(text, number);
        break;
    }
    return 0;
}
