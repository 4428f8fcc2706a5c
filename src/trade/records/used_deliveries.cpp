/*
 * Writes and reads the quantities of positions as delimited records, one record per position in
 * order. Writing produces the plain form without deliveries, while reading also accepts several
 * quantities in a record and adds them up.
 */
#include "trade/records/used_deliveries.h"

#include "util/records/packed_record.h"

#include <cmath>

namespace orv::trade {

namespace {

constexpr char kRecordSeparator = '\x96';
constexpr char kPartSeparator = '\x9A';
constexpr char kValueSeparator = '\x9D';

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

std::string PackPositionQuantities(const std::vector<Currency>& quantities)
{
    std::string text;
    for (size_t i = 0; i < quantities.size(); ++i) {
        if (i > 0)
            text += kRecordSeparator;
        // Ten-thousandths to thousandths, half away from zero.
        const auto thousandths = static_cast<std::int32_t>(std::llround(static_cast<double>(quantities[i].Raw()) / 10));
        // The identifier part before this separator stays empty. A quantity of 2.5 has the raw
        // value 25000 and is packed as 2500.
        text += kPartSeparator;
        text += util::IntToPacked(thousandths);
    }
    return text;
}

std::vector<Currency> ReadPositionQuantities(std::string_view text)
{
    std::vector<Currency> quantities;
    // Split returns one empty piece for an empty text, which would read as a position with
    // quantity 0.
    if (text.empty())
        return quantities;
    for (std::string_view record : Split(text, kRecordSeparator)) {
        std::int64_t sum = 0;
        const size_t part = record.find(kPartSeparator);
        // A record without this separator still adds a quantity of 0, so later records keep their
        // position index.
        if (part != std::string_view::npos) {
            std::string_view values = record.substr(part + 1);
            // Cuts off the warehouse part; without one, find gives npos and substr keeps
            // everything.
            values = values.substr(0, values.find(kPartSeparator));
            for (std::string_view value : Split(values, kValueSeparator))
                sum += util::PackedToInt(value, 0);
        }
        // Thousandths go back to ten-thousandths: entries of 1500 and 500 sum to 2000, raw 20000,
        // a quantity of 2.
        quantities.push_back(Currency::FromRaw(sum * 10));
    }
    return quantities;
}

}  // namespace orv::trade
