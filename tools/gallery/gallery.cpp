// Writes a PNG of every control and dialog of the control kit, in both
// looks, into the folder given as the first argument (default "gallery").
// The pictures are made under the locale the program runs in
// (pl_PL.UTF-8), whatever the shell's, with the program's numeric setup.

#include "gallery_scenes.h"

#include "controls/drawing/color_theme.h"
#include "controls/system/application_setup.h"
#include "controls/text/fonts.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

using namespace orv::controls;

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LANG", "pl_PL.UTF-8", 1);
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    RestoreNumericLocale();
    QApplication::setApplicationName("Orvanta");
    InstallProgramFont();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    QDir().mkpath(folder);
    int written = 0;
    for (unsigned char theme : {0, 1}) {
        SetColorTheme(theme);
        orv::gallery::ShowScenes([&](QWidget* window, const QString& name) {
            const QString file = folder + "/" + name + (theme == 1 ? "-colour" : "-classic") + ".png";
            if (window->grab().save(file))
                ++written;
            else
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        });
    }
    std::printf("%d pictures written to %s\n", written, qPrintable(folder));
    return written == 2 * orv::gallery::PictureCount() ? 0 : 1;
}
