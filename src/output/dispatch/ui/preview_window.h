#pragma once

// The preview of the output dialog and of the editor's "Podgląd": the
// rendered printout goes to the desktop, which opens it in the user's web
// browser beside the program (the window that asked stays open and
// usable); when the desktop cannot open it (xdg-open cannot be started, or
// ends soon saying so: no browser, no program for HTML), the program's own
// preview window (TPodgladForm) shows it, modally over the window that
// asked for it, so that it is never hidden behind the dialog or the editor.

#include "output/dispatch/output_entry.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::output::ui {

class PodgladPreview : public PrintoutPreview {
public:
    explicit PodgladPreview(QWidget* parent = nullptr);
    ~PodgladPreview() override;
    PodgladPreview(const PodgladPreview&) = delete;
    PodgladPreview& operator=(const PodgladPreview&) = delete;

    void SetParent(QWidget* parent) { parent_ = parent; }
    // The company settings the preview window keeps its placement in
    // ("ostatnie"/"podglad"); null: none is kept.
    void SetSettings(std::function<store::TBiggerIniFile*()> settings) { settings_ = std::move(settings); }
    // A preview that cannot be shown at all is told through them; null:
    // logged.
    void SetPrompts(util::UserPrompts* prompts) { prompts_ = prompts; }
    void ShowPreview(const std::filesystem::path& htmlFile, const std::string& title) override;
    // The file handed to the desktop's opener (xdg-open), whose end is
    // awaited while the program goes on; when the opener cannot be
    // started, or ends within kDesktopAnswerMs with another status than
    // 0, the file is shown in TPodgladForm, modally over Owner(), its
    // placement kept as "ostatnie"/"podglad".  A later end is that of the
    // browser the opener ran, not the desktop's answer.
    void ShowPreviewWindow(const std::filesystem::path& file);
    static constexpr int kDesktopAnswerMs = 10000;
    // The desktop's answers still awaited.
    int PendingOpenings() const { return static_cast<int>(openings_.size()); }

    // The window the preview window is shown over: the modal window that
    // asked for the preview (the output dialog), else the parent.
    QWidget* Owner() const;

private:
    struct Opening;
    // The desktop's answer about one file.
    void OpenerEnded(const Opening* opening);
    void Forget(const Opening* opening);
    // The program's own preview window; a file that is gone is told.
    void ShowInOwnWindow(const std::filesystem::path& file);

    QWidget* parent_;
    std::function<store::TBiggerIniFile*()> settings_;
    util::UserPrompts* prompts_ = nullptr;
    std::vector<std::unique_ptr<Opening>> openings_;
    // The owner of the openings' notifiers (freed before the openings).
    std::unique_ptr<QObject> context_;
};

}  // namespace orv::output::ui
