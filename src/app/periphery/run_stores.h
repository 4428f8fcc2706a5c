#pragma once

// The stores that live while a company is open: the shared text store
// (TMyZip over "text.dat" and "text.lst" of the company's data folder),
// handed to the records' long texts through SetSharedTextArchive, and the
// deleted-items register of the company settings.  Both are made when the
// company's databases open (start-up, a switch of the own company, the
// reload after the settings) and freed before they close (a switch, exit).
//
// The text store's header file is written back when the company closes;
// one that cannot be written is told then, in Polish.
//
// A text store whose header file cannot be read is not opened: the user is
// told once, the company opens all the same and the files stay as they
// were, so that a later repair finds them untouched.

#include "app/session/company_listener.h"

#include <memory>

namespace orv::util {
class TMyZip;
class UserPrompts;
}  // namespace orv::util

namespace orv::model {
class TUsunieteKartoteki;
}

namespace orv::app {

class Session;

class CompanyRunStores : public CompanyListener {
public:
    // Opens the stores at once when the session's databases are open.
    CompanyRunStores(Session& session, util::UserPrompts& prompts);
    ~CompanyRunStores() override;
    CompanyRunStores(const CompanyRunStores&) = delete;
    CompanyRunStores& operator=(const CompanyRunStores&) = delete;

    void CompanyOpened() override;
    void CompanyClosing() override;

    // The text store of the open company; none while no company is open or
    // when its files could not be read.
    util::TMyZip* TextStore() const { return textStore_.get(); }
    // The deleted-items register of the open company; none while no company
    // is open.
    model::TUsunieteKartoteki* DeletedItems() const { return deleted_.get(); }

private:
    void OpenTextStore();
    void Close();

    Session& session_;
    util::UserPrompts& prompts_;
    std::unique_ptr<util::TMyZip> textStore_;
    std::unique_ptr<model::TUsunieteKartoteki> deleted_;
};

}  // namespace orv::app
