/*
 * Draws a PDF page into a PNG with the external pdftoppm, loads it and shows it in a label handed
 * to Present. A failure travels as Polish text beside a null image, so PresentPage can picture the
 * reason where the page would have stood. The renderer host here gathers messages and hands out
 * numbered temporary files.
 */
#include "pdf_pages.h"
#include "gallery_scenes.h"
#include "saved_invoices.h"

#include "platform/win1250.h"

#include <QLabel>
#include <QPixmap>
#include <QProcess>

#include <fstream>

namespace orv::gallery {

PageImage DrawPdfPage(const QString& pdf, int page, const QString& folder)
{
    const QString prefix = folder + QString("/strona-%1").arg(page);
    QProcess pdftoppm;
    // With -singlefile no page digits are added to the name, so page 3 lands in strona-3.png, the
    // path read back below.
    pdftoppm.start("pdftoppm", {"-png", "-r", "80", "-f", QString::number(page), "-l", QString::number(page),
                                "-singlefile", pdf, prefix});
    // A program that cannot start also makes the wait fail, so error() is what tells that case
    // from a failed drawing.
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

void PresentPage(const PageImage& page, const QString& name)
{
    if (page.image.isNull()) {
        PresentMissing({.File = {}, .Problem = page.problem}, name);
        return;
    }
    QLabel view;
    view.setObjectName("lblStrona");
    view.setPixmap(QPixmap::fromImage(page.image));
    // Sized by hand: adjustSize keeps a window within two thirds of the
    // screen, which would cut the page.
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(view.sizeHint());
    view.show();
    Present(&view, name);
}

void GalleryRendererHost::ShowInformation(const std::string& text) { messages += platform::Win1250ToUtf8(text) + "\n"; }

std::filesystem::path GalleryRendererHost::MakeTempFileName(const std::string& extension)
{
    const std::filesystem::path file = folder_ / ("orvanta~" + std::to_string(++made_) + extension);
    // Opening the stream creates the file empty, so the path exists when returned.
    std::ofstream(file).flush();
    return file;
}

}  // namespace orv::gallery
