// Print XML and factory sheets together: the expected print XML files
// rendered with every factory sheet that prints their kind; the private
// folder of the renderer's files.

#include "output/documents/document_printout.h"
#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "util/files/files.h"

#include "../app/app_test_support.h"
#include "output_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orv::output {
namespace {

namespace fs = std::filesystem;

std::string Utf8Messages(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& message : messages)
        text += platform::Win1250ToUtf8(message) + "\n";
    return text;
}

TEST(PrintXmlWithSheets, EveryExpectedDocumentPrintsWithEverySheetOfItsFamily)
{
    // Seller, buyer, positions, the per-rate summary and the amount in words
    // of each file, as the sheets show them (a receipt names no buyer).
    const std::vector<std::string> seller = {"Hurtownia Żółw Sp. z o.o.", "ul. Długa 5", "525-000-00-00"};
    const struct {
        const char* file;
        std::vector<std::string> sheets;
        std::vector<std::string> texts;
    } cases[] = {
        {"faktura.xml",
         {"faktura", "rachunek", "eksportowa"},
         {"Sklep \"Pod Lipą\" &amp; Syn", "ul. Krótka 1", "676-000-00-00", "Śruba M8 &lt;ocynk&gt;", "Książka",
          "493,80", "113,57", "6,48", "694,85", "sześćset dziewięćdziesiąt cztery złote osiemdziesiąt pięć groszy"}},
        {"korekta.xml",
         {"korekta"},
         {"ul. Krótka 1", "676-000-00-00", "Książka", "87,48", "43,74",
          "czterdzieści trzy złote siedemdziesiąt cztery grosze"}},
        {"paragon.xml", {"paragon"}, {"Chleb żytni", "Woda 1,5 l", "12,96", "14,76"}},
        {"zamowienie.xml",
         {"zamowienie"},
         {"Fabryka Śrub \"Gwint\" S.A.", "ul. Krótka 1", "676-000-00-00", "Śruba M8x40 ocynk", "Nakrętka M8", "246,00",
          "dwieście czterdzieści sześć złotych zero groszy"}},
    };
    orv::test::TempDir temp("orv-xml-sheets");
    for (const auto& c : cases) {
        for (const std::string& sheet : c.sheets) {
            SCOPED_TRACE(std::string(c.file) + " / " + sheet);
            orv::test::RecordingRendererHost host(temp.Path());
            TArkuszeDokLista sheets;
            sheets.GetCurrentSheet(sheet)->Languages = {"pl"};
            PrintXmlWriters writers;
            PrintRenderer renderer(host, sheets, writers, orv::test::FactoryTemplatesFolder());
            const fs::path file = renderer.RenderHtml(
                {.Kind = sheet,
                 .Source = platform::PathToWin1250(fs::path(ORV_TEST_DATA_DIR) / "print_xml" / c.file),
                 .HtmlFile = temp.Path() / (sheet + "-" + c.file + ".html"),
                 .BuildXml = false});
            ASSERT_FALSE(file.empty()) << Utf8Messages(host.messages);
            EXPECT_EQ(Utf8Messages(host.messages), "");
            const std::string html = util::LoadFileToString(file);
            EXPECT_EQ(html.find("NaN"), std::string::npos);
            std::vector<std::string> texts = c.texts;
            texts.insert(texts.end(), seller.begin(), seller.end());
            for (const std::string& text : texts)
                EXPECT_NE(html.find(text), std::string::npos) << text;
        }
    }
}

TEST(PrivateFolderRendererHost, KeepsItsFilesInAFolderOfItsUserAloneAndRemovesIt)
{
    orv::test::RecordingPrompts prompts;
    fs::path folder;
    {
        PrivateFolderRendererHost host(prompts);
        folder = host.TempFolder();
        ASSERT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        const fs::path first = host.MakeTempFileName(".html");
        const fs::path second = host.MakeTempFileName(".html");
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), folder);
        EXPECT_TRUE(fs::exists(second));
    }
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace orv::output
