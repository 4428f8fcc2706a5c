#pragma once

// The background fetch of exchange rates for the open document: at most
// one runs, on a worker thread of its own, on a copy of the program's
// currency list; its end is reported on the thread that started it by a
// queued signal.  What fetches the rates (the national bank's tables) is a
// RateFetcher the program hands in.

#include "model/currencies.h"
#include "util/dates/date_time.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::trade {

class RateFetcher {
public:
    virtual ~RateFetcher() = default;
    // Runs on a worker thread: brings the records of the day of the
    // currencies (a copy the fetch alone holds) up to date.  Raises on
    // failure.
    virtual void Fetch(model::TWalutyLista& currencies, DateTime day) = 0;
};

// The end of a download.
struct RateDownloadResult {
    DateTime Day = 0;
    // The currencies as fetched; null when the fetch failed.
    std::shared_ptr<model::TWalutyLista> Currencies{};
    // The failure's text (Windows-1250); empty when it went through.
    std::string Error{};
};

class RateDownload : public QObject {
    Q_OBJECT

public:
    explicit RateDownload(RateFetcher& fetcher, QObject* parent = nullptr);
    // Waits for the workers still running (their results are dropped).
    ~RateDownload() override;

    // A download of the day for a copy of the currencies.  One running for
    // the same day is left alone; one for another day is dropped (its end
    // is not reported).
    void Start(const model::TWalutyLista& currencies, DateTime day);
    // The running download's end will not be reported.
    void Drop();
    bool Running() const { return running_ != 0; }
    DateTime Day() const { return day_; }

signals:
    // On the thread that started it, once per download not dropped.
    void finished(const orv::trade::RateDownloadResult& result);
    // From the worker thread; queued to TakeEnd.
    void workerEnded(quint64 id);

private:
    struct Job;
    void TakeEnd(quint64 id);

    RateFetcher& fetcher_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> jobs_;
    quint64 lastId_ = 0;
    // The id of the download whose end is reported; 0: none.
    quint64 running_ = 0;
    DateTime day_ = 0;
};

}  // namespace orv::trade
