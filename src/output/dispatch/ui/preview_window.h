#pragma once

// The preview of the output dialog: the rendered printout in the program's
// own preview window (TPodgladForm), modal over its parent.

#include "output/dispatch/output_entry.h"

class QWidget;

namespace orv::output::ui {

class PodgladPreview : public PrintoutPreview {
public:
    explicit PodgladPreview(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void ShowPreview(const std::filesystem::path& htmlFile, const std::string& title) override;

private:
    QWidget* parent_;
};

}  // namespace orv::output::ui
