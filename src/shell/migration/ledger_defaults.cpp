/*
 * Fills the gaps in the ledger's default definitions from the factory file. Both checks of that
 * file come before the first write, so a bad file leaves the ledger untouched.
 */
#include "shell/migration/ledger_defaults.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "util/lists/string_list.h"

namespace orv::shell {

using namespace orv::literals;

namespace {

constexpr const char* kDefaults = "domyslne";

}  // namespace

void AddFactoryLedgerDefaults(store::TRefIni& ledger, const std::filesystem::path& factoryLedgerFile)
{
    const std::string missing = "Brak definicji księgi w pliku "_w + platform::PathToWin1250(factoryLedgerFile) +
                                ". Zainstaluj program ponownie."_w;
    if (!std::filesystem::exists(factoryLedgerFile))
        throw orv::Error(missing);
    store::TTextIniFile factory(factoryLedgerFile);
    util::TStringList keys;
    factory.ReadSection(kDefaults, keys);
    if (keys.Count() == 0)
        throw orv::Error(missing);
    for (int i = 0; i < keys.Count(); ++i) {
        // An empty value counts as missing: an empty "zdarz" is filled from the factory file,
        // while a stored tree under "200" stays as it is.
        if (ledger.ReadString(kDefaults, keys[i], "").empty())
            ledger.WriteString(kDefaults, keys[i], factory.ReadString(kDefaults, keys[i], ""));
    }
}

}  // namespace orv::shell
