#pragma once

// The removal of a business event from the stored documents: every invoice,
// bill, order, export and EU invoice, correction, purchase, pro-forma and
// advance invoice (kinds 1, 5, 6, 7, 8, 10, 11, 12, 13, in this order) whose
// header "Zdarz" is the removed event's id gets the event's packed record
// under "ZdarzK", so that it keeps its event's name once the month no
// longer lists it.
//
// How it stays safe beside the main thread: the worker (TUsunZdarzTh) only
// reads, on a connection of its own to the company's database (SQLite's
// write-ahead log lets it read while the main thread writes); it finds the
// documents.  The writes are made on the main thread, by EventRemoval, in
// one transaction of the main connection, each document checked again
// there, so the worker never writes beside the main thread's writes, and
// what the main thread wrote meanwhile stays (a document given another
// event meanwhile is left alone).  WaitForEventRemoval holds the main
// thread (still processing events, under the hourglass) until the worker
// has finished and its writes are made: when an entry is opened and at
// exit.

#include "model/section_codes.h"

#include <QObject>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
class TSqliteFile;
}  // namespace orv::store

namespace orv::finance {

// The kinds whose documents carry an event, in the order they are handled.
const std::vector<model::SectionCode>& EventDocumentKinds();

// A document found with the removed event.
struct EventDocument {
    model::SectionCode Kind;
    std::string Key;
    bool operator==(const EventDocument&) const = default;
};

// The worker: reads, on its own connection to the database file, the
// "Zdarz" of every section of the given header stores (virtual files of
// that database, by name) and keeps the sections holding the id.
class TUsunZdarzTh {
public:
    struct HeaderStore {
        model::SectionCode Kind;
        std::string Name;
    };
    TUsunZdarzTh(std::filesystem::path database, std::vector<HeaderStore> stores, std::string eventId);
    // Waits for the thread.
    ~TUsunZdarzTh();
    TUsunZdarzTh(const TUsunZdarzTh&) = delete;
    TUsunZdarzTh& operator=(const TUsunZdarzTh&) = delete;

    // Starts the thread; done runs on it at the end.
    void Start(std::function<void()> done);
    bool Finished() const { return finished_.load(); }
    // Once finished: the documents found, and what failed (empty: nothing).
    const std::vector<EventDocument>& Found() const { return found_; }
    const std::string& Failure() const { return failure_; }

private:
    void Execute();

    std::filesystem::path database_;
    std::vector<HeaderStore> stores_;
    std::string eventId_;
    std::vector<EventDocument> found_;
    std::string failure_;
    std::function<void()> done_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

struct EventRemovalStores {
    // The company's database file, which the worker reads on its own
    // connection.
    std::function<std::filesystem::path()> DatabaseFile;
    // The main thread's connection to it: the writes' transaction.
    std::function<store::TSqliteFile*()> Database;
    // The kind's header store on that connection (null: none).
    std::function<store::TBiggerIniFile*(model::SectionCode)> HeaderStore;
};

class EventRemoval : public QObject {
public:
    explicit EventRemoval(EventRemovalStores stores);
    ~EventRemoval() override;

    // Waits for a removal still running, then starts the removal of the
    // event (its id and its packed record).
    void StartRemoveEventThread(const std::string& eventId, const std::string& eventRecord);
    // Until the running removal has finished and its documents are written:
    // processes events in passes of 100 ms under the hourglass.  Returns at
    // once when none runs.
    void WaitForEventRemoval();
    // A removal has started and its documents are not written yet.
    bool Pending() const { return worker_ != nullptr; }

private:
    // On the main thread: writes "ZdarzK" into the documents found (each
    // still holding the id) in one transaction.
    void Finish();

    EventRemovalStores stores_;
    std::unique_ptr<TUsunZdarzTh> worker_;
    std::string eventId_;
    std::string eventRecord_;
};

}  // namespace orv::finance
