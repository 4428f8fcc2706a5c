// Code-page conversion: our Windows-1250 -> UTF-8 table against iconv doing
// the same work, at three text sizes.
#include "platform/win1250.h"
#include "util/code_page_converter.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

namespace {

std::string PolishText(size_t size)
{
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
    std::string out(text.size() * 3, '\0');
    for (auto _ : state) {
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        char* o = out.data();
        size_t outLeft = out.size();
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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void KonwerterWinToMazovia(benchmark::State& state)
{
    const std::string text = PolishText(static_cast<size_t>(state.range(0)));
    orv::util::TKonwerter k;
    k.SetKodowOut(orv::util::TKody::kMaz);
    for (auto _ : state) {
        k.SetText(text);
        k.Execute();
        benchmark::DoNotOptimize(k.Text().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(Win1250ToUtf8)->Range(64, 1 << 20);
BENCHMARK(Baseline_Iconv)->Range(64, 1 << 20);
BENCHMARK(Utf8ToWin1250)->Range(64, 1 << 20);
BENCHMARK(KonwerterWinToMazovia)->Range(64, 1 << 20);
