/*
 * Wires a real company block to the stores of one database, a folder tree and recorders, so a test
 * can drive it through its named child controls and read back what was stored or asked. AddCompany
 * writes straight to the store, Pick and Edit set control texts as a user would, and Section
 * returns the stored result. Services given as null in the constructor are absent until a test
 * calls SetServices again, for example with a FakeRegon.
 */
#pragma once

// A company block on the stores of one private company database, with the
// companies folder tree and recorders of what it asks of the parts above.

#include "app/integrations/main_integrations.h"
#include "controls/dropdown/pull_memo3.h"
#include "model/named_addresses.h"
#include "store/sqlite_big_ini.h"
#include "trade/companies/company_frame_rules.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "util/folders/folder_tree.h"

#include "qt_test_support.h"
#include "trade_test_support.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace orv::trade::test {

// The shared folder's brackets around company saves.
struct RecordingCardChanges : CompanyCardChanges {
    void Begin(const std::string& identifier) override { calls.push_back("begin " + identifier); }
    void End(const std::string& identifier) override { calls.push_back("end " + identifier); }
    std::vector<std::string> calls;
};

struct RecordingDocumentsUpdate : CompanyDocumentsUpdate {
    void UpdateCompanyDocuments(const std::string& company) override { companies.push_back(company); }
    std::vector<std::string> companies;
};

// The register asked by the block; the test answers.
struct FakeRegon : app::RegonLookup {
    void Start(const std::filesystem::path&) override {}
    void Stop() override {}
    bool CanQuery() const override { return true; }
    void Query(const std::string& nip, QueryDone done) override
    {
        // Only the latest callback is kept: a second query before Answer replaces the first one's,
        // though both numbers stay in asked.
        asked.push_back(nip);
        pending = std::move(done);
    }
    // Counts the call and keeps the pending callback, so a test can still deliver an answer that
    // arrives after a cancel.
    void CancelQuery() override { ++cancelled; }
    void Answer(std::vector<std::string> lines)
    {
        // The callback leaves pending before it runs. If it starts another query, that new
        // callback is then kept instead of being cleared here.
        QueryDone done = std::move(pending);
        pending = nullptr;
        if (done)
            done(std::move(lines));
    }
    std::vector<std::string> asked;
    QueryDone pending;
    int cancelled = 0;
};

class CompanyFrameFixture {
public:
    // The common store opens on the database that stores owns, so stores has to be declared before
    // it.
    CompanyFrameFixture() : common(stores.Database(), "parametry"), frame(prompts)
    {
        frame.SetStores({.Companies = &stores.companies,
                         .Common = &common,
                         .Settings = &stores.settings,
                         .KodInfo = nullptr,
                         .ContactTypes = &contactTypes,
                         .Folders = &tree,
                         .Employees = nullptr});
        frame.SetServices({.Debts = nullptr,
                           .DocumentsUpdate = &documents,
                           .CardChanges = &cardChanges,
                           .Regon = nullptr,
                           .FolderSink = nullptr});
        frame.resize(900, 320);
    }

    void Place(ui::CompanyFrameHost host, model::SectionCode section)
    {
        ui::PlaceCompanyFrame(frame, host, section, memory);
    }

    // findChild gives null when no child has both this name and this type, and Text, Edit and Pick
    // use the result at once: the name must be that of a TPullMemo3.
    template <typename T = controls::TPullMemo3> T* Field(const char* name) { return frame.findChild<T*>(name); }
    std::string Text(const char* name) { return Field(name)->GetText(); }
    // Writes the field's text as an edit of the user (its change event).
    void Edit(const char* name, const std::string& text) { Field(name)->SetText(text); }
    // The identifier picked or typed in the identifier field.
    void Pick(const std::string& identifier) { Field("cbFirma")->SetText(identifier); }

    // A company with one address, in the root of the folder tree.
    void AddCompany(const std::string& identifier, const std::string& name, const std::string& street = "Długa 1")
    {
        model::TAdresyLista addresses;
        auto address = std::make_unique<model::TAdres>();
        address->Street = street;
        address->PostalCode = "00-950";
        address->City = "Warszawa";
        addresses.Add(std::move(address));
        stores.companies.WriteString(identifier, "Nazwa", name);
        stores.companies.WriteString(identifier, "Adr", addresses.GetAsString());
        // The store section and the folder tree are separate; without this entry the company would
        // have data but lie in no folder.
        tree.Root().Values().Add(identifier);
    }

    std::vector<std::string> Section(const std::string& identifier)
    {
        util::TStringList lines;
        stores.companies.ReadSectionValues(identifier, lines);
        return lines.ToVector();
    }

    CompanyStores stores;
    store::TSqliteBiggerIniFile common;
    util::TTrTree tree;
    util::TStringList contactTypes{"Telefon", "E-mail"};
    RecordingPrompts prompts;
    RecordingCardChanges cardChanges;
    RecordingDocumentsUpdate documents;
    ui::CompanyFrameHostMemory memory;
    // Declared last, so it is destroyed first, while the stores, tree and recorders it was given
    // pointers to still exist.
    ui::TFirma frame;
};

}  // namespace orv::trade::test
