// The secret store's files as they lie in the configuration folder, of any
// content: the key file and the file of secrets.  Reading never fails
// (a secret that cannot be read back is empty); a secret written reads back,
// and every other secret that could be read before reads the same after.

#include "fuzz_support.h"

#include "app/settings/secret_store.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names of the lines of the secrets file ("hex name<TAB>hex value").
std::vector<std::string> Names(std::string_view text)
{
    std::vector<std::string> names;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab % 2 != 0)
            continue;
        std::string name;
        for (size_t i = 0; i + 1 < tab; i += 2)
            name += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16) & 0xFF);
        names.push_back(name);
    }
    return names;
}

bool IsLowerHex(std::string_view text)
{
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::string_view key = input.Text();
    const std::string_view secrets = input.Text();
    const std::string name(input.Text());
    const std::string_view value = input.Rest();

    const fs::path folder = orv::fuzz::FreshFolder("config");
    orv::fuzz::WriteFile(folder / "secrets.key", key);
    orv::fuzz::WriteFile(folder / "secrets", secrets);

    orv::app::SecretStore store(folder);
    std::map<std::string, std::string> before;
    std::istringstream lines{std::string(secrets)};
    std::string line;
    std::vector<std::string> names;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && IsLowerHex(line.substr(0, tab)))
            for (const std::string& found : Names(line))
                names.push_back(found);
    }
    for (const std::string& known : names)
        before[known] = store.Read(known);
    (void)store.Read(name);

    try {
        store.Write(name, value);
    } catch (const orv::Error&) {
        return 0;
    }
    ORV_FUZZ_CHECK(store.Read(name) == value);
    for (const auto& [known, secret] : before)
        if (known != name && !secret.empty())
            ORV_FUZZ_CHECK(store.Read(known) == secret);
    return 0;
}
