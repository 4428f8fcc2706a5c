#pragma once

// A small HTTP server on 127.0.0.1 for one test: /usr/bin/python3 serves the
// files of a folder on a free port until the object goes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orv::test {

class LocalHttpServer {
public:
    explicit LocalHttpServer(const std::filesystem::path& folder)
    {
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            static const char* script =
                "import functools, http.server, sys\n"
                "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
                "handler.func.log_message = lambda *a: None\n"
                "server = http.server.HTTPServer(('127.0.0.1', 0), handler)\n"
                "print(server.server_address[1], flush=True)\n"
                "server.timeout = 60\n"
                "server.serve_forever()\n";
            ::execl("/usr/bin/python3", "python3", "-c", script, folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* in = ::fdopen(out[0], "r");
        if (!in || std::fscanf(in, "%d", &port_) != 1)
            port_ = 0;
        if (in)
            std::fclose(in);
    }
    ~LocalHttpServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace orv::test
