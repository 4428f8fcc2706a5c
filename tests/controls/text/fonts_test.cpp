/*
 * Checks which installed face a requested font name really ends up with, both for fonts made by
 * MakeFont and for plain QFont objects. It then checks that the program font, the application font
 * and the text measurement agree. The results depend on the fonts installed on the machine.
 */
#include "controls/text/fonts.h"

#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

// QFontInfo tells the face chosen after matching; QFont::family() would just repeat the requested
// name.
QString FaceOf(const QFont& font) { return QFontInfo(font).family(); }

TEST(Fonts, WindowsFacesAreDrawnWithTheirInstalledTwins)
{
    struct Case {
        const char* name;
        const char* face;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Lato", "Lato"},
    };
    for (const Case& c : cases) {
        // A machine with the Windows face itself draws with it.
        const QString expected =
            QFontDatabase::hasFamily(QString::fromLatin1(c.name)) ? QString::fromLatin1(c.name) : c.face;
        EXPECT_EQ(FaceOf(MakeFont(c.name, -12)), expected) << c.name;
        // So does a font made without the helper.
        QFont plain(QString::fromLatin1(c.name));
        plain.setPixelSize(12);
        EXPECT_EQ(FaceOf(plain), expected) << c.name;
    }
    // A name that matches nothing falls back to the same face as Arial's twin.
    EXPECT_EQ(FaceOf(MakeFont("Nie ma takiej czcionki", -12)), QStringLiteral("Liberation Sans"));
    // A negative height means a size in pixels, so -13 gives 13.
    EXPECT_EQ(QFontInfo(MakeFont("Arial", -13)).pixelSize(), 13);
}

TEST(Fonts, TheProgramFontIsTheApplicationFontMeasuredAndPainted)
{
    struct Look {
        const char* name;
        int height;
    };
    // Two looks in a row differ in face and size, so the second round shows that the first setting
    // is replaced.
    for (const Look& look : {Look{"Lato", -13}, Look{"Arial", -12}}) {
        // This sets the font of the whole application, and the last look stays in force after the
        // test.
        SetProgramFont(look.name, look.height);
        const QFont app = QApplication::font();
        EXPECT_EQ(FaceOf(app), FaceOf(ProgramFont())) << look.name;
        EXPECT_EQ(QFontInfo(app).pixelSize(), -look.height) << look.name;
        const std::string text = "Zażółć gęślą jaźń";
        EXPECT_EQ(MeasureTextWidth(text), QFontMetrics(app).horizontalAdvance(ToQString(text))) << look.name;
    }
}

}  // namespace
