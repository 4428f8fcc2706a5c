#pragma once

// Work the main window does once the handler that asked for it has returned:
// freeing a frame from inside its own event, laying the panels out again
// after the window state changed.  Each kind of work has its one-shot timer;
// asking again while it is pending runs it once.  Work marked as needing an
// enabled window is dropped when its timer fires while the window is
// disabled (a company reload is under way and the frames are rebuilt).

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orv::app {

struct DeferredJob {
    // The timer's name (the object name of its QTimer).
    std::string Name = {};
    int IntervalMs = 10;
    // Dropped while the window is disabled.
    bool NeedsEnabledWindow = true;
    std::function<void()> Work = {};
};

class DeferredWork : public QObject {
public:
    // windowEnabled tells whether the main window is enabled now.
    DeferredWork(QObject* parent, std::function<bool()> windowEnabled);

    // Registers a job; its timer is created stopped.
    void Add(DeferredJob job);
    // Starts the job's timer (once: a pending start is kept).
    void Post(const std::string& name);
    [[nodiscard]] bool Pending(const std::string& name) const;
    // How many times the job's work has run.
    int Runs(const std::string& name) const;

private:
    struct Entry {
        DeferredJob Job;
        QTimer* Timer = nullptr;
        int Runs = 0;
    };
    void Fire(Entry& entry);

    std::function<bool()> windowEnabled_;
    std::map<std::string, std::unique_ptr<Entry>> entries_;
};

}  // namespace orv::app
