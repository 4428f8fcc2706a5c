#include "util/text/code_page_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orv::util::TKody;
using orv::util::TKonwerter;

namespace {

std::string Convert(const std::string& text, TKody in, TKody out, bool crlf = true)
{
    TKonwerter k;
    k.SetKodowIn(in);
    k.SetKodowOut(out);
    k.SetCRLF(crlf);
    k.SetText(text);
    k.Execute();
    return k.Text();
}

std::string Bytes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s.push_back(static_cast<char>(c));
    return s;
}

// The letters in the order Ą Ć Ę Ł Ń Ó Ś Ź Ż ą ć ę ł ń ó ś ź ż.
struct Column {
    TKody kod;
    std::vector<int> codes;
};

const std::vector<Column> kColumns = {
    {TKody::kWin, {165, 198, 202, 163, 209, 211, 140, 143, 175, 185, 230, 234, 179, 241, 243, 156, 159, 191}},
    {TKody::kLat, {164, 143, 168, 157, 227, 224, 151, 141, 189, 165, 134, 169, 136, 228, 162, 152, 171, 190}},
    {TKody::kMaz, {143, 149, 144, 156, 165, 163, 152, 160, 161, 134, 141, 145, 146, 164, 162, 158, 166, 167}},
    {TKody::kIso, {161, 198, 202, 163, 209, 211, 166, 172, 175, 177, 230, 234, 179, 241, 243, 182, 188, 191}},
    {TKody::kMac, {132, 140, 162, 252, 193, 238, 229, 143, 251, 136, 141, 171, 184, 196, 151, 230, 144, 253}},
};

const std::vector<std::string> kUtf8 = {"Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż",
                                        "ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"};

}  // namespace

TEST(TKonwerter, EveryLetterBetweenEverySingleByteEncoding)
{
    for (const Column& from : kColumns)
        for (const Column& to : kColumns)
            for (size_t i = 0; i < 18; ++i)
                EXPECT_EQ(Convert(Bytes({from.codes[i]}), from.kod, to.kod, false), Bytes({to.codes[i]}))
                    << "letter " << kUtf8[i] << " from " << int(from.kod) << " to " << int(to.kod);
}

TEST(TKonwerter, EveryLetterToAndFromUtf8)
{
    for (const Column& col : kColumns)
        for (size_t i = 0; i < 18; ++i) {
            EXPECT_EQ(Convert(Bytes({col.codes[i]}), col.kod, TKody::kUtf8, false), kUtf8[i]) << kUtf8[i];
            EXPECT_EQ(Convert(kUtf8[i], TKody::kUtf8, col.kod, false), Bytes({col.codes[i]})) << kUtf8[i];
        }
}

TEST(TKonwerter, WorkedExamples)
{
    // zażółć to code page 852; Š (138) has no row and keeps its code.
    EXPECT_EQ(Convert("za\xBF\xF3\xB3\xE6", TKody::kWin, TKody::kLat), Bytes({122, 97, 190, 162, 136, 134}));
    EXPECT_EQ(Convert("\x8A", TKody::kWin, TKody::kLat), "\x8A");
    EXPECT_EQ(Convert(Bytes({151}), TKody::kLat, TKody::kMaz), Bytes({152}));
    // A bullet becomes E2 80 A2; é (233) stays one byte.
    EXPECT_EQ(Convert("a\x95\xE9", TKody::kWin, TKody::kUtf8), "a\xE2\x80\xA2\xE9");
    // UTF-8 to ISO: letters decoded and mapped, CRs deleted.
    EXPECT_EQ(Convert("Ś\r\nż", TKody::kUtf8, TKody::kIso), Bytes({166, '\n', 191}));
    // Other multi-byte sequences pass through as raw bytes.
    EXPECT_EQ(Convert("€", TKody::kUtf8, TKody::kWin), "€");
}

TEST(TKonwerter, LineEnds)
{
    struct Case {
        TKody in, out;
        std::string text, expected;
    };
    const Case cases[] = {
        {TKody::kWin, TKody::kIso, "a\r\r\nb\r", "a\nb"},            // every CR deleted
        {TKody::kIso, TKody::kWin, "\na\nb\r\n", "\r\na\r\nb\r\n"},  // CR before a lone LF
        {TKody::kMac, TKody::kWin, "a\rb\r", "a\r\nb\r\n"},          // LF after a lone CR
        {TKody::kMac, TKody::kWin, "a\r\nb", "a\r\nb"},
        {TKody::kIso, TKody::kMac, "a\nb\r\n", "a\rb\r\r"},        // every LF becomes CR
        {TKody::kMac, TKody::kIso, "a\rb\r\n", "a\nb\n\n"},        // every CR becomes LF
        {TKody::kWin, TKody::kMac, "\na\r\nb\n", "a\rb"},          // every LF deleted
        {TKody::kWin, TKody::kLat, "a\r\nb\nc\r", "a\r\nb\nc\r"},  // no rule applies
        {TKody::kUtf8, TKody::kMac, "a\r\nb", "a\rb"},             // decided by KodowOut
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.text, c.in, c.out), c.expected) << int(c.in) << "->" << int(c.out);
    // Without CRLF the line ends stay.
    EXPECT_EQ(Convert("a\r\nb", TKody::kWin, TKody::kIso, false), "a\r\nb");
    // UTF-8 to Windows-1250 converts within kWin: no line-end step.
    EXPECT_EQ(Convert("a\nb", TKody::kUtf8, TKody::kWin), "a\nb");
}

TEST(TKonwerter, DefaultsAndNoOps)
{
    TKonwerter k;
    EXPECT_EQ(k.KodowIn(), TKody::kWin);
    EXPECT_EQ(k.KodowOut(), TKody::kIso);
    EXPECT_TRUE(k.CRLF());
    EXPECT_EQ(k.Text(), "");
    k.SetVersion("3.00");
    EXPECT_EQ(k.Version(), "2.00");

    k.Execute();  // empty text
    EXPECT_EQ(k.Text(), "");
    EXPECT_EQ(Convert("\xA5\r\n", TKody::kMaz, TKody::kMaz), "\xA5\r\n");
    // Encodings without a table keep the letters.
    EXPECT_EQ(Convert("\xA5", TKody::kWin, TKody::kUtf16, false), "\xA5");
}
