// The plain printout preview: the HTML file shown with its pictures beside
// it, and Zamknij closing it.

#include "output/documents/ui/printout_preview.h"

#include "output_test_support.h"

#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace orv::output::ui {
namespace {

TEST(PrintoutPreview, ShowsTheHtmlFileUnderItsTitleAndClosesWithZamknij)
{
    orv::test::TempDir temp("orv-preview");
    const std::filesystem::path file = temp.Path() / "wydruk.html";
    orv::test::WriteTextFile(file, "<html><body><h1>Faktura nr 1/12/2026</h1><p>Słownie: sto złotych</p>"
                                   "<img src=\"logo.png\"/></body></html>");
    TPrintoutPreview preview;
    preview.LoadHtml(file, "Faktura nr 1/12/2026");
    preview.show();
    EXPECT_EQ(preview.windowTitle(), QString::fromUtf8("Podgląd wydruku - Faktura nr 1/12/2026"));
    EXPECT_TRUE(preview.wbPodglad->toPlainText().contains(QString::fromUtf8("Słownie: sto złotych")));
    // Pictures are looked up beside the HTML.
    EXPECT_EQ(preview.wbPodglad->searchPaths(), QStringList{QString::fromStdString(temp.Path().string())});
    QTest::mouseClick(preview.btnZamknij, Qt::LeftButton);
    EXPECT_FALSE(preview.isVisible());
}

}  // namespace
}  // namespace orv::output::ui
