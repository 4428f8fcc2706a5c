/*
 * Finds link-like words in free text, either to pick one address or to build HTML. SplitWordRuns
 * drops nothing, so joining its runs gives the text back; FindLinkInText and LinkifyText then
 * judge each run with prefix and substring tests alone. In both, the tests run in a fixed order
 * and a later match overwrites an earlier one.
 */
#include "util/text/text_links.h"

#include "util/text/text_helpers.h"

namespace orv::util {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsGapAt(std::string_view text, size_t i)
{
    if (text[i] == ' ')
        return true;
    return text[i] == ',' && !(i + 1 < text.size() && IsAsciiLetter(text[i + 1]));
}

bool Contains(std::string_view s, std::string_view sub) { return s.find(sub) != std::string_view::npos; }
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool StartsWithDigit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

}  // namespace

std::vector<std::string> SplitWordRuns(std::string_view text)
{
    std::vector<std::string> runs;
    size_t start = 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        // The end test comes first because IsGapAt reads text[i]. "a, b" gives "a", ", " and "b";
        // an empty text never enters the loop and gives no runs.
        if (i == text.size() || IsGapAt(text, i) != IsGapAt(text, start)) {
            runs.emplace_back(text.substr(start, i - start));
            start = i;
        }
    }
    return runs;
}

std::string FindLinkInText(std::string_view text, LinkSearchOptions options)
{
    std::vector<std::string> candidates;
    for (std::string run : SplitWordRuns(LineBreaksToSpaces(text))) {
        std::string c;
        if (Contains(run, "@"))
            c = options.AddMailto && !Contains(run, "mailto:") ? "mailto:" + run : run;
        if (options.AllowBareDomain && !Contains(run, "@") && !Contains(run, "//") && !Contains(run, "www.") &&
            Contains(run, "."))
            run = StartsWithDigit(run) ? "http://" + run : ReplaceAll("www." + run, "..", ".");
        if (StartsWith(run, "www."))
            c = Contains(run, "http:") ? run : "http://" + run;
        if (Contains(run, "://"))
            c = run;
        if (!c.empty())
            candidates.push_back(std::move(c));
    }
    for (const std::string& c : candidates)
        if (StartsWith(c, "mailto:"))
            return c;
    return candidates.empty() ? std::string() : candidates.front();
}

std::string LinkifyText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const std::string& w : SplitWordRuns(text)) {
        std::string link;
        if (Contains(w, "@"))
            link = Contains(w, "mailto:") ? w : "mailto:" + w;
        if (StartsWith(w, "www."))
            link = Contains(w, "http:") ? w : "http://" + w;
        if (Contains(w, "://"))
            link = w;
        if (link.empty())
            out += w;
        else
            out += "<a href=\"" + link + "\">" + w + "</a>";
    }
    return out;
}

}  // namespace orv::util
