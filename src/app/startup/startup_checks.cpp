/*
 * Decides whether start-up may go on, by the system language and by the version kept with the
 * data. Both checks return true to continue, and false after a message or the installer offer. The
 * version check works out whether the data were used before, refuses data of a newer program, and
 * otherwise leaves the running version in the common store.
 */
#include "app/startup/startup_checks.h"

#include "app/migration/conversion_flags.h"
#include "app/migration/store_walk.h"
#include "app/session/session.h"
#include "app/updates/installer.h"
#include "platform/system_language.h"
#include "platform/win1250.h"
#include "store/program_settings.h"
#include "util/system/system_services.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace orv::app {

using namespace orv::literals;

namespace {

// Splits the text into at most four numbers: "1.2" gives 1, 2, 0, 0, and a fifth part is ignored.
// Empty text gives four zeros, but an empty part in other text, as in "1..2" or "1.2.", gives
// nothing.
std::optional<std::array<long long, 4>> VersionParts(std::string_view text)
{
    std::array<long long, 4> parts{};
    // Only one separator applies: "1.2,3" splits at the dot and then fails on "2,3".
    const char separator = text.find('.') != std::string_view::npos ? '.' : ',';
    size_t start = 0;
    for (size_t index = 0; index < parts.size() && start <= text.size(); ++index) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string part = util::Trim(text.substr(start, end - start));
        if (part.empty() && text.empty())
            break;
        long long value = 0;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill the whole part: "2b" stops at the b, and the text is rejected.
        if (part.empty() || error != std::errc() || ptr != part.data() + part.size())
            return std::nullopt;
        parts[index] = value;
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<int> CompareVersions(std::string_view a, std::string_view b)
{
    const auto left = VersionParts(a);
    const auto right = VersionParts(b);
    if (!left || !right)
        return std::nullopt;
    // Compared as numbers, not as text, so 1.10 comes after 1.9.
    for (size_t i = 0; i < left->size(); ++i)
        if ((*left)[i] != (*right)[i])
            return (*left)[i] < (*right)[i] ? -1 : 1;
    return 0;
}

std::string WrongLanguageMessage()
{
    return "Język systemu nie jest ustawiony na polski. Program Orvanta wymaga, aby zmienić język na polski w "
           "ustawieniach języka i regionu pulpitu (zmienna LANG)."_w;
}

bool CheckSystemLanguage(int languageId, util::UserPrompts& prompts)
{
    if (languageId == platform::kPolishLanguageId)
        return true;
    const int answer = prompts.Show(WrongLanguageMessage(), util::PromptKind::kInformation, util::PromptButtons::kNone,
                                    {.CustomButtons = "Zobacz jak,Zamknij"});
    // The answer only decides about the link; start-up is refused either way.
    if (answer == util::kPromptFirstCustom)
        prompts.OpenLink(util::MakeRedirectLink(34));
    return false;
}

namespace {

// No settings of their own yet: no section "inne", or one that holds only
// the flags a new company gets from the factory data.
bool NeverUsed(store::TBiggerIniFile& settings)
{
    if (!settings.SectionExists("inne"))
        return true;
    const std::vector<std::string_view> factoryFlags = CompanyConversionFlags();
    for (const std::string& key : SectionKeys(settings, "inne")) {
        // A key outside the factory flags, or a factory flag that is switched off, counts as use;
        // an empty section does not.
        if (std::find(factoryFlags.begin(), factoryFlags.end(), key) == factoryFlags.end() ||
            !settings.ReadBool("inne", key, false))
            return false;
    }
    return true;
}

}  // namespace

bool CheckDataVersion(Session& session, util::UserPrompts& prompts, DowngradePoints& downgradePoints)
{
    store::TBiggerIniFile& common = session.Parametry();
    const std::string stored = store::ProgramSettings(common).Start().Version();
    const std::string& current = session.VersionText();
    const bool same = stored == current;
    // New data: none of its settings when the databases opened, or only the
    // flags a new company gets from the factory data.
    const bool newData = session.CompanyDataWereNew() || NeverUsed(session.Ovconfig());
    // Texts such as "1.2" and "1.2.0" differ but compare as 0, so they are not refused; they take
    // the path below, with a downgrade point if the data were used.
    if (!same && CompareVersions(stored, current).value_or(0) > 0) {
        RunInstaller(prompts, session.ProgramFolder(),
                     "Dane pochodzą z programu w wersji "_w + stored +
                         ", a aktualnie zainstalowana jest starsza wersja "_w + current + ".",
                     {.NoLocalSetup = true});
        return false;
    }
    if (!same) {
        // The point keeps the data as the older version left them.
        if (!newData)
            downgradePoints.MakeDowngradePoint(stored);
        store::Write(common, store::StartSettings::kVersion, current);
    }
    return true;
}

}  // namespace orv::app
