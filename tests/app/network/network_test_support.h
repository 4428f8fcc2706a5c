/*
 * Builds a complete peer in its own temporary folder, so that two objects given the same shared
 * path act as two computers exchanging records. The installation passes itself to the network
 * object as its ChangeRecordStores, which is how a record's section code leads to one of the
 * stores here. The constructor already starts the transport, so a test can write and scan at once.
 */
#pragma once

// One installation of the program for the shared-folder tests: a private
// folder with its own data.db and the stores change records reach, and the
// network object over them.

#include "app/network/change_records.h"
#include "app/recycle/recycle_bin.h"
#include "model/section_codes.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orv::test {

class Installation : public app::ChangeRecordStores {
public:
    explicit Installation(const std::filesystem::path& shared, const std::string& companyId = "")
        : home_("orv-peer"), db_(home_.Path() / "data.db"), faktury_(db_, "faktury"), faktpoz_(db_, "faktpoz"),
          towary_(db_, "towary"), adresy_(db_, "adresy"), ovconfig_(db_, "ovconfig"),
          network_(*this, {.Base = home_.Path() / "base", .Temp = home_.Path() / "tmp"}),
          bin_(home_.Path() / "base", companyId)
    {
        std::filesystem::create_directories(home_.Path() / "tmp");
        // bin_ is declared after network_ and so constructed later; this body is the first place
        // where it can be handed over.
        network_.SetDeletedCards(&bin_);
        network_.SetFolder(shared.string(), 2);
        network_.Start(companyId);
    }

    store::TBiggerIniFile* HeaderStore(model::SectionCode kind) override
    {
        switch (kind) {
        case model::SectionCode::kGoods: return &towary_;
        case model::SectionCode::kCompanies: return &adresy_;
        // The codes not named above share faktury_ up to 13; beyond that there is no store and the
        // caller gets nullptr.
        default: return model::ToInt(kind) <= 13 ? &faktury_ : nullptr;
        }
    }
    store::TBiggerIniFile* ItemStore(model::SectionCode kind) override
    {
        return model::ToInt(kind) <= 13 ? &faktpoz_ : nullptr;
    }
    store::TBiggerIniFile* Settings() override { return &ovconfig_; }

    app::TSiec& Network() { return network_; }
    app::TKatalogSieciowy& Katalog() { return network_.Katalog(); }
    app::TKosz& Bin() { return bin_; }
    store::TSqliteBiggerIniFile& Faktury() { return faktury_; }
    store::TSqliteBiggerIniFile& Faktpoz() { return faktpoz_; }
    store::TSqliteBiggerIniFile& Towary() { return towary_; }
    store::TSqliteBiggerIniFile& Adresy() { return adresy_; }
    store::TSqliteBiggerIniFile& Ovconfig() { return ovconfig_; }
    const std::filesystem::path& Home() const { return home_.Path(); }

private:
    // The order of declaration matters: db_ takes its path from home_, and the five stores are
    // opened on db_. Destruction runs backwards, so home_ goes last.
    TempDir home_;
    store::TSqliteFile db_;
    store::TSqliteBiggerIniFile faktury_, faktpoz_, towary_, adresy_, ovconfig_;
    app::TSiec network_;
    app::TKosz bin_;
};

}  // namespace orv::test
