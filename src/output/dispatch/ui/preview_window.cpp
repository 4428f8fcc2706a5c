#include "output/dispatch/ui/preview_window.h"

#include "output/print/ui/preview_form.h"

#include <QApplication>

namespace orv::output::ui {

QWidget* PodgladPreview::Owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : parent_;
}

void PodgladPreview::ShowPreview(const std::filesystem::path& htmlFile, const std::string&)
{
    OpenPreview(htmlFile, {.Settings = settings_ ? settings_() : nullptr, .Section = "ostatnie", .Key = "podglad"},
                Owner());
}

}  // namespace orv::output::ui
