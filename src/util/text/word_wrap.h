#pragma once

// Word wrap of one text into lines, as the printouts, the address blocks and
// the plain text of mail bodies use it.

#include <string>
#include <string_view>

namespace orv::util {

// Breaks line into lines of about maxCol characters, joined with breakStr.
// A line is broken after the last of breakChars that lies within its first
// maxCol characters, as soon as it reaches maxCol characters; the break
// character stays at the end of the line.  Further break characters and
// line breaks right after a break point are not break points of their own:
// they begin the next line (a line break there gives an empty line).  A
// word longer than maxCol is not split: the line is broken at the first
// break character after it.  breakStr already in the text ends a line where
// it stands.  A break character at the start of a line never breaks it.
std::string WrapText(std::string_view line, std::string_view breakStr, std::string_view breakChars, int maxCol);

// WrapText with CR LF between the lines, breaking after spaces, hyphens and
// tabs.
std::string WrapText(std::string_view line, int maxCol);

}  // namespace orv::util
