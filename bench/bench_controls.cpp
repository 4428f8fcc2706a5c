// The list box of the control kit with many entries: filling its Items,
// opening it (the first layout and paint) and scrolling through it page by
// page with a paint at every step, against filling the bare string list
// that holds the same entries, in the same run.  Reports bare_ms (filling
// the string list), fill_ms (filling the list box's Items, rows rebuilt),
// open_ms (showing it with its first layout and paint), scroll_ms (200
// scroll steps, each painted), list_ms (the three), ratio (list_ms /
// bare_ms) and widgets (the child
// widgets of the list: the same at every size, no widget per row).  Run at
// 10,000 and 100,000 entries so that a path growing faster than the entry
// count shows.
#include "controls/lists/vst_list_box.h"
#include "controls/system/application_setup.h"
#include "util/lists/string_list.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using orv::controls::TVSTListBox;
using orv::util::TStringList;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr int kScrollSteps = 200;

std::vector<std::string> Entries(int count)
{
    std::vector<std::string> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.push_back("Kontrahent numer " + std::to_string(i) + " sp. z o.o.");
    return entries;
}

void BM_ListBoxOpenAndScroll(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> entries = Entries(count);
    double bare = 0, fill = 0, open = 0, scroll = 0, list = 0;
    int widgets = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            TStringList strings;
            strings.BeginUpdate();
            for (const std::string& entry : entries)
                strings.Add(entry);
            strings.EndUpdate();
            benchmark::DoNotOptimize(strings.Count());
        }
        bare += Seconds(start);

        start = Clock::now();
        {
            QWidget window;
            window.resize(400, 420);
            auto* box = new TVSTListBox(&window);
            box->setGeometry(0, 0, 400, 420);
            box->Items().BeginUpdate();
            for (const std::string& entry : entries)
                box->Items().Add(entry);
            box->Items().EndUpdate();
            fill += Seconds(start);
            const auto openStart = Clock::now();
            window.show();
            box->viewport()->repaint();
            open += Seconds(openStart);

            const auto scrollStart = Clock::now();
            for (int step = 1; step <= kScrollSteps; ++step) {
                box->SetTopIndex(static_cast<int>(static_cast<long long>(count - 1) * step / kScrollSteps));
                box->viewport()->repaint();
            }
            QApplication::processEvents();
            scroll += Seconds(scrollStart);
            widgets = static_cast<int>(box->findChildren<QWidget*>().size());
            benchmark::DoNotOptimize(box->GetTopIndex());
        }
        list += Seconds(start);
        state.SetIterationTime(Seconds(start));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["fill_ms"] = fill / n * 1000;
    state.counters["open_ms"] = open / n * 1000;
    state.counters["scroll_ms"] = scroll / n * 1000;
    state.counters["list_ms"] = list / n * 1000;
    state.counters["ratio"] = list / bare;
    state.counters["widgets"] = widgets;
}

BENCHMARK(BM_ListBoxOpenAndScroll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    orv::controls::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    orv::controls::RestoreNumericLocale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
