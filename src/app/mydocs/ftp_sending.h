#pragma once

// Sending an exported printout (and its companion file, when there is one)
// to an FTP server on a thread of its own, with the failures reported in the
// user's words on the main thread.  The transfer goes through libcurl and
// uses TLS whenever the server offers it.  The password lives only in
// memory, in a util::SecretText that is wiped when it goes, and is never put into
// an address, a message or the log.

#include "util/text/secret_text.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace orv::app {

// An error of the FTP client in its own (English) words: "No such
// directory.", "Login incorrect.", "Access denied.", "Host not found." and
// the like.
class FtpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The connection of one sending.  Each call raises FtpError on failure.
class FtpTransport {
public:
    virtual ~FtpTransport() = default;
    virtual bool Connected() const = 0;
    virtual void Connect() = 0;
    virtual void ChangeDir(const std::string& remoteDir) = 0;
    virtual void Upload(const std::filesystem::path& localFile, const std::string& remoteName) = 0;
    virtual void Disconnect() = 0;
};

struct FtpServer {
    // "host" or "host:port".
    std::string Host = {};
    std::string UserName = {};
    util::SecretText Password = {};
    // Certificates to trust besides the system's (a server's own); empty:
    // the system's only.
    std::filesystem::path CaFile = {};
};

// The libcurl transport: explicit TLS when the server offers it, plain FTP
// otherwise.
std::unique_ptr<FtpTransport> MakeCurlFtpTransport(const FtpServer& server);

// TSendByFTP's fields.  Texts are Windows-1250.
struct FtpSendJob {
    FtpServer Server = {};
    std::string RemoteDir = {};
    std::string RemoteFileName = {};
    std::filesystem::path LocalFile = {};
    std::filesystem::path CompanionFile = {};
    std::string Placeholder = {};
};

struct FtpSendOutcome {
    std::string ErrorText;
    bool Failed = false;
    // The placeholder could not be replaced: the sending ended unreported.
    bool Abandoned = false;
};

// The user's words for a client error, or "" when it calls for another try.
std::string FtpErrorToText(const std::string& clientError, const std::string& remoteDir);

// The sending itself (on the calling thread): the placeholder, then at most
// two attempts; files already sent are not sent again.
FtpSendOutcome RunFtpSend(FtpSendJob& job, FtpTransport& transport);

// The warning the main window shows for an outcome; "" for none.
std::string FtpSendWarning(const FtpSendOutcome& outcome);

// What the report on the main thread uses of the main window.
class FtpSendReport {
public:
    virtual ~FtpSendReport() = default;
    virtual void ClearHint() = 0;
    virtual void Warn(const std::string& text) = 0;
};

// The sending thread: started at once; its report runs on the thread of
// the object (the main thread).
class TSendByFTP : public QObject {
    Q_OBJECT

public:
    using TransportFactory = std::function<std::unique_ptr<FtpTransport>(const FtpServer&)>;
    TSendByFTP(FtpSendJob job, FtpSendReport& report, TransportFactory factory = MakeCurlFtpTransport,
               QObject* parent = nullptr);
    ~TSendByFTP() override;

    bool Finished() const { return finished_; }
    const FtpSendOutcome& Outcome() const { return outcome_; }

signals:
    void Done();

private:
    void Execute();
    void ReportOnMainThread();

    FtpSendJob job_;
    FtpSendReport& report_;
    TransportFactory factory_;
    FtpSendOutcome outcome_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace orv::app
