#pragma once

// Filling of plain-text templates for matrix printers and of the text
// templates of the tax files.  The routines know no tag names: the callers
// pass them.  A field is a tag ending in "=", a width of one or two digits
// and two closing characters ("<towar d=30/>"); a conditional block is a tag
// with one condition digit and ">" up to "</if>" ("<if rab=1>...</if>"); a
// named section of a text template runs from "%name\%" to "%/name%" and
// holds the value marker "%name%".

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::util {

// Replaces the occurrences of find in text from left to right, case-sensitive;
// the search goes on after each inserted replacement.  Mode 0 or 1 replaces
// every occurrence, a larger mode at most that many.  An empty find changes
// nothing.
void ReplaceInPlace(std::string_view find, std::string_view replacement, std::string& text, int mode);

// Fills every field of the tag (one ending in "=") with value: padded with
// spaces to the field's width (on the left with alignRight), never cut;
// width 0 takes the value as it is.  With wrap, a value longer than the
// width is word-wrapped at the width: its first line fills the field, the
// further lines, each indented by the field's position in the text, go
// before the text's last line break (before its last character when it has
// none).  Fields are filled left to right; text put in by one fill is never
// taken for a field.  A tag not ending in "=" is replaced everywhere.
// Raises ConvertError when the character after a tag is not a digit, with
// that tag already deleted from text.
struct FixedWidthFieldOptions {
    bool AlignRight = false;
    bool Wrap = false;
};
void FillFixedWidthField(std::string_view tag, std::string_view value, std::string& text,
                         FixedWidthFieldOptions options = {});

// Resolves every conditional block of the tag: a block whose condition digit
// is the decimal text of value loses only its opening tag and "</if>"; any
// other is deleted through its "</if>".  A block is closed by the first
// "</if>" after its opening; without one it runs to the end of the text.
void ResolveIfBlocks(std::string_view tag, std::string& text, std::uint8_t value);

// Takes the first startTag .. first endTag out of text: block gets the text
// between them, startPos (from 1) where startTag stood.  True when block is
// not empty.  When a tag is missing or endTag does not follow startTag,
// returns false and changes nothing.
bool CutTaggedBlock(std::string& text, std::string_view startTag, std::string_view endTag, std::string& block,
                    int& startPos);

// Text with the section of name resolved: with a non-empty value the
// section's markers go and the first "%name%" becomes value; with an empty
// value the whole section goes.  Without a section only the first "%name%"
// is replaced.  A section whose closing marker is missing or does not
// follow its opening raises AssertionFailed.
std::string FillTemplateSection(std::string_view text, std::string_view name, std::string_view value);

// A Windows-1250 value in the Mazovia code page of the matrix printers: the
// 18 Polish letters by table, every other byte as it is, except the no-break
// space (0xA0), which becomes a plain space first: in Mazovia 0xA0 is "Ź".
std::string ConvertToMazovia(std::string_view text);

// The printer tags of a finished text printout turned into the printer's
// control bytes (ESC/P), each tag everywhere, in a fixed order: "<draft>"
// ESC I 0, "</draft>" nothing, "<sdraft>" ESC I 1, "</sdraft>" ESC I 0, the
// typefaces "<roman>", "<courier>", "<boldps>", "<serif>" (ESC I 3, ESC k n,
// each closed by ESC I 0), the pitches "<12cpi>" ESC : and "<17cpi>" SI
// (both closed by DC2), "<b>" / "<bb>" / "<h>" / "<u>" / "<o>" with their
// closing tags, "<sup>" / "<sub>" (closed by ESC T) and "<w/>" a form feed.
// Tags are case-sensitive; field tags and blocks must be resolved before.
// Every other byte, 0xA0 included (Mazovia "Ź"), is left as it is.
std::string MarkupToPrinterCodes(std::string text);

}  // namespace orv::util
