// Code-page conversion: our Windows-1250 -> UTF-8 table against iconv doing
// the same work, at three text sizes.
#include "platform/win1250.h"
#include "util/text/code_page_converter.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

namespace {

// Repeats a 44-byte sample until the text is long enough, then cuts it to exactly size bytes. For
// 64, two copies make 88 bytes and the last 24 are dropped. Callers can therefore use
// state.range(0) as the input's byte count.
std::string PolishText(size_t size)
{
    // The Polish letters are written as Windows-1250 byte escapes, so the source file's own
    // encoding cannot change them. A hex escape swallows every hex digit after it, so a letter
    // from a to f must not directly follow one.
    const std::string sample = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1, faktura VAT nr 12/2026 \x95 ";
    std::string s;
    while (s.size() < size)
        s += sample;
    s.resize(size);
    return s;
}

void Win1250ToUtf8(benchmark::State& state)
{
    const std::string text = PolishText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::platform::Win1250ToUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void Baseline_Iconv(benchmark::State& state)
{
    const std::string text = PolishText(static_cast<size_t>(state.range(0)));
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
    // A Windows-1250 character takes at most three bytes in UTF-8 (the euro sign does), so three
    // times the input length always leaves enough room.
    std::string out(text.size() * 3, '\0');
    for (auto _ : state) {
        // iconv moves both pointers and lowers both counts as it works, so all four are set again
        // on each pass. Otherwise the second pass would find no input left.
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        char* o = out.data();
        size_t outLeft = out.size();
        // A call with null buffers puts the descriptor back in its initial state, which lets one
        // descriptor serve all passes.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        iconv(cd, &in, &inLeft, &o, &outLeft);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void Utf8ToWin1250(benchmark::State& state)
{
    const std::string text = orv::platform::Win1250ToUtf8(PolishText(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::platform::Utf8ToWin1250(text));
    // Counts the UTF-8 input, which is longer than state.range(0) because each Polish letter takes
    // two bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void KonwerterWinToMazovia(benchmark::State& state)
{
    const std::string text = PolishText(static_cast<size_t>(state.range(0)));
    orv::util::TKonwerter k;
    k.SetKodowOut(orv::util::TKody::kMaz);
    for (auto _ : state) {
        // The text is handed over anew on each pass, so the measured time covers SetText as well
        // as Execute.
        k.SetText(text);
        k.Execute();
        benchmark::DoNotOptimize(k.Text().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

// With the library's default multiplier of 8, this range runs at 64, 512, 4096, 32768, 262144 and
// 1048576 bytes.
BENCHMARK(Win1250ToUtf8)->Range(64, 1 << 20);
BENCHMARK(Baseline_Iconv)->Range(64, 1 << 20);
BENCHMARK(Utf8ToWin1250)->Range(64, 1 << 20);
BENCHMARK(KonwerterWinToMazovia)->Range(64, 1 << 20);

// ---------------------------------------------------------------------------
// Packed records: a 50-field record packed and unpacked, and a list of
// records split and joined, at two sizes.  Each benchmark also times a plain
// baseline over the same data in the same run and reports our time divided
// by it as the counter "ratio".
#include "util/records/packed_record.h"
#include "util/records/str_obj.h"

#include <chrono>
#include <functional>

namespace {

using orv::util::TStringList;

// Mean seconds of one call of fn over enough calls to fill ~50 ms.
double SecondsPerCall(const std::function<void()>& fn)
{
    using Clock = std::chrono::steady_clock;
    int calls = 1;
    for (;;) {
        // The clock restarts for each batch, so only the last and largest batch counts and the
        // shorter ones serve as warm-up. A 1 µs function stops at 65536 calls, about 65 ms, since
        // 16384 calls take only 16 ms. The cap of 2^24 calls ends the loop for very fast
        // functions.
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            fn();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > 0.05 || calls >= (1 << 24))
            return elapsed / calls;
        calls *= 4;
    }
}

// Callers use this after their state loop, so these extra runs stay out of the benchmark's own
// time. A ratio of 2.0 means our code takes twice as long as the baseline; below 1 it is faster.
void ReportRatio(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& baseline)
{
    state.counters["ratio"] = SecondsPerCall(ours) / SecondsPerCall(baseline);
}

// 50 fields: 10 integers, 10 texts, 10 amounts, 10 dates, 5 date-times and
// 5 flags.
class TRecord50 : public orv::util::TStrObj {
public:
    // textLength sets the size of the ten texts only; the other fields have the same values in
    // every record.
    explicit TRecord50(size_t textLength = 8)
    {
        for (int i = 0; i < 10; ++i) {
            // Runs from -500000 to 611113 and is negative up to i = 4, so both signs get packed.
            ints[i] = i * 123457 - 500000;
            texts[i] = std::string(textLength, static_cast<char>('a' + i));
            amounts[i] = orv::Currency::FromRaw(i * 9876500);
            dates[i] = 45000 + i;
        }
        for (int i = 0; i < 5; ++i) {
            stamps[i] = 45000.5 + i;
            flags[i] = i % 2 == 0;
        }
    }
    // One field list serves both GetAsString and SetAsString, so the order of these calls is the
    // field order in the packed text. The first loop gives 10 x 4 fields and the second 5 x 2,
    // which makes 50.
    void ExchangeFields() override
    {
        for (int i = 0; i < 10; ++i) {
            FieldInt(ints[i]);
            FieldStr(texts[i]);
            FieldCurrency(amounts[i]);
            FieldDate(dates[i]);
        }
        for (int i = 0; i < 5; ++i) {
            FieldDateTime(stamps[i]);
            FieldBool(flags[i]);
        }
    }
    std::int32_t ints[10];
    std::string texts[10];
    orv::Currency amounts[10];
    orv::DateTime dates[10];
    orv::DateTime stamps[5];
    bool flags[5];
};

// Baseline of a record: the same 50 field texts, already made, appended.
std::string AppendFields(const std::vector<std::string>& fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The separator goes between fields only, with none after the last. JoinList passes whole
        // records here; its real separator is also one byte, so the output length is the same.
        if (i > 0)
            out += '\x95';
        out += fields[i];
    }
    return out;
}

// Baseline of splitting: a std::string::find loop that copies every part
// into a vector it reuses.
void FindSplitInto(std::vector<std::string>& parts, const std::string& text, char sep)
{
    parts.clear();
    size_t from = 0;
    for (size_t p = text.find(sep); p != std::string::npos; p = text.find(sep, from)) {
        parts.push_back(text.substr(from, p - from));
        from = p + 1;
    }
    // The rest after the last separator is always added, so n separators give n + 1 parts. "a|b|"
    // split at '|' gives "a", "b" and an empty part, and an empty text gives one empty part.
    parts.push_back(text.substr(from));
}

std::vector<std::string> FindSplit(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    FindSplitInto(parts, text, sep);
    return parts;
}

void PackRecord50(benchmark::State& state)
{
    const TRecord50 r(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(r.GetAsString());
    // The fields are split out before timing, so the baseline pays only for appending them.
    const std::vector<std::string> fields = FindSplit(r.GetAsString(), '\x95');
    ReportRatio(
        state, [&] { benchmark::DoNotOptimize(r.GetAsString()); },
        [&] { benchmark::DoNotOptimize(AppendFields(fields)); });
}

void UnpackRecord50(benchmark::State& state)
{
    const std::string text = TRecord50(static_cast<size_t>(state.range(0))).GetAsString();
    TRecord50 r;
    for (auto _ : state) {
        r.SetAsString(text);
        benchmark::DoNotOptimize(r.ints[9]);
    }
    ReportRatio(
        state, [&] { r.SetAsString(text); }, [&] { benchmark::DoNotOptimize(FindSplit(text, '\x95')); });
}

// A list text of n records of five short fields.
std::string ListText(size_t n)
{
    TStringList records;
    records.SetCapacity(static_cast<int>(n));
    // Each record ends with a separator, so its fifth field is empty after the number, name, unit
    // and amount.
    for (size_t i = 0; i < n; ++i)
        records.Add(orv::util::IntToPacked(static_cast<int>(i)) + "\x95Towar " + std::to_string(i) + "\x95szt.\x95" +
                    orv::util::CurrToPacked(orv::Currency::FromRaw(static_cast<std::int64_t>(i) * 100)) + "\x95");
    return orv::util::JoinStrings(records, '\x96');
}

// Baseline: a find loop over the text that only counts the parts.
size_t CountByFind(const std::string& text, char sep)
{
    // Starts at 1 because there is one more part than separators, matching FindSplitInto.
    size_t n = 1;
    for (size_t p = text.find(sep); p != std::string::npos; p = text.find(sep, p + 1))
        ++n;
    return n;
}

void SplitList(benchmark::State& state)
{
    const std::string text = ListText(static_cast<size_t>(state.range(0)));
    TStringList list;
    for (auto _ : state) {
        orv::util::SplitIntoStrings(list, text, '\x96');
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    // Kept outside the lambda so the baseline reuses its vector storage, as our side reuses list.
    std::vector<std::string> parts;
    ReportRatio(
        state, [&] { orv::util::SplitIntoStrings(list, text, '\x96'); },
        [&] {
            FindSplitInto(parts, text, '\x96');
            benchmark::DoNotOptimize(parts.data());
        });
    // This second ratio compares splitting with a bare scan that copies nothing, showing what
    // storing the parts costs on top of the search.
    state.counters["ratio_to_find_only"] = SecondsPerCall([&] { orv::util::SplitIntoStrings(list, text, '\x96'); }) /
                                           SecondsPerCall([&] { benchmark::DoNotOptimize(CountByFind(text, '\x96')); });
}

void JoinList(benchmark::State& state)
{
    const std::string text = ListText(static_cast<size_t>(state.range(0)));
    const TStringList list = orv::util::SplitToList(text, '\x96');
    const std::vector<std::string> parts = list.ToVector();
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::util::JoinStrings(list, '\x96'));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    ReportRatio(
        state, [&] { benchmark::DoNotOptimize(orv::util::JoinStrings(list, '\x96')); },
        [&] { benchmark::DoNotOptimize(AppendFields(parts)); });
    // The scan runs over the already joined text, so it is a yardstick for reading that many bytes
    // and does no joining.
    state.counters["ratio_to_find_only"] =
        SecondsPerCall([&] { benchmark::DoNotOptimize(orv::util::JoinStrings(list, '\x96')); }) /
        SecondsPerCall([&] { benchmark::DoNotOptimize(CountByFind(text, '\x96')); });
}

// A list of 50-field records written and read through the record classes.
void RecordListRoundTrip(benchmark::State& state)
{
    orv::util::TStrObjListOf<TRecord50> list;
    // Each record is default-built, so all are identical and have 8-character texts.
    for (int64_t i = 0; i < state.range(0); ++i)
        list.AddNew();
    // Serves as the byte count and the baseline's input; the timed loop packs the list again on
    // each pass.
    const std::string text = list.GetAsString();
    orv::util::TStrObjListOf<TRecord50> back;
    for (auto _ : state) {
        back.SetAsString(list.GetAsString());
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    // The baseline splits into records only and never into fields, while our side packs and
    // unpacks every field, so this ratio covers much more work than a split.
    ReportRatio(
        state, [&] { back.SetAsString(list.GetAsString()); },
        [&] { benchmark::DoNotOptimize(FindSplit(text, '\x96')); });
}

}  // namespace

// The argument is the length of each of the ten texts, so a record carries 80 or 8000 bytes of
// text.
BENCHMARK(PackRecord50)->Arg(8)->Arg(800);
BENCHMARK(UnpackRecord50)->Arg(8)->Arg(800);
BENCHMARK(SplitList)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(JoinList)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordListRoundTrip)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
