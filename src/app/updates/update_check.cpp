/*
 * Downloads the update table, parses it and decides whether the user hears about it.
 * RunUpdateCheck passes the text from DownloadText to OfferUpdate, which compares releases, asks,
 * and then stores the offered version so that later automatic checks stay quiet. The table's texts
 * are Windows-1250, while links to open and log output are converted to UTF-8. A download can be
 * stopped through an atomic flag that libcurl's progress callback reads.
 */
#include "app/updates/update_check.h"
#include "app/log_category.h"

#include "app/updates/installer.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/program_settings.h"
#include "util/system/system_services.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_document.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

namespace orv::app {

using namespace orv::literals;

namespace {

std::string WithoutLastPart(std::string_view version)
{
    const size_t dot = version.rfind('.');
    return util::Trim(dot == std::string_view::npos ? std::string_view() : version.substr(0, dot));
}

// Shared by DownloadText and its write callback: the text received so far and the limit it must
// not pass.
struct DownloadTarget {
    std::string Body;
    size_t MaxSize;
};

// A part beyond the target's size ends the download (a short count is
// libcurl's write error).
size_t AppendToString(char* data, size_t size, size_t count, void* target)
{
    auto* download = static_cast<DownloadTarget*>(target);
    const size_t bytes = size * count;
    // Compares with the room left rather than adding the sizes, so nothing can overflow; Body
    // never grows past MaxSize, so the subtraction cannot wrap. With a limit of 100 and 90 bytes
    // held, a part of 10 is taken and one of 11 refused.
    if (bytes > download->MaxSize - download->Body.size())
        return 0;
    download->Body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes libcurl abort the transfer, and DownloadText then returns nothing.
int StopWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// Used as the prompt's KeepOpen handler. It returns true just for the first custom button, whether
// the link was opened or refused, and false for the other results, such as yes and no.
bool OpenMoreInfo(int result, util::UserPrompts& prompts, const std::string& link)
{
    if (result != util::kPromptFirstCustom)
        return false;
    if (IsWebLink(link))
        prompts.OpenLink(platform::Win1250ToUtf8(link));
    else
        prompts.Show("Odsyłacz „"_w + link +
                         "” z informacji o uaktualnieniu nie jest adresem strony internetowej (http ani https), "
                         "więc nie zostanie otwarty."_w,
                     util::PromptKind::kWarning, util::PromptButtons::kOk);
    return true;
}

}  // namespace

TPobranoWersje ParseUpdateTable(std::string_view xml)
{
    TPobranoWersje table;
    try {
        const util::xml::XmlDocument document = util::xml::XmlDocument::Parse(xml);
        const util::xml::XmlNode root = document.Root();
        if (!root || root.Name() != "Wersja")
            return table;
        // Elements are matched by name in whatever order they come; unknown ones are skipped, and
        // of repeated ones the last counts.
        for (const util::xml::XmlNode& child : root.ChildElements()) {
            const std::string name = child.Name();
            if (name == "Numer")
                table.Version = child.Text();
            else if (name == "Komunikat")
                table.Message = child.Text();
            else if (name == "Odsyłacz"_w)
                table.Link = child.Text();
        }
    } catch (const util::xml::XmlError& error) {
        qCWarning(app::Log) << "reading the update table:" << platform::Win1250ToUtf8(error.what()).c_str();
        // Returns a fresh table, so fields read before the error are dropped too.
        return {};
    }
    return table;
}

bool SameRelease(std::string_view a, std::string_view b)
{
    return util::AnsiSameText(WithoutLastPart(a), WithoutLastPart(b));
}

void OfferUpdate(std::string_view xml, std::string_view programVersion, store::TBiggerIniFile& commonSettings,
                 util::UserPrompts& prompts, UpdateOfferOptions options)
{
    const TPobranoWersje table = ParseUpdateTable(xml);
    // Text that is no update table, or a table without a number, ends here before a prompt or a
    // write to the settings.
    if (table.Version.empty())
        return;
    if (SameRelease(programVersion, table.Version)) {
        if (options.Manual)
            prompts.Show("Nie ma dostępnych uaktualnień programu."_w, util::PromptKind::kInformation,
                         util::PromptButtons::kOk);
        return;
    }
    if (!options.Manual && SameRelease(store::ProgramSettings(commonSettings).Start().OfferedVersion(), table.Version))
        return;
    std::string text = "Jest dostępne uaktualnienie programu. Czy chcesz je pobrać?"_w;
    // 0x95 is the bullet in Windows-1250; it stands between the question and the table's message.
    if (!table.Message.empty())
        text += '\x95' + table.Message;
    util::PromptOptions promptOptions;
    if (!table.Link.empty()) {
        promptOptions.CustomButtons = "Więcej informacji"_w;
        // The handler keeps its own copy of the link but only a reference to prompts, which is
        // enough because it is used while Show runs.
        promptOptions.KeepOpen = [&prompts, link = table.Link](int result) {
            return OpenMoreInfo(result, prompts, link);
        };
    }
    const int answer = prompts.Show(text, util::PromptKind::kQuestion, util::PromptButtons::kYesNo, promptOptions);
    if (answer == util::kPromptYes)
        prompts.OpenLink(DownloadPageLink());
    // Stored after the prompt whatever the answer was, so a "no" also keeps automatic checks from
    // offering this release again.
    store::Write(commonSettings, store::StartSettings::kOfferedVersion, table.Version);
}

std::string UpdateTableLink() { return util::MakeRedirectLink(14); }

bool IsWebLink(std::string_view link)
{
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (link.size() > scheme.size() && util::AnsiSameText(link.substr(0, scheme.size()), scheme))
            return link[scheme.size()] != '/';
    return false;
}

std::optional<std::string> DownloadText(const std::string& url, size_t maxSize)
{
    // A flag that stays false, for callers that cannot cancel; it outlives the transfer, which
    // ends before this call returns.
    const std::atomic<bool> never{false};
    return DownloadText(url, maxSize, never);
}

std::optional<std::string> DownloadText(const std::string& url, size_t maxSize, const std::atomic<bool>& cancel)
{
    // Owns the handle, so it is released on each of the early returns below.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return std::nullopt;
    // libcurl gets plain pointers to this object and to cancel, so both must live until
    // curl_easy_perform has returned.
    DownloadTarget download{.Body = {}, .MaxSize = maxSize};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    // Keeps libcurl from using signals for its timeouts, which matters when the download runs on a
    // thread of its own.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Refuses a text whose announced length is too big before its body is read; AppendToString
    // enforces the same limit on the bytes that really arrive, for servers that announce none.
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxSize));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendToString);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    // Asked about the transfer about once a second, also while it waits.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, &StopWhenCancelled);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &cancel);
    const CURLcode result = curl_easy_perform(curl.get());
    // Both results mean the size limit was hit, either while receiving or from the announced
    // length. They are logged and then fail like other errors.
    if (result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED)
        platform::LogLine("Tekst pobierany z „"_w + platform::Utf8ToWin1250(url) + "” jest dłuższy niż "_w +
                          std::to_string(maxSize) + " bajtów; pobieranie przerwano."_w);
    if (result != CURLE_OK)
        return std::nullopt;
    // libcurl reports success for an HTTP error page as well, so the status must be checked
    // separately, or the page's text would be taken for the table.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return std::nullopt;
    // The move is needed: a member of a local object would otherwise be copied into the result.
    return std::move(download.Body);
}

// Does nothing when the download gives nothing, so the prompts and the settings are touched only
// after a complete transfer.
void RunUpdateCheck(const std::string& tableUrl, std::string_view programVersion, store::TBiggerIniFile& commonSettings,
                    util::UserPrompts& prompts, UpdateOfferOptions options)
{
    if (const std::optional<std::string> table = DownloadText(tableUrl))
        OfferUpdate(*table, programVersion, commonSettings, prompts, options);
}

}  // namespace orv::app
