#pragma once

// The check made when the user leaves a component level of the components
// editor: when a component was replaced by another goods item, where is
// the replacement recorded?  Only for the document's recipient (a
// substitute of the composite's component for that company), or for
// everyone (the composite's component renamed, the recipients' pairs
// following), and optionally for the other composite goods of the
// composite's folder that hold the replaced component.  The question is
// the dialog "Zamiana składnika"; its answers are remembered in the
// company settings ("inne": "zmiskl.odb", "zmiskl.fold", "zmiskl.pokaz").

#include "util/lists/string_list.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::store {
class TBiggerIniFile;
}
namespace orv::util {
class TTrTree;
}

namespace orv::trade {

class GoodsSnapshots;
class TSkladnikiLista;
class TSkladnikiUtils;

// What the dialog offers: each box enabled or not, and checked as the
// settings remember it.
struct ReplacementQuestion {
    bool RecipientEnabled = false;
    bool RecipientChecked = false;
    bool FolderEnabled = false;
    bool FolderChecked = false;
};

// How the dialog closed.
struct ReplacementAnswer {
    // OK; false: Anuluj (or the window closed).
    bool Ok = false;
    bool ForRecipient = false;
    bool ForFolder = false;
    // "Nie pokazuj tego okna ponownie".
    bool DontShowAgain = false;
};

struct ComponentReplacementServices {
    // The components object of the open company (its substitutes table
    // knows the current recipient).
    TSkladnikiUtils* Components = nullptr;
    // The company settings ("ovconfig"); null: the defaults, nothing kept.
    std::function<store::TBiggerIniFile*()> Settings{};
    // The goods folder tree; null: no folder mates.
    std::function<util::TTrTree*()> GoodsTree{};
    // The pending snapshots the changed folder mates join; null: none
    // kept.
    GoodsSnapshots* Snapshots = nullptr;
    // The document has a recipient (its company block holds a company).
    std::function<bool()> HasRecipient{};
    // Shows "Zamiana składnika"; null: answered OK as offered.
    std::function<ReplacementAnswer(const ReplacementQuestion&)> Ask{};
    // The goods card, not a document.
    bool GoodsPage = false;
};

class ComponentReplacement {
public:
    explicit ComponentReplacement(ComponentReplacementServices services) : s_(std::move(services)) {}

    // TMain.SprawdzZmianeSkladnikow: composite is the level's goods item,
    // excluded the name it was opened with, edited the components being
    // left.  False: the user cancelled (nothing written, the level stays).
    [[nodiscard]] bool SprawdzZmianeSkladnikow(std::string_view composite, std::string_view excluded,
                                               const TSkladnikiLista& edited);

    // The goods of the composite's folder (not recursive) that hold one of
    // oldNames, in folder order, leaving out excluded, the edited
    // components and the composites under any of newNames.
    [[nodiscard]] util::TStringList FindFolderGoodsWithComponents(std::string_view composite,
                                                                  const util::TStringList& oldNames,
                                                                  const util::TStringList& newNames,
                                                                  std::string_view excluded,
                                                                  const TSkladnikiLista& edited);

private:
    // The replacement applied to one folder mate.
    void ApplyToMate(const std::string& mate, std::string_view composite, const util::TStringList& oldBase,
                     const util::TStringList& newBase, bool forRecipient);

    ComponentReplacementServices s_;
};

}  // namespace orv::trade
