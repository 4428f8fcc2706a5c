#include "controls/text/text_fitting.h"

#include "controls/main_form.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;

namespace {

class TextFitting : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        main_.setFont(font);
        SetMainForm(&main_);
    }
    void TearDown() override { SetMainForm(nullptr); }

    int W(const std::string& text) const { return QFontMetrics(main_.font()).horizontalAdvance(ToQString(text)); }

    QWidget main_;
};

TEST_F(TextFitting, ButtonWidthIgnoresTheAmpersand)
{
    EXPECT_EQ(MeasureTextWidth("Zapisz"), W("Zapisz"));
    EXPECT_EQ(ButtonWidthForCaption("&Zapisz"), W("Zapisz") + 30);
    EXPECT_EQ(ButtonWidthForCaption("&Zapisz", true), W("Zapisz") + 40);
}

TEST_F(TextFitting, LeadingWordsThatFitAButton)
{
    const std::string text = "Wyślij dokument e-mailem"_w;
    EXPECT_EQ(TakeWordsFittingWidth(text, ButtonWidthForCaption(" Wyślij dokument"_w)), "Wyślij dokument"_w);
    EXPECT_EQ(TakeWordsFittingWidth(text, ButtonWidthForCaption(" Wyślij dokument"_w) - 1), "Wyślij"_w);
    EXPECT_EQ(TakeWordsFittingWidth(text, 10), "");
}

TEST_F(TextFitting, TextThatFitsStaysWhole)
{
    const std::string text = "Faktura sprzedaży"_w;
    EXPECT_EQ(ShortenTextSimple(text, W(text) + 2, {.Ellipsis = true}), text);
}

TEST_F(TextFitting, CutsWithEllipsisAtThePixelWidth)
{
    const std::string text = "Kontrahent zagraniczny";
    // The first cut that is narrower than the width less one.
    const std::string expected = "Kontrahent z...";
    EXPECT_EQ(ShortenTextSimple(text, W(expected) + 2, {.Ellipsis = true}), expected);
    EXPECT_LT(W(ShortenTextSimple(text, W(expected) + 1, {.Ellipsis = true})), W(expected));
    // Without the ellipsis flag the words are cut bare.
    EXPECT_EQ(ShortenTextSimple(text, W("Kontrahent z") + 2), "Kontrahent z");
    // Cut at word: a cut through a word goes back to the last space.
    EXPECT_EQ(ShortenTextSimple(text, W(expected) + 2, {.Ellipsis = true, .CutAtWord = true}), "Kontrahent...");
}

TEST_F(TextFitting, TooNarrowForTwoLettersGivesOnlyTheEllipsis)
{
    // The round with a one-letter cut may fit, but it brings the cut length
    // to 0, and that gives "...".
    EXPECT_EQ(FitWordsToWidth({"Abcdefgh"}, W("Ab..."), "%s", nullptr, {.Ellipsis = true}), "...");
}

TEST_F(TextFitting, WordsAreCutAlikeThenDroppedFromTheEnd)
{
    const std::vector<std::string> words = {"Jan", "Kowalski", "Nowak"};
    // Cut to 3 letters all three words are still too wide; at 2 letters
    // the last word is dropped.
    EXPECT_EQ(FitWordsToWidth(words, W("[Ja... Ko...]") + 2, "[%s]", nullptr, {.Ellipsis = true}), "[Ja... Ko...]");
    EXPECT_EQ(FitWordsToWidth(words, W("[Jan Kowals Nowak]") + 2, "[%s]", nullptr, {.Ellipsis = true}),
              "[Jan Kowals Nowak]");
    const std::string whole = FitWordsToWidth(words, 1000, "%s", nullptr, {.Ellipsis = true});
    // The first round cuts every word to the middle length (6) without "...".
    EXPECT_EQ(whole, "Jan Kowals Nowak");
}

TEST_F(TextFitting, MiddleWordsMakeWayFirst)
{
    const std::string text = "Jan Adam Maria Kowalski";
    const std::string steps[] = {"Jan Adam...Kowalski", "Jan Adam...", "Jan..."};
    for (const std::string& step : steps)
        EXPECT_EQ(ElideMiddleToWidth(text, W(step), nullptr), step);
    // Then characters go from the end.
    EXPECT_EQ(ElideMiddleToWidth(text, W("Jan.."), nullptr), "Jan..");
    EXPECT_EQ(ElideMiddleToWidth(text, W(text), nullptr), text);
}

TEST_F(TextFitting, ElidingKeepsDoubleSpaces)
{
    EXPECT_EQ(ElideMiddleToWidth("Ala  ma kota", 1000, nullptr), "Ala  ma kota");
    // While words are taken out a double space is measured as its marker.
    EXPECT_EQ(ElideMiddleToWidth("Ala  ma kota oraz psa", W("Ala/|ma kota...psa"), nullptr), "Ala  ma kota...psa");
    EXPECT_EQ(ElideMiddleToWidth("Ala  ma kota oraz psa", W("Ala/|ma..."), nullptr), "Ala  ma...");
}

}  // namespace
