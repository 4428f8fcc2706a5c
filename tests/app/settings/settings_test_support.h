#pragma once

// A company settings store, a common store, numbering schemes and a secret
// store on a private home, with prompts that record what would be shown:
// what the settings windows are given by the main window.

#include "app/settings/go_to_list.h"
#include "app/settings/settings_environment.h"
#include "app_test_support.h"
#include "controls/labels/desc_rows.h"
#include "model/document_numbering.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

// A switch row of a settings window, by its name.
inline controls::TDescCheck* FindCheck(QWidget* window, const char* name)
{
    auto* check = window->findChild<controls::TDescCheck*>(name);
    EXPECT_NE(check, nullptr) << name;
    return check;
}

class FixedDateServices : public model::TDocumentServices {
public:
    DateTime GetNewDocumentDate(model::SectionCode) override { return util::EncodeDate(2026, 3, 14); }
};

class SettingsStores {
public:
    SettingsStores()
        : data_(home_.Path() / "data.db"), common_(home_.Path() / "common.db"), ovconfig_(data_, "ovconfig"),
          parametry_(common_, "parametry")
    {}

    // A fresh environment over the same stores (one per window opened).
    app::SettingsEnvironment& Env()
    {
        numbering_ = model::ReadNumberingOptions(ovconfig_);
        schemes_ = std::make_unique<model::TNumeracjaKartotek>(model::TNumeracjaEnv{ovconfig_, numbering_, services_});
        env_ = std::make_unique<app::SettingsEnvironment>(
            app::SettingsEnvironment{.Settings = ovconfig_,
                                     .Common = parametry_,
                                     .Schemes = *schemes_,
                                     .Numbering = numbering_,
                                     .Secrets = secrets_,
                                     .Prompts = prompts,
                                     .TemplatesFolder = home_.Path() / "szablony",
                                     .CompanyFolder = home_.Path() / "data",
                                     .Sections = Sections(),
                                     .Printers = std::vector<std::string>{"Biuro", "Magazyn"},
                                     .DefaultPrinter = std::string("Biuro")});
        return *env_;
    }

    // A program offering every section the settings window switches, the
    // cost estimates, the lump-sum ledger, the fixed assets and the waste
    // records off until switched on.
    static app::GoToSections Sections()
    {
        using model::SectionCode;
        const app::SectionList all = {SectionCode::kSalesInvoice,     SectionCode::kReceipt,
                                      SectionCode::kDeliveryNote,     SectionCode::kBill,
                                      SectionCode::kCostEstimate,     SectionCode::kOrder,
                                      SectionCode::kExportInvoice,    SectionCode::kCorrection,
                                      SectionCode::kEuInvoice,        SectionCode::kPurchase,
                                      SectionCode::kProforma,         SectionCode::kAdvanceInvoice,
                                      SectionCode::kTransfer,         SectionCode::kGoods,
                                      SectionCode::kTaxBook,          SectionCode::kLumpSumLedger,
                                      SectionCode::kVatSalesRegister, SectionCode::kVatPurchaseRegister,
                                      SectionCode::kFixedAssets,      SectionCode::kWaste,
                                      SectionCode::kReports};
        return {.Reference = all,
                .Available = all,
                .OffUntilSwitchedOn = {SectionCode::kCostEstimate, SectionCode::kLumpSumLedger,
                                       SectionCode::kFixedAssets, SectionCode::kWaste}};
    }

    store::TSqliteBiggerIniFile& Ovconfig() { return ovconfig_; }
    store::TSqliteBiggerIniFile& Parametry() { return parametry_; }
    app::SecretStore& Secrets() { return secrets_; }
    const std::filesystem::path& Home() const { return home_.Path(); }

    RecordingPrompts prompts;

private:
    TempHome home_;
    store::TSqliteFile data_;
    store::TSqliteFile common_;
    store::TSqliteBiggerIniFile ovconfig_;
    store::TSqliteBiggerIniFile parametry_;
    FixedDateServices services_;
    model::TNumberingOptions numbering_;
    std::unique_ptr<model::TNumeracjaKartotek> schemes_;
    app::SecretStore secrets_{home_.Path() / "config"};
    std::unique_ptr<app::SettingsEnvironment> env_;
};

}  // namespace orv::test
