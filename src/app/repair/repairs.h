#pragma once

// TRepairs: the menu of repair functions for damaged data, opened when the
// program starts with "/repairs".  Its one function recreates the companies
// that were deleted although sales invoices still name them as buyers: the
// buyer goes back into the companies' folder tree, and a company record
// missing from the store is made from the invoice's address.

#include "store/bigger_ini_file.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// What the repair works on: the sales invoices, the companies store and the
// companies' folder tree of the open own company (the caller saves the tree
// when it is Modified).
struct RepairData {
    store::TBiggerIniFile& Faktury;
    store::TBiggerIniFile& Adresy;
    util::TTrTree& CompanyFolders;
};

struct RepairedCustomers {
    // The buyers put back, in the order of the invoices.
    std::vector<std::string> Added;
    // Invoices whose buyer identifier is blank: nothing can be recreated.
    int WithoutBuyer = 0;
};

// Whether the name is a member of any folder of the tree, the root
// included, without regard to case.
[[nodiscard]] bool FolderTreeHolds(util::TTrTree& tree, std::string_view name);

// "Dodano odbiorców: " and the buyers joined by ", "; a second paragraph
// counts the invoices without a buyer when there were any.
std::string RepairedCustomersMessage(const RepairedCustomers& result);

class TRepairs {
public:
    TRepairs(util::UserPrompts& prompts, RepairData data) : prompts_(prompts), data_(data) {}

    // Asks which repair to run ("1" or "Anuluj") and runs it.
    void ShowRepairsMenu();
    // Puts every invoice's missing buyer back and tells the user which.
    RepairedCustomers RepairDeletedCustomers();

private:
    util::UserPrompts& prompts_;
    RepairData data_;
};

}  // namespace orv::app
