#pragma once

// Reading and writing the options of the settings windows.  Every option is
// written with its default: a value equal to the default removes the key,
// so a key stands in the store only while its option differs.  Decimal
// options (margins, logo spacing, visible go-to buttons) are amounts in
// hundredths as packed digit pairs.

#include "store/bigger_ini_file.h"
#include "store/setting.h"
#include "util/amounts/currency.h"

#include <string>
#include <string_view>
#include <utility>

namespace orv::app {

// One option: its section, key and default.  It keeps its own copies: a
// page may build a key at run time (a prefix and a number).
struct BoolOption {
    BoolOption(std::string section, std::string key, bool defaultValue)
        : Section(std::move(section)), Key(std::move(key)), Default(defaultValue)
    {}
    // A declared setting (store/company_settings.h).
    BoolOption(const store::BoolSetting& setting)  // NOLINT(google-explicit-constructor)
        : Section(setting.Section), Key(setting.Key), Default(setting.Default)
    {}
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
