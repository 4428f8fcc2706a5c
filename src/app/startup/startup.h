#pragma once

// Program start-up: from the language check to the open stores of the
// current own company.  Every stop shows its message first and leaves the
// user's data as they were; the session is then marked closing and the
// main window is never shown.
//
// The steps that belong to other parts of the program come in through
// StartupServices: what is not built yet has a stand-in that does nothing.

#include "app/migration/old_installation.h"
#include "app/startup/startup_checks.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace orv::app {

class Session;

struct StartupServices {
    util::UserPrompts* Prompts = nullptr;
    // Null (tests that start a session only): no downgrade point is made
    // and no older installation is imported.
    DowngradePoints* Downgrades = nullptr;
    OldDataImport* OldData = nullptr;
    // The system language; null: platform::SystemLanguageId.
    std::function<int()> LanguageId = {};
};

enum class StartupOutcome {
    kStarted,
    // A check failed or something could not be opened: the message was
    // shown, the program ends without showing its window.
    kStopped,
};

// The folders, dirs.dat, the own companies, the modules and the databases of
// the current company, with the factory data for a new company and the
// checks; see the steps in the source.
StartupOutcome RunStartup(Session& session, const StartupServices& services);

// The factory defaults for a new company database: when the ledger store
// "skarb" has no section, the sections missing from "skarb" and from the
// common store "parametry" are copied from the factory databases, and the
// factory files
// przeltyt.dat, parametry.dat and skarb.dat are copied into the common
// folder where missing.  False (after the installer offer) when the factory
// data are missing.
bool EnsureFactoryDefaults(Session& session, util::UserPrompts& prompts);

// The settings a company database made just now starts with: the sections
// of the factory settings store "ovconfig" that it lacks, among them the
// flags of the one-time conversions (no older data to convert).  Nothing
// when the factory data are missing.
void CopyFactorySettings(Session& session);

// The marker file of a set of print templates: its modification time is the
// age of the set (its content is not read).
inline constexpr const char* kTemplatesMarker = "time";

// The factory print templates (sheets, dictionary) refreshed in the
// print-templates folder when the factory marker "time" is newer than the
// user's (a missing one is older than any): the whole factory folder is
// copied, a template the user changed first kept as "name yyyy-mm-dd.ext"
// (its own date), the user's "logo.xsl" never replaced; the user's marker
// then carries the factory time.  Files that cannot be copied are logged
// and left out: their printouts report the missing sheet.
void EnsureFactoryTemplates(const std::filesystem::path& factoryFolder, const std::filesystem::path& templatesFolder);

}  // namespace orv::app
