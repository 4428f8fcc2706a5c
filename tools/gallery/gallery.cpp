// Writes a PNG of every control and dialog of the control kit, in both
// looks, into the folder given as the only argument (default "gallery").
// "--help" (or "-h") prints the usage; any other argument that starts with
// '-' is refused, so that a mistyped option never becomes a folder.  The
// pictures are made under the locale the program runs in (pl_PL.UTF-8),
// whatever the shell's, with the program's numeric setup.

#include "gallery_scenes.h"

#include "controls/drawing/color_theme.h"
#include "controls/system/application_setup.h"
#include "controls/text/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace orv::controls;

namespace {

void PrintUsage(std::FILE* to, const char* program)
{
    std::fprintf(to,
                 "Usage: %s [FOLDER]\n"
                 "Writes a PNG of every control and dialog, in the classic and the colour look,\n"
                 "into FOLDER (default: gallery), made when missing.\n"
                 "  -h, --help  show this text and exit\n",
                 program);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The arguments are read before Qt sees them: Qt would take options of
    // its own out of the list.
    const char* program = argc > 0 ? argv[0] : "orv_gallery";
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout, program);
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "%s: %s\n", program,
                     argc > 2 ? "only one folder may be given" : "a folder may not start with '-'");
        PrintUsage(stderr, program);
        return 2;
    }
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The offscreen screen as large as the desktop the program is used on
    // (1280 × 800), so that a maximised main window shows all its content.
    QTemporaryDir screenFolder;
    if (std::strcmp(std::getenv("QT_QPA_PLATFORM"), "offscreen") == 0 && screenFolder.isValid()) {
        const QString config = screenFolder.filePath("screen.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "Gallery", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit().constData(), 1);
        } else {
            std::fprintf(stderr, "%s: no screen set-up, the default screen is used\n", program);
        }
    }
    setenv("LANG", "pl_PL.UTF-8", 1);
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    PrepareApplicationEnvironment();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    RestoreNumericLocale();
    QApplication::setApplicationName("Orvanta");
    InstallProgramFont();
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
