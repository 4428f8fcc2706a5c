/*
 * Maps locale names to numeric language identifiers and language codes to Polish names, each by a
 * linear search of its own constant table. SystemLanguageId picks a locale from the environment
 * and hands it to LanguageIdOfLocale, which tries language with territory first and then the
 * language alone. PolishLanguageName stands apart from that path. The tables are independent: "is"
 * has a name but no identifier.
 */
#include "platform/system_language.h"

#include "platform/win1250.h"

#include <cstdlib>

namespace orv::platform {

namespace {

// The lookup compares bytes, so an entry must be spelled with a lower-case language and an
// upper-case territory to be found.
struct TLanguageId {
    const char* locale;  // language, or language_TERRITORY
    int id;
};

// Territories first, then the language alone.
constexpr TLanguageId kLanguageIds[] = {
    {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_IE", 6153}, {"en_NZ", 5129}, {"de_AT", 3079},
    {"de_CH", 2055}, {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108}, {"es_MX", 2058}, {"pt_BR", 1046},
    {"nl_BE", 2067}, {"zh_TW", 1028}, {"pl", 1045},    {"en", 1033},    {"de", 1031},    {"fr", 1036},
    {"cs", 1029},    {"sk", 1051},    {"uk", 1058},    {"ru", 1049},    {"be", 1059},    {"lt", 1063},
    {"lv", 1062},    {"et", 1061},    {"hu", 1038},    {"it", 1040},    {"es", 3082},    {"pt", 2070},
    {"nl", 1043},    {"da", 1030},    {"sv", 1053},    {"nb", 1044},    {"nn", 2068},    {"fi", 1035},
    {"el", 1032},    {"tr", 1055},    {"ro", 1048},    {"bg", 1026},    {"hr", 1050},    {"sl", 1060},
    {"ja", 1041},    {"zh", 2052},    {"ko", 1042},    {"he", 1037},    {"ar", 1025},
};

// Codes must be in lower case, as the lookup lowers the code it is given before comparing.
struct TLanguageName {
    const char* code;
    const char* name;  // UTF-8
};

// Names are not unique: "nb", "nn" and "no" share one, so a name cannot be turned back into its
// code.
constexpr TLanguageName kLanguageNames[] = {
    {"af", "afrikaans"},    {"ar", "arabski"},   {"az", "azerbejdżański"}, {"be", "białoruski"},   {"bg", "bułgarski"},
    {"bn", "bengalski"},    {"bs", "bośniacki"}, {"ca", "kataloński"},     {"cs", "czeski"},       {"cy", "walijski"},
    {"da", "duński"},       {"de", "niemiecki"}, {"el", "grecki"},         {"en", "angielski"},    {"es", "hiszpański"},
    {"et", "estoński"},     {"eu", "baskijski"}, {"fa", "perski"},         {"fi", "fiński"},       {"fo", "farerski"},
    {"fr", "francuski"},    {"ga", "irlandzki"}, {"gl", "galicyjski"},     {"he", "hebrajski"},    {"hi", "hindi"},
    {"hr", "chorwacki"},    {"hu", "węgierski"}, {"hy", "ormiański"},      {"id", "indonezyjski"}, {"is", "islandzki"},
    {"it", "włoski"},       {"ja", "japoński"},  {"ka", "gruziński"},      {"kk", "kazachski"},    {"ko", "koreański"},
    {"lb", "luksemburski"}, {"lt", "litewski"},  {"lv", "łotewski"},       {"mk", "macedoński"},   {"mn", "mongolski"},
    {"ms", "malajski"},     {"mt", "maltański"}, {"nb", "norweski"},       {"nl", "niderlandzki"}, {"nn", "norweski"},
    {"no", "norweski"},     {"pl", "polski"},    {"pt", "portugalski"},    {"ro", "rumuński"},     {"ru", "rosyjski"},
    {"sk", "słowacki"},     {"sl", "słoweński"}, {"sq", "albański"},       {"sr", "serbski"},      {"sv", "szwedzki"},
    {"sw", "suahili"},      {"ta", "tamilski"},  {"th", "tajski"},         {"tr", "turecki"},      {"tt", "tatarski"},
    {"uk", "ukraiński"},    {"ur", "urdu"},      {"uz", "uzbecki"},        {"vi", "wietnamski"},   {"zh", "chiński"},
};

// Works without the C locale, so a code is lowered the same way under any system language; in a
// Turkish locale, tolower need not turn "I" into "i".
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLowerText(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

}  // namespace

int LanguageIdOfLocale(std::string_view locale)
{
    // language[_TERRITORY][.codeset][@modifier]
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" counts as "C". The test minds case:
    // "posix" would be looked up as a language and give 0.
    if (base.empty() || base == "C" || base == "POSIX")
        return 1033;
    const size_t underscore = base.find('_');
    // With no underscore, substr takes the whole base as the language. Only the language is
    // lowered: "EN_GB" still finds "en_GB", while "en_gb" misses it and falls back to "en", 1033.
    const std::string language = AsciiLowerText(base.substr(0, underscore));
    const std::string withTerritory =
        underscore == std::string_view::npos ? language : language + "_" + std::string(base.substr(underscore + 1));
    // "de_AT.UTF-8" is found here as "de_AT", 3079. A locale without a territory is found here
    // too, as both texts are then the same.
    for (const TLanguageId& entry : kLanguageIds)
        if (withTerritory == entry.locale)
            return entry.id;
    // Reached when the territory has no entry of its own: "de_DE" gives the 1031 of "de".
    for (const TLanguageId& entry : kLanguageIds)
        if (language == entry.locale)
            return entry.id;
    return 0;
}

int SystemLanguageId()
{
    // The order is the one POSIX gives these variables: LC_ALL overrides the single categories,
    // and LANG is the fallback.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with text decides, even when its language is unknown: the result is
        // then 0 and the later variables are not asked.
        if (value != nullptr && *value != '\0')
            return LanguageIdOfLocale(value);
    }
    // With none of them set, the empty name gives 1033, the same as the "C" locale.
    return LanguageIdOfLocale("");
}

std::string PolishLanguageName(std::string_view isoCode)
{
    // Takes a bare code, not a locale name: "DE" finds "de", but "de_AT" matches no entry and
    // gives empty text.
    const std::string code = AsciiLowerText(isoCode);
    for (const TLanguageName& entry : kLanguageNames)
        if (code == entry.code)
            return Utf8ToWin1250(entry.name);
    return {};
}

}  // namespace orv::platform
