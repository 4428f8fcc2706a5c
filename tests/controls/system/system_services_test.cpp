/*
 * Checks services that need no main window: the text copy of a dialog, wide clipboard text,
 * pictures scaled and encoded as JPEG, the search for a running process and the program's version.
 * Results are compared with exact values.
 */
#include "controls/system/system_services.h"

#include "controls/text/qt_text.h"
#include "platform/error.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

TEST(SystemServices, DialogTextWithoutLabels)
{
    QWidget form;
    form.setWindowTitle("Orvanta");
    auto* ok = new QPushButton("OK", &form);
    (void)ok;
    CopyDialogTextToClipboard(&form);
    const QString rule(27, '-');
    // The form has no labels, so nothing stands between the second and third rule. The button row
    // pads the caption with three spaces, and lines end in CR LF.
    EXPECT_EQ(QApplication::clipboard()->text(),
              rule + "\r\nOrvanta\r\n" + rule + "\r\n" + rule + "\r\nOK   \r\n" + rule + "\r\n");
    SetClipboardWideText(QString::fromUtf8("zażółć"));
    EXPECT_EQ(GetClipboardWideText(), QString::fromUtf8("zażółć"));
}

TEST(SystemServices, PicturesScaleDownToTheBox)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide.png");
    const QString small = dir.filePath("small.png");
    QImage(400, 200, QImage::Format_RGB32).save(wide);
    QImage(50, 50, QImage::Format_RGB32).save(small);
    // The tighter side decides: 100 / 400 is less than 100 / 200, so 400 x 200 becomes 100 x 50.
    const QImage a = QImage::fromData(LoadPictureAsJpeg(FromQString(wide), 100, 100), "JPG");
    EXPECT_EQ(a.size(), QSize(100, 50));
    // A picture that already fits keeps its size and is not enlarged.
    const QImage b = QImage::fromData(LoadPictureAsJpeg(FromQString(small), 100, 100), "JPG");
    EXPECT_EQ(b.size(), QSize(50, 50));
    EXPECT_THROW(LoadPictureAsJpeg(FromQString(dir.filePath("none.png")), 10, 10), orv::Error);
}

TEST(SystemServices, ProcessesAndVersion)
{
    EXPECT_TRUE(IsProcessRunning(FromQString(QCoreApplication::applicationFilePath())));
    EXPECT_FALSE(IsProcessRunning("/nie/ma/takiego/programu"));
    // The expected text is fixed here and must change together with the program's version.
    EXPECT_EQ(OwnFileVersion(), "0.1.0");
}

}  // namespace
