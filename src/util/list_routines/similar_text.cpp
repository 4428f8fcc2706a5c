#include "util/list_routines/similar_text.h"

#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace orv::util {

namespace {

// One item's score in the similarity search.
struct TPodobnyStr {
    int count;
    int index;
};

// num / den rounded to the nearest integer, halves to the even neighbour
// (num >= 0, den > 0).
int RoundHalfEven(long long num, long long den)
{
    long long q = num / den;
    const long long r2 = 2 * (num % den);
    if (r2 > den || (r2 == den && (q & 1)))
        ++q;
    return static_cast<int>(q);
}

// Matching characters of t against s, both lower case (1-based positions as
// in the stored rules, so every index below is one less).
int MatchCount(const std::string& t, const std::string& s)
{
    const size_t lt = t.size();
    const size_t ls = s.size();
    int count = 0;
    size_t i = 1, j = 1;
    auto T = [&](size_t k) { return t[k - 1]; };
    auto S = [&](size_t k) { return s[k - 1]; };
    while (i <= lt && j <= ls) {
        if (S(j) == T(i)) {
            ++count;
            ++i;
            ++j;
        } else if (j < ls && T(i) == S(j + 1) && (j + 1 == ls || (i < lt && T(i + 1) == S(j + 2)))) {
            ++j;  // the item has an extra character
        } else if (i < lt && S(j) == T(i + 1) && (i + 1 == lt || (j < ls && T(i + 2) == S(j + 1)))) {
            ++i;  // the text has an extra character
        } else {
            ++i;  // a different character
            ++j;
        }
    }
    return count;
}

}  // namespace

std::string FindSimilarString(std::string_view text, const TStringList& list, int percent)
{
    if (list.Empty())
        return {};
    const std::string t = AnsiLowerCase(text);
    std::vector<TPodobnyStr> scores;
    scores.reserve(static_cast<size_t>(list.Count()));
    for (int x = 0; x < list.Count(); ++x)
        scores.push_back({MatchCount(t, AnsiLowerCase(list[x])), x});
    std::stable_sort(scores.begin(), scores.end(),
                     [](const TPodobnyStr& a, const TPodobnyStr& b) { return a.count > b.count; });
    const TPodobnyStr& best = scores.front();
    const std::string& item = list[best.index];
    const long long length = static_cast<long long>(item.size());
    const long long d = std::llabs(length - static_cast<long long>(text.size()));
    const int threshold = RoundHalfEven(length * percent, 100);
    return best.count - d > threshold ? item : std::string();
}

bool SimilarWords(std::string_view a, std::string_view b, int threshold)
{
    const TStringList wordsA = SplitToList(a, ' ');
    const TStringList wordsB = SplitToList(b, ' ');
    if (wordsA.Empty() || wordsB.Empty())
        return false;
    long long matches = 0;
    for (const TStringItem& w : wordsA)
        if (!FindSimilarString(w.Str, wordsB, 50).empty())
            ++matches;
    for (const TStringItem& w : wordsB)
        if (!FindSimilarString(w.Str, wordsA, 50).empty())
            ++matches;
    return RoundHalfEven(matches * 100, wordsA.Count() + wordsB.Count()) >= threshold;
}

}  // namespace orv::util
