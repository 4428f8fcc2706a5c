// The goods attachments offered with a document's e-mail: one list per row,
// in the rows' order (every section's rows of a cost estimate), with only
// the attachments whose files are there.

#include "output/documents/goods_attachments.h"

#include "model/organizer/attachments.h"
#include "platform/win1250.h"

#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;
namespace fs = std::filesystem;

// One attachment as a test describes it; StoredList turns a vector of these into the text a goods
// record holds.
struct Card {
    std::string Title;
    // Empty: no file name.
    fs::path File;
    std::string Address;
};

// The attachment list as the goods record stores it.
std::string StoredList(const std::vector<Card>& cards)
{
    model::TZalacznikiLista list;
    for (const Card& card : cards) {
        // AddNew already places the item in the list, which keeps ownership; the pointer is used
        // only to fill the fields.
        auto* attachment = static_cast<model::TZalacznik*>(list.AddNew());
        attachment->Title = card.Title;
        attachment->Address = card.Address;
        // The file name is left untouched for an empty path, so that a card with only a web
        // address really has no file.
        if (!card.File.empty())
            attachment->FileName.SetFileName(platform::PathToWin1250(card.File));
    }
    return list.GetAsString();
}

// "position: name=file, name=file | position: ..." with file names only.
std::string Describe(const std::vector<PositionAttachments>& lists)
{
    std::string text;
    for (const PositionAttachments& list : lists) {
        // The separator depends on the text so far, not on an index. The colon is added even for
        // an empty position name, so a nameless row still shows as ":" and the next one is
        // separated properly.
        text += (text.empty() ? "" : " | ") + platform::Win1250ToUtf8(list.PositionName) + ":";
        for (const PositionAttachment& attachment : list.Attachments)
            text += " " + platform::Win1250ToUtf8(attachment.Name) + "=" + attachment.File.filename().string() +
                    (attachment.Send ? "" : "(nie)");
    }
    return text;
}

// The folder and the goods are set up so that each goods name stands for one situation: a file
// that exists, one that is missing, an untitled file, a web address, a directory, and a list that
// cannot be read.
class GoodsAttachments : public ::testing::Test {
protected:
    GoodsAttachments()
    {
        // Only these two files are created. The photos zdjecie.jpg and lampa.jpg named below are
        // never written, so they count as missing.
        for (const char* name : {"rysunek.pdf", "instrukcja obsługi.pdf"})
            std::ofstream(folder.Path() / fs::u8path(name)) << "%PDF";
        // A directory exists on disk as well, so this tells a check for a regular file from a mere
        // check that the path exists.
        fs::create_directories(folder.Path() / "katalog");
        const fs::path drawing = folder.Path() / "rysunek.pdf";
        const fs::path manual = folder.Path() / fs::u8path("instrukcja obsługi.pdf");
        goods["Stół"_w] = StoredList({{"Rysunek", drawing, ""}, {"Zdjęcie"_w, folder.Path() / "zdjecie.jpg", ""}});
        // An untitled file is named by its file; a web address and a folder
        // are nothing to send.
        goods["Szafa"] = StoredList({{"", manual, ""},
                                     {"Strona", "", "https://example.com/szafa"},
                                     {"Katalog", folder.Path() / "katalog", ""}});
        goods["Lampa"] = StoredList({{"Zdjęcie"_w, folder.Path() / "lampa.jpg", ""}});
        // The file name of a card that cannot be read.
        goods["Regał"_w] = "K1\x96Opis\x96\x96\x96\x96\x96"
                           "bez tabulatorów"_w;
    }

    CollectedAttachments Collect(const std::vector<std::string>& names)
    {
        return CollectGoodsAttachments(names, {.StoredAttachments = [this](std::string_view name) {
                                           // Goods that are not in the map give an empty text,
                                           // which stands for having no attachments. "Krzesło" is
                                           // such a name.
                                           const auto found = goods.find(std::string(name));
                                           return found == goods.end() ? std::string() : found->second;
                                       }});
    }

    test::TempDir folder{"orv-goods-attachments"};
    std::map<std::string, std::string> goods;
};

TEST_F(GoodsAttachments, EveryRowGetsTheAttachmentsWhoseFilesAreThere)
{
    struct Case {
        const char* What;
        std::vector<std::string> Rows;
        std::string Lists;
        bool Found;
    };
    // Names that occur twice are not merged: "Stół" in two rows gives two equal lists, so a list's
    // index remains the row's index.
    const std::vector<Case> cases = {
        {"a missing file is left out", {"Stół"_w}, "Stół: Rysunek=rysunek.pdf", true},
        {"only attachments with a file that is a file",
         {"Szafa"},
         "Szafa: instrukcja obsługi.pdf=instrukcja obsługi.pdf",
         true},
        {"rows without attachments keep their place",
         {"Krzesło"_w, "Stół"_w, "Lampa", "Stół"_w},
         "Krzesło: | Stół: Rysunek=rysunek.pdf | Lampa: | Stół: Rysunek=rysunek.pdf",
         true},
        {"nothing to send", {"Krzesło"_w, "Lampa", ""}, "Krzesło: | Lampa: | :", false},
        {"an unreadable list gives none, the others stay",
         {"Regał"_w, "Stół"_w},
         "Regał: | Stół: Rysunek=rysunek.pdf",
         true},
        {"no rows", {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const CollectedAttachments collected = Collect(c.Rows);
        EXPECT_EQ(Describe(collected.Lists), c.Lists);
        EXPECT_EQ(collected.Found, c.Found);
        // The flag and AnyAttachment must agree. Lists may exist while neither finds anything:
        // three rows without usable files give three empty lists and false.
        EXPECT_EQ(collected.Found, AnyAttachment(collected.Lists));
    }
}

TEST_F(GoodsAttachments, TheFileCheckCanBeGiven)
{
    // Every file counts as there: the photo missing on this disk is kept.
    const CollectedAttachments collected =
        CollectGoodsAttachments({"Stół"_w}, {.StoredAttachments =
                                                 [this](std::string_view name) { return goods[std::string(name)]; },
                                             .FileExists = [](const fs::path&) { return true; }});
    EXPECT_EQ(Describe(collected.Lists), "Stół: Rysunek=rysunek.pdf Zdjęcie=zdjecie.jpg");
    // Describe shows file names without their folder, so the full path is checked separately here.
    EXPECT_EQ(collected.Lists[0].Attachments[1].File, folder.Path() / "zdjecie.jpg");
}

TEST_F(GoodsAttachments, ACostEstimateTakesTheRowsOfEverySectionInOrder)
{
    const auto row = [](const std::string& name) {
        PrintPosition position;
        position.Name = name;
        return position;
    };
    DocumentPrintData data;
    // The positions grid shows the selected section only.
    data.Positions = {row("Lampa")};
    // The four rows are split over two sections and must come out in section order. "Lampa" is
    // expected once, from the second section; a second one would mean that the selected section's
    // positions were added too.
    data.Groups = {{.Positions = {row("Stół"_w), row("Krzesło"_w)}}, {.Positions = {row("Lampa"), row("Szafa")}}};
    EXPECT_EQ(Describe(Collect(RowGoodsNames(data, model::SectionCode::kCostEstimate)).Lists),
              "Stół: Rysunek=rysunek.pdf | Krzesło: | Lampa: | Szafa: instrukcja obsługi.pdf=instrukcja obsługi.pdf");

    // Any other kind takes its positions.
    data.Positions = {row("Szafa"), row("Stół"_w)};
    // The groups filled above are still in the data, so this also shows that other kinds ignore
    // them.
    for (const model::SectionCode kind : {model::SectionCode::kSalesInvoice, model::SectionCode::kOrder})
        EXPECT_EQ(RowGoodsNames(data, kind), (std::vector<std::string>{"Szafa", "Stół"_w}));
}

}  // namespace
}  // namespace orv::output
