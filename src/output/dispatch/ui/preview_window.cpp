#include "output/dispatch/ui/preview_window.h"

#include "controls/text/qt_text.h"
#include "output/print/ui/preview_form.h"

namespace orv::output::ui {

void PodgladPreview::ShowPreview(const std::filesystem::path& htmlFile, const std::string& title)
{
    TPodgladForm form(htmlFile, {}, parent_);
    form.setWindowTitle(controls::ToQString(title));
    form.exec();
}

}  // namespace orv::output::ui
