#pragma once

// Links in free text: picking the one address to open from a contact entry
// or a note, and turning such an entry into HTML with clickable links.
//
// Both cut the text into word runs: maximal runs of word characters and of
// gap characters, every run (gaps included) one item in order.  Gap
// characters are the space and a comma whose next character is not an ASCII
// letter, so "a,b" keeps its comma inside the word while "a, b" and "a,1" do
// not.  Every test on a run ("contains", "starts with") is case-sensitive.

#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

// The word runs of a text (see above).
std::vector<std::string> SplitWordRuns(std::string_view text);

struct LinkSearchOptions {
    bool AddMailto = false;
    bool AllowBareDomain = false;
};
// The best link of the text, "" when none.  Line breaks count as spaces.
// A run holding "@" is an e-mail address ("mailto:" put before it with
// AddMailto); with AllowBareDomain a run holding "." but none of "@", "//",
// "www." becomes "www." + run (".." folded to ".") or, when it starts with a
// digit, "http://" + run; a run starting with "www." gets "http://"; a run
// holding "://" is taken as it is.  The first "mailto:" candidate wins, else
// the first candidate.
[[nodiscard]] std::string FindLinkInText(std::string_view text, LinkSearchOptions options = {});

// The text with every link-like run wrapped in <a href="link">run</a>;
// everything else is copied unchanged and without escaping.
std::string LinkifyText(std::string_view text);

}  // namespace orv::util
