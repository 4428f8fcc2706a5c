/*
 * Checks whether a goods name passes the folder filter, which works in two modes: with FolderyOn
 * the chosen folders decide, otherwise the folder on show does. Each case builds fresh criteria
 * and asks MatchesFolderFilter about the same small tree.
 */
#include "trade/entries/folder_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

TEST(FolderFilter, ChosenFoldersOrTheFolderShown)
{
    // Root: Maka; folder Napoje with Woda and Sok, below it Soki with Sok;
    // folder Pieczywo with Chleb.
    util::TTrTree tree;
    // The names in a folder are lines of its node's text. The carriage return is written as &#13;
    // because an XML parser would turn a literal CR LF into a bare LF.
    tree.LoadFromXml("<node>Maka<node text=\"Napoje\">Woda&#13;\nSok<node text=\"Soki\">Sok</node></node>"
                     "<node text=\"Pieczywo\">Chleb</node></node>");
    const struct {
        const char* what;
        // In each mode the other mode's input is set to mislead: Napoje on show holds Woda, yet
        // with Pieczywo and Soki chosen the answer is no.
        bool chooses;
        std::vector<std::string> chosen;
        const char* shown;
        const char* name;
        // An empty choice and an empty folder on show both let everything through, whereas a
        // folder that the tree lacks holds nothing. Names match in any letter case, as "woda"
        // shows.
        bool expected;
    } cases[] = {
        {"no folder chosen lets all through", true, {}, "Pieczywo", "Woda", true},
        {"in a chosen folder", true, {"Pieczywo", "Napoje"}, "", "woda", true},
        {"in none of the chosen folders", true, {"Pieczywo", "Soki"}, "Napoje", "Woda", false},
        {"a root value lies in no chosen folder", true, {"Napoje"}, "", "Maka", false},
        {"the folder shown holds it", false, {"Pieczywo"}, "Napoje", "Woda", true},
        {"the folder shown does not hold it", false, {"Napoje"}, "Pieczywo", "Woda", false},
        {"all folders hold every name", false, {}, "", "Nieznany", true},
        {"an unknown folder holds nothing", false, {}, "Brak", "Woda", false},
    };
    for (const auto& c : cases) {
        model::TSzukaczBase criteria;
        criteria.FolderyOn = c.chooses;
        for (const std::string& folder : c.chosen)
            criteria.Foldery.Add(folder);
        EXPECT_EQ(MatchesFolderFilter(c.name, criteria, tree, c.shown), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace orv::trade
