#pragma once

// The stored form of formatted notes: a note is kept as the inside of an
// HTML body.  BuildEditorDocument makes the whole document the editor loads
// from a stored note; CleanBodyHtml turns the editor's whole document back
// into the stored note.  Every search here ignores letter case.

#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

inline constexpr std::string_view kDefaultNoteFontName = "Times New Roman";
inline constexpr std::string_view kDefaultNoteFontSize = "12";

struct EditorDocument {
    // "<html>" + body + "</html>".
    std::string Document;
    // The styled empty paragraph put into an empty note when the last font
    // is not the default one; empty otherwise.
    std::string DefaultParagraph;
};

// html: a stored note (a body fragment, or a text holding "<body").  An
// empty note becomes one empty paragraph, styled with the last font and
// size unless they are Times New Roman 12; a fragment is wrapped in
// "<body>" ... "</body>".
EditorDocument BuildEditorDocument(std::string_view html, std::string_view lastFontName, std::string_view lastFontSize);

// The stored note of a whole document: the body cut out and unwrapped,
// empty font elements dropped, empty paragraphs (and defaultParagraph) at
// both ends removed, a single paragraph unwrapped, line ends made spaces,
// trimmed.
std::string CleanBodyHtml(std::string_view documentHtml, std::string_view defaultParagraph);

// The font sizes an editor offers, from its list text: one line per entry;
// a line whose second character is a space is a value without its first
// character; else a line holding "pt" is a value and any other a reference
// n (1-based) to an entry listed before it.  Lines keep their digits and
// digit punctuation only.
std::vector<std::string> ParseSizeList(std::string_view text);

}  // namespace orv::util
