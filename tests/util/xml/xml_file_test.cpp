/*
 * Checks a settings file made of named sections with named values. TXMLFile loads or creates the
 * file in its constructor, answers lookups from memory, and writes the document back as UTF-8 in
 * its destructor unless AutoSave is off. Tests that look at the saved bytes therefore end the
 * object's life first, with a block or a temporary. The second constructor argument selects
 * scrambled storage; the third gives the expected root name, which otherwise comes from the file
 * name. Names and values pass through the API as Windows-1250, which the _w literals supply.
 */
#include "util/xml/xml_file.h"

#include "platform/win1250.h"

#include "../common/test_env.h"
#include "xml_test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::test::ReadFileBytes;
using orv::test::TempDir;
using orv::test::WriteBytes;
using orv::test::XmlErrorMessage;

namespace {

// Joins the section names in file order, each in brackets, so that repeated names stay visible and
// an empty list gives an empty string.
std::string Sections(const TXMLFile& f)
{
    TStringList list;
    f.ReadSections(list);
    std::string out;
    for (const std::string& s : list.ToVector())
        out += "[" + s + "]";
    return out;
}

std::string Keys(const TXMLFile& f, std::string_view section)
{
    TStringList list;
    // The leftover entry shows that ReadSection replaces the list's contents, also when the
    // section does not exist; otherwise [stale] would lead the result.
    list.Add("stale");
    f.ReadSection(section, list);
    std::string out;
    for (const std::string& s : list.ToVector())
        out += "[" + s + "]";
    return out;
}

// A folder file as older versions wrote it, with indentation and a comment
// between the elements, a section named twice and entries without text.
const std::string kDirs = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<dirs>\n"
                          "  <!-- folders -->\n"
                          "  <section name=\"katalogi\">\n"
                          "    <value name=\"common\">/home/ewa/Wspólne dane</value>\n"
                          "    <value name=\"pusty\"/>\n"
                          "    <value name=\"pusty2\"></value>\n"
                          "    <value name=\"element\"><x>a</x>b</value>\n"
                          "    <value name=\"common\">second</value>\n"
                          "  </section>\n"
                          "  <section name=\"Łódź\"><value name=\"zażółć\">gęślą jaźń</value></section>\n"
                          "  <section name=\"katalogi\"><value name=\"inny\">x</value></section>\n"
                          "</dirs>\n";

}  // namespace

TEST(XmlFile, ReadsSectionsAndEntriesTheFirstOfANameCounting)
{
    TempDir dir;
    const fs::path file = dir.Path() / "dirs.xml";
    WriteBytes(file, kDirs);
    TXMLFile f(file, false);
    EXPECT_EQ(f.RootName(), "dirs");
    EXPECT_EQ(f.ReadString("katalogi", "common", "?"), "/home/ewa/Wspólne dane"_w);
    EXPECT_EQ(f.ReadString("Łódź"_w, "zażółć"_w, "?"), "gęślą jaźń"_w);
    // An empty element gives the default; the value is the first child's own.
    EXPECT_EQ(f.ReadString("katalogi", "pusty", "def"), "def");
    EXPECT_EQ(f.ReadString("katalogi", "pusty2", "def"), "def");
    // The first child is <x>, whose own value is empty. The result is thus an empty string,
    // neither the default nor the a inside <x> nor the b after it.
    EXPECT_EQ(f.ReadString("katalogi", "element", "def"), "");
    // Missing names and another case give the default; the second section
    // of a name is never searched.
    EXPECT_EQ(f.ReadString("KATALOGI", "common", "def"), "def");
    EXPECT_EQ(f.ReadString("katalogi", "inny", "def"), "def");
    EXPECT_EQ(f.ReadString("brak", "common", "def"), "def");

    // Listing shows both sections named katalogi, although lookups by name reach just the first.
    EXPECT_EQ(Sections(f), "[katalogi][" + "Łódź"_w + "][katalogi]");
    EXPECT_EQ(Keys(f, "katalogi"), "[common][pusty][pusty2][element][common]");
    EXPECT_EQ(Keys(f, "brak"), "");
    // FindValue tells an entry without text from a missing one; ReadString gives the default for
    // both.
    EXPECT_TRUE(f.FindValue("katalogi", "pusty"));
    EXPECT_FALSE(f.FindValue("brak", "pusty"));
    EXPECT_EQ(f.FindSection("Łódź"_w).Attribute("name"), "Łódź"_w);
}

TEST(XmlFile, SavesInUtf8AndReadsTheSavedFileBack)
{
    TempDir dir;
    // A Windows-1250 file and a UTF-16 one (with its byte-order mark).
    const fs::path a = dir.Path() / "ovconfig.xml";
    WriteBytes(a, "<?xml version=\"1.0\" encoding=\"windows-1250\"?><ovconfig><section name=\"\xA3\xF3\x64\x9F\">"
                  "<value name=\"k\xB9\">\xEA\x9C</value></section></ovconfig>");
    const std::string utf16 = orv::test::Utf16LeWithBom(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><u><s name=\"a\"><v name=\"b\">c</v></s></u>");
    const fs::path b = dir.Path() / "u.xml";
    WriteBytes(b, utf16);

    {
        // Nothing is changed here, yet the file is converted: the destructor saves whether or not
        // there were edits.
        TXMLFile f(a, false);
    }
    {
        TXMLFile f(b, false);
    }
    EXPECT_EQ(ReadFileBytes(a),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ovconfig><section name=\"Łódź\"><value name=\"ką\">ęś</value></section></ovconfig>\n");
    EXPECT_EQ(ReadFileBytes(b), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<u><s name=\"a\"><v name=\"b\">c</v></s></u>\n");
    TXMLFile f(a, false);
    EXPECT_EQ(f.ReadString("\xA3\xF3\x64\x9F", "k\xB9", ""), "\xEA\x9C");
    // The tags s and v work as well as section and value, since entries are found by their name
    // attribute.
    EXPECT_EQ(TXMLFile(b, false).ReadString("a", "b", ""), "c");

    // Without AutoSave the file is left as it is.
    WriteBytes(a, "<ovconfig/>");
    // The temporary dies at the end of this statement, so its destructor has already run when the
    // bytes are compared. The object f above still holds the old content and saves it at the end
    // of the test, after that comparison.
    TXMLFile(a, false).SetAutoSave(false);
    EXPECT_EQ(ReadFileBytes(a), "<ovconfig/>");
}

TEST(XmlFile, AMissingFileIsCreatedWithTheRootNameFromTheFileName)
{
    TempDir dir;
    const fs::path file = dir.Path() / "my file.xml";
    {
        TXMLFile f(file, false);
        // A space cannot stand in an XML name, so it becomes an underscore.
        EXPECT_EQ(f.RootName(), "my_file");
        // The constructor already puts a minimal document on disk. The destructor's save later
        // replaces it with the serializer's form, which has the encoding in the declaration and
        // <my_file/> for the empty root.
        EXPECT_EQ(ReadFileBytes(file), "<?xml version=\"1.0\"?><my_file></my_file>");
        EXPECT_EQ(Sections(f), "");
        EXPECT_EQ(f.ReadString("a", "b", "d"), "d");
    }
    EXPECT_EQ(ReadFileBytes(file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<my_file/>\n");
    // A name with Polish letters gives a root element that reads back.
    const fs::path polish = dir.Path() / "zażółć gęślą.xml";
    {
        TXMLFile f(polish, false);
    }
    EXPECT_EQ(TXMLFile(polish, false).RootName(), "zażółć_gęślą"_w);
    EXPECT_EQ(ReadFileBytes(polish), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zażółć_gęślą/>\n");
}

TEST(XmlFile, FailuresNameTheFileOrTheExpectedRoot)
{
    TempDir dir;
    const fs::path dirs = dir.Path() / "dirs.xml";
    WriteBytes(dirs, "<?xml version=\"1.0\"?><ovconfig/>");
    // Without a third argument the root must match the file name, so dirs.xml may not hold
    // <ovconfig>.
    EXPECT_EQ(XmlErrorMessage([&] { TXMLFile f(dirs, false); }),
              "This document is not compatible with 'dirs' document");
    // The given root name replaces the one from the file name, and the same file now loads.
    EXPECT_EQ(XmlErrorMessage([&] { TXMLFile f(dirs, false, "ovconfig"); }), "no error");
    EXPECT_EQ(XmlErrorMessage([&] { TXMLFile f(dirs, false, "inny"); }),
              "This document is not compatible with 'inny' document");

    const fs::path broken = dir.Path() / "broken.xml";
    WriteBytes(broken, "<broken><section></broken>");
    EXPECT_EQ(XmlErrorMessage([&] { TXMLFile f(broken, false); }),
              "File '" + orv::platform::PathToWin1250(broken) + "' not loaded.");
    // A file that failed to load is not written back.
    EXPECT_EQ(ReadFileBytes(broken), "<broken><section></broken>");

    // The folder does not exist, so the file can be neither read nor created; the message is the
    // same as for broken XML.
    const fs::path unreachable = dir.Path() / "missing" / "x.xml";
    EXPECT_EQ(XmlErrorMessage([&] { TXMLFile f(unreachable, false); }),
              "File '" + orv::platform::PathToWin1250(unreachable) + "' not loaded.");
}

TEST(XmlFile, ScrambleSwapsPairsAndShiftsEveryByte)
{
    const auto k = kXmlFileScrambleShift;
    // The byte is made unsigned before the subtraction, and the cast back keeps the low eight
    // bits, which gives the wrap modulo 256.
    auto shifted = [k](char c) { return static_cast<char>(static_cast<std::uint8_t>(c) - k); };
    // Bytes are swapped in pairs and then shifted down: a and b change places, while c has no
    // partner and stays last.
    EXPECT_EQ(ScrambleXmlFileText("abc"), std::string({shifted('b'), shifted('a'), shifted('c')}));
    EXPECT_EQ(ScrambleXmlFileText("a"), std::string(1, shifted('a')));
    EXPECT_EQ(ScrambleXmlFileText(""), "");
    EXPECT_EQ(UnscrambleXmlFileText(""), "");
    // Wraps modulo 256 both ways.
    const std::string all = [] {
        std::string s;
        // The counter is an int because an eight-bit one could never reach 256 and the loop would
        // not end.
        for (int c = 0; c < 256; ++c)
            s += static_cast<char>(c);
        return s;
    }();
    // The 256-byte text has an even length and the 255-byte one an odd length, so both the full
    // pairing and the unpaired last byte are undone.
    for (const std::string& text : {all, all.substr(1), std::string("<?xml version=\"1.0\"?><x/>")})
        EXPECT_EQ(UnscrambleXmlFileText(ScrambleXmlFileText(text)), text);
}

TEST(XmlFile, ScrambledFilesAreWrittenOnlyOnSaveAndReadBack)
{
    TempDir dir;
    const fs::path file = dir.Path() / "tajne.xml";
    {
        TXMLFile f(file, true);
        // Unlike a plain file, a scrambled one is not created by the constructor; it first appears
        // when the destructor saves.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(Sections(f), "");
    }
    const std::string stored = ReadFileBytes(file);
    EXPECT_EQ(UnscrambleXmlFileText(stored), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tajne/>\n");

    WriteBytes(file, ScrambleXmlFileText("<tajne><s name=\"a\"><v name=\"b\">gęś</v></s></tajne>"));
    {
        TXMLFile f(file, true);
        EXPECT_EQ(f.ReadString("a", "b", ""), "gęś"_w);
    }
    EXPECT_EQ(UnscrambleXmlFileText(ReadFileBytes(file)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tajne><s name=\"a\"><v name=\"b\">gęś</v></s></tajne>\n");
    // Read as a plain file the scrambled bytes are no XML.
    EXPECT_NE(XmlErrorMessage([&] { TXMLFile f(file, false); }), "no error");
}
