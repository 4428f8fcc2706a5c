/*
 * Sends a document, and a companion file if it has one, to an FTP server on a worker thread.
 * TSendByFTP starts the thread, RunFtpSend prepares the file and drives an FtpTransport through
 * connecting, changing folder and uploading, and the outcome returns to the object's own thread
 * for the warning. Errors travel as short English phrases that FtpErrorToText turns into the
 * user's message. A phrase it does not know gives an empty text, which RunFtpSend takes as a
 * reason to try once more.
 */
#include "app/mydocs/ftp_sending.h"

#include "platform/win1250.h"
#include "util/text/text_helpers.h"
#include "util/text/text_printer_template.h"

#include <QMetaObject>

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace orv::app {

using namespace orv::literals;

namespace {

// Owns one curl handle and runs each operation as a separate transfer on it; libcurl can reuse the
// open connection between them. A null handle means not connected.
class CurlFtpTransport : public FtpTransport {
public:
    explicit CurlFtpTransport(const FtpServer& server) : server_(server) {}
    ~CurlFtpTransport() override { Disconnect(); }

    // Tells whether a handle exists, not whether the server answers: it stays true after a failed
    // Connect until Disconnect is called.
    bool Connected() const override { return curl_ != nullptr; }

    void Connect() override
    {
        Disconnect();
        curl_ = curl_easy_init();
        if (!curl_)
            throw FtpError("Out of memory.");
        // A request for the root without a body logs in, so a wrong host or password shows up here
        // rather than during the upload.
        Perform(Url({}, {}), nullptr, Step::kConnect);
    }

    void ChangeDir(const std::string& remoteDir) override
    {
        Perform(Url(remoteDir, {}), nullptr, Step::kChangeDir);
        // Remembered only after the server accepted the folder; Upload builds its address from it.
        dir_ = remoteDir;
    }

    void Upload(const std::filesystem::path& localFile, const std::string& remoteName) override
    {
        FILE* file = std::fopen(localFile.c_str(), "rb");
        if (!file)
            throw FtpError("Cannot open " + localFile.filename().string() + ".");
        // Closes the file on every way out, including an exception from Perform.
        struct Closer {
            FILE* f;
            ~Closer() { std::fclose(f); }
        } closer{file};
        std::error_code ignored;
        // If the size cannot be read, the result becomes -1 after the cast, which libcurl takes as
        // an unknown size.
        const auto size = std::filesystem::file_size(localFile, ignored);
        Perform(Url(dir_, remoteName), file, Step::kUpload, static_cast<curl_off_t>(size));
    }

    void Disconnect() override
    {
        if (curl_)
            curl_easy_cleanup(curl_);
        // Cleared so that a second call, such as the one from the destructor, does nothing.
        curl_ = nullptr;
    }

private:
    enum class Step { kConnect, kChangeDir, kUpload };

    std::string Escape(const std::string& win1250) const
    {
        const std::string utf8 = platform::Win1250ToUtf8(win1250);
        // The escaped text belongs to libcurl, so it is copied and then released with curl_free.
        char* escaped = curl_easy_escape(curl_, utf8.c_str(), static_cast<int>(utf8.size()));
        std::string out = escaped ? escaped : "";
        curl_free(escaped);
        return out;
    }

    // The folder's parts and the file name escaped one by one, so no text
    // of ours becomes a separator or a command.
    std::string Url(const std::string& dir, const std::string& file) const
    {
        // Empty parts are dropped and a folder keeps its final '/': "/www//strona 1" with "a.htm"
        // ends in "/www/strona%201/a.htm", and without a file in "/www/strona%201/".
        std::string url = "ftp://" + server_.Host + "/";
        std::stringstream parts(dir);
        for (std::string part; std::getline(parts, part, '/');)
            if (!part.empty())
                url += Escape(part) + "/";
        if (!file.empty())
            url += Escape(file);
        return url;
    }

    // Static because libcurl calls it as a plain function; the file arrives through
    // CURLOPT_READDATA. A return of 0 at the end of the file ends the upload.
    static size_t Read(char* buffer, size_t size, size_t count, void* file)
    {
        return std::fread(buffer, size, count, static_cast<FILE*>(file));
    }

    void Perform(const std::string& url, FILE* upload, Step step, curl_off_t size = 0)
    {
        // Clears the options of the previous transfer but keeps the open connection. Without it
        // the upload and no-body settings would mix, and because of it every option has to be set
        // again below.
        curl_easy_reset(curl_);
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        const std::string user = platform::Win1250ToUtf8(server_.UserName);
        const util::SecretText password(platform::Win1250ToUtf8(server_.Password.Reveal()));
        curl_easy_setopt(curl_, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl_, CURLOPT_PASSWORD, password.Reveal().c_str());
        // TLS whenever the server offers it, so the password does not travel
        // in clear to a server that can do better.
        curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        const std::string caFile = server_.CaFile.string();
        if (!caFile.empty())
            curl_easy_setopt(curl_, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 30L);
        // Keeps libcurl from using signals for timeouts, which matters because the transfer runs
        // on a worker thread.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
        if (upload) {
            curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &CurlFtpTransport::Read);
            curl_easy_setopt(curl_, CURLOPT_READDATA, upload);
            curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, size);
        } else {
            // Without a body libcurl logs in and enters the folder but fetches no listing.
            curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
        }
        const CURLcode code = curl_easy_perform(curl_);
        if (code == CURLE_OK)
            return;
        // FtpErrorToText compares these phrases, so both places must change together. One curl
        // code covers two cases, and the step decides between a refused upload and a missing
        // folder.
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: throw FtpError("Host not found.");
        case CURLE_LOGIN_DENIED: throw FtpError("Login incorrect.");
        case CURLE_REMOTE_ACCESS_DENIED:
            throw FtpError(step == Step::kUpload ? "Access denied." : "No such directory.");
        case CURLE_UPLOAD_FAILED: throw FtpError("Access denied.");
        // The error buffer stays empty when libcurl has no details; the general text for the code
        // is used then.
        default: throw FtpError(error[0] ? std::string(error) : std::string(curl_easy_strerror(code)));
        }
    }

    const FtpServer server_;
    CURL* curl_ = nullptr;
    std::string dir_;
};

}  // namespace

std::unique_ptr<FtpTransport> MakeCurlFtpTransport(const FtpServer& server)
{
    // The static makes the global initialisation run once, even if several threads get here
    // together.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    return std::make_unique<CurlFtpTransport>(server);
}

std::string FtpErrorToText(const std::string& clientError, const std::string& remoteDir)
{
    const std::string text = util::Trim(clientError);
    // This phrase must match whole, while the next two are recognised by their beginning and the
    // last one anywhere in the text.
    if (text == "No such directory.")
        return "Katalog "_w + remoteDir + " jest nieprawidłowy."_w;
    if (text.rfind("Login", 0) == 0)
        return "Wpisz poprawną nazwę użytkownika i hasło."_w;
    if (text.rfind("Access", 0) == 0)
        return "Nie można było zapisać w katalogu "_w + remoteDir + ".\n\nWpisz katalog na pliki WWW.";
    if (text.find("Host not found") != std::string::npos)
        return "Serwer nie odpowiada, spróbuj ponownie za kilka minut."_w;
    return {};
}

FtpSendOutcome RunFtpSend(FtpSendJob& job, FtpTransport& transport)
{
    FtpSendOutcome outcome;
    // A placeholder means there is a companion file. Its name is written into the local file on
    // disk before sending, and it is the same name the companion is uploaded under.
    if (!job.Placeholder.empty()) {
        std::ifstream in(job.LocalFile, std::ios::binary);
        if (!in) {
            outcome.Abandoned = true;
            return outcome;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same file is opened again and truncated.
        in.close();
        const std::string companionName = platform::PathToWin1250(job.CompanionFile.filename());
        util::ReplaceInPlace(job.Placeholder, companionName, text, 0);
        std::ofstream out(job.LocalFile, std::ios::binary | std::ios::trunc);
        // The flush brings a write error out here, while the send can still be abandoned; the
        // destructor would hide it.
        if (!(out << text) || !out.flush()) {
            outcome.Abandoned = true;
            return outcome;
        }
    }

    // These flags outlive a failed attempt, so a file that has already been sent is not sent
    // again.
    bool mainSent = false;
    bool companionSent = false;
    std::optional<int> retry;
    for (;;) {
        try {
            if (!transport.Connected())
                transport.Connect();
            if (!job.RemoteDir.empty())
                transport.ChangeDir(job.RemoteDir);
            if (!mainSent) {
                transport.Upload(job.LocalFile, job.RemoteFileName);
                mainSent = true;
            }
            if (!job.Placeholder.empty() && !companionSent) {
                transport.Upload(job.CompanionFile, platform::PathToWin1250(job.CompanionFile.filename()));
                companionSent = true;
            }
            transport.Disconnect();
            break;
        } catch (const std::exception& error) {
            outcome.ErrorText = FtpErrorToText(error.what(), job.RemoteDir);
            // A recognised error, such as a refused login, would only repeat, so it ends the loop
            // at once.
            if (!outcome.ErrorText.empty())
                break;
            // The next attempt starts on a new connection.
            try {
                transport.Disconnect();
            } catch (const std::exception&) {}
            // One retry: a first timeout disconnects and sets the mark, a second one leaves the
            // loop with an empty text, and the flags below then report the failure.
            if (retry)
                break;
            retry = 1;
        }
    }
    outcome.Failed = !mainSent || (!job.Placeholder.empty() && !companionSent);
    return outcome;
}

// The order matters: an abandoned send gives no warning, a known cause is added to the message,
// and a failure without one gets the general advice.
std::string FtpSendWarning(const FtpSendOutcome& outcome)
{
    if (outcome.Abandoned)
        return {};
    if (!outcome.ErrorText.empty())
        return "Nie udało się wysłać. "_w + outcome.ErrorText;
    if (outcome.Failed)
        return "Nie udało się wysłać. Spróbuj ponownie za kilka minut."_w;
    return {};
}

TSendByFTP::TSendByFTP(FtpSendJob job, FtpSendReport& report, TransportFactory factory, QObject* parent)
    : QObject(parent), job_(std::move(job)), report_(report), factory_(std::move(factory))
{
    // Started in the body, when the job, report and factory are already in place. The report is
    // held by reference and must outlive this object.
    thread_ = std::thread([this] { Execute(); });
}

TSendByFTP::~TSendByFTP()
{
    // Waits for a running send to finish, since destroying a joinable std::thread would terminate
    // the program.
    if (thread_.joinable())
        thread_.join();
}

void TSendByFTP::Execute()
{
    // An exception that left the thread function would terminate the program, so one from the
    // factory or the sending becomes a failed outcome.
    try {
        std::unique_ptr<FtpTransport> transport = factory_(job_.Server);
        outcome_ = RunFtpSend(job_, *transport);
    } catch (const std::exception& error) {
        outcome_.ErrorText = FtpErrorToText(error.what(), job_.RemoteDir);
        outcome_.Failed = true;
    }
    // Queued to the thread this object lives in, after outcome_ is complete; Qt drops the call if
    // the object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { ReportOnMainThread(); }, Qt::QueuedConnection);
}

void TSendByFTP::ReportOnMainThread()
{
    // Execute has nothing left to do after posting this call, so the wait is short, and outcome_
    // is read after the worker has ended.
    if (thread_.joinable())
        thread_.join();
    finished_ = true;
    const std::string warning = FtpSendWarning(outcome_);
    if (!warning.empty()) {
        report_.ClearHint();
        report_.Warn(warning);
    }
    // Emitted after success and failure alike, when finished_ is already set and the warning has
    // been given.
    emit Done();
}

}  // namespace orv::app
