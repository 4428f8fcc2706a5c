/*
 * Walks through the sales invoices and puts each buyer missing from the companies' folder tree
 * back into its root. ShowRepairsMenu only asks and starts the work; RepairDeletedCustomers does
 * it, shows a summary and returns the same result. The tree is changed in memory, while new
 * company records are written to the Adresy store along the way.
 */
#include "app/repair/repairs.h"

#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"

#include <algorithm>

namespace orv::app {

using namespace orv::literals;

namespace {

constexpr int kRepairCustomersButton = util::kPromptFirstCustom;

// Blank names (only characters below 33) are never kept in a folder tree.
bool IsBlank(std::string_view name)
{
    // The cast matters where char is signed: Windows-1250 letters above 127 would be negative and
    // pass as blank. An empty name counts as blank too.
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 33; });
}

// The address list of a recreated company: one address from the invoice's
// tab-separated text.  Missing fields stay empty.
std::string AddressListFromInvoice(std::string_view tabText)
{
    std::string text(tabText);
    const auto tabs = std::count(text.begin(), text.end(), '\t');
    // Three fields need two tabs, so "Jan" becomes "Jan\t\t"; text that already has two or more is
    // left alone.
    for (auto i = tabs; i < 2; ++i)
        text += '\t';
    model::TAdresyLista addresses;
    addresses.SetAsString("");
    model::TAdres::SetText(*addresses.GetItem(0), text);
    return addresses.GetAsString();
}

}  // namespace

bool FolderTreeHolds(util::TTrTree& tree, std::string_view name)
{
    return tree.Root().Values().IndexOf(name) >= 0 || tree.FindFolderOf(name) != nullptr;
}

std::string RepairedCustomersMessage(const RepairedCustomers& result)
{
    std::string text = "Dodano odbiorców: "_w;
    for (size_t i = 0; i < result.Added.size(); ++i)
        text += (i > 0 ? ", " : "") + result.Added[i];
    if (result.WithoutBuyer > 0)
        text += "•Pominięto faktury bez odbiorcy: "_w + std::to_string(result.WithoutBuyer);
    return text;
}

void TRepairs::ShowRepairsMenu()
{
    const int answer =
        prompts_.Show("Wybierz funkcję naprawczą.•1: Dodaj usuniętych odbiorców na podstawie faktur"_w,
                      util::PromptKind::kWarning, util::PromptButtons::kNone, {.CustomButtons = "1,Anuluj"});
    // Any other answer, "Anuluj" included, ends the menu without changes.
    if (answer == kRepairCustomersButton)
        (void)RepairDeletedCustomers();
}

RepairedCustomers TRepairs::RepairDeletedCustomers()
{
    RepairedCustomers result;
    util::TStringList invoices;
    data_.Faktury.ReadSections(invoices);
    for (int i = 0; i < invoices.Count(); ++i) {
        const std::string buyer = data_.Faktury.ReadString(invoices[i], "Odbior", "");
        if (IsBlank(buyer)) {
            ++result.WithoutBuyer;
            continue;
        }
        // Buyers are added to the tree as they are found, so a later invoice of the same buyer
        // stops here. Added therefore holds no repeats, and the first invoice supplies the
        // address.
        if (FolderTreeHolds(data_.CompanyFolders, buyer))
            continue;
        data_.CompanyFolders.Root().Values().Add(buyer);
        // An existing company record is kept as it is; only its place in the tree is restored.
        if (!data_.Adresy.SectionExists(buyer)) {
            data_.Adresy.WriteString(buyer, "Adr",
                                     AddressListFromInvoice(data_.Faktury.ReadString(invoices[i], "Adr", "")));
            // The name is the part before the first semicolon: "Alfa;Kraków" gives "Alfa". Without
            // a semicolon no "Nazwa" is written.
            if (const auto semicolon = buyer.find(';'); semicolon != std::string::npos)
                data_.Adresy.WriteString(buyer, "Nazwa", buyer.substr(0, semicolon));
        }
        result.Added.push_back(buyer);
    }
    prompts_.Show(RepairedCustomersMessage(result), util::PromptKind::kInformation, util::PromptButtons::kOk);
    return result;
}

}  // namespace orv::app
