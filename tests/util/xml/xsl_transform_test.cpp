/*
 * Runs small stylesheets from a temporary folder and checks their output, the accesses they are
 * refused and the errors they raise. Sheet writes a stylesheet around a body, and Run loads it,
 * parses the input and transforms it to a string. XmlFaultError stands for XML that could not be
 * read and carries a position and a reason, XslError for a faulty or stopped sheet, and XslRefused
 * for a sheet reaching beyond its own folder.
 */
#include "util/xml/xsl_transform.h"

#include "../common/test_env.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace orv::literals;
namespace fs = std::filesystem;
using orv::util::xml::XmlFaultError;
using orv::util::xml::XslError;
using orv::util::xml::XslInput;
using orv::util::xml::XslRefused;
using orv::util::xml::XslStylesheet;

namespace {

constexpr const char* kHead = R"x(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:msxsl="urn:schemas-microsoft-com:xslt" xmlns:exsl="http://exslt.org/common"
    extension-element-prefixes="exsl" exclude-result-prefixes="msxsl exsl">
)x";

class XslTransformTest : public ::testing::Test {
protected:
    fs::path Sheet(const std::string& name, const std::string& body)
    {
        // Sheets lie one level below the temporary folder, so a file placed directly in that
        // folder counts as outside.
        const fs::path file = folder_.Path() / "sheets" / name;
        fs::create_directories(file.parent_path());
        // Imports first; a text output unless the body has its own.
        const std::string output =
            body.find("xsl:output") == std::string::npos ? "<xsl:output method=\"text\" encoding=\"UTF-8\"/>\n" : "";
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before its path is returned. A second call with the same name overwrites the first
        // sheet.
        std::ofstream(file, std::ios::binary) << kHead << body << output << "</xsl:stylesheet>\n";
        return file;
    }
    // An exception from loading, parsing or transforming passes through to the caller, so a test
    // using Run accepts it from any of these steps.
    std::string Run(const fs::path& sheet, const std::string& xml = "<Dokument/>")
    {
        return XslStylesheet::Load(sheet).Transform(XslInput::Parse(xml));
    }

    orv::test::TempDir folder_{"orv-xsl"};
};

TEST_F(XslTransformTest, NodeSetWorksInTheMicrosoftAndTheExsltForm)
{
    // In XSLT 1.0 a variable holding elements is a result tree fragment, which a path cannot enter
    // until node-set() converts it. The sum is 1+2+3=6, the count 3.
    const fs::path sheet = Sheet("nodeset.xsl", R"x(
<xsl:variable name="rtf"><a>1</a><a>2</a><a>3</a></xsl:variable>
<xsl:template match="/">ms=<xsl:value-of select="sum(msxsl:node-set($rtf)/a)"/>;ex=<xsl:value-of select="count(exsl:node-set($rtf)/a)"/></xsl:template>
)x");
    EXPECT_EQ(Run(sheet), "ms=6;ex=3");
}

TEST_F(XslTransformTest, InputInWindows1250AndOutputInUtf8WhateverTheSheetAsks)
{
    // ISO-8859-2 has no euro sign, so the "€" in the result shows that the sheet's encoding is not
    // applied.
    const fs::path sheet = Sheet("text.xsl", R"x(<xsl:output method="text" encoding="ISO-8859-2"/>
<xsl:template match="/"><xsl:value-of select="/Dokument/Nazwa"/>|<xsl:value-of select="/Dokument/@Język"/></xsl:template>
)x");
    // The input bytes are Windows-1250 without a declaration, yet the name "Język" must match the
    // one in the UTF-8 sheet.
    EXPECT_EQ(Run(sheet, "<Dokument Język=\"en\"><Nazwa>Zażółć gęślą jaźń €</Nazwa></Dokument>"_w),
              "Zażółć gęślą jaźń €|en");
}

TEST_F(XslTransformTest, MalformedInputTellsWhereTheParserStopped)
{
    // Caught by hand, since the fields of the fault are checked too. The bare "&" stands on the
    // second line.
    try {
        (void)XslInput::Parse("<Dokument>\n<Nazwa>A & B</Nazwa></Dokument>");
        FAIL() << "parsed";
    } catch (const XmlFaultError& error) {
        EXPECT_EQ(error.Fault().Line, 2);
        EXPECT_GT(error.Fault().Column, 0);
        EXPECT_FALSE(error.Fault().Reason.empty());
    }
}

TEST_F(XslTransformTest, SheetsThatReachOutOrWriteAreRefused)
{
    // Both outside files exist, so a refusal cannot be mistaken for a missing file.
    const fs::path outside = folder_.Path() / "outside.xml";
    std::ofstream(outside) << "<tajne>hasło</tajne>";
    std::ofstream(folder_.Path() / "outside.xsl") << kHead << "</xsl:stylesheet>";
    const fs::path written = folder_.Path() / "written.txt";
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"write with exsl:document",
         "<xsl:template match=\"/\"><exsl:document href=\"" + written.string() + "\">x</exsl:document></xsl:template>"},
        {"write with xsl:document",
         "<xsl:template match=\"/\"><xsl:document href=\"" + written.string() + "\">x</xsl:document></xsl:template>"},
        {"network read with document()",
         "<xsl:template match=\"/\"><xsl:value-of select=\"document('http://127.0.0.1:9/x.xml')\"/></xsl:template>"},
        {"file read outside the sheet's folder",
         "<xsl:template match=\"/\"><xsl:value-of select=\"document('" + outside.string() + "')\"/></xsl:template>"},
        {"import from the network", "<xsl:import href=\"http://127.0.0.1:9/x.xsl\"/>"},
        {"import from outside the sheet's folder", "<xsl:import href=\"../outside.xsl\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path sheet = Sheet("refused.xsl", c.body);
        EXPECT_THROW(Run(sheet), XslRefused);
        // Checked apart from the exception, because a sheet could write its file first and fail
        // afterwards.
        EXPECT_FALSE(fs::exists(written));
    }
}

TEST_F(XslTransformTest, FilesOfTheSheetsOwnFolderMayBeReadAndImported)
{
    Sheet("part.xsl", "<xsl:template name=\"part\">part</xsl:template>");
    // The stream does not create folders; the Sheet call above has already made this one.
    std::ofstream(folder_.Path() / "sheets" / "data.xml") << "<d>z folderu</d>";
    const fs::path sheet = Sheet("main.xsl", R"x(<xsl:import href="part.xsl"/>
<xsl:template match="/"><xsl:call-template name="part"/>:<xsl:value-of select="document('data.xml')"/></xsl:template>
)x");
    EXPECT_EQ(Run(sheet), "part:z folderu");
}

TEST_F(XslTransformTest, FaultsOfTheSheetItself)
{
    const fs::path malformed = Sheet("malformed.xsl", "<xsl:template match=\"/\">\n<b>\n</xsl:template>\n");
    try {
        (void)XslStylesheet::Load(malformed);
        FAIL() << "loaded";
    } catch (const XmlFaultError& error) {
        EXPECT_GT(error.Fault().Line, 6);
    }
    // A file that cannot be opened has no position, so the line is 0, but the reason is still
    // filled in.
    try {
        (void)XslStylesheet::Load(folder_.Path() / "missing.xsl");
        FAIL() << "loaded";
    } catch (const XmlFaultError& error) {
        EXPECT_EQ(error.Fault().Line, 0);
        EXPECT_FALSE(error.Fault().Reason.empty());
    }
    // This sheet is well-formed XML; only its unknown XSL element is at fault, hence the other
    // error type.
    EXPECT_THROW((void)XslStylesheet::Load(Sheet("unknown.xsl", "<xsl:nonsense/>")), XslError);
    const fs::path stops =
        Sheet("stops.xsl",
              "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message></xsl:template>");
    EXPECT_THROW(Run(stops), XslError);
}

}  // namespace
