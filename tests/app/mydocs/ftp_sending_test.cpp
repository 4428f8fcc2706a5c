/*
 * Tests sending a page and its companion file by FTP at three levels. Error texts are first
 * checked alone, then RunFtpSend is driven through a scripted transport that records the calls and
 * fails on demand, which shows the exact order of calls and the retries. Last, real transfers go
 * to a local server, once with TSendByFTP on its own thread and once with the curl transport over
 * TLS. Those two tests are skipped when the Python server package is missing.
 */
#include "app/mydocs/ftp_sending.h"

#include "local_ftp_server.h"
#include "platform/win1250.h"
#include "test_env.h"
#include "test_paths.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace orv;
using namespace orv::literals;
namespace fs = std::filesystem;

// The application's texts are in Windows-1250 while the literals here are UTF-8, so results are
// converted before they are compared.
std::string Utf8(const std::string& s) { return platform::Win1250ToUtf8(s); }

TEST(FtpSending, ClientErrorsInTheUsersWords)
{
    // Blanks and line ends around the error are ignored, but the closing full stop is part of the
    // match. An error that is not recognised gives empty text.
    const struct {
        const char* error;
        const char* text;
    } cases[] = {
        {"No such directory.", "Katalog www/x jest nieprawidłowy."},
        {"  No such directory.\r\n", "Katalog www/x jest nieprawidłowy."},
        {"No such directory", ""},
        {"Login incorrect.", "Wpisz poprawną nazwę użytkownika i hasło."},
        {"Access denied.", "Nie można było zapisać w katalogu www/x.\n\nWpisz katalog na pliki WWW."},
        {"Socket Error # 11001 Host not found.", "Serwer nie odpowiada, spróbuj ponownie za kilka minut."},
        {"Connection reset by peer", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(app::FtpErrorToText(c.error, "www/x")), c.text) << c.error;
}

// A transport that fails the calls listed, once each, in the order given.
class ScriptedTransport : public app::FtpTransport {
public:
    // Used up from the front: a later entry has no effect until those before it have happened.
    std::vector<std::pair<std::string, std::string>> failures;  // call, error
    std::vector<std::string> calls;
    bool connected = false;

    bool Connected() const override { return connected; }
    void Connect() override
    {
        // May throw, in which case connected stays false.
        Call("connect");
        connected = true;
    }
    void ChangeDir(const std::string& dir) override { Call("cd " + dir); }
    void Upload(const fs::path& file, const std::string& name) override
    {
        // Throws before anything is stored, so uploaded holds successful transfers only. The bytes
        // are read now, so they are the content as it was at the moment of sending.
        Call("put " + name);
        uploaded.push_back({name, test::ReadFileBytes(file)});
    }
    void Disconnect() override
    {
        // Recorded directly and not through Call, so closing cannot be made to fail.
        calls.push_back("close");
        connected = false;
    }
    std::vector<std::pair<std::string, std::string>> uploaded;

private:
    void Call(const std::string& call)
    {
        // The call is recorded before it may fail, so failed attempts also appear in the expected
        // lists.
        calls.push_back(call);
        if (!failures.empty() && failures.front().first == call) {
            const std::string error = failures.front().second;
            failures.erase(failures.begin());
            throw app::FtpError(error);
        }
    }
};

TEST(FtpSending, AttemptsRetryOnceAndSendNothingTwice)
{
    test::TempDir dir;
    const fs::path page = dir.Path() / "strona.html";
    const fs::path picture = dir.Path() / "faktura 12.png";
    // An unrecognised error closes the connection and leads to one more attempt, which skips files
    // already sent: after a drop at the picture, only the picture is sent again. A recognised
    // error, such as a wrong folder, ends the sending at once with its own text and without a
    // retry.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> failures;
        std::vector<std::string> calls;
        const char* warning;
    } cases[] = {
        {"all well", {}, {"connect", "cd www", "put index.html", "put faktura 12.png", "close"}, ""},
        {"dropped after the page",
         {{"put faktura 12.png", "Connection closed gracefully."}},
         {"connect", "cd www", "put index.html", "put faktura 12.png", "close", "connect", "cd www",
          "put faktura 12.png", "close"},
         ""},
        {"dropped twice",
         {{"put index.html", "Connection reset"}, {"put index.html", "Connection reset"}},
         {"connect", "cd www", "put index.html", "close", "connect", "cd www", "put index.html", "close"},
         "Nie udało się wysłać. Spróbuj ponownie za kilka minut."},
        {"wrong folder",
         {{"cd www", "No such directory."}},
         {"connect", "cd www"},
         "Nie udało się wysłać. Katalog www jest nieprawidłowy."},
        {"no write right",
         {{"put index.html", "Access denied."}},
         {"connect", "cd www", "put index.html"},
         "Nie udało się wysłać. Nie można było zapisać w katalogu www.\n\nWpisz katalog na pliki WWW."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The placeholder occurs twice because each occurrence must become the companion's file
        // name. Both files are written anew for each case.
        std::ofstream(page, std::ios::binary) << "<img src=\"@OBRAZ@\"> <a href=\"@OBRAZ@\">";
        std::ofstream(picture, std::ios::binary) << "PNG";
        app::FtpSendJob job{.RemoteDir = "www",
                            .RemoteFileName = "index.html",
                            .LocalFile = page,
                            .CompanionFile = picture,
                            .Placeholder = "@OBRAZ@"};
        ScriptedTransport transport;
        transport.failures = c.failures;
        const app::FtpSendOutcome outcome = app::RunFtpSend(job, transport);
        EXPECT_EQ(transport.calls, c.calls);
        EXPECT_EQ(Utf8(app::FtpSendWarning(outcome)), c.warning);
        // Cases that fail before the page is sent have no content to compare.
        if (!transport.uploaded.empty() && transport.uploaded[0].first == "index.html") {
            EXPECT_EQ(transport.uploaded[0].second, "<img src=\"faktura 12.png\"> <a href=\"faktura 12.png\">");
        }
    }
}

TEST(FtpSending, UnreadableFileEndsWithoutReport)
{
    // The file is read before connecting, so the transport sees no call at all, and the outcome
    // carries no warning.
    app::FtpSendJob job{.LocalFile = "/nonexistent/strona.html", .Placeholder = "@"};
    ScriptedTransport transport;
    const auto outcome = app::RunFtpSend(job, transport);
    EXPECT_TRUE(outcome.Abandoned);
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_EQ(app::FtpSendWarning(outcome), "");
}

// Counts and keeps what the sending reports, with the texts turned into UTF-8 for comparison.
class RecordingReport : public app::FtpSendReport {
public:
    int hintsCleared = 0;
    std::vector<std::string> warnings;
    void ClearHint() override { ++hintsCleared; }
    void Warn(const std::string& text) override { warnings.push_back(Utf8(text)); }
};

TEST(FtpSending, UploadsToALocalServerOnItsOwnThread)
{
    if (!test::HaveFtpServer())
        GTEST_SKIP() << "pyftpdlib is missing (tools/setup.sh installs python3-pyftpdlib)";
    test::TempDir root;
    fs::create_directories(root.Path() / "www");
    test::LocalFtpServer server(root.Path());
    ASSERT_NE(server.Port(), 0);
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    test::TempDir local;
    const fs::path page = local.Path() / "strona.html";
    const fs::path picture = local.Path() / "logo firmy.png";

    // A null warning means that no warning may come.
    const struct {
        const char* name;
        const char* user;
        const char* password;
        const char* remoteDir;
        const char* warning;
        bool uploaded;
    } cases[] = {
        {"sent", "jan", "tajne hasło", "www", nullptr, true},
        {"wrong folder", "jan", "tajne hasło", "brak", "Nie udało się wysłać. Katalog brak jest nieprawidłowy.", false},
        {"wrong password", "jan", "zle", "www", "Nie udało się wysłać. Wpisz poprawną nazwę użytkownika i hasło.",
         false},
        {"read only", "gosc", "gosc", "www",
         "Nie udało się wysłać. Nie można było zapisać w katalogu www.\n\nWpisz katalog na pliki WWW.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the page left by the "sent" case would make the failing cases look uploaded.
        fs::remove(root.Path() / "www" / "index.html");
        std::ofstream(page, std::ios::binary) << "<img src=\"#\">";
        std::ofstream(picture, std::ios::binary) << "PNG data";
        // Declared before the sending that refers to it, so it is destroyed after it.
        RecordingReport report;
        // Construction alone starts the sending; there is no separate start call.
        app::TSendByFTP sending({.Server = {.Host = host,
                                            .UserName = c.user,
                                            .Password = util::SecretText(platform::Utf8ToWin1250(c.password))},
                                 .RemoteDir = c.remoteDir,
                                 .RemoteFileName = "index.html",
                                 .LocalFile = page,
                                 .CompanionFile = picture,
                                 .Placeholder = "#"},
                                report);
        // The wait keeps the Qt event loop running, for at most 30 seconds; a plain blocking wait
        // would not process events.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sending.Finished(); }, 30000));
        if (c.warning) {
            EXPECT_EQ(report.warnings, std::vector<std::string>{c.warning});
            EXPECT_EQ(report.hintsCleared, 1);
        } else {
            EXPECT_TRUE(report.warnings.empty());
        }
        EXPECT_EQ(fs::exists(root.Path() / "www" / "index.html"), c.uploaded);
        if (c.uploaded) {
            // The space in the file name is kept both in the page and on the server.
            EXPECT_EQ(test::ReadFileBytes(root.Path() / "www" / "index.html"), "<img src=\"logo firmy.png\">");
            EXPECT_EQ(test::ReadFileBytes(root.Path() / "www" / "logo firmy.png"), "PNG data");
        }
    }
}

bool HaveFtpsServer()
{
    // pyftpdlib offers this handler only when its TLS support is installed, so having the plain
    // server is not enough. The exit status is 0 only if the import worked.
    return std::system("/usr/bin/python3 -c 'from pyftpdlib.handlers import TLS_FTPHandler' 2>/dev/null") == 0;
}

// A server that offers TLS gets the login, and so the password, over TLS: a
// login in clear would be refused.
TEST(FtpSending, LogsInOverTlsWhenTheServerOffersIt)
{
    if (!HaveFtpsServer())
        GTEST_SKIP() << "pyftpdlib with TLS is missing (tools/setup.sh installs python3-pyftpdlib)";
    test::TempDir root;
    // The certificate and key must be in the server's folder before it starts.
    for (const char* file : {"server.crt", "server.key"})
        fs::copy_file(fs::path(ORV_TEST_DATA_DIR) / "ftps" / file, root.Path() / file);
    test::LocalFtpServer server(root.Path());
    ASSERT_NE(server.Port(), 0);
    // The server's own certificate serves as the CA file, so curl can verify a certificate that no
    // public authority has signed.
    const auto transport = app::MakeCurlFtpTransport({.Host = "127.0.0.1:" + std::to_string(server.Port()),
                                                      .UserName = "jan",
                                                      .Password = util::SecretText("tajne hasło"_w),
                                                      .CaFile = fs::path(ORV_TEST_DATA_DIR) / "ftps" / "server.crt"});
    EXPECT_NO_THROW(transport->Connect());
    // The server leaves this file with the user's name, which proves that the login reached it and
    // was accepted.
    EXPECT_EQ(test::ReadFileBytes(root.Path() / "logged-in"), "jan");
}

}  // namespace
