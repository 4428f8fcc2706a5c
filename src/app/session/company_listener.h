#pragma once

// The services that keep something of the open company (a store, a setting
// read once) are told when its databases open and before they close: a
// company switch, a restore and every close of the settings window close
// and reopen them, so every store object is new afterwards.  A listener
// reads what it keeps again when told the company opened, and lets go of
// every store when told it closes; none may keep a store between the two.

namespace orv::app {

class Session;

class CompanyListener {
public:
    virtual ~CompanyListener() = default;
    // The company's databases are open (its stores are new): what was read
    // of the company before is read again.
    virtual void CompanyOpened() = 0;
    // The company's databases close now: what would be written goes to the
    // stores while they are open, and no store is kept.
    virtual void CompanyClosing() = 0;
};

// Keeps a listener on the session's list while it lives.  The session must
// outlive it.
class CompanySubscription {
public:
    CompanySubscription(Session& session, CompanyListener& listener);
    ~CompanySubscription();
    CompanySubscription(const CompanySubscription&) = delete;
    CompanySubscription& operator=(const CompanySubscription&) = delete;

private:
    Session& session_;
    CompanyListener& listener_;
};

}  // namespace orv::app
