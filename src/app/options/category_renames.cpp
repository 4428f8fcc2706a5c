/*
 * Rewrites category names in two kinds of storage and counts what was touched. The header stores
 * are edited directly, key by key, while the organizer cards go through the model's card lists,
 * which are loaded, renamed and saved one after another. RenameStoredCategories runs both passes
 * in turn and hands the same old and new name lists to each.
 */
#include "app/options/category_renames.h"

#include "app/network/change_records.h"
#include "app/session/session.h"
#include "model/categories/categories.h"
#include "model/organizer/attachments.h"
#include "model/organizer/company_cards.h"
#include "model/organizer/orders.h"
#include "model/organizer/projects.h"
#include "model/organizer/tasks.h"
#include "model/people/employees.h"
#include "model/services/card_services.h"
#include "util/system/desktop_services.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orv::app {

namespace {

// The companies whose cards the organizer store holds: its sections.
class StoredCompanies : public model::TCompanyDirectory {
public:
    explicit StoredCompanies(store::TBiggerIniFile& organizer) : organizer_(organizer) {}
    util::TStringList CompanyNames() const override
    {
        util::TStringList names;
        organizer_.ReadSections(names);
        return names;
    }
    // Nothing to refresh: the names are read anew from the store at each call of CompanyNames.
    void CompanyChanged(std::string_view) override {}
    std::string CompanyDisplayName(std::string_view name) const override { return std::string(name); }

private:
    store::TBiggerIniFile& organizer_;
};

// Returns the number of sections written, not of names replaced: a record with two renamed
// categories counts once.
int RenameInHeaderStores(Session& session, const util::TStringList& oldNames, const util::TStringList& newNames)
{
    int written = 0;
    std::set<store::TBiggerIniFile*> done;
    for (int code = 0; code <= 217; ++code) {
        const model::SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        // A kind without a store yields null and is passed over; a shared store is handled under
        // the lowest code that returns it, and its change records carry that kind.
        store::TBiggerIniFile* headers = session.GetKindStore(kind);
        // Kinds that share a store (the ledger books) are renamed once.
        if (!headers || !done.insert(headers).second)
            continue;
        for (const auto& [section, text] : headers->ReadKeyOfSections("", "Kateg", "")) {
            if (text.empty())
                continue;
            util::TStringList names;
            model::TextToCategories(names, text);
            if (!model::RenameCategories(names, oldNames, newNames))
                continue;
            const std::string renamed = model::CategoriesToText(names);
            // Even after a reported rename the texts are compared, so a record whose text comes
            // out the same is neither written nor counted nor recorded for the network.
            if (renamed == text)
                continue;
            headers->WriteString(section, "Kateg", renamed);
            ++written;
            // Network() may be null; the rename is then stored without a change record.
            if (TSiec* network = session.Network())
                network->RecordCardChange({.Kind = kind, .Name = section, .Type = ChangeRecordType::kCategories}, {});
        }
    }
    return written;
}

int RenameInCards(Session& session, const util::TStringList& oldNames, const util::TStringList& newNames)
{
    store::TBiggerIniFile& organizer = session.Notatnik();
    StoredCompanies companies(organizer);
    // The lists are given the address of services, which in turn points at companies; both are
    // declared before the lists and so outlive them, as locals are destroyed in reverse order.
    const model::TCardServices services{.Companies = &companies, .OrganizerStore = &organizer};
    std::vector<std::unique_ptr<model::TNotatnikStrList>> lists;
    lists.push_back(std::make_unique<model::TPracownicyLista>(&services));
    lists.push_back(std::make_unique<model::TZadaniaLista>(&services));
    lists.push_back(std::make_unique<model::TZalacznikiLista>(&services));
    lists.push_back(std::make_unique<model::TProjektyLista>(&services));
    lists.push_back(std::make_unique<model::TZleceniaLista>(&services));
    lists.push_back(std::make_unique<model::TPowiazaniaLista>(&services));
    lists.push_back(std::make_unique<model::TMojeLista>(&services));
    lists.push_back(std::make_unique<model::TOpisyLista>(&services));
    int written = 0;
    for (const std::unique_ptr<model::TNotatnikStrList>& list : lists) {
        list->Load();
        if (!list->RenameCategory(oldNames, newNames))
            continue;
        written += static_cast<int>(list->Changes().size());
        // Only the companies with a renamed card are written.
        list->Save();
    }
    return written;
}

}  // namespace

CategoryRenameResult RenameStoredCategories(Session& session, const util::TStringList& oldNames,
                                            const util::TStringList& newNames)
{
    // With no old names or with closed databases nothing is scanned, and both counts stay 0.
    if (oldNames.Empty() || !session.DatabasesOpen())
        return {};
    const util::TBusyCursor busy;
    CategoryRenameResult result;
    result.Records = RenameInHeaderStores(session, oldNames, newNames);
    result.Cards = RenameInCards(session, oldNames, newNames);
    return result;
}

}  // namespace orv::app
