#pragma once

// Similar-text search: which known text a typed one most likely means
// despite a missing, extra or changed character, and whether two texts are
// made of similar words.

#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::util {

// The item of the list that best matches the text, as stored, when the match
// is good enough; "" otherwise (also for an empty list).
//
// Both texts are compared in locale lower case, character by character,
// stepping over one extra character on either side when the two characters
// after it line up again.  The item with the most matching characters wins
// (the first in list order on a tie); it is taken when its count less the
// difference of the two lengths exceeds percent % of its length (rounded,
// halves to the even neighbour).  Callers pass 50 or 70.
[[nodiscard]] std::string FindSimilarString(std::string_view text, const TStringList& list, int percent);

// Whether the two texts share enough similar words: the words (split at
// every space) of each text that FindSimilarString finds among the other's
// words with 50 %, counted on both sides, make at least threshold % of all
// words (rounded, halves to the even neighbour).  False when either text has
// no word.
bool SimilarWords(std::string_view a, std::string_view b, int threshold);

}  // namespace orv::util
