/*
 * Converts text between Windows-1250 bytes and QString both ways, including unassigned bytes and
 * characters the code page lacks.
 */
#include "controls/text/qt_text.h"

#include <gtest/gtest.h>

#include <string>

using orv::controls::FromQString;
using orv::controls::ToQString;

TEST(QtText, PolishTextBothWays)
{
    const std::string win = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \x80 \x84\x94";
    const QString q = QString::fromUtf8("Zażółć gęślą jaźń € „”");
    EXPECT_EQ(ToQString(win), q);
    EXPECT_EQ(FromQString(q), win);
}

TEST(QtText, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // One byte gives one UTF-16 unit, the zero byte included, so the size stays 256.
    const QString q = ToQString(all);
    EXPECT_EQ(q.size(), 256);
    EXPECT_EQ(FromQString(q), all);
    EXPECT_EQ(q[0x98].unicode(), 0x98);  // an unassigned byte
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The emoji takes two UTF-16 units but becomes a single question mark.
    EXPECT_EQ(FromQString(QString::fromUtf8("x≈y😀z")), "x?y?z");
    EXPECT_EQ(FromQString(QString(QChar(0xD800))), "?");  // a lone surrogate
}
