// Packed fields of stored records: numbers, amounts, dates, times, flags,
// integer and amount lists, hexadecimal lists, name indexes and nested
// records, read from damaged or planted texts.

#include "fuzz_support.h"

#include "util/records/packed_record.h"
#include "util/records/str_class.h"

#include <exception>
#include <vector>

using namespace orv::util;
using orv::fuzz::Refusable;

// The first byte picks one of eight groups of packed-field functions, the second sets parameters
// for the hexadecimal and field-removal cases, and the rest is the text under test. Where a value
// must survive being written and read, the two results are compared; the other calls only have to
// return. Calls that may refuse a text sit in their own Refusable, so one refusal does not keep
// the calls after it from running.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::uint8_t param = input.Byte();
    const std::string_view text = input.Rest();

    switch (choice % 8) {
    case 0: {
        // Integers and amounts read back to what is written from them.
        const std::int32_t i = PackedToInt(text, 7);
        // Compares the number, not the text: damaged text need not come back as it was, but the
        // number read from it must. Both reads pass the same 7.
        ORV_FUZZ_CHECK(PackedToInt(IntToPacked(i), 7) == i);
        Refusable([&] {
            const std::int64_t v = PackedToInt64(text);
            ORV_FUZZ_CHECK(PackedToInt64(Int64ToPacked(v)) == v);
        });
        // The passes set neither flag, then ThreeDecimals, then FourDecimals, never both. Writing
        // and reading share one options value, as an amount is only comparable under the same
        // decimals.
        for (int decimals = 0; decimals < 3; ++decimals)
            Refusable([&] {
                const PackedAmountOptions options{.ThreeDecimals = decimals == 1, .FourDecimals = decimals == 2};
                const orv::Currency c = PackedToCurr(text, options);
                ORV_FUZZ_CHECK(PackedToCurr(CurrToPacked(c, options), options) == c);
            });
        Refusable([&] { (void)DigitPairsToChars(text); });
        (void)CharsToDigitPairs(text);
        break;
    }
    case 1:
        Refusable([&] {
            const orv::DateTime d = PackedToDate(text, 5);
            // The round trip stands first in the condition, so it runs for an empty text too; only
            // its result is then ignored.
            ORV_FUZZ_CHECK(PackedToDate(DateToPacked(d), 5) == d || text.empty());
        });
        Refusable([&] { (void)PackedToTime(text); });
        Refusable([&] {
            const orv::DateTime d = PackedToDateTime(text, 5);
            (void)DateTimeToPacked(d);
        });
        (void)FieldTextToBool(text);
        (void)DigitTextToBool(text, true);
        break;
    case 2: {
        TIntArr list = SplitToIntList(text, kListSeparator);
        (void)IntListToPackedText(list, kListSeparator);
        // The list still holds the numbers of the first split, so this also tries reading into a
        // list that is not empty.
        PackedTextToIntArray(list, text, kFieldSeparator);
        (void)IntArrayToPackedText(list, kFieldSeparator);
        TStringList strings;
        UnpackFieldsToList(strings, text, 3);
        // If this refuses, the call below writes whatever the list holds by then.
        Refusable([&] { SplitIntoObjects(strings, text, kFieldSeparator); });
        (void)ObjectsToPackedText(strings, kFieldSeparator);
        break;
    }
    case 3: {
        TIntArr list;
        // With param 85 the second argument is 85 % 40 = 5 and the last is 1 + 85 / 40 % 8 = 3. As
        // param is at most 255, the last stays within 1 to 7. Writing must use the same last
        // argument as reading.
        HexToIntList(list, param % 40, text, -1, 1 + param / 40 % 8);
        (void)IntListToHex(list, -1, 1 + param / 40 % 8);
        break;
    }
    case 4:
        Refusable([&] {
            TFlArr amounts;
            PackedTextToCurrArray(amounts, text);
            (void)CurrArrayToPackedText(amounts);
        });
        break;
    case 5: {
        // Names, a byte 0, then the stored text.
        const size_t zero = text.find('\0');
        TStringList names = SplitToList(text.substr(0, zero), kFieldSeparator);
        // Without a byte 0 the names take the whole text, and the stored part must be set empty
        // here: npos + 1 wraps to 0 and would give the whole text again.
        const std::string_view stored = zero == std::string_view::npos ? std::string_view() : text.substr(zero + 1);
        TIntArr indexes;
        Refusable([&] { PackedNamesToIndexes(indexes, stored, names); });
        Refusable([&] { PackedNamesToIndexesAdding(indexes, stored, names); });
        // Works on the indexes and names as the two calls above left them, even after a refusal.
        Refusable([&] { (void)IndexesToPackedNames(indexes, names); });
        break;
    }
    case 6: {
        // Nesting restores every text without the two outer escapes.
        const std::string unescaped = UnescapeNestedSeparators(text);
        (void)EscapeNestedSeparators(unescaped);
        if (text.find('\x99') == std::string_view::npos && text.find('\x9A') == std::string_view::npos)
            ORV_FUZZ_CHECK(UnescapeNestedSeparators(EscapeNestedSeparators(text)) == text);
        (void)StringCrc32(text);
        (void)ShortHashKey(text);
        break;
    }
    default: {
        std::vector<std::uint8_t> indexes;
        // Each set bit adds three times its position, so the indexes ascend from 0 to at most 21.
        // A param of 5 (bits 0 and 2) gives 0 and 6; a param of 0 gives an empty list.
        for (int bit = 0; bit < 8; ++bit)
            if (param >> bit & 1)
                indexes.push_back(static_cast<std::uint8_t>(bit * 3));
        Refusable([&] { (void)RemovePackedFields(text, indexes); });
        break;
    }
    }
    return 0;
}
