#pragma once

// An FTP server on 127.0.0.1 for one test (pyftpdlib).

#include "local_http_server.h"

#include <cstdlib>
#include <filesystem>

namespace orv::test {

// pyftpdlib on 127.0.0.1 for one test, serving its folder: "jan" may write,
// "gosc" may only read; each login is noted in the file "logged-in".  With
// "server.crt" and "server.key" in the folder it takes logins only over a
// TLS control connection.  (Its TLS data connections do not work with
// libcurl, so a test over TLS stops at the login, which is where the
// password travels.)
class LocalFtpServer : public test::LocalPythonServer {
public:
    explicit LocalFtpServer(const std::filesystem::path& root) : LocalPythonServer(kScript, root) {}

private:
    static constexpr const char* kScript = "import os, sys, logging\n"
                                           "from pyftpdlib.authorizers import DummyAuthorizer\n"
                                           "from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler\n"
                                           "from pyftpdlib.servers import FTPServer\n"
                                           "logging.disable(logging.CRITICAL)\n"
                                           "root = sys.argv[1]\n"
                                           "tls = os.path.exists(root + '/server.crt')\n"
                                           "class H(TLS_FTPHandler if tls else FTPHandler):\n"
                                           "    def on_login(self, username):\n"
                                           "        open(root + '/logged-in', 'w').write(username)\n"
                                           "a = DummyAuthorizer()\n"
                                           "a.add_user('jan', 'tajne hasło', root, perm='elradfmw')\n"
                                           "a.add_user('gosc', 'gosc', root, perm='elr')\n"
                                           "H.authorizer = a\n"
                                           "if tls:\n"
                                           "    H.certfile = root + '/server.crt'\n"
                                           "    H.keyfile = root + '/server.key'\n"
                                           "    H.tls_control_required = True\n"
                                           "s = FTPServer(('127.0.0.1', 0), H)\n"
                                           "print(s.address[1], flush=True)\n"
                                           "s.serve_forever(timeout=1)\n";
};

inline bool HaveFtpServer() { return std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") == 0; }

}  // namespace orv::test
