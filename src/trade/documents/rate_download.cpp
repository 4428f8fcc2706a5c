/*
 * Runs each fetch as a job with its own thread and hands the end back through a queued signal, so
 * that the result is handled on this object's thread. The mutex guards the job list, while
 * running_ and day_ are used without it and belong to that thread. Replacing or dropping a
 * download does not stop its worker; the job stays listed until TakeEnd or the destructor joins
 * it.
 */
#include "trade/documents/rate_download.h"

#include "platform/win1250.h"
#include "trade/log_category.h"

#include <algorithm>
#include <exception>

namespace orv::trade {

using namespace orv::literals;

struct RateDownload::Job {
    quint64 Id = 0;
    DateTime Day = 0;
    std::shared_ptr<model::TWalutyLista> Currencies = std::make_shared<model::TWalutyLista>();
    std::string Error{};
    std::thread Worker{};
};

RateDownload::RateDownload(RateFetcher& fetcher, QObject* parent) : QObject(parent), fetcher_(fetcher)
{
    connect(this, &RateDownload::workerEnded, this, &RateDownload::TakeEnd, Qt::QueuedConnection);
}

RateDownload::~RateDownload()
{
    running_ = 0;
    std::vector<std::shared_ptr<Job>> jobs;
    {
        const std::lock_guard lock(mutex_);
        // The workers use this object and its fetcher, so they are joined before the members go.
        // The list is emptied under the lock, but the waiting is done outside it.
        jobs.swap(jobs_);
    }
    for (const std::shared_ptr<Job>& job : jobs)
        if (job->Worker.joinable())
            job->Worker.join();
}

void RateDownload::Start(const model::TWalutyLista& currencies, DateTime day)
{
    if (running_ != 0 && day_ == day)
        return;
    auto job = std::make_shared<Job>();
    // Ids start at 1, because 0 in running_ means that no download is awaited.
    job->Id = ++lastId_;
    job->Day = day;
    job->Currencies->Assign(currencies);
    running_ = job->Id;
    day_ = day;
    const std::lock_guard lock(mutex_);
    jobs_.push_back(job);
    // The worker holds only its job; the signal is emitted from its thread
    // and queued to this object's.
    job->Worker = std::thread([this, job = job.get()] {
        try {
            fetcher_.Fetch(*job->Currencies, job->Day);
        } catch (const std::exception& error) {
            job->Error = error.what();
            // An empty Error stands for success in TakeEnd, so a failure without a text must get
            // one.
            if (job->Error.empty())
                job->Error = "Nie udało się pobrać kursów walut."_w;
        }
        emit workerEnded(job->Id);
    });
}

void RateDownload::Drop()
{
    running_ = 0;
    day_ = 0;
}

void RateDownload::TakeEnd(quint64 id)
{
    std::shared_ptr<Job> job;
    {
        const std::lock_guard lock(mutex_);
        const auto found = std::find_if(jobs_.begin(), jobs_.end(), [id](const auto& j) { return j->Id == id; });
        if (found == jobs_.end())
            return;
        job = *found;
        jobs_.erase(found);
    }
    job->Worker.join();
    if (id != running_)
        return;
    // Cleared before finished is emitted, so a slot may call Start again, even for the same day.
    running_ = 0;
    day_ = 0;
    if (!job->Error.empty())
        qCWarning(trade::Log) << "rate download:" << platform::Win1250ToUtf8(job->Error).c_str();
    emit finished({.Day = job->Day, .Currencies = job->Error.empty() ? job->Currencies : nullptr, .Error = job->Error});
}

}  // namespace orv::trade
