#pragma once

// Numbers shown by a display format, the way the amount fields of the kit
// show them.  A format has up to three sections separated by ";": for
// positive numbers (and all numbers when alone), for negative numbers
// (shown without their minus sign, which the section writes itself) and for
// zero; an empty section falls back to the first.  In a section "0" is a
// digit always shown, "#" a digit shown when significant, the first "." the
// decimal separator, any "," before it asks for thousands separators, and
// text in single or double quotes and every other character is written as
// it stands (characters between digit placeholders go after the digits of
// their part).  The last shown decimal is rounded half away from zero.  The
// separators are those of the format settings (decimal comma, no-break
// space between thousands).  An empty format gives the general number
// form: up to 15 significant digits, no thousands separators.

#include <string>
#include <string_view>

namespace orv::controls {

std::string FormatFloat(std::string_view format, long double value);

}  // namespace orv::controls
