#pragma once

// The program started for a scene of the main window: the sample factory
// data in a temporary program folder, the program's own folders in a
// private home, and the session brought up as the program does it.

#include "private_home.h"
#include "sample_company_writer.h"

#include "app/session/session.h"
#include "app/startup/startup.h"
#include "platform/system_language.h"
#include "util/prompts/user_prompts.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace orv::gallery {

class SampleProgram {
public:
    explicit SampleProgram(util::UserPrompts& prompts) : privateHome_(home_.path().toStdString())
    {
        const std::filesystem::path folder = program_.path().toStdString();
        sample::WriteSampleFactoryData(folder);
        session_ =
            std::make_unique<app::Session>(app::SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = folder});
        started_ = app::RunStartup(*session_, {.Prompts = &prompts, .LanguageId = [] {
                                                   return platform::kPolishLanguageId;
                                               }}) == app::StartupOutcome::kStarted;
    }
    SampleProgram(const SampleProgram&) = delete;
    SampleProgram& operator=(const SampleProgram&) = delete;

    // The session came up; a scene without it shows nothing.
    bool Started() const { return started_; }
    app::Session& Session() { return *session_; }

private:
    QTemporaryDir home_;
    QTemporaryDir program_;
    PrivateHome privateHome_;
    std::unique_ptr<app::Session> session_;
    bool started_ = false;
};

}  // namespace orv::gallery
