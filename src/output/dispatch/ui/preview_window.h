#pragma once

// The preview of the output dialog: the rendered printout goes to the
// desktop, which opens it in the user's web browser beside the program (the
// output dialog stays open and usable); only when the desktop cannot open
// it does the program's own preview window (TPodgladForm) show it, modally
// over the window that asked for it, so that it is never hidden behind the
// dialog or the editor.

#include "output/dispatch/output_entry.h"

#include <functional>

class QWidget;

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::output::ui {

class PodgladPreview : public PrintoutPreview {
public:
    explicit PodgladPreview(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    // The company settings the preview window keeps its placement in
    // ("ostatnie"/"podglad"); null: none is kept.
    void SetSettings(std::function<store::TBiggerIniFile*()> settings) { settings_ = std::move(settings); }
    void ShowPreview(const std::filesystem::path& htmlFile, const std::string& title) override;
    // The file opened by the desktop's opener; when that fails, shown in
    // TPodgladForm, modally over Owner(), its placement kept as
    // "ostatnie"/"podglad".
    void ShowPreviewWindow(const std::filesystem::path& file);
    // What opens a file on the desktop (true: it opened); null: the shell's
    // opener (xdg-open).  Tests put a fake in its place.
    using Opener = std::function<bool(const std::filesystem::path& file)>;
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    // The window the preview window is shown over: the modal window that
    // asked for the preview (the output dialog), else the parent.
    QWidget* Owner() const;

private:
    QWidget* parent_;
    std::function<store::TBiggerIniFile*()> settings_;
    Opener opener_;
};

}  // namespace orv::output::ui
