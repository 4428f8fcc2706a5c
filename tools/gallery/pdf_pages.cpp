#include "pdf_pages.h"

#include <QProcess>

namespace orv::gallery {

PageImage DrawPdfPage(const QString& pdf, int page, const QString& folder)
{
    const QString prefix = folder + QString("/strona-%1").arg(page);
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-png", "-r", "80", "-f", QString::number(page), "-l", QString::number(page),
                                "-singlefile", pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0)
        return {.image = {},
                .problem = "Program pdftoppm nie narysował strony " + QString::number(page) + ": " +
                           (pdftoppm.error() == QProcess::FailedToStart
                                ? QString("nie ma go w systemie.")
                                : QString::fromLocal8Bit(pdftoppm.readAllStandardError()).trimmed())};
    QImage image(prefix + ".png");
    if (image.isNull())
        return {.image = {}, .problem = "Nie można odczytać obrazu strony " + QString::number(page) + "."};
    return {.image = image, .problem = {}};
}

}  // namespace orv::gallery
