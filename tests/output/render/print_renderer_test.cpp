/*
 * Renders printouts to HTML with small XSL sheets in temporary folders and compares the pages read
 * back. The XML comes from a writer callback, a prebuilt series, a file or a given text, and
 * passes through the sheet of its kind. Most sheets echo the root's attributes and text, so what
 * the renderer adds to the XML shows up in the page. Failures are read from a recording host,
 * which keeps messages, the editor's position and the files to delete at exit. A loaded sheet
 * stays in use between renders, so a test that replaces its file does so before the first render
 * or loads it again.
 */
#include "output/render/print_renderer.h"

#include "output/sheets/print_sheets.h"
#include "output_test_support.h"
#include "platform/win1250.h"
#include "util/files/files.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::literals;
namespace fs = std::filesystem;
using orv::output::PrintRenderer;
using orv::output::PrintXmlWriters;
using orv::output::RenderRequest;
using orv::output::TArkuszeDokLista;

namespace {

// Writes the root element's attributes, "name=value;" each, and the text.
constexpr const char* kEchoSheet = R"x(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/">
<html><body><xsl:for-each select="/*/@*"><xsl:value-of select="name()"/>=<xsl:value-of select="."/>;</xsl:for-each>|<xsl:value-of select="/*"/></body></html>
</xsl:template>
</xsl:stylesheet>
)x";

// Sets up a renderer with an echo sheet for three kinds. The renderer works on the fixture's own
// sheet lists and writers, so a test can change languages or writers after construction and the
// next render follows.
class PrintRendererTest : public ::testing::Test {
protected:
    PrintRendererTest()
    {
        fs::create_directories(temp_.Path());
        for (const char* kind : {"faktura", "zeszyt", "przelew"})
            orv::test::WriteTextFile(templates_.Path() / (std::string(kind) + ".xsl"), kEchoSheet);
        // Notes each kind it is asked for, so an empty built_ later proves that the XML came from
        // somewhere else. The XML is _w text while the expected pages are plain literals, so each
        // comparison with non-ASCII letters also covers the change of encoding.
        writers_.SetDocumentWriter([this](const orv::output::PrintXmlRequest& request) {
            built_.push_back(request.Kind);
            return "<Dokument Numer=\"1/2024\" OryginałKopia=\"[Oryginał]\">"_w + request.Kind + "</Dokument>";
        });
    }

    // An empty path stands for a failed render and gives an empty text, so a comparison fails with
    // a readable difference instead of an attempt to open a file without a name.
    std::string Html(const fs::path& file) { return file.empty() ? std::string() : orv::util::LoadFileToString(file); }
    std::string Render(RenderRequest request) { return Html(renderer_.RenderHtml(request)); }

    orv::test::TempDir templates_{"orv-templates"};
    orv::test::TempDir temp_{"orv-temp"};
    orv::test::RecordingRendererHost host_{temp_.Path()};
    TArkuszeDokLista sheets_;
    PrintXmlWriters writers_;
    std::vector<std::string> built_;
    // Declared last because members are initialised in the order of declaration and this one is
    // made from those above. The constructor's body, which writes the sheets, runs later still, so
    // the renderer has to exist before its templates do.
    PrintRenderer renderer_{host_, sheets_, writers_, templates_.Path()};
};

TEST_F(PrintRendererTest, BuildsTheKindsXmlAndKeepsItAsTheLastAndAsItsSample)
{
    const fs::path file = renderer_.RenderHtml({.Kind = "faktura"});
    ASSERT_FALSE(file.empty()) << (host_.messages.empty() ? "" : host_.messages[0]);
    EXPECT_EQ(file.parent_path(), temp_.Path());
    EXPECT_EQ(file.extension(), ".html");
    EXPECT_EQ(Html(file), "<html><body>Numer=1/2024;OryginałKopia=[Oryginał];Język=pl;|faktura</body></html>");
    EXPECT_EQ(built_, std::vector<std::string>{"faktura"});
    // The language shows in the page but not here: the kept XML is what the writer returned,
    // before the renderer's own attributes go in.
    EXPECT_EQ(renderer_.LastXml(), "<Dokument Numer=\"1/2024\" OryginałKopia=\"[Oryginał]\">faktura</Dokument>"_w);
    EXPECT_EQ(renderer_.SampleXmls().at("faktura"), renderer_.LastXml());
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(PrintRendererTest, ViewerAndLanguageAttributesGoIntoTheRootInThatOrder)
{
    // The first language in the list is the one printed, so this order gives en although pl is
    // also there.
    sheets_.GetCurrentSheet("faktura")->Languages = {"en", "pl"};
    EXPECT_EQ(Render({.Kind = "faktura", .ForViewer = true}),
              "<html><body>Numer=1/2024;OryginałKopia=[Oryginał];Viewer=1;Język=en;|faktura</body></html>");
    // A sheet without languages adds no language.
    sheets_.GetCurrentSheet("faktura")->Languages.clear();
    EXPECT_EQ(Render({.Kind = "faktura"}), "<html><body>Numer=1/2024;OryginałKopia=[Oryginał];|faktura</body></html>");
}

TEST_F(PrintRendererTest, TheFixedAssetRegisterPrintsWithTheLedgersSheetAndLanguage)
{
    // The kind is compared as a whole: srodkitrwodp begins with the same letters but keeps its own
    // sheet.
    EXPECT_EQ(PrintRenderer::SheetKind("srodkitrw"), "zeszyt");
    EXPECT_EQ(PrintRenderer::SheetKind("srodkitrwodp"), "srodkitrwodp");
    sheets_.GetCurrentSheet("zeszyt")->Languages = {"de"};
    // Only the sheet is borrowed. The XML still comes from the writer registered under the
    // register's own kind.
    writers_.SetWriter("srodkitrw", [](const orv::output::PrintXmlRequest&) { return std::string("<Rejestr/>"); });
    EXPECT_EQ(Render({.Kind = "srodkitrw"}), "<html><body>Język=de;|</body></html>");
    // The lookup does not add an entry here, so null shows that rendering made none for the
    // register either.
    EXPECT_EQ(sheets_.FindOrAdd("srodkitrw", {}), nullptr);
}

TEST_F(PrintRendererTest, ASeriesPrintsItsPrebuiltXmlAndItsCopyIsMarkedInThePrintoutsLanguage)
{
    // The prebuilt XML takes the place of the writer's, which the empty built_ confirms at the
    // end. For a copy the [Oryginał] mark is then replaced by the word in the sheet's language:
    // [Kopia] for pl, [Copy] for en.
    host_.seriesXml = "<Dokument OryginałKopia=\"[Oryginał]\">seria</Dokument>"_w;
    host_.copy = true;
    EXPECT_EQ(Render({.Kind = "faktura"}), "<html><body>OryginałKopia=[Kopia];Język=pl;|seria</body></html>");
    sheets_.GetCurrentSheet("faktura")->Languages = {"en"};
    EXPECT_EQ(Render({.Kind = "faktura"}), "<html><body>OryginałKopia=[Copy];Język=en;|seria</body></html>");
    EXPECT_TRUE(built_.empty());
}

TEST_F(PrintRendererTest, AGivenSourceIsAFileInUtf8OrTheXmlText)
{
    const fs::path source = temp_.Path() / "dane.xml";
    orv::test::WriteTextFile(source, "<Dokument Nazwa=\"Żółw\">z pliku</Dokument>");
    // Source holds either a path or the XML itself. The path is passed in Windows-1250 while the
    // file's content is UTF-8; XML given directly, as in the next call, is _w text.
    EXPECT_EQ(Render({.Kind = "faktura", .Source = orv::platform::PathToWin1250(source), .BuildXml = false}),
              "<html><body>Nazwa=Żółw;Język=pl;|z pliku</body></html>");
    EXPECT_EQ(Render({.Kind = "faktura", .Source = "<Dokument>tekst źródła</Dokument>"_w, .BuildXml = false}),
              "<html><body>Język=pl;|tekst źródła</body></html>");
    EXPECT_TRUE(built_.empty());
    // Building only writes nothing and keeps the XML for the next call.
    const fs::path target = temp_.Path() / "cel.html";
    // The target's path comes back although nothing was written, so with Transform off a non-empty
    // result does not mean that the file exists.
    EXPECT_EQ(renderer_.RenderHtml({.Kind = "faktura", .HtmlFile = target, .Transform = false}), target);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(Render({.Kind = "faktura", .HtmlFile = target, .BuildXml = false}),
              "<html><body>Numer=1/2024;OryginałKopia=[Oryginał];Język=pl;|faktura</body></html>");
}

TEST_F(PrintRendererTest, ContentTheParserRefusesIsToldWithItsPlaceAndNothingIsWritten)
{
    writers_.SetDocumentWriter([](const orv::output::PrintXmlRequest&) {
        // A bare ampersand is not well-formed XML, so the parser stops inside the first line,
        // which the message has to name.
        return std::string("<Dokument><Nazwa>Kowalski & syn</Nazwa></Dokument>");
    });
    const fs::path target = temp_.Path() / "cel.html";
    EXPECT_TRUE(renderer_.RenderHtml({.Kind = "faktura", .HtmlFile = target}).empty());
    EXPECT_FALSE(fs::exists(target));
    ASSERT_EQ(host_.messages.size(), 1u);
    const std::string& message = host_.messages[0];
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins.
    EXPECT_EQ(message.rfind("Problem z treścią.\n\n"_w, 0), 0u) << message;
    EXPECT_NE(message.find(" Linia 1, kolumna "), std::string::npos) << message;
    EXPECT_EQ(message.back(), '.');
    // A refused source is told the same way instead of being transformed.
    host_.messages.clear();
    // The element is never closed, so this text fails in the parser as the built XML did.
    EXPECT_TRUE(renderer_.RenderHtml({.Kind = "faktura", .Source = "<Dokument>", .BuildXml = false}).empty());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].rfind("Problem z treścią."_w, 0), 0u);
}

TEST_F(PrintRendererTest, AMalformedSheetIsToldWithItsPlaceAndTheEditorGoesThere)
{
    std::string sheet;
    for (int line = 1; line <= 11; ++line)
        sheet += line == 1 ? "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                           : "<!-- -->\n";
    sheet += "<xsl:template match=\"/\"><b></xsl:template>\n</xsl:stylesheet>\n";
    orv::test::WriteTextFile(templates_.Path() / "faktura.xsl", sheet);
    EXPECT_TRUE(renderer_.RenderHtml({.Kind = "faktura"}).empty());
    ASSERT_EQ(host_.messages.size(), 1u);
    ASSERT_TRUE(host_.editorPosition);
    EXPECT_EQ(host_.editorPosition->first, 12);
    const std::string& message = host_.messages[0];
    // The column is taken from the position the editor received, not fixed here. The test asks
    // that the message and the editor agree, whatever column the parser reports.
    const std::string place = " Linia 12, kolumna " + std::to_string(host_.editorPosition->second) + ".";
    EXPECT_EQ(message.rfind("Problem z szablonem.\n\n", 0), 0u) << message;
    // Without this guard a shorter message would make the subtraction below wrap around, and
    // substr would throw.
    ASSERT_GT(message.size(), place.size());
    EXPECT_EQ(message.substr(message.size() - place.size()), place) << message;
    EXPECT_TRUE(renderer_.LoadedSheetName().empty());
    // The sheet is loaded before any XML is built, so a broken sheet stops the render without a
    // call to the writer.
    EXPECT_TRUE(built_.empty());
}

TEST_F(PrintRendererTest, AMissingSheetIsToldWithoutAPlace)
{
    fs::remove(templates_.Path() / "faktura.xsl");
    EXPECT_TRUE(renderer_.RenderHtml({.Kind = "faktura"}).empty());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].rfind("Problem z szablonem.\n\n", 0), 0u);
    // A file that is not there has no line or column to report, so the message names none and the
    // editor is not moved.
    EXPECT_EQ(host_.messages[0].find("Linia"), std::string::npos);
    EXPECT_EQ(host_.messages[0].back(), ' ');
    EXPECT_FALSE(host_.editorPosition);
}

TEST_F(PrintRendererTest, TheSameSheetIsParsedOnceUntilTheEditorAsksAgain)
{
    EXPECT_NE(Render({.Kind = "faktura"}), "");
    orv::test::WriteTextFile(templates_.Path() / "faktura.xsl", R"x(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html"/><xsl:template match="/"><html><body>nowy</body></html></xsl:template></xsl:stylesheet>)x");
    // The file on disk has changed, but the render still uses the sheet parsed before. Loading it
    // explicitly below is what brings in the new content.
    EXPECT_NE(Render({.Kind = "faktura"}), "<html><body>nowy</body></html>");
    const fs::path sheet = templates_.Path() / "faktura.xsl";
    EXPECT_TRUE(renderer_.LoadPrintStylesheet(sheet, false));
    EXPECT_EQ(renderer_.LoadedSheetName(), sheet);
    EXPECT_EQ(Render({.Kind = "faktura"}), "<html><body>nowy</body></html>");
    EXPECT_TRUE(renderer_.LoadPrintStylesheet({}, true));
}

TEST_F(PrintRendererTest, ASheetThatWritesFilesOrReachesTheNetworkIsRefused)
{
    const fs::path written = temp_.Path() / "napisany.txt";
    // One sheet writes a file through an extension element, the other reads a document over HTTP
    // while it computes a value. Both are well-formed, so they pass the parser and are stopped
    // only when the transformation runs.
    const std::string cases[] = {
        "<xsl:template match=\"/\"><exsl:document href=\"" + written.string() +
            "\" method=\"text\">x</exsl:document><html/></xsl:template>",
        "<xsl:template match=\"/\"><html><xsl:value-of select=\"document('http://127.0.0.1:9/a.xml')\"/></html>"
        "</xsl:template>",
    };
    for (const std::string& body : cases) {
        SCOPED_TRACE(body);
        host_.messages.clear();
        orv::test::WriteTextFile(templates_.Path() / "faktura.xsl",
                                 "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                 "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">" +
                                     body + "</xsl:stylesheet>");
        ASSERT_TRUE(renderer_.LoadPrintStylesheet(templates_.Path() / "faktura.xsl", false));
        const fs::path target = temp_.Path() / "cel.html";
        EXPECT_TRUE(renderer_.RenderHtml({.Kind = "faktura", .HtmlFile = target}).empty());
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(written));
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_EQ(host_.messages[0].rfind("Problem z szablonem.\n\n", 0), 0u);
        // After the refusal the sheet no longer counts as loaded.
        EXPECT_TRUE(renderer_.LoadedSheetName().empty());
    }
}

TEST(FinishPrintHtml, CutsWhatStandsAfterTheBodyAndTheDeclarations)
{
    // The cut starts at the last closing body tag, so a second body survives and just the c after
    // it goes. Tags are found in any case and keep their spelling. A leading XML declaration goes
    // together with its line break, and a text without these tags comes back unchanged.
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<html><body>a</body></html>", "<html><body>a</body></html>"},
        {"<html><body>a</body></html>\n<!-- po -->", "<html><body>a</body></html>"},
        {"<html><body>a</body>\n<p>śmieci</p></html>", "<html><body>a</body></html>"},
        {"<HTML><BODY>a</Body>x</HTML>y", "<HTML><BODY>a</Body></HTML>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<html><body>a</body></html>", "<html><body>a</body></html>"},
        {"<p>bez html</p>", "<p>bez html</p>"},
        {"<html><body>a</body><body>b</body>c</html>", "<html><body>a</body><body>b</body></html>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintRenderer::FinishPrintHtml(c.html), c.expected) << c.html;
}

TEST(PictureNames, OnlyFilesInsideTheTemplatesFolderAreTaken)
{
    orv::test::TempDir root("orv-pictures");
    // The templates lie one level below the root so that ../tajne.png names a file that exists. It
    // is left out for its place, not because it is missing.
    const fs::path templates = root.Path() / "szablony";
    orv::test::WriteTextFile(templates / "logo.png", "png");
    orv::test::WriteTextFile(templates / "obrazy" / "pieczątka.png", "png");
    orv::test::WriteTextFile(root.Path() / "tajne.png", "secret");
    // The link lies inside the folder but its target does not, so its name alone does not decide.
    fs::create_symlink(root.Path() / "tajne.png", templates / "lacze.png");
    // Accepted names come back relative to the folder, with forward slashes and dots resolved.
    // That is why obrazy/../logo.png and logo.png count as one picture. A file that does not exist
    // is left out, and data-src is not taken for src.
    const struct {
        const char* html;
        std::vector<fs::path> names;
    } cases[] = {
        {"<img src=\"logo.png\">", {"logo.png"}},
        {"<IMG alt='x' SRC='obrazy/pieczątka.png'/>", {"obrazy/pieczątka.png"}},
        {"<img src=obrazy\\pieczątka.png>", {"obrazy/pieczątka.png"}},
        {"<img src=\"obrazy/../logo.png\"><img src=\"logo.png\">", {"logo.png"}},
        {"<img src=\"../tajne.png\">", {}},
        {"<img src=\"obrazy/../../tajne.png\">", {}},
        {"<img src=\"/etc/passwd\">", {}},
        {"<img src=\"C:\\Windows\\win.ini\">", {}},
        {"<img src=\"http://example.com/logo.png\">", {}},
        {"<img src=\"file:///etc/passwd\">", {}},
        {"<img src=\"lacze.png\">", {}},
        {"<img src=\"brak.png\">", {}},
        {"<img data-src=\"logo.png\">", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintRenderer::PictureNames(c.html, templates), c.names) << c.html;
}

TEST_F(PrintRendererTest, ATransferCopiesItsPicturesBesideTheHtmlAndForgetsThemAtExit)
{
    orv::test::WriteTextFile(templates_.Path() / "przelew.xsl", R"x(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html"/><xsl:template match="/"><html><body>
<img src="grafika/blankiet.png"/><img src="../poza.png"/></body></html></xsl:template></xsl:stylesheet>)x");
    orv::test::WriteTextFile(templates_.Path() / "grafika" / "blankiet.png", "blankiet");
    orv::test::WriteTextFile(templates_.Path().parent_path() / "poza.png", "poza");
    writers_.SetWriter("przelew", [](const orv::output::PrintXmlRequest&) { return std::string("<Przelew/>"); });
    const fs::path file = renderer_.RenderHtml({.Kind = "przelew"});
    ASSERT_FALSE(file.empty());
    // The copy keeps its subfolder, since the page refers to the picture by that relative path.
    EXPECT_EQ(orv::util::LoadFileToString(temp_.Path() / "grafika" / "blankiet.png"), "blankiet");
    EXPECT_EQ(host_.deleteAtExit, std::vector<fs::path>{temp_.Path() / "grafika" / "blankiet.png"});
    EXPECT_FALSE(fs::exists(temp_.Path().parent_path() / "poza.png.copy"));
    // A file saved elsewhere keeps its pictures.
    orv::test::TempDir saved("orv-saved");
    // Cleared so that the check after the second render sees no entry from the first.
    host_.deleteAtExit.clear();
    ASSERT_FALSE(renderer_.RenderHtml({.Kind = "przelew", .HtmlFile = saved.Path() / "przelew.html"}).empty());
    EXPECT_TRUE(fs::exists(saved.Path() / "grafika" / "blankiet.png"));
    EXPECT_TRUE(host_.deleteAtExit.empty());
    // This file was put beside the templates folder, outside the fixture's own directories, so the
    // test removes it itself.
    fs::remove(templates_.Path().parent_path() / "poza.png");
}

}  // namespace
