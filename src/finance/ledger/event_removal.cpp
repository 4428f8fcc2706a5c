#include "finance/ledger/event_removal.h"

#include "finance/log_category.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaObject>

#include <exception>
#include <utility>

namespace orv::finance {

using model::SectionCode;

namespace {

constexpr int kWaitPassMs = 100;

// The sections of the store whose "Zdarz" is the id.
void CollectDocuments(store::TBiggerIniFile& header, SectionCode kind, const std::string& id,
                      std::vector<EventDocument>& into)
{
    for (const auto& [section, value] : header.ReadKeyOfSections("", "Zdarz", ""))
        if (value == id)
            into.push_back({kind, section});
}

// The hourglass for the time of a wait, the cursor before it back after.
class Hourglass {
public:
    Hourglass()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            shown_ = true;
        }
    }
    ~Hourglass()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool shown_ = false;
};

}  // namespace

const std::vector<SectionCode>& EventDocumentKinds()
{
    using enum SectionCode;
    static const std::vector<SectionCode> kinds{kSalesInvoice, kBill,     kOrder,    kExportInvoice, kCorrection,
                                                kEuInvoice,    kPurchase, kProforma, kAdvanceInvoice};
    return kinds;
}

// ---- The worker -------------------------------------------------------------

TUsunZdarzTh::TUsunZdarzTh(std::filesystem::path database, std::vector<HeaderStore> stores, std::string eventId)
    : database_(std::move(database)), stores_(std::move(stores)), eventId_(std::move(eventId))
{}

TUsunZdarzTh::~TUsunZdarzTh()
{
    if (thread_.joinable())
        thread_.join();
}

void TUsunZdarzTh::Start(std::function<void()> done)
{
    done_ = std::move(done);
    finished_ = false;
    thread_ = std::thread([this] { Execute(); });
}

void TUsunZdarzTh::Execute()
{
    try {
        store::TSqliteFile database(database_);
        for (const HeaderStore& kind : stores_) {
            store::TSqliteBiggerIniFile header(database, kind.Name);
            CollectDocuments(header, kind.Kind, eventId_, found_);
        }
    } catch (const std::exception& error) {
        found_.clear();
        failure_ = error.what();
    }
    finished_ = true;
    if (done_)
        done_();
}

// ---- The removal ------------------------------------------------------------

EventRemoval::EventRemoval(EventRemovalStores stores) : stores_(std::move(stores)) {}

EventRemoval::~EventRemoval()
{
    // The worker only reads: it is waited for, its documents are not
    // written (the exit waits for the removal before it gets here).
    worker_.reset();
}

void EventRemoval::StartRemoveEventThread(const std::string& eventId, const std::string& eventRecord)
{
    WaitForEventRemoval();
    std::vector<TUsunZdarzTh::HeaderStore> stores;
    for (SectionCode kind : EventDocumentKinds())
        // Opened here on first use, so that the worker finds every store.
        if (store::TBiggerIniFile* header = stores_.HeaderStore(kind))
            stores.push_back({kind, header->FileName()});
    eventId_ = eventId;
    eventRecord_ = eventRecord;
    worker_ = std::make_unique<TUsunZdarzTh>(stores_.DatabaseFile(), std::move(stores), eventId);
    worker_->Start([this] {
        QMetaObject::invokeMethod(
            this, [this] { Finish(); }, Qt::QueuedConnection);
    });
}

void EventRemoval::WaitForEventRemoval()
{
    if (!worker_)
        return;
    if (!worker_->Finished()) {
        const Hourglass hourglass;
        // The queued end may make the writes during a pass.
        while (worker_ && !worker_->Finished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitPassMs);
    }
    // Finished: its writes are made now unless the queued call made them
    // during the passes.
    Finish();
}

void EventRemoval::Finish()
{
    if (!worker_ || !worker_->Finished())
        return;
    const std::unique_ptr<TUsunZdarzTh> worker = std::move(worker_);
    std::vector<EventDocument> found = worker->Found();
    if (!worker->Failure().empty()) {
        // The worker could not read: the main thread looks for the
        // documents itself.
        qCWarning(Log) << "the removal of a business event read on the main thread:"
                       << platform::Win1250ToUtf8(worker->Failure()).c_str();
        for (SectionCode kind : EventDocumentKinds())
            if (store::TBiggerIniFile* header = stores_.HeaderStore(kind))
                CollectDocuments(*header, kind, eventId_, found);
    }
    if (found.empty())
        return;
    store::TSqliteFile* database = stores_.Database();
    if (!database)
        return;
    store::TSqliteTransaction transaction(*database);
    for (const EventDocument& document : found) {
        store::TBiggerIniFile* header = stores_.HeaderStore(document.Kind);
        // Given another event since the worker read it: left alone.
        if (header && header->ReadString(document.Key, "Zdarz", "") == eventId_)
            header->WriteString(document.Key, "ZdarzK", eventRecord_);
    }
    transaction.Commit();
}

}  // namespace orv::finance
