/*
 * Moves option values between the settings windows and the ini store, passing the default along
 * with each read and write. Amounts are held in the store as packed text, and MarginOf supplies
 * the key and default with which the amount functions can handle a margin.
 */
#include "app/settings/option_exchange.h"

#include "app/log_category.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <array>

namespace orv::app {

using namespace orv::literals;

bool ReadOption(store::TBiggerIniFile& store, const BoolOption& option)
{
    return store.ReadBool(option.Section, option.Key, option.Default);
}

void WriteOption(store::TBiggerIniFile& store, const BoolOption& option, bool value)
{
    store.WriteBoolDefault(option.Section, option.Key, value, option.Default);
}

Currency ReadPackedAmount(store::TBiggerIniFile& store, std::string_view section, std::string_view key,
                          Currency defaultValue)
{
    const std::string text = store.ReadString(section, key, {});
    // A missing key and an empty value give the default silently; the warning below is for text
    // that cannot be decoded.
    if (text.empty())
        return defaultValue;
    try {
        return util::PackedToCurr(text);
    } catch (const util::ConvertError& error) {
        qCWarning(app::Log) << "reading the amount"
                            << platform::Win1250ToUtf8(std::string(section) + "/" + std::string(key)).c_str() << ":"
                            << platform::Win1250ToUtf8(error.what()).c_str();
        return defaultValue;
    }
}

void WritePackedAmount(store::TBiggerIniFile& store, std::string_view section, std::string_view key, Currency value,
                       Currency defaultValue)
{
    // Both amounts are packed the same way, so equal amounts reach the store as equal texts.
    store.WriteStringDefault(section, key, util::CurrToPacked(value), util::CurrToPacked(defaultValue));
}

MarginOption MarginOf(PrintEngine engine, MarginSide side)
{
    // MarginSide indexes all three tables, so their order must follow the enum. The left margin of
    // kViewer gives "lewyV" and 1.33, that of kBrowser "lewy" and 16; the suffix keeps the
    // engines' keys apart.
    static const std::array<std::string, 4> names = {"lewy", "prawy", "górny"_w, "dolny"};
    static const std::array<double, 4> browser = {16, 16, 16, 0};
    static const std::array<double, 4> viewer = {1.33, 1.33, 1.45, 0.46};
    const auto i = static_cast<size_t>(side);
    if (engine == PrintEngine::kBrowser)
        return {names[i], Currency::FromDouble(browser[i])};
    return {names[i] + "V", Currency::FromDouble(viewer[i])};
}

}  // namespace orv::app
