/*
 * Measures text with QFontMetrics and shortens it until it fits a pixel width.
 * TakeWordsFittingWidth keeps leading words, FitWordsToWidth trims all words alike, and
 * ElideMiddleToWidth removes words from the middle. ShortenTextToWidth prepares the word list for
 * FitWordsToWidth and may move the cut back to a blank. The main window's font is looked up anew
 * at each call that needs it, so a font change counts from the next call on.
 */
#include "controls/text/text_fitting.h"

#include "controls/main_form.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "util/text/text_helpers.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace orv::controls {

namespace {

QFont MainFont()
{
    if (QWidget* main = MainForm())
        return main->font();
    return ProgramFont();
}

int Width(const QFont& font, const std::string& text) { return QFontMetrics(font).horizontalAdvance(ToQString(text)); }

std::string WithoutAmpersands(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '&')
            out.push_back(c);
    return out;
}

// Only the first "%s" is filled in; a pattern without one is returned as it is and the text does
// not appear.
std::string ApplyPattern(const std::string& pattern, const std::string& text)
{
    const auto p = pattern.find("%s");
    if (p == std::string::npos)
        return pattern;
    return pattern.substr(0, p) + text + pattern.substr(p + 2);
}

// Neighbouring blanks give empty parts, so joining with single blanks restores the text exactly.
// The empty text gives no parts.
std::vector<std::string> SplitAtSpaces(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const auto p = text.find(' ', start);
        if (p == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (auto p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

}  // namespace

int MeasureTextWidth(const std::string& text, bool bold)
{
    if (!bold && MainForm())
        return Width(MainForm()->font(), text);
    QFont font = ProgramFont();
    font.setBold(bold);
    return Width(font, text);
}

int ButtonWidthForCaption(const std::string& caption, bool wider)
{
    return MeasureTextWidth(WithoutAmpersands(caption)) + 30 + (wider ? 10 : 0);
}

std::string TakeWordsFittingWidth(const std::string& text, int maxWidth)
{
    std::string run;
    for (const std::string& word : SplitAtSpaces(text)) {
        // run begins with a blank from the first word on, which is measured too and removed at the
        // end. A first word that is too wide leaves the result empty.
        std::string candidate = run + " " + word;
        if (ButtonWidthForCaption(candidate) > maxWidth)
            break;
        run = std::move(candidate);
    }
    return run.empty() ? run : run.substr(1);
}

std::string FitWordsToWidth(const std::vector<std::string>& words, int maxWidth, const std::string& pattern,
                            const QFont* font, TextFitOptions options)
{
    QFont measure = font ? *font : MainFont();
    if (options.Bold) {
        measure = MainFont();
        measure.setBold(true);
    }
    std::size_t lmin = 0;
    std::size_t lmax = 0;
    if (!words.empty()) {
        const auto [mn, mx] = std::minmax_element(words.begin(), words.end(),
                                                  [](const auto& a, const auto& b) { return a.size() < b.size(); });
        lmin = mn->size();
        lmax = mx->size();
    }
    // Round((Lmin + Lmax) / 2) with halves to the even neighbour.
    const std::size_t sum = lmin + lmax;
    // Word lengths 3 and 8 give sum 11 and half 5, which is odd and goes up to 6; sum 9 stays at
    // 4. For a single word lmin equals lmax, so the first pass tries it at full length.
    std::size_t half = sum / 2;
    if (sum % 2 == 1 && half % 2 == 1)
        ++half;
    long l = static_cast<long>(std::max<std::size_t>(half, 4));
    const long l0 = l;
    std::size_t n = words.size();
    std::string text;
    do {
        std::string joined;
        for (std::size_t i = 0; i < n; ++i) {
            std::string piece = util::Trim(words[i].substr(0, static_cast<std::size_t>(l)));
            if (piece.empty())
                continue;
            if (l != l0 && options.Ellipsis)
                piece += "...";
            if (!joined.empty())
                joined.push_back(' ');
            joined += piece;
        }
        --l;
        // l is already the length for the next pass. With l0 = 8, words begin to drop out when l
        // reaches 3, one per pass, while the others keep getting shorter; one word remains.
        if (static_cast<double>(l) < static_cast<double>(l0) * 0.5 && n >= 2)
            --n;
        text = ApplyPattern(pattern, joined);
    } while (!(Width(measure, text) < maxWidth - 1 || l <= 0));
    if (l <= 0)
        return "...";
    return text;
}

std::string ShortenTextToWidth(const std::string& text, int maxWidth, const std::string& pattern, const QFont* font,
                               TextFitOptions options)
{
    const std::vector<std::string> words = options.SplitWords ? SplitAtSpaces(text) : std::vector<std::string>{text};
    std::string result = FitWordsToWidth(words, maxWidth, pattern, font, options);
    if (!options.CutAtWord)
        return result;
    const bool hadEllipsis = options.Ellipsis && result.size() >= 3 && result.compare(result.size() - 3, 3, "...") == 0;
    const std::size_t rlen = hadEllipsis ? result.size() - 3 : result.size();
    // When the result is a prefix of the text, text[rlen] is the first character left out, and a
    // letter or digit there means the cut is inside a word. "Hello world" cut to "Hello wo" has
    // its blank at 5, and 6 > 8 / 2, so "Hello" remains.
    if (rlen < text.size() && util::IsAlnumChar(text[rlen], {.AllowNational = true})) {
        const auto space = result.rfind(' ');
        if (space != std::string::npos && space + 1 > result.size() / 2) {
            result = util::Trim(result.substr(0, space));
            if (hadEllipsis)
                result += "...";
        }
    }
    return result;
}

std::string ShortenTextSimple(const std::string& text, int maxWidth, TextFitOptions options)
{
    return ShortenTextToWidth(text, maxWidth, "%s", nullptr, options);
}

std::string ElideMiddleToWidth(const std::string& text, int maxWidth, const QFont* font)
{
    const QFont measure = font ? *font : MainFont();
    static const std::string kMarker = "/|/";
    std::string source = text;
    // Double blanks are hidden as "/|" so that SplitAtSpaces does not divide there; they are put
    // back once the words have been removed.
    while (source.find("  ") != std::string::npos)
        ReplaceAll(source, "  ", "/|");
    std::vector<std::string> words = SplitAtSpaces(source);
    bool markerIn = false;
    auto joinedForm = [&] {
        std::string joined;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0)
                joined.push_back(' ');
            joined += words[i];
        }
        if (!markerIn)
            return joined;
        ReplaceAll(joined, " /|/ ", "...");
        if (joined.size() >= 4 && joined.compare(joined.size() - 4, 4, " /|/") == 0)
            joined.replace(joined.size() - 4, 4, "...");
        if (joined.compare(0, 4, "/|/ ") == 0)
            joined.replace(0, 4, "...");
        return joined;
    };
    std::string joined = joinedForm();
    // "a b c d e" becomes "a b...d e", "a b...e", "a b..." and last "a...". The first pass
    // replaces the middle word by the marker; later ones erase the word at the middle or, when the
    // marker is there, the one after it.
    while (Width(measure, joined) > maxWidth && words.size() > (markerIn ? 2u : 1u)) {
        std::size_t index = words.size() / 2;
        if (words[index] == kMarker)
            ++index;
        if (!markerIn) {
            words[index] = kMarker;
            markerIn = true;
        } else {
            words.erase(words.begin() + static_cast<long>(index));
        }
        joined = joinedForm();
    }
    ReplaceAll(joined, "/|", "  ");
    // What is left can still be too wide, such as a single long word; characters go from the end,
    // the dots included, if need be down to the empty text.
    while (!joined.empty() && Width(measure, joined) > maxWidth)
        joined.pop_back();
    return joined;
}

}  // namespace orv::controls
