/*
 * Carries a trade document between its in-memory record and two INI stores, one for the header and
 * one for the positions, both using the same section key. Transfers have a small key set of their
 * own, cost estimates hold their positions as undivided texts, and the other kinds with position
 * columns get one entry per position. The kind, the used header fields and the options decide
 * which keys take part. Writing remembers the keys it stored, leaves out values equal to their
 * defaults and ends by deleting stale keys, so the defaults used for reading and writing have to
 * agree.
 */
#include "trade/records/document_record.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "trade/log_category.h"
#include "trade/records/earlier_goods_texts.h"
#include "trade/records/position_columns.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

// The packed start time of a header without "Godz": 00:00:41.
constexpr std::string_view kDefaultTimeFrom = "  I";
// The packed time 00:00:00, the default of "GodzDo".
constexpr std::string_view kNoTimeTo = "   ";

// Orders key names without regard to case. A key stored as "UWAGI" therefore counts as written
// once "Uwagi" was, and RemoveAllStale does not delete the value that was just saved.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const { return util::AnsiCompareText(a, b) < 0; }
};

// Writes the keys of one section and, at the end, removes every owned key
// that was not written.
class SectionWriter {
public:
    // The store is held by reference and must outlive the writer; the section name is copied.
    // Nothing is removed when the writer goes out of scope, so the caller has to call RemoveStale
    // or RemoveAllStale after its last write.
    SectionWriter(store::TBiggerIniFile& store, std::string_view section) : store_(store), section_(section) {}

    // Stores the value exactly as given, which suits packed values and texts that were already
    // cleaned. Recording the key is what protects it from both removal methods.
    void Write(std::string_view key, std::string_view value)
    {
        store_.WriteString(section_, key, value);
        written_.emplace(key);
    }
    // The text with the bytes of packed records replaced.
    void WriteText(std::string_view key, std::string_view value) { Write(key, util::ReplaceReservedChars(value)); }
    // A value equal to the default is neither stored nor recorded, so a key left by an earlier
    // save is still open to removal. Reading must supply the same default. The integer variant
    // works alike: "PotFa" is left out at 1 and a missing "PotFa" is read as 1.
    void WriteDefault(std::string_view key, std::string_view value, std::string_view defaultValue)
    {
        if (value != defaultValue)
            Write(key, value);
    }
    void WriteBool(std::string_view key, bool value) { Write(key, util::BoolToDigitText(value)); }
    void WriteBoolDefault(std::string_view key, bool value, bool defaultValue)
    {
        if (value != defaultValue)
            WriteBool(key, value);
    }
    void WriteIntegerDefault(std::string_view key, int value, int defaultValue)
    {
        if (value != defaultValue)
            Write(key, std::to_string(value));
    }
    // Marks a key as handled by someone else: it is neither written nor
    // removed here.
    void Keep(std::string_view key) { written_.emplace(key); }

    // Removes the owned keys that were not written.
    void RemoveStale(std::initializer_list<std::string_view> owned)
    {
        // Looks at the listed names and nothing else. A key outside the list survives a save that
        // does not write it, as "Kateg" does; a new key that can be left out at its default has to
        // be added to the list.
        for (std::string_view key : owned)
            if (!written_.contains(std::string(key)))
                store_.DeleteKey(section_, key);
    }
    // Removes every key of the section that was not written.
    void RemoveAllStale()
    {
        util::TStringList keys;
        // The key names are collected first and deleted afterwards, so the deletions do not
        // disturb the walk over the section.
        store_.ReadSection(section_, keys);
        for (int i = 0; i < keys.Count(); ++i)
            if (!written_.contains(keys[i]))
                store_.DeleteKey(section_, keys[i]);
    }

private:
    store::TBiggerIniFile& store_;
    std::string section_;
    std::set<std::string, CaseInsensitiveLess> written_;
};

// The kept texts of the positions from "snaz"; an entry of an index
// beyond them is left out.
void ReadKeptTexts(std::string_view stored, std::vector<DocumentPosition>& positions)
{
    if (stored.empty())
        return;
    TStaraNazwaTowaru list;
    list.SetAsString(stored);
    for (int i = 0; i < list.Count(); ++i) {
        const TStaraNazwa& entry = *list.Items(i);
        if (entry.Position < 0 || static_cast<size_t>(entry.Position) >= positions.size())
            continue;
        DocumentPosition& p = positions[static_cast<size_t>(entry.Position)];
        // The flags tell a kept empty text from no kept text: a set flag fills the optional even
        // when the text is empty. If two entries name the same position, the later one wins for
        // the texts it flags.
        if (entry.NameKept)
            p.KeptName = entry.Name;
        if (entry.UnitKept)
            p.KeptUnit = entry.Unit;
        if (entry.PkwiuKept)
            p.KeptPkwiu = entry.Pkwiu;
    }
}

// Compares the optionals themselves, so a position without a kept text differs from one that keeps
// an empty text.
bool SameKeptTexts(const DocumentPosition& a, const DocumentPosition& b)
{
    return a.KeptName == b.KeptName && a.KeptUnit == b.KeptUnit && a.KeptPkwiu == b.KeptPkwiu;
}

// "snaz" to write: as stored while it gives the positions the texts they
// keep, else made from the positions (empty when none keeps a text).
std::string EarlierTextsToStore(const std::string& stored, const std::vector<DocumentPosition>& positions)
{
    // Decodes the stored text into as many blank positions as the document has, which also makes
    // the second range of std::equal long enough. On a match the stored bytes go back unchanged;
    // entries for indexes beyond the positions do not count as a difference.
    std::vector<DocumentPosition> fromStored(positions.size());
    ReadKeptTexts(stored, fromStored);
    if (std::equal(positions.begin(), positions.end(), fromStored.begin(), SameKeptTexts))
        return stored;
    TStaraNazwaTowaru list;
    for (size_t i = 0; i < positions.size(); ++i) {
        const DocumentPosition& p = positions[i];
        if (!p.KeptName && !p.KeptUnit && !p.KeptPkwiu)
            continue;
        TStaraNazwa& entry = *list.AddNew();
        // The index counts from 0, unlike DamagedPositions, which counts from 1. Positions without
        // a kept text get no entry, so texts kept at indexes 0 and 4 give a list of two entries.
        entry.Position = static_cast<std::int32_t>(i);
        entry.NameKept = p.KeptName.has_value();
        entry.Name = util::ReplaceReservedChars(p.KeptName.value_or(std::string()));
        entry.UnitKept = p.KeptUnit.has_value();
        entry.Unit = util::ReplaceReservedChars(p.KeptUnit.value_or(std::string()));
        entry.PkwiuKept = p.KeptPkwiu.has_value();
        entry.Pkwiu = util::ReplaceReservedChars(p.KeptPkwiu.value_or(std::string()));
    }
    return list.Count() > 0 ? list.GetAsString() : std::string();
}

// A date that cannot be decoded is logged and replaced by the fallback, so one bad value does not
// stop the document from loading.
DateTime ReadDate(store::TBiggerIniFile& store, std::string_view section, std::string_view key, DateTime fallback)
{
    try {
        return util::PackedToDate(store.ReadString(section, key, ""), fallback);
    } catch (const util::ConvertError& error) {
        qCWarning(trade::Log) << "reading the date"
                              << platform::Win1250ToUtf8(std::string(section) + "/" + std::string(key)).c_str() << ":"
                              << platform::Win1250ToUtf8(error.what()).c_str();
        return fallback;
    }
}

// The fallback is a packed text and stands in for a missing key. A stored text that cannot be
// decoded gives 0, which is midnight, and not the fallback.
DateTime ReadTime(store::TBiggerIniFile& store, std::string_view section, std::string_view key,
                  std::string_view fallback)
{
    try {
        return util::PackedToTime(store.ReadString(section, key, fallback));
    } catch (const util::ConvertError& error) {
        qCWarning(trade::Log) << "reading the time"
                              << platform::Win1250ToUtf8(std::string(section) + "/" + std::string(key)).c_str() << ":"
                              << platform::Win1250ToUtf8(error.what()).c_str();
        return 0;
    }
}

// The reading counterpart of JoinTexts and JoinPositionTexts; all three must use the same
// separator.
std::vector<std::string> SplitFields(std::string_view text)
{
    const util::TStringList list = util::SplitToList(text, util::kFieldSeparator);
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

std::string JoinTexts(const std::vector<std::string>& texts)
{
    return util::JoinEach(texts.size(), util::kFieldSeparator,
                          [&texts](size_t i) { return util::ReplaceReservedChars(texts[i]); });
}

// Builds one column with a field for each position in document order, blank ones included, because
// Read gives field i to position i.
template <class Get> std::string JoinPositionTexts(const std::vector<DocumentPosition>& positions, Get&& get)
{
    return util::JoinEach(positions.size(), util::kFieldSeparator,
                          [&](size_t i) { return util::ReplaceReservedChars(get(positions[i])); });
}

// A level outside the configured list counts as zero percent, so a stored level that no longer has
// a percentage cannot index past the vector. Write uses this to decide whether base prices are
// worth storing.
Currency LevelPercentage(const DocumentRecordOptions& options, int level)
{
    if (level < 0 || level >= static_cast<int>(options.LevelPercentages.size()))
        return Currency{};
    return options.LevelPercentages[static_cast<size_t>(level)];
}

// Remarks and, when the second field applies and holds text, "|" and it.
std::string JoinRemarks(const DocumentRecord& record, const DocumentRecordContext& context)
{
    // The parts are cleaned separately and the bar is put between them afterwards. Read splits at
    // the first bar, so "a|b|c" becomes "a" and "b|c" and joins back to the same text. When the
    // second field is not in use, Read leaves the bar inside Remarks.
    std::string text = util::ReplaceReservedChars(record.Remarks);
    if (context.IsUsed(HeaderField::kRemarks2) && !record.Remarks2.empty())
        text += "|" + util::ReplaceReservedChars(record.Remarks2);
    return text;
}

std::string PackedTimeOrMidnight(DateTime time) { return util::TimeToPacked(time); }

// Stored hundredths (of a price, of a percent) as an amount; none beyond
// the amounts the program holds, which only damaged data reach.
std::optional<Currency> HundredthsToAmount(std::int64_t hundredths)
{
    // An amount's raw unit is a ten-thousandth, so hundredths are multiplied by 100: 1234, meaning
    // 12.34, becomes raw 123400. The builtin reports a product that does not fit in 64 bits
    // instead of letting it wrap into a plausible but wrong amount.
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(hundredths, 100, &raw))
        return std::nullopt;
    return Currency::FromRaw(raw);
}

// The receiver goes into the common Counterparty and the recurrence into the common Recurrence;
// the rest fills Transfer. The defaults must match those of WriteTransfer, which leaves out "Moja
// firma" as the orderer and 0 for "Rodz" and "SpZap".
void ReadTransfer(DocumentRecord& record, store::TBiggerIniFile& header, std::string_view key)
{
    TransferHeader& t = record.Transfer;
    record.Counterparty = header.ReadString(key, "Odbior", "");
    t.Orderer = header.ReadString(key, "Zlec", "Moja firma");
    t.OrdererAccount = header.ReadString(key, "ZlecK", "");
    t.ReceiverAccount = header.ReadString(key, "OdbK", "");
    t.TransferKind = header.ReadInteger(key, "Rodz", 0);
    t.PaymentMethod = header.ReadInteger(key, "SpZap", 0);
    t.MarginSet = header.ReadString(key, "Marg", "");
    t.Title = header.ReadString(key, "Tytul", "");
    t.Form = header.ReadString(key, "DoForm", "");
    t.PeriodType = header.ReadString(key, "TOkr", "");
    t.Period = ReadDate(header, key, "Okr", 0);
    record.Recurrence = header.ReadString(key, "Powt", "");
}

void WriteTransfer(const DocumentRecord& record, store::TBiggerIniFile& header, std::string_view key)
{
    const TransferHeader& t = record.Transfer;
    SectionWriter w(header, key);
    w.WriteText("Odbior", record.Counterparty);
    w.WriteDefault("Zlec", util::ReplaceReservedChars(t.Orderer), "Moja firma");
    w.WriteText("ZlecK", t.OrdererAccount);
    w.WriteText("OdbK", t.ReceiverAccount);
    w.WriteIntegerDefault("Rodz", t.TransferKind, 0);
    w.WriteIntegerDefault("SpZap", t.PaymentMethod, 0);
    w.WriteText("Marg", t.MarginSet);
    w.WriteText("Tytul", t.Title);
    // These three keys belong to transfer kinds other than 0. With kind 0 they are not recorded as
    // written, so RemoveStale deletes the ones an earlier save left behind.
    if (t.TransferKind != 0) {
        w.WriteText("DoForm", t.Form);
        w.WriteText("TOkr", t.PeriodType);
        w.Write("Okr", util::DateToPacked(t.Period));
    }
    w.WriteDefault("Powt", record.Recurrence, "");
    w.RemoveStale(
        {"Odbior", "Zlec", "ZlecK", "OdbK", "Rodz", "SpZap", "Marg", "Tytul", "DoForm", "TOkr", "Okr", "Powt"});
}

}  // namespace

// Joins the 1-based position numbers, for example as "2, 5", and puts the document text in front
// as given; Read passes the section key there. The text warns that saving stores zeros, which
// holds because the record itself keeps 0 for a damaged amount.
std::string DamagedPositionsMessage(const DocumentRecord& record, std::string_view document)
{
    std::string numbers;
    for (const int position : record.DamagedPositions)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(position);
    return std::string(document) + ": cena lub rabat pozycji nr "_w + numbers +
           " są zapisane poza zakresem kwot programu (dane są uszkodzone) i pokazano je jako 0. Zapisanie dokumentu "
           "zapisze w tych pozycjach 0; bez zapisania dane pozostaną takie, jakie są."_w;
}

const std::string& DefaultDeliveryNoteTitle()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The constructor, Read and Write share it, which keeps the default title the same in
    // all three.
    static const std::string title = "Dowód dostawy"_w;
    return title;
}

// Reads "8:15 - 16:00" as 08:15 to 16:00. The two parts are parsed independently, and one that is
// not a valid time becomes 0 without any error being reported.
TimeRange ParseTimeRange(std::string_view text)
{
    const auto parseTime = [](std::string_view part) -> DateTime {
        const std::string t = util::Trim(part);
        const size_t colon = t.find(':');
        std::int32_t hour = 0, minute = 0;
        // Needs a colon, an hour from 0 to 23 and a minute from 0 to 59. "8", "24:00" and "8:60"
        // all give 0, the same value as a typed midnight.
        if (colon == std::string::npos || !util::TryStrToInt(std::string_view(t).substr(0, colon), hour) ||
            !util::TryStrToInt(std::string_view(t).substr(colon + 1), minute) || hour < 0 || hour > 23 || minute < 0 ||
            minute > 59)
            return 0;
        return util::EncodeTime(hour, minute, 0, 0);
    };
    TimeRange range;
    // The separator is a dash with a space on each side, hence the step of 3 past it. Without it
    // the whole text is taken as the start and To keeps its initial value. "8:15-16:00" has no
    // such separator, and since "15-16:00" is not a number, From becomes 0.
    const size_t dash = text.find(" - ");
    range.From = parseTime(text.substr(0, dash));
    if (dash != std::string_view::npos)
        range.To = parseTime(text.substr(dash + 3));
    return range;
}

// Gives the start as "hh:mm" and, when there is an end, " - hh:mm" after it, the form
// ParseTimeRange reads. Seconds are dropped, so a start of 00:00:41 is shown as "00:00".
std::string FormatTimeRange(TimeRange range)
{
    const auto format = [](DateTime time) {
        int hour = 0, minute = 0, second = 0, ms = 0;
        util::DecodeTime(time, hour, minute, second, ms);
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", hour % 100, minute % 100);
        return std::string(text);
    };
    std::string text = format(range.From);
    int hour = 0, minute = 0, second = 0, ms = 0;
    util::DecodeTime(range.To, hour, minute, second, ms);
    // An end of exactly midnight stands for no end and is left out. Seconds count in this test
    // though they are not shown, so an end of 00:00:30 is printed as "00:00".
    if (hour != 0 || minute != 0 || second != 0)
        text += " - " + format(range.To);
    return text;
}

// The title starts as the default, so a record whose kind does not use the title field still has
// one.
DocumentRecord::DocumentRecord() : Title(DefaultDeliveryNoteTitle()) {}

// Fills a fresh record, and the order of steps matters where one value is the fallback of another
// or positions must exist before texts are attached to them. Without a positions store just the
// header values are read. Fields not in use keep their initial values.
DocumentRecord DocumentRecord::Read(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                                    store::TBiggerIniFile* positions, std::string_view key)
{
    DocumentRecord r;
    const SectionCode kind = context.Kind;
    r.Pricing = ReadPriceModes(kind, header, positions, key, context.NewDocumentModes);
    if (kind == SectionCode::kTransfer) {
        ReadTransfer(r, header, key);
        return r;
    }
    const auto used = [&context](HeaderField field) { return context.IsUsed(field); };
    const auto text = [&](std::string_view k) { return header.ReadString(key, k, ""); };

    if (used(HeaderField::kPlaceOfIssue))
        r.PlaceOfIssue = text("MWyst");
    if (used(HeaderField::kIssueDate))
        r.IssueDate = ReadDate(header, key, "DWyst", 0);
    // Takes the issue date when no sale date is stored, so the issue date has to be read first.
    // The SAD date and the invoice date further down rely on it in the same way.
    if (used(HeaderField::kSaleDate))
        r.SaleDate = ReadDate(header, key, "DSprz", r.IssueDate);
    if (used(HeaderField::kTransport))
        r.Transport = text("STrans");
    if (used(HeaderField::kCorrectionReason))
        r.CorrectionReason = text("Przycz");
    if (used(HeaderField::kPaymentMethod))
        r.PaymentMethod = text("SpZap");
    if (used(HeaderField::kDriver))
        r.Driver = text("Kier");
    if (used(HeaderField::kTimeRange)) {
        r.TimeFrom = ReadTime(header, key, "Godz", kDefaultTimeFrom);
        r.TimeTo = ReadTime(header, key, "GodzDo", kNoTimeTo);
    }
    if (used(HeaderField::kOwnRemarks))
        r.OwnRemarks = text("MUwag");
    if (used(HeaderField::kSadNumber))
        r.SadNumber = text("SADNr");
    if (used(HeaderField::kSadDate))
        r.SadDate = ReadDate(header, key, "SADData", r.IssueDate);
    if (used(HeaderField::kSadRate)) {
        // Four decimals must be asked for here and in Write alike, or the stored rate would be
        // read at another scale. A rate that cannot be decoded is logged and becomes 0, and the
        // load goes on.
        try {
            r.SadRate = util::PackedToCurr(text("SADKurs"), {.FourDecimals = true});
        } catch (const util::ConvertError& error) {
            qCWarning(trade::Log) << "reading the SAD rate of" << platform::Win1250ToUtf8(key).c_str() << ":"
                                  << platform::Win1250ToUtf8(error.what()).c_str();
            r.SadRate = Currency{};
        }
    }
    if (used(HeaderField::kContainerCount))
        r.ContainerCount = util::PackedToInt(text("IlPoj"), 0);
    if (used(HeaderField::kInvoiceNumber)) {
        r.InvoiceNumber = text("Fakt");
        // With the option off the flag keeps its initial value. Write then marks "RR" as kept, so
        // saving does not delete a stored flag that was not loaded.
        if (context.Options.RrInvoices)
            r.RrInvoice = header.ReadBool(key, "RR", false);
    }
    if (used(HeaderField::kInvoiceDate))
        r.InvoiceDate = ReadDate(header, key, "DFakt", r.IssueDate);
    if (used(HeaderField::kTitle))
        r.Title = header.ReadString(key, "Tytul", DefaultDeliveryNoteTitle());
    if (used(HeaderField::kInvoiceNeeded))
        r.InvoiceNeeded = header.ReadInteger(key, "PotFa", 1);
    if (used(HeaderField::kPrintPrices))
        r.PrintPrices = header.ReadBool(key, "DruCen", true);
    if (used(HeaderField::kIssuer))
        r.Issuer = text("Wyst");
    if (used(HeaderField::kRemarks)) {
        r.Remarks = text("Uwagi");
        const size_t bar = r.Remarks.find('|');
        if (used(HeaderField::kRemarks2) && bar != std::string::npos) {
            // The second part is copied out before the resize cuts the text at the bar.
            r.Remarks2 = r.Remarks.substr(bar + 1);
            r.Remarks.resize(bar);
        }
    }
    if (kind != SectionCode::kWaste)
        r.Counterparty = text("Odbior");
    if (model::HasBuyer(kind))
        r.BuyerAddress = text("Adr");
    if (model::HasReceiver(kind)) {
        // The buyer's address, read just above, is the default for the receiver. Write leaves
        // "Odb" out when both are equal, so such a receiver follows the buyer's address at the
        // next load.
        r.ReceiverAddress = header.ReadString(key, "Odb", r.BuyerAddress);
        r.PrintReceiver = header.ReadBool(key, "DOdb", false);
    }
    if (model::HasStockOptions(kind)) {
        r.Pricing.KeepGeneralPrices = header.ReadBool(key, "NieZm", false);
        r.UpdateStock = header.ReadBool(key, "Aktu", false);
    }
    // A document without stored options starts with those handed over in the context.
    if (context.Options.SpecyfikacjaVisible)
        r.SpecyfikacjaOptions = header.ReadString(key, "Specyf", context.LastSpecyfikacjaOptions);
    if (context.Options.PriceLevels && model::HasSalePriceLevels(kind))
        r.PriceLevels = text("pzm");
    if (used(HeaderField::kBusinessEvent))
        r.BusinessEvent = text("Zdarz");
    // Tests for the key itself, so that ComputedGoods stays unset when nothing is stored and is
    // not confused with an empty text.
    if (header.ValueExists(key, "OblT"))
        r.ComputedGoods = text("OblT");
    if (kind == SectionCode::kSalesInvoice)
        r.Marks = SplitFields(text("marks"));
    if (model::HasJpkProcedures(kind))
        r.JpkProcedures = SplitFields(text("jpkproc"));
    if (kind == SectionCode::kPurchase)
        r.Recurrence = text("Powt");
    r.EventCopy = text("ZdarzK");
    r.Category = text("Kateg");
    // The presence of the key is what counts; its value is not looked at. Write does not touch
    // "Biez", nor "ZdarzK" and "Kateg" read above, so changes to these members are not saved by
    // it.
    r.Current = header.ValueExists(key, "Biez");
    r.NameAndNip = text("NazNIP");
    // A stored text starts out as kept. Write does not store NameAndNip; it deletes "NazNIP" when
    // this flag is off and the kind has that field, so clearing the flag is the way to drop the
    // text.
    r.NameAndNipKept = !r.NameAndNip.empty();
    r.OwnDeliveries = header.ReadBool(key, "StDost", false);

    // A cost estimate keeps its position data as undivided texts and leaves Positions empty. The
    // keys "grupy" and "pzm" occur in both stores with different content, so the two must not be
    // mixed up.
    if (kind == SectionCode::kCostEstimate) {
        CostEstimateSections& c = r.CostEstimate;
        c.Sections = text("grupy");
        c.Selected = header.ReadInteger(key, "grupa", 0);
        if (positions) {
            c.Positions = positions->ReadString(key, "grupy", "");
            c.UsedDeliveries = positions->ReadString(key, "uz", "");
            if (context.Options.PriceLevels)
                c.Levels = positions->ReadString(key, "pzm", "");
            c.BasePrices = positions->ReadString(key, "pds", "");
            r.Composites = positions->ReadString(key, "sklad", "");
        }
        return r;
    }
    if (!positions || !HasPositionColumns(kind))
        return r;

    // Positions.
    const VatRateList defaultRates;
    // Stored VAT values are indexes into this list's labels. Write picks its list in the same way;
    // reading and writing with different lists would move positions to other rates.
    const VatRateList& rates = context.Rates ? *context.Rates : defaultRates;
    const PositionColumns columns = ReadPositionColumns(*positions, key, rates);
    const std::vector<std::string> labels = rates.LabelsWithComponents();
    const size_t count = columns.Names.size();
    // Looks for the key and not at its content, so a column that is present but empty still counts
    // as stored.
    r.VatFromGoods = !positions->ValueExists(key, "vat");
    r.Positions.resize(count);
    const auto listOf = [&](std::string_view k) {
        std::vector<std::string> list = SplitFields(positions->ReadString(key, k, ""));
        // Pads short or missing columns with empty texts up to the number of names, which is what
        // makes indexing them by position valid in the loop below. A longer list keeps its extra
        // fields, which the loop does not reach.
        list.resize(std::max(list.size(), count));
        return list;
    };
    const bool ownSymbols = context.Options.OwnSymbols;
    const std::vector<std::string> symbols = ownSymbols ? listOf("pkw") : std::vector<std::string>();
    const std::vector<std::string> remarks = listOf("uwag");
    const std::vector<std::string> gtu = listOf("gtu");
    util::TIntArr priceIndexes;
    // The price indexes are kept in the header store although they belong to positions. The last
    // two arguments must match those given to IntListToHex in Write, and the same holds for the
    // levels below.
    util::HexToIntList(priceIndexes, static_cast<int>(count), text("ceny"), 0, 2);
    util::TIntArr levels;
    if (context.Options.PriceLevels && kind != SectionCode::kOrder)
        util::HexToIntList(levels, static_cast<int>(count), positions->ReadString(key, "pzm", ""), 0, 1);
    util::TFlArr basePrices;
    // Orders carry neither base prices nor price levels, and Write skips both for them as well. If
    // the text cannot be decoded the whole column is dropped, so no position gets a price from a
    // half-read list.
    if (kind != SectionCode::kOrder) {
        try {
            util::PackedTextToCurrArray(basePrices, positions->ReadString(key, "pds", ""));
        } catch (const util::ConvertError& error) {
            qCWarning(trade::Log) << "reading the base prices of" << platform::Win1250ToUtf8(key).c_str() << ":"
                                  << platform::Win1250ToUtf8(error.what()).c_str();
            basePrices.clear();
        }
    }
    // With three price names the highest index is 2, so a stored 5 becomes 2. The lower limit of 0
    // covers an empty list of names: an upper bound of -1 would break the precondition of
    // std::clamp.
    const int lastPriceIndex = std::max(context.Options.PriceNameCount - 1, 0);
    for (size_t i = 0; i < count; ++i) {
        DocumentPosition& p = r.Positions[i];
        p.Name = columns.Names[i];
        // Collects the outcome of both amounts, so a position with a bad discount and a bad price
        // is listed once. The unreadable amount becomes 0 and the other one is kept.
        bool damaged = false;
        if (i < columns.Discounts.size()) {
            const std::optional<Currency> discount = HundredthsToAmount(columns.Discounts[i]);
            p.Discount = discount.value_or(Currency{});
            damaged = !discount;
        }
        if (i < columns.Prices.size()) {
            const std::optional<Currency> price = HundredthsToAmount(columns.Prices[i]);
            p.Price = price.value_or(Currency{});
            damaged = damaged || !price;
        }
        if (damaged)
            r.DamagedPositions.push_back(static_cast<int>(i) + 1);
        if (i < columns.VatIndexes.size()) {
            // An index outside the labels leaves VatLabel as it was, empty. This includes the -1
            // that Write uses for a position without a matching rate.
            const int index = columns.VatIndexes[i];
            if (index >= 0 && index < static_cast<int>(labels.size()))
                p.VatLabel = labels[static_cast<size_t>(index)];
        }
        if (ownSymbols)
            p.OwnSymbol = symbols[i];
        p.Remark = remarks[i];
        p.Gtu = gtu[i];
        if (i < priceIndexes.size())
            p.PriceIndex = std::clamp(priceIndexes[i], 0, lastPriceIndex);
        if (i < levels.size())
            p.PriceLevel = levels[i];
        if (i < basePrices.size())
            p.BasePrice = basePrices[i];
    }
    r.UsedDeliveries = positions->ReadString(key, "uz", "");
    if (kind != SectionCode::kOrder)
        r.Composites = positions->ReadString(key, "sklad", "");
    if (context.Options.SpecyfikacjaVisible)
        r.Specyfikacja = positions->ReadString(key, "specyf", "");
    else if (context.IsUsed(HeaderField::kOrderButton))
        r.GoodsSpecyfikacja = positions->ReadString(key, "towsp", "");
    // Skipped while ComponentsEditOpen is set. Write has the matching branch, which keeps the
    // stored "opako" instead of replacing it with the empty text held here.
    if (model::IsForeignTradeInvoice(kind) && !context.Options.ComponentsEditOpen)
        r.Packaging = positions->ReadString(key, "opako", "");
    // Must come after Positions has its final size, because entries with an index beyond it are
    // dropped. The raw text is kept too, so that Write can put it back unchanged if the kept texts
    // stay the same.
    if (KeepsEarlierGoodsTexts(kind)) {
        r.EarlierNames = positions->ReadString(key, "snaz", "");
        ReadKeptTexts(r.EarlierNames, r.Positions);
    }
    if (!r.DamagedPositions.empty())
        platform::LogLine(DamagedPositionsMessage(r, key));
    return r;
}

// Saves the record under the key and clears what no longer applies. A header field not in use for
// this context is not written, and unless it is marked as kept its old key is deleted, so the
// context must describe the document being saved.
void DocumentRecord::Write(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                           store::TBiggerIniFile* positions, std::string_view key) const
{
    const SectionCode kind = context.Kind;
    if (kind == SectionCode::kTransfer) {
        WriteTransfer(*this, header, key);
        return;
    }
    const auto used = [&context](HeaderField field) { return context.IsUsed(field); };
    const DocumentRecordOptions& options = context.Options;
    SectionWriter w(header, key);

    if (used(HeaderField::kPlaceOfIssue))
        w.WriteText("MWyst", PlaceOfIssue);
    if (used(HeaderField::kIssueDate))
        w.Write("DWyst", util::DateToPacked(IssueDate));
    if (used(HeaderField::kSaleDate))
        w.Write("DSprz", util::DateToPacked(SaleDate));
    if (used(HeaderField::kTransport))
        w.WriteText("STrans", Transport);
    if (used(HeaderField::kCorrectionReason))
        w.WriteText("Przycz", CorrectionReason);
    if (used(HeaderField::kPaymentMethod))
        w.WriteText("SpZap", PaymentMethod);
    if (used(HeaderField::kDriver))
        w.WriteText("Kier", Driver);
    if (used(HeaderField::kTimeRange)) {
        w.Write("Godz", PackedTimeOrMidnight(TimeFrom));
        // Midnight is the default end and is not stored; a missing "GodzDo" is read back as
        // 00:00:00. The start time has no such shortcut, because its default is a different time.
        w.WriteDefault("GodzDo", util::TimeToPacked(TimeTo), kNoTimeTo);
    }
    if (used(HeaderField::kOwnRemarks))
        w.WriteText("MUwag", OwnRemarks);
    if (used(HeaderField::kSadNumber))
        w.WriteText("SADNr", SadNumber);
    if (used(HeaderField::kSadDate))
        w.Write("SADData", util::DateToPacked(SadDate));
    if (used(HeaderField::kSadRate))
        w.Write("SADKurs", util::CurrToPacked(SadRate, {.FourDecimals = true}));
    if (used(HeaderField::kContainerCount))
        w.Write("IlPoj", util::IntToPacked(ContainerCount));
    // Worked out before the field test because the order's "BezFaktAktu" further down needs it
    // too. Trimming makes a number of blanks count as empty in both places.
    const std::string invoiceNumber = util::Trim(util::ReplaceReservedChars(InvoiceNumber));
    if (used(HeaderField::kInvoiceNumber)) {
        w.Write("Fakt", invoiceNumber);
        if (options.RrInvoices)
            w.WriteBoolDefault("RR", RrInvoice, false);
        else
            w.Keep("RR");
    }
    if (used(HeaderField::kInvoiceDate))
        w.Write("DFakt", util::DateToPacked(InvoiceDate));
    if (used(HeaderField::kTitle))
        w.WriteDefault("Tytul", util::ReplaceReservedChars(Title), DefaultDeliveryNoteTitle());
    if (used(HeaderField::kInvoiceNeeded))
        w.WriteIntegerDefault("PotFa", InvoiceNeeded, 1);
    if (used(HeaderField::kPrintPrices))
        w.WriteBool("DruCen", PrintPrices);

    // Cost estimates have no position columns but do have a section in the positions store, so
    // they are added here. The flag controls "ceny" and, after the header is finished, whether the
    // positions store is touched.
    const bool hasPositions = HasPositionColumns(kind) || kind == SectionCode::kCostEstimate;
    if (hasPositions) {
        std::vector<std::int32_t> indexes;
        for (const DocumentPosition& p : Positions)
            indexes.push_back(p.PriceIndex);
        w.WriteDefault("ceny", util::IntListToHex(indexes, 0, 2), "");
    }
    if (model::HasStockOptions(kind)) {
        if (options.SpecyfikacjaVisible)
            w.WriteDefault("Specyf", SpecyfikacjaOptions, "");
        w.WriteBoolDefault("NieZm", Pricing.KeepGeneralPrices, false);
    }
    if (used(HeaderField::kIssuer))
        w.WriteText("Wyst", Issuer);
    // A purchase's cost frame keeps its remarks under the same key.
    if (used(HeaderField::kRemarks))
        w.Write("Uwagi", JoinRemarks(*this, context));
    else if (kind == SectionCode::kPurchase)
        w.Keep("Uwagi");
    if (kind != SectionCode::kWaste)
        w.WriteText("Odbior", Counterparty);
    if (model::HasBuyer(kind))
        w.Write("Adr", BuyerAddress);
    if (model::HasReceiver(kind)) {
        w.WriteDefault("Odb", ReceiverAddress, BuyerAddress);
        w.WriteBoolDefault("DOdb", PrintReceiver, false);
    }
    // "Netto" and "NDruk" are written and removed by the price modes.
    WritePriceModes(kind, header, key, Pricing);
    w.Keep("Netto");
    w.Keep("NDruk");
    if (options.PriceLevels && model::HasSalePriceLevels(kind))
        w.Write("pzm", PriceLevels);  // packed: its separators stay
    if (used(HeaderField::kBusinessEvent))
        w.WriteText("Zdarz", BusinessEvent);
    // An order made from a collective order keeps its positions' deliveries.
    if (kind == SectionCode::kOrder)
        w.WriteBoolDefault("StDost", OwnDeliveries, false);
    if (model::HasStockOptions(kind) && options.UpdateStockEnabled) {
        w.WriteBool("Aktu", UpdateStock);
        // True for an order that updates stock while its invoice number is still empty, provided
        // the option is on and the number field is in use. Once a number is entered the value is
        // false, so it is not stored and the old key is deleted. Other kinds do not write it, with
        // the same effect.
        if (kind == SectionCode::kOrder)
            w.WriteBoolDefault("BezFaktAktu",
                               options.OrderStockAfterInvoice && used(HeaderField::kInvoiceNumber) && UpdateStock &&
                                   invoiceNumber.empty(),
                               false);
    } else {
        // The check box is disabled: its state stays as stored.
        w.Keep("Aktu");
        w.Keep("BezFaktAktu");
    }
    if (model::HasNameAndNip(kind) && !NameAndNipKept)
        header.DeleteKey(key, "NazNIP");
    // An unset value and an empty one end alike: nothing is stored and an existing "OblT" is
    // deleted below.
    if (ComputedGoods)
        w.WriteDefault("OblT", *ComputedGoods, "");
    if (kind == SectionCode::kSalesInvoice)
        w.WriteDefault("marks", JoinTexts(Marks), "");
    if (model::HasJpkProcedures(kind))
        w.WriteDefault("jpkproc", JoinTexts(JpkProcedures), "");
    if (kind == SectionCode::kPurchase)
        w.WriteDefault("Powt", Recurrence, "");
    if (kind == SectionCode::kCostEstimate) {
        w.Write("grupy", CostEstimate.Sections);
        w.WriteIntegerDefault("grupa", CostEstimate.Selected, 0);
    }
    // Has to follow the last header write, since a key recorded later would already be gone. The
    // list also names keys of fields this kind does not use, which clears them from the section.
    w.RemoveStale({"MWyst",  "DWyst", "DSprz", "STrans",  "Przycz",  "SpZap",       "Kier",   "Godz",
                   "GodzDo", "MUwag", "SADNr", "SADData", "SADKurs", "IlPoj",       "Fakt",   "RR",
                   "DFakt",  "Tytul", "PotFa", "DruCen",  "Wyst",    "Uwagi",       "Odbior", "Adr",
                   "Odb",    "DOdb",  "NieZm", "ceny",    "Aktu",    "BezFaktAktu", "Specyf", "pzm",
                   "Zdarz",  "OblT",  "marks", "jpkproc", "Powt",    "grupy",       "grupa"});

    if (!positions || !hasPositions)
        return;
    // A second writer with its own record of keys. Names used in both stores, such as "pzm" and
    // "grupy", are thereby tracked separately.
    SectionWriter pw(*positions, key);
    if (kind == SectionCode::kCostEstimate) {
        const CostEstimateSections& c = CostEstimate;
        pw.Write("grupy", c.Positions);
        pw.Write("uz", c.UsedDeliveries);
        if (options.PriceLevels)
            pw.Write("pzm", c.Levels);
        pw.WriteDefault("pds", c.BasePrices, "");
        pw.WriteDefault("sklad", Composites, "");
        // Everything else in the section goes, including an earlier "pds" or "sklad" whose text is
        // now empty.
        pw.RemoveAllStale();
        return;
    }

    PositionColumns columns;
    const VatRateList defaultRates;
    const VatRateList& rates = context.Rates ? *context.Rates : defaultRates;
    const std::vector<std::string> labels = rates.LabelsWithComponents();
    for (const DocumentPosition& p : Positions) {
        columns.Names.push_back(p.Name);
        // The opposite of HundredthsToAmount: 12.34 is stored as 1234. Positions listed as damaged
        // hold 0 for the bad amount, so that 0 is what gets stored.
        columns.Discounts.push_back(util::CurrToMinorUnits(p.Discount, false));
        columns.Prices.push_back(util::CurrToMinorUnits(p.Price, false));
        // Stays at -1 when the label is empty or matches no rate. The comparison ignores case and
        // the loop runs to the end, so the last match would win if two labels were equal.
        int index = -1;
        for (size_t i = 0; i < labels.size() && !p.VatLabel.empty(); ++i)
            if (util::AnsiSameText(labels[i], p.VatLabel))
                index = static_cast<int>(i);
        columns.VatIndexes.push_back(index);
    }
    WritePositionColumns(*positions, key, columns, rates);
    // These four columns were written by WritePositionColumns, which this writer does not see.
    // Without marking them, RemoveAllStale would delete the names, discounts, prices and rates
    // just saved.
    for (std::string_view k : {"naz", "rab", "cen", "vat"})
        pw.Keep(k);
    pw.Write("uz", UsedDeliveries);
    if (options.OwnSymbols)
        pw.Write("pkw", JoinPositionTexts(Positions, [](const DocumentPosition& p) { return p.OwnSymbol; }));
    // Remarks are stored for orders and delivery notes whose option is on. In other cases "uwag"
    // is not recorded and is deleted at the end.
    if ((kind == SectionCode::kOrder && options.OrderPositionRemarks) ||
        (kind == SectionCode::kDeliveryNote && options.DeliveryNotePositionRemarks))
        pw.Write("uwag", JoinPositionTexts(Positions, [](const DocumentPosition& p) { return p.Remark; }));
    // One position with a code that is not blank is enough to store the column, and then all
    // positions get a field so that they stay aligned. With none, the old column is deleted.
    if (std::any_of(Positions.begin(), Positions.end(),
                    [](const DocumentPosition& p) { return !util::Trim(p.Gtu).empty(); }))
        pw.Write("gtu", JoinPositionTexts(Positions, [](const DocumentPosition& p) { return p.Gtu; }));
    if (kind != SectionCode::kOrder) {
        if (options.PriceLevels) {
            std::vector<std::int32_t> levels;
            for (const DocumentPosition& p : Positions)
                levels.push_back(p.PriceLevel);
            pw.Write("pzm", util::IntListToHex(levels, 0, 1));
        }
        // Base prices are stored when at least one position has a level with a percentage other
        // than zero. The column then holds the base price of each position, including those at
        // zero percent, because Read matches prices by index.
        if (std::any_of(Positions.begin(), Positions.end(), [&options](const DocumentPosition& p) {
                return LevelPercentage(options, p.PriceLevel).Raw() != 0;
            })) {
            util::TFlArr basePrices;
            for (const DocumentPosition& p : Positions)
                basePrices.push_back(p.BasePrice);
            pw.Write("pds", util::CurrArrayToPackedText(basePrices));
        }
        pw.WriteDefault("sklad", Composites, "");
    }
    if (options.SpecyfikacjaVisible)
        pw.WriteDefault("specyf", Specyfikacja, "");
    else if (used(HeaderField::kOrderButton) && used(HeaderField::kSpecyfikacjaButton))
        pw.WriteDefault("towsp", GoodsSpecyfikacja, "");
    if (model::IsForeignTradeInvoice(kind)) {
        if (!options.ComponentsEditOpen)
            pw.Write("opako", Packaging);
        else
            pw.Keep("opako");
    }
    // Other kinds leave a "snaz" of the marketplace's as it is.
    if (KeepsEarlierGoodsTexts(kind))
        pw.WriteDefault("snaz", EarlierTextsToStore(EarlierNames, Positions), "");
    else
        pw.Keep("snaz");
    // Must stay the last step. Unlike the header's clean-up it has no list of names, so a position
    // key that some other code stores in this section is deleted unless it is written or kept
    // above.
    pw.RemoveAllStale();
}

}  // namespace orv::trade
