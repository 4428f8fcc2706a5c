#pragma once

// The stores of the session's current own company, as change records reach
// them.

#include "app/network/change_records.h"
#include "app/session/session.h"

namespace orv::app {

class SessionRecordStores : public ChangeRecordStores {
public:
    explicit SessionRecordStores(Session& session) : session_(session) {}
    store::TBiggerIniFile* HeaderStore(model::SectionCode kind) override { return session_.GetKindStore(kind); }
    store::TBiggerIniFile* ItemStore(model::SectionCode kind) override { return session_.GetKindItemStore(kind); }
    store::TBiggerIniFile* Settings() override { return session_.DatabasesOpen() ? &session_.Ovconfig() : nullptr; }

private:
    Session& session_;
};

}  // namespace orv::app
