#pragma once

// A private CUPS scheduler for one test: run as the test's user on a socket
// of its own, with its own configuration, spool and state folders; the
// client library of this process is pointed at it (CUPS_SERVER), so the
// system's printing service is never touched.  The test gives itself a
// private home first (TempHome, RoadHome): no options file of the user's
// counts.  Its queues are raw queues
// whose device is a TCP listener of the test on 127.0.0.1, which keeps the
// bytes of every job it is sent.

#include "platform/process_launcher.h"

#include "test_env.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::test {

// A printer's network port: accepts connections on 127.0.0.1 (a port the
// system picks) and keeps what each connection sends until it closes, one
// job per connection.
class RawPrinterListener {
public:
    RawPrinterListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(fd_, 4) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawPrinterListener()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawPrinterListener(const RawPrinterListener&) = delete;
    RawPrinterListener& operator=(const RawPrinterListener&) = delete;

    // 0 when the listener could not be made.
    int Port() const { return port_; }
    std::string DeviceUri() const { return "socket://127.0.0.1:" + std::to_string(port_); }

    // Waits (at most the limit, for a loaded machine) until count jobs came
    // in; the jobs received by then.
    std::vector<std::string> WaitForJobs(size_t count, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, limit, [&] { return jobs_.size() >= count; });
        return jobs_;
    }
    std::vector<std::string> Jobs()
    {
        std::lock_guard lock(mutex_);
        return jobs_;
    }

private:
    void Serve()
    {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string data;
            char buffer[4096];
            while (!stop_) {
                pollfd reading{client, POLLIN, 0};
                if (::poll(&reading, 1, 50) <= 0)
                    continue;
                const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                data.append(buffer, static_cast<size_t>(got));
            }
            ::close(client);
            {
                std::lock_guard lock(mutex_);
                jobs_.push_back(std::move(data));
            }
            arrived_.notify_all();
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> jobs_;
};

// The scheduler.  Started() is false when cupsd is not installed or did not
// come up (Problem() says why).
class PrivateCups {
public:
    PrivateCups()
    {
        namespace fs = std::filesystem;
        if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/sbin/lpadmin")) {
            problem_ = "cupsd is not installed";
            return;
        }
        const fs::path root = dir_.Path();
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "client"})
            fs::create_directories(root / sub);
        fs::permissions(root, fs::perms::all);
        socket_ = root / "cups.sock";
        std::ofstream(root / "cupsd.conf") << "Listen " << socket_.string()
                                           << "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              // Every operation open to everyone, so that a scheduler
                                              // run by a user who is not root lets that user add queues.
                                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                              "</Policy>\n";
        std::ofstream(root / "cups-files.conf")
            << "ServerRoot " << root.string() << "\nRequestRoot " << (root / "spool").string() << "\nStateDir "
            << (root / "state").string() << "\nCacheDir " << (root / "cache").string() << "\nTempDir "
            << (root / "spool/tmp").string() << "\nErrorLog " << (root / "log/error_log").string() << "\nAccessLog "
            << (root / "log/access_log").string() << "\nPageLog " << (root / "log/page_log").string()
            << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
        if (!platform::StartChildProcess({"/usr/sbin/cupsd", "-f", "-c", (root / "cupsd.conf").string(), "-s",
                                          (root / "cups-files.conf").string()},
                                         {}, cupsd_)) {
            problem_ = "cupsd could not be started";
            return;
        }
        for (int i = 0; i < 3000 && !fs::exists(socket_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fs::exists(socket_)) {
            problem_ = "cupsd did not open its socket";
            return;
        }
        env_.Set("CUPS_SERVER", socket_.string());
        env_.Set("CUPS_SERVERROOT", (root / "client").string());
        env_.Set("LPDEST", std::nullopt);
        env_.Set("PRINTER", std::nullopt);
        cupsSetServer(nullptr);  // read CUPS_SERVER again
        started_ = true;
    }
    ~PrivateCups()
    {
        if (cupsd_ > 0) {
            ::kill(cupsd_, SIGTERM);
            int code = 0;
            platform::WaitForProcess(cupsd_, -1, code);
        }
        cupsSetServer(nullptr);  // back to the server of the restored environment
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Started() const { return started_; }
    const std::string& Problem() const { return problem_; }

    // A raw queue printing to a new listener of the test; null when lpadmin
    // failed.
    RawPrinterListener* AddRawQueue(const std::string& name)
    {
        auto listener = std::make_unique<RawPrinterListener>();
        if (listener->Port() == 0 || !Admin({"-p", name, "-E", "-v", listener->DeviceUri()}))
            return nullptr;
        listeners_.push_back(std::move(listener));
        return listeners_.back().get();
    }
    // The scheduler's own default printer (no user options file involved).
    bool SetDefault(const std::string& name) { return Admin({"-d", name}); }
    // The queue is deleted, as when the printer is removed from the system.
    bool Remove(const std::string& name) { return Admin({"-x", name}); }
    // The queue refuses new jobs.
    bool Reject(const std::string& name) { return Run({"/usr/sbin/cupsreject", "-h", socket_.string(), name}); }

    // The titles of the jobs a queue was given, finished or not.
    static std::vector<std::string> JobTitles(const std::string& queue)
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
        std::vector<std::string> titles;
        for (int i = 0; i < count; ++i)
            titles.emplace_back(jobs[i].title);
        cupsFreeJobs(count, jobs);
        return titles;
    }

private:
    bool Admin(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"/usr/sbin/lpadmin", "-h", socket_.string()});
        return Run(args);
    }
    static bool Run(const std::vector<std::string>& args)
    {
        pid_t pid = -1;
        int code = -1;
        return platform::StartChildProcess(args, {}, pid) && platform::WaitForProcess(pid, 30000, code) && code == 0;
    }

    TempDir dir_{"orv-cups"};
    EnvGuard env_;
    std::filesystem::path socket_;
    pid_t cupsd_ = -1;
    bool started_ = false;
    std::string problem_;
    std::vector<std::unique_ptr<RawPrinterListener>> listeners_;
};

}  // namespace orv::test
