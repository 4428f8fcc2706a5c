/*
 * Checks where a replaced component of a composite is recorded: in the set's substitutes for one
 * recipient, or for everyone, with the other composites of the same folder following if the user
 * wants it. Each case starts from the same goods, stores settings, prepares the dialog's answer
 * and passes the edited components to the check. Afterwards the question asked, the stored
 * records, the pending snapshots and the remembered settings are compared. The dialog itself is
 * replaced by a hook that notes the question and returns the prepared answer.
 */
#include "trade/composites/component_replacement.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/goods/goods_save.h"
#include "trade/goods/goods_snapshots.h"
#include "util/folders/folder_tree.h"

#include "composites_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::CompositeFixture;

// Strings and not characters, so that "firma" + F joins text; adding a char to a literal would
// move a pointer instead.
const std::string F(1, '\x95');
const std::string R(1, '\x96');

// Builds the stored text of a component list with quantity 1 throughout, matching the composites
// of the fixture, so that comparing the text amounts to comparing the names.
std::string Packed(const std::vector<std::string>& names)
{
    TSkladnikiLista list;
    for (const std::string& name : names) {
        TSkladnik* item = list.AddComponent();
        item->Name = name;
        item->Quantity = Currency::FromUnits(1);
    }
    return list.SaveToString(ComponentForm::kGoods);
}

// The office set "Zestaw" of A and C in the folder "Biuro" with two more
// composites: "Komplet" (A and L) and "Pakiet" (A).  "Duo" holds "Pakiet",
// so a folder mate "Pakiet" lies inside the new component "Duo", and two
// levels down inside "Trio", which holds "Duo".  The
// recipient "firma" sees B for A in the set.
class Replacement : public CompositeFixture {
public:
    Replacement()
    {
        for (const char* name : {"A", "B", "C", "D", "L"})
            Goods(name);
        Composite("Zestaw", {{"A", 1}, {"C", 1}});
        Composite("Komplet", {{"A", 1}, {"L", 1}});
        Composite("Pakiet", {{"A", 1}});
        Composite("Duo", {{"Pakiet", 1}});
        Composite("Trio", {{"Duo", 1}});
        // A substitute is stored as three fields: the company, the original component and what
        // that company gets in its place.
        store.WriteString("Zestaw", "zamien", "firma" + F + "A" + F + "B");
        auto folder = std::make_unique<util::TTrItem>();
        folder->SetName("Biuro");
        // The folder keeps its goods in name order: Komplet, Pakiet, Zestaw.
        for (const char* name : {"Zestaw", "Pakiet", "Komplet"})
            folder->Values().Add(name);
        tree.Root().Children().Add(std::move(folder));
        snapshots.Services().Goods = [this]() -> store::TBiggerIniFile* { return &store; };
    }

    // The checker reaches settings, tree and recipient through hooks that read the fixture when
    // they are called, so a case may change them up to the call itself.
    ComponentReplacement Check()
    {
        return ComponentReplacement({.Components = &utils,
                                     .Settings = [this]() -> store::TBiggerIniFile* { return &settings; },
                                     .GoodsTree = [this] { return &tree; },
                                     .Snapshots = &snapshots,
                                     .HasRecipient = [this] { return !utils.Substitutes().Recipient().empty(); },
                                     .Ask =
                                         [this](const ReplacementQuestion& question) {
                                             // Remembering the question also shows that the dialog
                                             // came up at all: asked stays empty when the check
                                             // decides without it.
                                             asked = question;
                                             return answer;
                                         },
                                     .GoodsPage = false});
    }

    store::TTextIniFile settings{""};
    util::TTrTree tree;
    GoodsSnapshots snapshots;
    ReplacementAnswer answer{};
    std::optional<ReplacementQuestion> asked{};
};

TEST(ComponentReplacement, WhereAReplacedComponentIsRecorded)
{
    // The optional fields keep "not stored" apart from a stored false. That matters for the
    // settings, where a missing "zmiskl.pokaz" means that the dialog is on.
    struct Case {
        const char* What = "";
        // Settings "zmiskl.pokaz", "zmiskl.odb", "zmiskl.fold" (none: not
        // stored).
        std::optional<bool> Show{}, ForRecipient{}, ForFolder{};
        std::string Recipient{};
        // The set's components as the user leaves them.
        std::vector<std::string> Edited{};
        ReplacementAnswer Answer{};
        // Expected.
        bool Result = true;
        std::optional<ReplacementQuestion> Asked{};
        std::string SetTable{};
        std::vector<std::string> Pakiet{}, Komplet{};
        std::vector<std::string> Cached{};
        std::optional<bool> ShowAfter{}, ForRecipientAfter{};
    };
    // The set's table before the check. When A is replaced by D for everyone, the entry follows
    // its original and reads firma, D, B. When the change is for "firma" alone, whose B stands for
    // A, the original stays and the substitute changes: firma, A, D.
    const std::string firmaAB = "firma" + F + "A" + F + "B";
    // A folder mate that lies inside the new component keeps its old one, or it would end up
    // containing itself: "Duo" holds "Pakiet", so "Pakiet" keeps A while "Komplet" takes "Duo".
    // The folder box is enabled when a mate holds the replaced component, as with A, but not with
    // C or with the substitute B. Without a recipient and with no such mate there is nothing to
    // choose, and the check answers true without asking.
    const Case cases[] = {
        {.What = "dialog off, for the recipient on, no recipient: recorded for everyone",
         .Show = false,
         .ForRecipient = true,
         .Recipient = "",
         .Edited = {"D", "C"},
         .Result = true,
         .SetTable = "firma" + F + "D" + F + "B",
         .Pakiet = {"A"},
         .Komplet = {"A", "L"},
         .ShowAfter = false,
         .ForRecipientAfter = true},
        {.What = "dialog on, no recipient, no folder mate holds the replaced C: no dialog, true",
         .Show = true,
         .ForFolder = true,
         .Recipient = "",
         .Edited = {"A", "D"},
         .Answer = {.Ok = false},
         .Result = true,
         .SetTable = firmaAB,
         .Pakiet = {"A"},
         .Komplet = {"A", "L"},
         .ShowAfter = true},
        {.What = "folder mates: Pakiet lies inside the new component Duo and stays, Komplet follows",
         .ForFolder = true,
         .Recipient = "",
         .Edited = {"Duo", "C"},
         .Answer = {.Ok = true, .ForFolder = true},
         .Result = true,
         .Asked = ReplacementQuestion{.FolderEnabled = true, .FolderChecked = true},
         .SetTable = "firma" + F + "Duo" + F + "B",
         .Pakiet = {"A"},
         .Komplet = {"Duo", "L"},
         .Cached = {"Komplet"},
         .ShowAfter = true},
        {.What = "folder mates: Pakiet lies two levels inside the new component Trio and stays",
         .ForFolder = true,
         .Recipient = "",
         .Edited = {"Trio", "C"},
         .Answer = {.Ok = true, .ForFolder = true},
         .Result = true,
         .Asked = ReplacementQuestion{.FolderEnabled = true, .FolderChecked = true},
         .SetTable = "firma" + F + "Trio" + F + "B",
         .Pakiet = {"A"},
         .Komplet = {"Trio", "L"},
         .Cached = {"Komplet"},
         .ShowAfter = true},
        {.What = "the dialog on as by default, nothing to choose: no dialog, true, and it stays on",
         .Recipient = "",
         .Edited = {"A", "D"},
         .Answer = {.Ok = false},
         .Result = true,
         .SetTable = firmaAB,
         .Pakiet = {"A"},
         .Komplet = {"A", "L"},
         .ShowAfter = true},
        {.What = "folder mates all follow a new component that holds none of them",
         .ForFolder = true,
         .Recipient = "",
         .Edited = {"D", "C"},
         .Answer = {.Ok = true, .ForFolder = true},
         .Result = true,
         .Asked = ReplacementQuestion{.FolderEnabled = true, .FolderChecked = true},
         .SetTable = "firma" + F + "D" + F + "B",
         .Pakiet = {"D"},
         .Komplet = {"D", "L"},
         .Cached = {"Komplet", "Pakiet"},
         .ShowAfter = true},
        {.What = "Cancel writes nothing and keeps the level",
         .ForRecipient = true,
         .Recipient = "inna",
         .Edited = {"D", "C"},
         .Answer = {.Ok = false, .ForRecipient = true, .ForFolder = true},
         .Result = false,
         .Asked = ReplacementQuestion{.RecipientEnabled = true,
                                      .RecipientChecked = true,
                                      .FolderEnabled = true,
                                      .FolderChecked = false},
         .SetTable = firmaAB,
         .Pakiet = {"A"},
         .Komplet = {"A", "L"},
         .ForRecipientAfter = true},
        {.What = "only for the recipient: a substitute for that company, the folder left alone",
         .Recipient = "inna",
         .Edited = {"D", "C"},
         .Answer = {.Ok = true, .ForRecipient = true, .DontShowAgain = true},
         .Result = true,
         .Asked = ReplacementQuestion{.RecipientEnabled = true, .FolderEnabled = true},
         .SetTable = "inna" + F + "A" + F + "D" + R + firmaAB,
         .Pakiet = {"A"},
         .Komplet = {"A", "L"},
         .ShowAfter = false,
         .ForRecipientAfter = true},
        {.What = "the recipient's substitute B replaced by D: the pair is A for D",
         .Recipient = "firma",
         .Edited = {"D", "C"},
         .Answer = {.Ok = true, .ForRecipient = true},
         .Result = true,
         .Asked = ReplacementQuestion{.RecipientEnabled = true},
         .SetTable = "firma" + F + "A" + F + "D",
         .Pakiet = {"A"},
         .Komplet = {"A", "L"},
         .ShowAfter = true,
         .ForRecipientAfter = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new fixture for each case keeps records, snapshots and settings written by one from
        // showing up in the next.
        Replacement f;
        // The setting is written just when the case gives a value, so that the defaults for
        // missing keys are tested as well.
        if (c.Show)
            f.settings.WriteBool("inne", "zmiskl.pokaz", *c.Show);
        if (c.ForRecipient)
            f.settings.WriteBool("inne", "zmiskl.odb", *c.ForRecipient);
        if (c.ForFolder)
            f.settings.WriteBool("inne", "zmiskl.fold", *c.ForFolder);
        f.utils.SetRecipient(c.Recipient);
        f.answer = c.Answer;
        // The edited list is separate from the stored one; the check finds the replacement by
        // comparing the two.
        TSkladnikiLista edited;
        edited.LoadFromString(Packed(c.Edited), ComponentForm::kGoods);

        // False comes back when the user cancels, and then the tables, the mates and the settings
        // must be as they were.
        EXPECT_EQ(f.Check().SprawdzZmianeSkladnikow("Zestaw", "Zestaw", edited), c.Result);

        // Stops the case if the dialog came up unexpectedly or failed to, since the fields below
        // could not be compared.
        ASSERT_EQ(f.asked.has_value(), c.Asked.has_value());
        if (f.asked) {
            EXPECT_EQ(f.asked->RecipientEnabled, c.Asked->RecipientEnabled);
            EXPECT_EQ(f.asked->RecipientChecked, c.Asked->RecipientChecked);
            EXPECT_EQ(f.asked->FolderEnabled, c.Asked->FolderEnabled);
            EXPECT_EQ(f.asked->FolderChecked, c.Asked->FolderChecked);
        }
        EXPECT_EQ(f.store.ReadString("Zestaw", "zamien", ""), c.SetTable);
        // The set's own components are written by the level, not here.
        EXPECT_EQ(f.store.ReadString("Zestaw", "sklad", ""), Packed({"A", "C"}));
        EXPECT_EQ(f.store.ReadString("Pakiet", "sklad", ""), Packed(c.Pakiet));
        EXPECT_EQ(f.store.ReadString("Komplet", "sklad", ""), Packed(c.Komplet));
        // A mate gets the new component itself, not a substitute entry, so its own table stays
        // empty.
        EXPECT_EQ(f.store.ReadString("Komplet", "zamien", ""), "");
        std::vector<std::string> cached;
        // The snapshots follow the name order of the folder, which is why the cases list "Komplet"
        // before "Pakiet".
        for (const GoodsSnapshot& snapshot : f.snapshots.Pending())
            cached.push_back(snapshot.Name);
        EXPECT_EQ(cached, c.Cached);
        // The mates are committed with the set when its document is saved.
        const std::vector<std::string>* remembered = f.snapshots.ReplacedWith("Zestaw");
        EXPECT_EQ(remembered ? *remembered : std::vector<std::string>{}, c.Cached);
        // Looks for the key before reading it, so that a setting left unwritten, as "zmiskl.pokaz"
        // is after Cancel, is not mistaken for false.
        const auto setting = [&f](const char* key) -> std::optional<bool> {
            if (!f.settings.ValueExists("inne", key))
                return std::nullopt;
            return f.settings.ReadBool("inne", key, false);
        };
        EXPECT_EQ(setting("zmiskl.pokaz"), c.ShowAfter);
        // The choice for the recipient is stored when a recipient was there to choose for; in
        // cases without one the setting stays as it was, stored or missing.
        EXPECT_EQ(setting("zmiskl.odb"), c.ForRecipientAfter);
    }
}

}  // namespace
}  // namespace orv::trade
