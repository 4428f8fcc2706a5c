#pragma once

// Stores of one company database in a private folder, and recorders for
// what the document routines tell the user and the subscribers.

#include "model/document_services.h"
#include "model/kind_stores.h"
#include "recording_prompts.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_events.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include "../common/test_env.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade::test {

class CompanyStores {
public:
    CompanyStores()
        : database_(std::make_unique<store::TSqliteFile>(dir_.Path() / "data.db")), header(*database_, "faktury"),
          positions(*database_, "faktpoz"), settings(*database_, "ovconfig"), companies(*database_, "adresy")
    {}
    store::TSqliteFile& Database() { return *database_; }

    // Every section of the four stores with its lines, to compare whole
    // states.
    std::map<std::string, std::vector<std::string>> Dump()
    {
        std::map<std::string, std::vector<std::string>> all;
        for (store::TBiggerIniFile* file :
             {static_cast<store::TBiggerIniFile*>(&header), static_cast<store::TBiggerIniFile*>(&positions),
              static_cast<store::TBiggerIniFile*>(&settings), static_cast<store::TBiggerIniFile*>(&companies)}) {
            util::TStringList sections;
            file->ReadSections(sections);
            for (int i = 0; i < sections.Count(); ++i) {
                util::TStringList lines;
                file->ReadSectionValues(sections[i], lines);
                auto& out = all[file->FileName() + "/" + sections[i]];
                for (int j = 0; j < lines.Count(); ++j)
                    out.push_back(lines[j]);
            }
        }
        return all;
    }

private:
    orv::test::TempDir dir_{"orv-trade"};
    std::unique_ptr<store::TSqliteFile> database_;

public:
    store::TSqliteBiggerIniFile header, positions, settings, companies;
};

using orv::test::RecordingPrompts;

// Records the events; throws from the saved event when told to.
class RecordingListener : public DocumentEventListener {
public:
    void DocumentSaved(const SavedDocument& document) override
    {
        saved.push_back(document.Key + "<" + document.OldKey + "|" + document.PreviousCounterparty);
        if (failSaved)
            throw orv::Error("subscriber failed");
    }
    void DocumentDeleted(const DeletedDocument& document) override
    {
        deleted.push_back(document.Key + "|" + (document.Record ? document.Record->Counterparty : ""));
    }
    std::vector<std::string> saved, deleted;
    bool failSaved = false;
};

// Every header field applies, except the one named unused.
struct AllFieldsUsed : HeaderFieldRules {
    bool IsHeaderFieldUsed(model::SectionCode, HeaderField field) const override { return !unused || field != *unused; }
    std::optional<HeaderField> unused{};
};

// The context of a record of the kind with the given fields, rates and
// number of goods price names.
inline DocumentRecordContext RecordContext(model::SectionCode kind, const HeaderFieldRules& fields,
                                           const VatRateList& rates, int priceNames)
{
    DocumentRecordContext c;
    c.Kind = kind;
    c.Fields = &fields;
    c.Rates = &rates;
    c.Options.PriceNameCount = priceNames;
    return c;
}

// New documents of every kind are dated 15 March 2024.
class FixedDate : public model::TDocumentServices {
public:
    DateTime GetNewDocumentDate(model::SectionCode) override { return util::EncodeDate(2024, 3, 15); }
};

// Every kind keeps its documents in the one header store of the test.
class OneStore : public model::TKindStores {
public:
    explicit OneStore(store::TBiggerIniFile& header) : header_(header) {}
    store::TBiggerIniFile* GetKindStore(model::SectionCode) override { return &header_; }

private:
    store::TBiggerIniFile& header_;
};

}  // namespace orv::trade::test
