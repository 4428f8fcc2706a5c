// The file types of the save dialog and what a chosen type makes of the
// file name, the variants, and the number of sets.

#include "output/dispatch/output_request.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;
namespace fs = std::filesystem;

// Joins each type's description and extensions into one string, so a whole list can be compared at
// once, order included. The description is converted from Windows-1250 first, because the expected
// Polish text in these tests is UTF-8.
std::vector<std::string> Descriptions(const std::vector<SaveFileType>& types)
{
    std::vector<std::string> names;
    for (const SaveFileType& type : types)
        names.push_back(platform::Win1250ToUtf8(type.Description) + " " + type.Extensions);
    return names;
}

TEST(SaveFileTypes, ComeInTheDialogsOrderWithVariantsAndKsef)
{
    // Empty options offer neither KSeF nor variants, which leaves three types.
    EXPECT_EQ(Descriptions(BuildSaveFileTypes({})),
              (std::vector<std::string>{"Plik HTML .html;.htm", "Plik PDF .pdf", "Plik własny XML Orvanta .xml"}));
    // KSeF goes first and pushes the rest down by one: HTML takes positions 2 to 4, PDF 5 to 7 and
    // the own XML 8. The filter indexes in the tests below count on this order.
    EXPECT_EQ(Descriptions(BuildSaveFileTypes({.KsefOffered = true, .VariantsOffered = true})),
              (std::vector<std::string>{"Plik KSeF - XML FA(3) .xml", "Plik HTML  [Oryginał] .html;.htm",
                                        "Plik HTML  [Kopia] .html;.htm", "Plik HTML  [Oryginał]+[Kopia] .html;.htm",
                                        "Plik PDF  [Oryginał] .pdf", "Plik PDF  [Kopia] .pdf",
                                        "Plik PDF  [Oryginał]+[Kopia] .pdf", "Plik własny XML Orvanta .xml"}));
    // The filter alternates label and pattern, split by bars. The all-files entry exists only here
    // and not in the type list, so its index is one past the last type.
    EXPECT_EQ(platform::Win1250ToUtf8(SaveDialogFilter(BuildSaveFileTypes({}))),
              "Plik HTML (*.html; *.htm)|*.html;*.htm|Plik PDF (*.pdf)|*.pdf|"
              "Plik własny XML Orvanta (*.xml)|*.xml|Wszystkie pliki (*.*)|*.*");
    // Of several extensions the first one counts, and it comes back without its dot.
    EXPECT_EQ(DefaultExtensionOf({".html;.htm", "Plik HTML"}), "html");
}

TEST(SaveFileTypes, TheChosenTypeGivesTheExtensionAndTheAllFilesFilterTheName)
{
    const std::vector<SaveFileType> types = BuildSaveFileTypes({});
    // Indexes start at 1, so with three types 4 means all files. Under a real type the extension
    // is replaced: "faktura 1.htm" with type 1 becomes "faktura 1.html". Under all files a typed
    // extension stays in the name. ".XML" is still reported as ".xml", while ".txt" is kept in the
    // name but reported as ".html".
    const struct {
        int index;
        const char* chosen;
        const char* file;
        const char* extension;
    } cases[] = {
        {1, "/d/faktura 1", "/d/faktura 1.html", ".html"},
        {1, "/d/faktura 1.htm", "/d/faktura 1.html", ".html"},
        {2, "/d/faktura 1.html", "/d/faktura 1.pdf", ".pdf"},
        {3, "/d/faktura 1", "/d/faktura 1.xml", ".xml"},
        // All files: the name decides.
        {4, "/d/faktura 1", "/d/faktura 1.html", ".html"},
        {4, "/d/faktura 1.txt", "/d/faktura 1.txt", ".html"},
        {4, "/d/faktura 1.XML", "/d/faktura 1.XML", ".xml"},
        {4, "/d/zestawienie.csv", "/d/zestawienie.csv", ".csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " @" + std::to_string(c.index));
        const SaveTarget target = ResolveSaveTarget(types, c.index, c.chosen);
        EXPECT_EQ(target.File, fs::path(c.file));
        EXPECT_EQ(target.Extension, c.extension);
    }
}

TEST(SaveFileTypes, ANameTypedWithAnotherTypesExtensionChoosesThatType)
{
    const std::vector<SaveFileType> plain = BuildSaveFileTypes({});
    const std::vector<SaveFileType> variants = BuildSaveFileTypes({.KsefOffered = true, .VariantsOffered = true});
    const struct {
        const char* name;
        // A reference, so both lists above must outlive the table.
        const std::vector<SaveFileType>& types;
        int index;
        const char* chosen;
        int type;
    } cases[] = {
        {"pdf typed under html", plain, 1, "/d/faktura.pdf", 2},
        {"upper case", plain, 1, "/d/FAKTURA.PDF", 2},
        {"html typed under pdf", plain, 2, "/d/faktura.html", 1},
        {"xml typed under html", plain, 1, "/d/faktura.xml", 3},
        {"the type's own second extension", plain, 1, "/d/faktura.htm", 1},
        {"no extension", plain, 2, "/d/faktura", 2},
        {"an extension no type has", plain, 2, "/d/Faktura nr 1.12", 2},
        {"all files", plain, 4, "/d/faktura.pdf", 4},
        {"the same variant", variants, 3, "/d/faktura.pdf", 6},
        {"the same variant back", variants, 7, "/d/faktura.html", 4},
        {"the own xml, not KSeF", variants, 2, "/d/faktura.xml", 8},
    };
    // The result is again a 1-based index. A switch between HTML and PDF keeps the variant: 3 is
    // the HTML copy, and a typed .pdf gives 6, the PDF copy. For .xml the KSeF type at 1 matches
    // too, yet 8 is expected. The ".12" of "Faktura nr 1.12" belongs to no type, so the choice
    // stays at 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileTypeOfName(c.types, c.index, c.chosen), c.type);
    }
}

TEST(SaveFileTypes, TheFilterIndexGivesTheVariant)
{
    const SaveFileTypeOptions variants{.KsefOffered = false, .VariantsOffered = true};
    const SaveFileTypeOptions withKsef{.KsefOffered = true, .VariantsOffered = true};
    // The same index means different variants depending on the options. Without KSeF, 2 is the
    // HTML copy; with it, everything moves by one and 2 is the HTML original. With no variants
    // offered, 2 is plain PDF and counts as the original.
    const struct {
        int index;
        SaveFileTypeOptions options;
        const char* extension;
        SaveVariant variant;
    } cases[] = {
        {1, variants, ".html", SaveVariant::kOriginal},
        {2, variants, ".html", SaveVariant::kCopy},
        {3, variants, ".html", SaveVariant::kOriginalAndCopy},
        {5, variants, ".pdf", SaveVariant::kCopy},
        {7, withKsef, ".pdf", SaveVariant::kOriginalAndCopy},
        {2, withKsef, ".html", SaveVariant::kOriginal},
        {2, {}, ".pdf", SaveVariant::kOriginal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SaveVariantOf(c.index, c.options, c.extension), c.variant);
    }
}

TEST(Copies, AreAWholeNumberFromOneToAHundred)
{
    // Both bounds are included, and spaces around the number are accepted.
    EXPECT_EQ(ParseCopies("1"), 1);
    EXPECT_EQ(ParseCopies(" 100 "), 100);
    // Values out of range give no value instead of being clamped to 1 or 100, and "2.5" is not cut
    // down to 2. The streamed text names the failing input.
    for (const char* refused : {"0", "101", "", "2.5", "abc", "-3"})
        EXPECT_EQ(ParseCopies(refused), std::nullopt) << refused;
}

}  // namespace
}  // namespace orv::output
