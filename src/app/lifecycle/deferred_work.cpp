/*
 * Runs named jobs later from the event loop, each on its own single-shot QTimer. Add must come
 * before Post, because a name without an entry is ignored; the timeout leads to Fire, which
 * decides whether the work runs.
 */
#include "app/lifecycle/deferred_work.h"

#include <utility>

namespace orv::app {

DeferredWork::DeferredWork(QObject* parent, std::function<bool()> windowEnabled)
    : QObject(parent), windowEnabled_(std::move(windowEnabled))
{
    setObjectName("DeferredWork");
}

void DeferredWork::Add(DeferredJob job)
{
    auto entry = std::make_unique<Entry>();
    entry->Timer = new QTimer(this);
    entry->Timer->setObjectName(QString::fromStdString(job.Name));
    entry->Timer->setSingleShot(true);
    entry->Timer->setInterval(job.IntervalMs);
    // The entry lives on the heap, so this pointer stays valid when the unique_ptr moves into the
    // map.
    Entry* raw = entry.get();
    connect(entry->Timer, &QTimer::timeout, this, [this, raw] { Fire(*raw); });
    entry->Job = std::move(job);
    // The name is read through raw because job has been moved from.
    entries_[raw->Job.Name] = std::move(entry);
}

void DeferredWork::Post(const std::string& name)
{
    const auto found = entries_.find(name);
    if (found != entries_.end() && !found->second->Timer->isActive())
        found->second->Timer->start();
}

bool DeferredWork::Pending(const std::string& name) const
{
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second->Timer->isActive();
}

int DeferredWork::Runs(const std::string& name) const
{
    const auto found = entries_.find(name);
    return found == entries_.end() ? 0 : found->second->Runs;
}

void DeferredWork::Fire(Entry& entry)
{
    // A dropped job is neither counted nor retried; it needs a new Post.
    if (entry.Job.NeedsEnabledWindow && windowEnabled_ && !windowEnabled_())
        return;
    ++entry.Runs;
    if (entry.Job.Work)
        entry.Job.Work();
}

}  // namespace orv::app
