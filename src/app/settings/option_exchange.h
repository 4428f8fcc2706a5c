#pragma once

// Reading and writing the options of the settings windows.  Every option is
// written with its default: a value equal to the default removes the key,
// so a key stands in the store only while its option differs.  Decimal
// options (margins, logo spacing, visible go-to buttons) are amounts in
// hundredths as packed digit pairs.

#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"

#include <string>
#include <string_view>

namespace orv::app {

// One option: its section, key and default.
struct BoolOption {
    std::string Section;
    std::string Key;
    bool Default;
};

bool ReadOption(store::TBiggerIniFile& store, const BoolOption& option);
void WriteOption(store::TBiggerIniFile& store, const BoolOption& option, bool value);

// A packed amount; a text that does not decode reads as the default.
Currency ReadPackedAmount(store::TBiggerIniFile& store, std::string_view section, std::string_view key,
                          Currency defaultValue);
void WritePackedAmount(store::TBiggerIniFile& store, std::string_view section, std::string_view key, Currency value,
                       Currency defaultValue);

// The print engines, each with its own four page margins.
enum class PrintEngine {
    // Printing through the web browser: margins in millimetres.
    kBrowser,
    // The built-in HTML viewer: margins in centimetres.
    kViewer,
};

enum class MarginSide { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

struct MarginOption {
    std::string Key;
    Currency Default;
};
// The key (section "drukowanie") and default of one margin of the engine.
MarginOption MarginOf(PrintEngine engine, MarginSide side);

}  // namespace orv::app
