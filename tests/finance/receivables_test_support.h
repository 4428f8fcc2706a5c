#pragma once

// Receivables over stores of a private database: one header store per
// document kind, the companies store, a currency list; which documents are
// payable, and the network folder's notices, as a test sets them.

#include "finance/receivables/receivable_context.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {

class StoreReceivables : public finance::ReceivableContext {
public:
    StoreReceivables() : database_(folder_.Path() / "data.db"), companies_(database_, "adresy") {}

    store::TBiggerIniFile* HeaderStore(model::SectionCode kind) override
    {
        auto& header = headers_[kind];
        if (!header)
            header =
                std::make_unique<store::TSqliteBiggerIniFile>(database_, "kind" + std::to_string(model::ToInt(kind)));
        return header.get();
    }
    store::TBiggerIniFile& Header(model::SectionCode kind) { return *HeaderStore(kind); }
    store::TBiggerIniFile& Companies() override { return companies_; }
    model::TWalutyLista& Currencies() override { return currencies_; }
    bool IsPayableDocument(model::SectionCode kind, std::string_view key) override
    {
        return notPayable_.count({kind, std::string(key)}) == 0 && kind != model::SectionCode::kReceipt;
    }
    void SetNotPayable(model::SectionCode kind, const std::string& key) { notPayable_.insert({kind, key}); }
    bool HasDerived(model::SectionCode, std::string_view key) override { return derived.count(std::string(key)) > 0; }
    void BeginCardChange(model::SectionCode kind, std::string_view key) override
    {
        notices.push_back("begin " + std::to_string(model::ToInt(kind)) + " " + std::string(key));
    }
    void EndCardChange(model::SectionCode kind, std::string_view key) override
    {
        notices.push_back("end " + std::to_string(model::ToInt(kind)) + " " + std::string(key));
    }
    void DocumentPaid(model::SectionCode kind, std::string_view key, bool) override
    {
        notices.push_back("paid " + std::to_string(model::ToInt(kind)) + " " + std::string(key));
    }
    void CompanyIndexSaved(const std::string& company) override { savedIndexes.push_back(company); }
    // Every company is in the folder tree, numbers compare from the left and
    // nothing is open in the editor.
    bool CompanyInFolderTree(const std::string&) override { return true; }
    bool NumbersCompareFromLast(model::SectionCode) override { return false; }
    std::optional<OpenDocument> DocumentInEditor() override { return std::nullopt; }

    // The keys of the documents something was made from.
    std::set<std::string> derived;
    // What the network folder and the recurrence were told, in order.
    std::vector<std::string> notices;
    // The companies whose document index was written, in order.
    std::vector<std::string> savedIndexes;

private:
    TempDir folder_{"orv-receivables"};
    store::TSqliteFile database_;
    store::TSqliteBiggerIniFile companies_;
    std::map<model::SectionCode, std::unique_ptr<store::TSqliteBiggerIniFile>> headers_;
    model::TWalutyLista currencies_;
    std::set<std::pair<model::SectionCode, std::string>> notPayable_;
};

// The separators of packed texts: fields, records, a repayment's fields.
inline const std::string F(1, '\x95');
inline const std::string R(1, '\x96');
inline const std::string P(1, '\x97');

inline Currency Units(double value) { return Currency::FromDouble(value); }

inline std::string PackedDay(int year, int month, int day)
{
    return util::DateToPacked(util::EncodeDate(year, month, day));
}

// Hundredths as a packed amount.
inline std::string PackedHundredths(std::int64_t hundredths) { return util::Int64ToPacked(hundredths); }

}  // namespace orv::test
