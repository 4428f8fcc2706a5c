#pragma once

// Small servers on 127.0.0.1 for one test, run by /usr/bin/python3 on a free
// port until the object goes: an HTTP server of the files of a folder, and
// any other that a test's own script makes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orv::test {

// A Python script run by /usr/bin/python3 with one argument, that prints the
// port it listens on and serves until the object goes.
class LocalPythonServer {
public:
    LocalPythonServer(const char* script, const std::filesystem::path& argument)
    {
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl("/usr/bin/python3", "python3", "-c", script, argument.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* in = ::fdopen(out[0], "r");
        if (!in || std::fscanf(in, "%d", &port_) != 1)
            port_ = 0;
        if (in)
            std::fclose(in);
    }
    ~LocalPythonServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LocalPythonServer(const LocalPythonServer&) = delete;
    LocalPythonServer& operator=(const LocalPythonServer&) = delete;

    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

class LocalHttpServer : public LocalPythonServer {
public:
    explicit LocalHttpServer(const std::filesystem::path& folder) : LocalPythonServer(kScript, folder) {}

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Port()) + path; }

private:
    static constexpr const char* kScript =
        "import functools, http.server, sys\n"
        "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
        "handler.func.log_message = lambda *a: None\n"
        "server = http.server.HTTPServer(('127.0.0.1', 0), handler)\n"
        "print(server.server_address[1], flush=True)\n"
        "server.timeout = 60\n"
        "server.serve_forever()\n";
};

}  // namespace orv::test
