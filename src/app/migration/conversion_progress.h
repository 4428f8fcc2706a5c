#pragma once

// The progress of the imports of the oldest data: the window the main
// window opens for them (its caption and bar maximum) and the reports of
// the record walks, each walk filling its own stretch of the bar.  The
// walks check for a stop before each record; a stop raises
// util::SilentAbort, which rolls back the running import.

#include "store/bigger_ini_file.h"
#include "util/progress.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orv::app {

// The window of the old-data imports: its caption and the bar's maximum.
std::string OldDataProgressCaption();
inline constexpr int kOldDataProgressMax = 250;

// Whether one of the old-data imports runs at the company's next start
// (the flags "importowano" or "imp.dostdlug" off): only then the window is
// opened.
[[nodiscard]] bool OldDataImportDue(store::TBiggerIniFile& settings);

class ConversionProgress;

// A record walk's stretch of the bar; without a progress the walk reports
// nothing.
struct ProgressWalk {
    ConversionProgress* Progress = nullptr;
    int Start = 0;
    int Span = 0;

    // Before record `index` of `count`, named `name`.
    void BeforeRecord(std::size_t index, std::size_t count, std::string_view name) const;
    // The same for a document: its number without the month key.
    void BeforeDocument(std::size_t index, std::size_t count, std::string_view section) const;
};

// Reports to the window of an import; without one, nothing is reported and
// nothing stops.
class ConversionProgress {
public:
    explicit ConversionProgress(util::ProgressReporter* reporter) : reporter_(reporter) {}

    // "Odczytywanie informacji" at the start of the bar.
    void Begin();
    // Before record `index` of `count` in the stretch from `start`: its
    // position on the bar and, when the bar moves, "Przetwarzanie: " with
    // the record's name.  Raises util::SilentAbort when a stop was asked
    // for.
    void BeforeRecord(int start, int span, std::size_t index, std::size_t count, std::string_view name);

private:
    util::ProgressReporter* reporter_;
    int position_ = 0;
};

}  // namespace orv::app
