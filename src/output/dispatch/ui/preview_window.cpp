#include "output/dispatch/ui/preview_window.h"

#include "output/print/ui/preview_form.h"
#include "platform/win1250.h"
#include "util/system/shell.h"

#include <QApplication>

namespace orv::output::ui {

QWidget* PodgladPreview::Owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : parent_;
}

void PodgladPreview::ShowPreview(const std::filesystem::path& htmlFile, const std::string&)
{
    ShowPreviewWindow(htmlFile);
}

void PodgladPreview::ShowPreviewWindow(const std::filesystem::path& file)
{
    const bool opened = opener_ ? opener_(file) : util::ShellOpen(platform::PathToWin1250(file));
    if (opened)
        return;
    TPodgladForm form(file, {.Settings = settings_ ? settings_() : nullptr, .Section = "ostatnie", .Key = "podglad"},
                      Owner());
    form.exec();
}

}  // namespace orv::output::ui
