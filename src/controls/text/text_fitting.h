#pragma once

// Measuring texts in pixels and shortening them to a width: captions of
// buttons, list rows, headings and progress texts.  Texts are Windows-1250.
//
// A `font` of nullptr stands for the main window's font (the program default
// font when there is no main window).

#include <string>
#include <vector>

class QFont;

namespace orv::controls {

// Width of the text in the main window's font; with `bold`, or without a
// main window, in the program default font (made bold with the flag).
int MeasureTextWidth(const std::string& text, bool bold = false);
// The width of a button fitting its caption: the text width without "&"
// plus 30, plus 10 more with `wider`.
int ButtonWidthForCaption(const std::string& caption, bool wider = false);
// The longest run of leading words whose button width stays within maxWidth.
std::string TakeWordsFittingWidth(const std::string& text, int maxWidth);

// How the routines below shorten a text.
struct TextFitOptions {
    // Measured in the main window's font made bold (else in `font`, or the
    // main window's font without one).
    bool Bold = false;
    // Every word that was cut ends in "...".
    bool Ellipsis = false;
    // ShortenTextToWidth: each of the text's words is cut (else the text is
    // one word).
    bool SplitWords = false;
    // ShortenTextToWidth: a result that ends inside a word of the text goes
    // back to its last blank when that keeps more than half of it.
    bool CutAtWord = false;
};
// Cuts every word to the same length, then drops words from the end, until
// the text (put into `pattern` at "%s") is narrower than maxWidth - 1.
std::string FitWordsToWidth(const std::vector<std::string>& words, int maxWidth, const std::string& pattern,
                            const QFont* font, TextFitOptions options = {});
std::string ShortenTextToWidth(const std::string& text, int maxWidth, const std::string& pattern, const QFont* font,
                               TextFitOptions options = {});
// ShortenTextToWidth of the text alone (the pattern "%s"), with no font of
// its own.
std::string ShortenTextSimple(const std::string& text, int maxWidth, TextFitOptions options = {});
// Takes words out of the middle of the text (shown as "...") until it fits,
// then cuts characters from its end.
std::string ElideMiddleToWidth(const std::string& text, int maxWidth, const QFont* font);

}  // namespace orv::controls
