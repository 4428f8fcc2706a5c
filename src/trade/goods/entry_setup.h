#pragma once

// How the position entry of the document editor is set up for the company:
// the goods names its name field offers, the grey hint in an empty name
// field, the GTU marks of "gtu.lst" in the program folder, the compact
// positions grid, and the columns of the delivery choice.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/lists/string_list.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv::trade {

struct GoodsEntrySetup {
    // The positions grid has lower rows.
    bool CompactGrid = false;
    // The name field shows GoodsNamePrompt() while empty ("last"/"nameprompt"
    // of the common settings).
    bool NamePrompt = false;
    // The GTU field's marks; empty: the field keeps its own.
    std::vector<std::string> GtuItems{};
    // The goods names the name field of a document of the kind offers, as
    // the offer stands when they are asked for (an editor asks as it opens);
    // none: none offered.
    std::function<util::TStringList(model::SectionCode kind)> GoodsNames{};
};

// The name field's hint.
std::string GoodsNamePrompt();

// Whether the name field shows its hint: "last"/"nameprompt" of the common
// settings ("parametry"), on by default while no sales invoice was ever
// stored (the invoices' positions store holds no section).
bool ReadNamePrompt(store::TBiggerIniFile& parametry, store::TBiggerIniFile& invoicePositions);
// The first document saved: the hint is off from now on.
void ClearNamePrompt(GoodsEntrySetup& setup, store::TBiggerIniFile& parametry);

// The lines of "gtu.lst" in the folder (blank lines left out); none when
// the file is missing.
std::vector<std::string> ReadGtuList(const std::filesystem::path& programFolder);

struct DeliveryColumn {
    std::string Caption;
    int Width = 0;
};
// The six columns of the delivery choice; column 2 is its text column.
std::array<DeliveryColumn, 6> DeliveryChoiceColumns();
inline constexpr int kDeliveryTextColumn = 2;

}  // namespace orv::trade
