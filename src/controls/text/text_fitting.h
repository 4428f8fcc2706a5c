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

// Cuts every word to the same length, then drops words from the end, until
// the text (put into `pattern` at "%s") is narrower than maxWidth - 1.
std::string FitWordsToWidth(const std::vector<std::string>& words, int maxWidth, const std::string& pattern,
                            const QFont* font, bool bold, bool ellipsis);
std::string ShortenTextToWidth(const std::string& text, int maxWidth, const std::string& pattern, const QFont* font,
                               bool splitWords, bool bold, bool ellipsis, bool cutAtWord);
std::string ShortenTextSimple(const std::string& text, int maxWidth, bool ellipsis, bool cutAtWord);
// Takes words out of the middle of the text (shown as "...") until it fits,
// then cuts characters from its end.
std::string ElideMiddleToWidth(const std::string& text, int maxWidth, const QFont* font);

}  // namespace orv::controls
