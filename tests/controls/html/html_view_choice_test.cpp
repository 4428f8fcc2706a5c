/*
 * Checks how the choice of HTML viewer and the moment it was made are stored in the "browser"
 * section of the settings, and how they are read back. One test writes choices and looks at the
 * raw texts; the other stores raw texts, good and bad, and looks at the choice they give.
 */
#include "controls/html/html_view_choice.h"

#include "store/text_ini_file.h"
#include "util/dates/date_time.h"

#include <gmock/gmock.h>

using namespace orv::controls;
using orv::store::TTextIniFile;
using orv::util::CombineDateTime;
using orv::util::EncodeDate;
using orv::util::EncodeTime;

namespace {

TEST(HtmlViewChoice, WrittenAsTheSettingsKeepIt)
{
    TTextIniFile settings("");
    const THtmlViewChoice choice{.UseHtmlViewer = true,
                                 .HtmlViewerChosenOn =
                                     CombineDateTime(EncodeDate(2024, 3, 5), EncodeTime(14, 7, 9, 0))};
    WriteHtmlViewChoice(settings, choice);
    // The default "?" is never a written value, so a key that was not stored would show up here.
    EXPECT_EQ(settings.ReadString("browser", "viewer", "?"), "1");
    EXPECT_EQ(settings.ReadString("browser", "lastcheck", "?"), "2024-03-05 14:07:09");
    // The milliseconds are 0 in the sample, as the stored text goes no finer than seconds.
    EXPECT_EQ(ReadHtmlViewChoice(settings), choice);

    // Midnight is written as the date alone, and never chosen is day 0.
    WriteHtmlViewChoice(settings, {.UseHtmlViewer = false, .HtmlViewerChosenOn = EncodeDate(2023, 12, 31)});
    EXPECT_EQ(settings.ReadString("browser", "viewer", "?"), "0");
    EXPECT_EQ(settings.ReadString("browser", "lastcheck", "?"), "2023-12-31");
    WriteHtmlViewChoice(settings, {});
    EXPECT_EQ(settings.ReadString("browser", "lastcheck", "?"), "1899-12-30");
    EXPECT_EQ(ReadHtmlViewChoice(settings), THtmlViewChoice{});
}

TEST(HtmlViewChoice, ReadsWhatIsStored)
{
    struct Case {
        const char* viewer;
        const char* lastcheck;
        THtmlViewChoice expected;
    };
    const orv::DateTime day = EncodeDate(2024, 3, 5);
    // The two keys are judged apart: with "1" and "2024-02-30" the viewer is still true and only
    // the date falls back to 0. A time may lack seconds and a leading zero, so "8:30" equals
    // "08:30:00".
    const Case cases[] = {
        {"1", "2024-03-05 08:30:00", {true, day + EncodeTime(8, 30, 0, 0)}},
        {"1", "2024-03-05 8:30", {true, day + EncodeTime(8, 30, 0, 0)}},
        {"1", "2024-03-05", {true, day}},
        {"0", "2024-03-05", {false, day}},
        // Unreadable texts read as never chosen.
        {"tak", "5 marca", {false, 0}},
        {"1", "2024-03-05 25:00:00", {true, 0}},
        {"1", "2024-02-30", {true, 0}},
        {"1", "", {true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.viewer) + " / " + c.lastcheck);
        // A new object for each case, so no key is left over from the one before.
        TTextIniFile settings("");
        settings.WriteString("browser", "viewer", c.viewer);
        settings.WriteString("browser", "lastcheck", c.lastcheck);
        EXPECT_EQ(ReadHtmlViewChoice(settings), c.expected);
    }
    TTextIniFile empty("");
    // With neither key present the result equals a default choice.
    EXPECT_EQ(ReadHtmlViewChoice(empty), THtmlViewChoice{});
}

}  // namespace
