/*
 * Checks the routines that work on contact lines of the form "type=value": finding an address or
 * telephone number, laying the lines out as plain text or HTML, editing them by type and turning a
 * value into something to open. Most cases call one routine on a short list and compare the whole
 * result.
 */
#include "model/contact_lines.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::literals;
using orv::util::TStringList;

namespace {

const std::string kNbsp = "\xA0";

TEST(ContactLines, FindMailtoLinkTakesTheFirstLineWithAnAddress)
{
    struct Case {
        const char* name;
        TStringList lines;
        std::string expected;
    };
    // A line without "=" is searched as a whole, so a bare address is found too.
    const Case cases[] = {
        {"address on the second line", {"Telefon=601 234 567", "E-mail=biuro@firma.pl"}, "mailto:biuro@firma.pl"},
        {"first of two addresses", {"E-mail=a@firma.pl", "Faktury=b@firma.pl"}, "mailto:a@firma.pl"},
        {"a web address is no mail link", {"WWW=www.firma.pl"}, ""},
        {"line without a type", {"biuro@firma.pl"}, "mailto:biuro@firma.pl"},
        {"no lines", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindMailtoLink(c.lines), c.expected);
    }
}

TEST(ContactLines, FindPhoneLineNeedsSevenDigits)
{
    // Fax has four digits and is passed over. "12-34-56" has six, one too few, while "Tel1234=567"
    // reaches seven as 4 + 3.
    EXPECT_EQ(FindPhoneLine({"Fax=1234", "Telefon=601 234 567"}), "Telefon=601 234 567");
    EXPECT_EQ(FindPhoneLine({"Telefon=12-34-56"}), "");
    // The digits of the type count too: the whole line is read.
    EXPECT_EQ(FindPhoneLine({"Tel1234=567"}), "Tel1234=567");
    EXPECT_EQ(FindPhoneLine({}), "");
}

TEST(ContactLines, ContactsAsTextStandsTwoEntriesToALine)
{
    // The blank value of Pusty drops its line before the pairing, so E-mail stands beside Telefon
    // and WWW starts the next line.
    const TStringList lines{"Telefon=601 234 567", "Pusty=  ", "E-mail=biuro@firma.pl", "WWW=www.firma.pl"};
    EXPECT_EQ(ContactsAsText(lines, false),
              "Telefon:   601 234 567      E-mail:   biuro@firma.pl\r\nWWW:   www.firma.pl");
    // HTML collapses runs of blanks, so blanks alternate with no-break spaces to keep the
    // six-character gap of the plain text.
    const std::string gap = " " + kNbsp + " " + kNbsp + " " + kNbsp;
    EXPECT_EQ(ContactsAsText(lines, true), "Telefon: " + kNbsp + " 601 234 567" + gap + "E-mail: " + kNbsp +
                                               " <a href=\"mailto:biuro@firma.pl\">biuro@firma.pl</a><br/>WWW: " +
                                               kNbsp + " <a href=\"http://www.firma.pl\">www.firma.pl</a>");
    // Types and values are escaped for HTML.
    EXPECT_EQ(ContactsAsText({"R&D=\"<1>\""}, true), "R&amp;D: " + kNbsp + " &quot;&lt;1&gt;&quot;");
    EXPECT_EQ(ContactsAsText({"Telefon="}, false), "");
}

TEST(ContactLines, JoinAndTabText)
{
    EXPECT_EQ(JoinNonEmptyLines({" Telefon=1 ", "", "  ", "E-mail=a@b.pl"}, "; "), "Telefon=1; E-mail=a@b.pl");
    EXPECT_EQ(JoinNonEmptyLines({" "}, "; "), "");
    // Each "=" becomes a tab, so a value that holds one spreads over a further column.
    EXPECT_EQ(ContactsToTabText("Telefon=1\r\nUwagi=a=b"), "Telefon\t1\r\nUwagi\ta\tb");
}

TEST(ContactLines, ValuesAreSetMovedAndDeletedByType)
{
    TStringList lines{"Telefon=601", "Fax=22 1"};
    SetContactValue(lines, "E-mail", "a@b.pl");
    EXPECT_EQ(lines.ToVector(), (std::vector<std::string>{"Telefon=601", "Fax=22 1", "E-mail=a@b.pl"}));
    // False means nothing moved, either because the line is already first or because the type is
    // missing.
    EXPECT_TRUE(MoveContactToFront(lines, "E-mail"));
    EXPECT_FALSE(MoveContactToFront(lines, "E-mail"));
    EXPECT_FALSE(MoveContactToFront(lines, "Skype"));
    // A value keeps its blanks and may hold "=".
    SetContactValue(lines, "Fax", " 22 1=2 ");
    EXPECT_EQ(lines.ToVector(), (std::vector<std::string>{"E-mail=a@b.pl", "Telefon=601", "Fax= 22 1=2 "}));
    // An empty value removes the line; a type not yet present is added at the end, as E-mail was
    // above.
    SetContactValue(lines, "Telefon", "");
    EXPECT_EQ(lines.ToVector(), (std::vector<std::string>{"E-mail=a@b.pl", "Fax= 22 1=2 "}));
    // The first "=" ends the type, so a type must not contain one and gets "-" instead.
    EXPECT_EQ(CleanContactType("Tel=dom=2"), "Tel-dom-2");
    EXPECT_EQ(FindExactString({"Telefon", "telefon"}, "telefon"), 1);
}

TEST(ContactLines, ValuesOpenByWhatTheyHold)
{
    struct Case {
        const char* name;
        std::string value;
        ContactAction action;
        std::string address;
    };
    const Case cases[] = {
        {"telephone number", "+48 601-234-567", ContactAction::kCall, "+48 601-234-567"},
        {"e-mail address among words", "Jan: jan@firma.pl", ContactAction::kMail, "jan@firma.pl"},
        {"web address", "www.firma.pl", ContactAction::kBrowse, "http://www.firma.pl"},
        {"bare domain", "firma.pl", ContactAction::kBrowse, "http://www.firma.pl"},
        {"address with scheme", "https://sklep.pl/a", ContactAction::kBrowse, "https://sklep.pl/a"},
        {"letters without a link", "po południu"_w, ContactAction::kNone, ""},
        {"national letters only are no Latin letters", "ąę"_w, ContactAction::kCall, "ąę"_w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContactTarget target = FindContactTarget(c.value);
        EXPECT_EQ(target.action, c.action);
        EXPECT_EQ(target.address, c.address);
    }
}

TEST(ContactLines, TelephoneUrlDropsBlanksAndEncodesTheRest)
{
    EXPECT_EQ(TelephoneUrl("+48 601-234-567"), "tel:+48601-234-567");
    // The literal is split because a hex escape takes in all hex digits that follow, and "45"
    // would become part of \xA0. Blanks and the no-break space are dropped, and "#" becomes %23.
    EXPECT_EQ(TelephoneUrl("(22) 123\xA0"
                           "45 67 #12"),
              "tel:(22)1234567%2312");
    // The letter is encoded from its two UTF-8 bytes, C4 85, although the text holds it as one
    // Windows-1250 byte.
    EXPECT_EQ(TelephoneUrl("601/ą"_w), "tel:601%2F%C4%85");
}

}  // namespace
