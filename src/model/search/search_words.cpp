/*
 * Splits typed text into words and prepares their upper-case forms once, in SetText, so that
 * Matches only has to convert the text it is given. The words, their lengths and their upper-case
 * forms are filled together and share indexes.
 */
#include "model/search/search_words.h"

#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::model {

using namespace orv::util;

void TSzukajSlow::SetText(std::string_view text)
{
    if (text == text_)
        return;
    std::string normal(text);
    for (char& c : normal)
        if (c == ',' || c == ';' || c == '.')
            c = ' ';
    text_ = std::move(normal);
    hasWords_ = !text_.empty();
    words_.Clear();
    lengths_.clear();
    upperWords_.clear();
    size_t start = 0;
    while (start <= text_.size()) {
        size_t end = text_.find(' ', start);
        // The last word has no space after it; start then passes the text's length and the loop
        // ends.
        if (end == std::string::npos)
            end = text_.size();
        std::string word = Trim(std::string_view(text_).substr(start, end - start));
        if (!word.empty()) {
            lengths_.push_back(static_cast<int>(word.size()));
            upperWords_.push_back(AnsiUpperCase(word));
            words_.Add(std::move(word));
        }
        start = end + 1;
    }
}

bool TSzukajSlow::Matches(std::string_view text) const
{
    if (upperWords_.empty())
        return true;
    const std::string upper = AnsiUpperCase(text);
    // A word may lie inside a longer one and in any order: "kow" passes "Krakowska".
    for (const std::string& word : upperWords_)
        if (upper.find(word) == std::string::npos)
            return false;
    return true;
}

}  // namespace orv::model
