#include "finance/receivables/legacy_payments.h"

#include "finance/log_category.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/records/packed_record.h"

#include <algorithm>
#include <cctype>

namespace orv::finance {

namespace {

using model::SectionCode;

constexpr char kRecordEnd = '\x96';
constexpr char kPartEnd = '\x95';
constexpr char kReferenceMark = '\x98';
constexpr char kTitleMark = '\xA8';
constexpr std::string_view::size_type npos = std::string_view::npos;

// The characters from `from` (clipped to the text) up to `to`.
std::string_view Between(std::string_view text, size_t from, size_t to)
{
    if (from >= text.size() || to <= from)
        return {};
    return text.substr(from, to - from);
}

DateTime PackedDateAt(std::string_view text, size_t from)
{
    try {
        return util::PackedToDate(Between(text, from, from + 4), 0);
    } catch (const orv::Error& error) {
        qCWarning(finance::Log) << "reading the date of an old payment:"
                                << platform::Win1250ToUtf8(error.what()).c_str();
        return 0;
    }
}

orv::Currency AmountOf(std::string_view text)
{
    try {
        return util::ParseAmountDots(text);
    } catch (const orv::Error& error) {
        qCWarning(finance::Log) << "reading the amount of an old payment:"
                                << platform::Win1250ToUtf8(error.what()).c_str();
        return {};
    }
}

// An amount text, with the currency code in its last three characters when
// it does not end with a digit.
void ReadAmount(std::string_view text, model::TWalutyLista& currencies, TPlatFaktura& record)
{
    if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text.back()))) {
        const size_t codeStart = text.size() >= 3 ? text.size() - 3 : 0;
        record.Currency = currencies.FindOrAdd(text.substr(codeStart), true);
        text = text.substr(0, codeStart);
    }
    record.Amount = AmountOf(text);
}

// The end of the part that starts after `from`: the next 0x95, or the 0x96
// that closes the record before it, or the end of the text; and whether
// another part of the same record follows.
struct PartEnd {
    size_t End;
    bool More;
};
PartEnd FindPartEnd(std::string_view text, size_t from)
{
    const size_t part = text.find(kPartEnd, from);
    const size_t record = text.find(kRecordEnd, from);
    if (record != npos && (part == npos || record < part))
        return {record, false};
    if (part == npos)
        return {text.size(), false};
    return {part, true};
}

TPlatItem ReadItem(std::string_view text, DateTime issued)
{
    TPlatItem item;
    if (!text.empty() && text.front() == '\'') {
        item.Date = issued;
        text.remove_prefix(1);
    } else {
        item.Date = PackedDateAt(text, 0);
        text = text.size() > 4 ? text.substr(4) : std::string_view();
    }
    const size_t reference = text.find(kReferenceMark);
    const size_t title = text.find(kTitleMark, reference == npos ? 0 : reference);
    item.Amount = AmountOf(text.substr(0, std::min(reference, title)));
    if (reference != npos)
        item.Nr = std::string(Between(text, reference + 1, title == npos ? text.size() : title));
    if (title != npos)
        item.Title = std::string(text.substr(title + 1));
    return item;
}

// The records of a text: each starts with its number up to its first 0x95
// (sep) and the issue date after it; readRest reads the rest and returns
// where the record ends (its 0x96 or the end of the text).
template <class ReadRest> std::vector<TPlatFaktura> ReadRecords(std::string_view text, ReadRest&& readRest)
{
    std::vector<TPlatFaktura> records;
    size_t start = 0;
    size_t sep = text.find(kPartEnd);
    while (sep != npos) {
        TPlatFaktura& record = records.emplace_back();
        record.Number = std::string(Between(text, start, sep));
        record.Date = PackedDateAt(text, sep + 1);
        start = readRest(record, sep) + 1;
        sep = start < text.size() ? text.find(kPartEnd, start) : npos;
    }
    return records;
}

}  // namespace

SectionCode GetLegacyDocumentKind(std::string_view number)
{
    if (number.empty())
        return SectionCode::kSalesInvoice;
    switch (number.front()) {
    case '\x98': return SectionCode::kCorrection;
    case '\x9A': return SectionCode::kDeliveryNote;
    case '\x9D': return SectionCode::kCostEstimate;
    case '\x90': return SectionCode::kBill;
    case '\xA1': return SectionCode::kOrder;
    case '\xA2': return SectionCode::kExportInvoice;
    default: return SectionCode::kSalesInvoice;
    }
}

std::string LegacyDocumentNumber(std::string_view number)
{
    return std::string(GetLegacyDocumentKind(number) == SectionCode::kSalesInvoice ? number : number.substr(1));
}

std::vector<TPlatFaktura> ParsePlat(std::string_view text, model::TWalutyLista& currencies, PlatOptions options)
{
    return ReadRecords(text, [&](TPlatFaktura& record, size_t sep) {
        record.DueDate = PackedDateAt(text, sep + 5);
        PartEnd part = FindPartEnd(text, sep + 1);
        ReadAmount(Between(text, sep + 9, part.End), currencies, record);
        while (part.More) {
            const PartEnd next = FindPartEnd(text, part.End + 1);
            if (!options.SkipItems)
                record.Items.push_back(ReadItem(Between(text, part.End + 1, next.End), record.Date));
            part = next;
        }
        return part.End;
    });
}

std::vector<TPlatFaktura> ParseDPlat(std::string_view text, model::TWalutyLista& currencies)
{
    return ReadRecords(text, [&](TPlatFaktura& record, size_t sep) {
        const size_t end = std::min(text.find(kRecordEnd, sep + 1), text.size());
        ReadAmount(Between(text, sep + 5, end), currencies, record);
        return end;
    });
}

}  // namespace orv::finance
