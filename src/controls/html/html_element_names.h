#pragma once

// The names of the HTML elements, upper case, in the order the main window's
// page assembly walks them: "SCRIPT" first and "!DOCTYPE" last, which that
// walk skips, and between them "A" to "WBR", alphabetical except that
// "ACRONYM" follows "ADDRESS", "CENTER" follows "CITE", "FONT" follows
// "FORM" and "SMALL" follows "SOUND".

#include <array>
#include <string_view>

namespace orv::controls {

inline constexpr std::array<std::string_view, 106> HtmlElementNames{
    "SCRIPT",   "A",     "ADDRESS",  "ACRONYM",    "APPLET",   "AREA",      "B",        "BASE",    "BASEFONT",
    "BGSOUND",  "BIG",   "BLINK",    "BLOCKQUOTE", "BODY",     "BR",        "BUTTON",   "CAPTION", "CITE",
    "CENTER",   "CODE",  "COL",      "COLGROUP",   "COMMENT",  "DD",        "DEL",      "DFN",     "DIR",
    "DIV",      "DL",    "DT",       "EM",         "EMBED",    "FIELDSET",  "FORM",     "FONT",    "FRAME",
    "FRAMESET", "H1",    "H2",       "H3",         "H4",       "H5",        "H6",       "HEAD",    "HR",
    "HTML",     "I",     "IFRAME",   "ILAYER",     "IMG",      "INPUT",     "INS",      "ISINDEX", "KBD",
    "KEYGEN",   "LABEL", "LAYER",    "LEGEND",     "LI",       "LINK",      "LISTING",  "MAP",     "MARQUEE",
    "MENU",     "META",  "MULTICOL", "NEXTID",     "NOBR",     "NOEMBED",   "NOFRAMES", "NOLAYER", "NOSCRIPT",
    "OBJECT",   "OL",    "OPTION",   "P",          "PARAM",    "PLAINTEXT", "Q",        "S",       "SAMP",
    "SELECT",   "SOUND", "SMALL",    "SPACER",     "SPAN",     "STRIKE",    "STRONG",   "STYLE",   "SUB",
    "SUP",      "TABLE", "TBODY",    "TD",         "TEXTAREA", "TFOOT",     "TH",       "THEAD",   "TITLE",
    "TR",       "TT",    "U",        "UL",         "VAR",      "WBR",       "!DOCTYPE",
};

}  // namespace orv::controls
