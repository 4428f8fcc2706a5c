#pragma once

// The words typed in a search field: an entry passes when its texts contain
// every word, letter case ignored (the Polish locale's case of all 256
// codes).  Commas, semicolons and full stops separate words like spaces, so
// "1.5" is searched as the two words "1" and "5".

#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

class TSzukajSlow : public util::TStr {
public:
    // The text form is the normalised search text.
    std::string GetAsString() const override { return text_; }
    void SetAsString(std::string_view text) override { SetText(text); }

    // Nothing when the text equals Text; otherwise "," ";" "." become
    // spaces, Text takes the result and Words its space-separated words
    // (trimmed, empty ones dropped).
    void SetText(std::string_view text);
    // True when every word occurs in the text; true without words.
    bool Matches(std::string_view text) const;

    const std::string& Text() const { return text_; }
    const util::TStringList& Words() const { return words_; }
    const std::vector<int>& WordLengths() const { return lengths_; }
    // Text is not empty.
    bool HasWords() const { return hasWords_; }

private:
    std::string text_;
    util::TStringList words_;
    std::vector<int> lengths_;
    std::vector<std::string> upperWords_;
    bool hasWords_ = false;
};

}  // namespace orv::model
