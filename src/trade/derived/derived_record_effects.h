#pragma once

// The derived-documents register's share of the change records: a
// document's record carries the register's entries about it ("Wynikowe"),
// a document erased by a record leaves the register, and one written from a
// record (the recycle bin's restore, the shared folder) brings its entries
// back.  A restored document whose sources are not there is told to the
// user ("Najpierw przywróć …."); its entries are not merged, the document
// itself stays restored.

#include "app/network/change_records.h"
#include "trade/derived/register_keeper.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <string>

namespace orv::trade {

class DerivedRecordEffects : public app::CardRecordEffects {
public:
    // alsoInWorkingSet: the stock moved by the register also moves in the
    // open document's working set (it holds lists); null: never.
    DerivedRecordEffects(DerivedRegisterKeeper& keeper, util::UserPrompts& prompts,
                         std::function<bool()> alsoInWorkingSet = {})
        : keeper_(keeper), prompts_(prompts), alsoInWorkingSet_(std::move(alsoInWorkingSet))
    {}

    void AddDocumentData(app::ChangeRecord& record) override;
    void RemovingDocument(model::SectionCode kind, const std::string& key, bool deleted) override;
    void DocumentApplied(const app::ChangeRecord& record, bool wasStored) override;

private:
    bool AlsoInWorkingSet() const { return alsoInWorkingSet_ && alsoInWorkingSet_(); }

    DerivedRegisterKeeper& keeper_;
    util::UserPrompts& prompts_;
    std::function<bool()> alsoInWorkingSet_;
};

}  // namespace orv::trade
