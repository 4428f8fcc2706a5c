#pragma once

// Comparison and case of Windows-1250 text under the Polish locale: the one
// implementation behind the string lists, the text helpers and the
// database's ANSINOCASE collation.
//
// Case: A..Z and the letters of the code page that have both cases
// (Š Ś Ť Ž Ź Ł Ą Ş Ż Ľ and 0xC0..0xDE without ×) map to their partner;
// ß and µ have no upper case; every other byte stays as it is.
//
// Order.  Both comparisons are a total order, compared level by level as a
// multi-level sort key of the Windows Polish locale is:
//  1. Alphabet (primary weights, letters of either case alike):
//       a. ignorable: the hyphen "-", the apostrophe "'", the soft hyphen
//          (0xAD), the control characters other than TAB, LF, VT, FF, CR,
//          and the five unassigned bytes 0x81 0x83 0x88 0x90 0x98; they count
//          only at level 4 (word sort: "co-op" sorts beside "coop");
//       b. white space: TAB LF VT FF CR, space, no-break space;
//       c. punctuation: ! " # $ % & ( ) * , . / : ; ? @ [ \ ] ^ _ ` { | } ~
//          then ¦ ¨ ´ ¸ ˇ ˘ ˛ ˝ ˙ ‘ ’ ‚ “ ” „ ‹ › « » • – — … † ‡ ‰ ¤ €
//          then + ± < = > × ÷ § © ¬ ® ° ¶ · ™;
//       d. digits 0..9;
//       e. letters in the Polish alphabet:
//          a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z ź ż,
//          then µ.  Ą Ć Ę Ł Ń Ó Ś Ź Ż are letters of their own.  The other
//          accented letters of the code page sort as their base letter here
//          (á ă â ä → a, ç č → c, ď đ → d, é ë ě → e, í î → i, ĺ ľ → l,
//          ň → n, ô ő ö → o, ŕ ř → r, š ş → s, ť ţ → t, ú ů ű ü → u, ý → y,
//          ž → z) and ß as "ss".
//  2. Accents (secondary weights, compared when the alphabet ties): the bare
//     letter first, then acute, breve, circumflex, caron, ring, diaeresis,
//     double acute, stroke, cedilla, and ß after "ss".  So
//     "e" < "é" < "ě" < "ë" < "f".
//  3. Case (AnsiCompareStr only): lower case before upper case, "a" < "A".
//  4. The ignorable characters of 1a: by position, then in the order 1a lists
//     them.
//  5. The bytes themselves (AnsiCompareText: of the AnsiLowerCase forms),
//     so that no two different texts compare equal.
// Hence AnsiCompareText is 0 exactly when AnsiLowerCase(a) == AnsiLowerCase(b)
// ("Towary" = "towary", "ŁÓDŹ" = "łódź") and AnsiCompareStr is 0 exactly when
// the bytes are equal.

#include <string>
#include <string_view>

namespace orv::util {

// The locale's case-sensitive comparison: < 0, 0 or > 0.
int AnsiCompareStr(std::string_view a, std::string_view b);
// The locale's comparison ignoring case: < 0, 0 or > 0.  Equal exactly when
// the two texts are equal in AnsiLowerCase.
int AnsiCompareText(std::string_view a, std::string_view b);
// AnsiCompareText(a, b) == 0, faster.
bool AnsiSameText(std::string_view a, std::string_view b);
// Case-sensitive equality (the bytes are equal).
inline bool AnsiSameStr(std::string_view a, std::string_view b) { return a == b; }

// Locale case of one byte and of a text (Polish and other Windows-1250
// letters included).
char AnsiLowerChar(char c);
char AnsiUpperChar(char c);
std::string AnsiLowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);

}  // namespace orv::util
