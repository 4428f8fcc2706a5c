/*
 * Appends one entry to an already existing text file for each stock change. QuantitySet and
 * ListWritten each fill a StockLogEntry and pass it to LogStockChange, which joins the line from
 * EntryLine and the trimmed call stack into one text and writes it. Open has to succeed first:
 * while fd_ is -1 a change is dropped without a trace. A failed write ends in a warning, so the
 * stock operation being logged goes on.
 */
#include "trade/stock/stock_log.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "trade/log_category.h"
#include "trade/stock/delivery_list.h"
#include "util/amounts/amounts.h"
#include "util/dates/date_time.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orv::trade {

namespace {

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "dd.mm.yyyy hh:nn:ss:zzz".
std::string LogStamp(DateTime moment)
{
    // For 3 May 2024, 7:05:09 and 42 ms the result is "03.05.2024 07:05:09:042"; the year is not
    // padded.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0;
    util::DecodeDate(moment, year, month, day);
    util::DecodeTime(moment, hour, minute, second, milli);
    char millis[8];
    std::snprintf(millis, sizeof millis, "%03d", milli);
    return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year) + " " + TwoDigits(hour) + ":" +
           TwoDigits(minute) + ":" + TwoDigits(second) + ":" + millis;
}

bool IsDocumentKind(model::SectionCode section)
{
    // Relies on the numeric values of SectionCode: renumbering them changes which sections log a
    // document key.
    const int value = model::ToInt(section);
    return value >= 1 && value <= 13;
}

// The frames of the moment, as the platform's tracer renders them.
[[gnu::noinline]] std::vector<std::string> CurrentStack()
{
    // Frames come innermost first, so a stack deeper than 128 loses its outermost callers, not the
    // code near the change.
    void* addresses[128];
    const int count = backtrace(addresses, 128);
    std::vector<std::string> frames;
    char** symbols = backtrace_symbols(addresses, count);
    // With no memory for the names the entry is still written, only without its stack.
    if (!symbols)
        return frames;
    for (int i = 0; i < count; ++i)
        frames.emplace_back(symbols[i]);
    // The tracer returns one allocated block holding both the array and its strings, so the single
    // free releases all of it and the strings must be copied before.
    std::free(symbols);
    return frames;
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    // A write may accept only part of the text: if 200 of 500 bytes go out, the next call starts
    // at byte 200 with 300 left. An interrupted call is repeated from the same place.
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Gives up on this entry; the bytes already written stay in the file.
            qCWarning(Log) << "The stock log could not be written:" << std::strerror(errno);
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

StockLogFile::StockLogFile(StockLogServices services) : services_(std::move(services)) {}

StockLogFile::~StockLogFile() { Close(); }

bool StockLogFile::Open(const std::filesystem::path& file)
{
    // The previous file is closed before the new one is tried, so a failed Open leaves the log
    // closed.
    Close();
    // Never created, never followed through a link.
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is the usual case of logging being switched off, hence no warning.
        if (errno != ENOENT)
            qCWarning(Log) << "The stock log" << file.c_str() << "is not opened:" << std::strerror(errno);
        return false;
    }
    struct stat facts {};
    // The checks look at the opened descriptor, not at the path, so the file examined is the one
    // written to even if the name is replaced meanwhile.
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode) || facts.st_uid != ::geteuid()) {
        qCWarning(Log) << "The stock log" << file.c_str() << "is not a regular file of this user: not opened";
        ::close(fd);
        return false;
    }
    // Writes block again (the flag only kept a FIFO from stopping the open).
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The position is set once; each later write carries on where the one before ended.
    if (::lseek(fd, 0, SEEK_END) < 0) {
        qCWarning(Log) << "The stock log" << file.c_str() << "cannot be positioned:" << std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Set only after every check has passed, so IsOpen never reports a refused file.
    fd_ = fd;
    return true;
}

void StockLogFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Makes a second Close, such as the destructor's, do nothing instead of closing a descriptor
    // number that may since belong to something else.
    fd_ = -1;
}

std::string StockLogFile::EntryLine(const StockLogEntry& entry) const
{
    const StockLogContext context = services_.Context ? services_.Context() : StockLogContext{};
    const DateTime now = services_.Now ? services_.Now() : util::Now();
    std::string listText;
    if (!entry.PackedList.empty()) {
        TDostawyLista list;
        // A list that cannot be unpacked puts the error's message in its column, so the entry is
        // not lost.
        try {
            list.SetAsString(entry.PackedList);
            listText = list.DebugText();
        } catch (const std::exception& error) {
            listText = error.what();
        }
    }
    // Ten columns, always nine tabs: a field that does not apply stays empty, so the later ones
    // keep their place. With a caller the quantity is left out, because a list write carries only
    // the default zero.
    const std::vector<std::string> fields = {"--->>>",
                                             LogStamp(now),
                                             entry.Goods,
                                             entry.DeliveryId,
                                             entry.QuantityKey,
                                             entry.Caller.empty() ? util::FormatNumberSpec("%n", entry.Quantity)
                                                                  : std::string(),
                                             entry.Caller,
                                             model::DocumentKindName(context.Section, model::kNominative),
                                             IsDocumentKind(context.Section) ? context.DocumentKey : std::string(),
                                             listText};
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += fields[i];
    }
    return line;
}

// StackWithoutLogging searches the frames for this function's name, so renaming it means changing
// the text there too, and inlining it would remove the frame that is looked for.
[[gnu::noinline]] void StockLogFile::LogStockChange(const StockLogEntry& entry)
{
    if (fd_ < 0)
        return;
    std::string text = EntryLine(entry) + "\r\n";
    // This function, the tracer's own frame and the receiver of the change.
    for (const std::string& frame : StackWithoutLogging(CurrentStack(), 3))
        text += platform::Utf8ToWin1250(frame) + "\r\n";
    text += "\r\n";
    // Waiting for the disk after each entry keeps it there should the system stop right after the
    // change, at the cost of slower stock operations while the log is open.
    WriteAll(fd_, text);
    ::fdatasync(fd_);
}

[[gnu::noinline]] void StockLogFile::QuantitySet(std::string_view goods, std::string_view deliveryId,
                                                 std::string_view key, Currency value)
{
    LogStockChange({.Goods = std::string(goods),
                    .DeliveryId = std::string(deliveryId),
                    .QuantityKey = std::string(key),
                    .Quantity = value,
                    .Caller = {},
                    .PackedList = {}});
}

[[gnu::noinline]] void StockLogFile::ListWritten(std::string_view goods, std::string_view caller,
                                                 std::string_view value)
{
    LogStockChange({.Goods = std::string(goods),
                    .DeliveryId = {},
                    .QuantityKey = {},
                    .Quantity = {},
                    .Caller = std::string(caller),
                    .PackedList = std::string(value)});
}

std::vector<std::string> StackWithoutLogging(const std::vector<std::string>& frames, int ownFrames)
{
    std::size_t first = 0;
    bool named = false;
    // With the frames CurrentStack, LogStockChange, QuantitySet, X the result starts at
    // QuantitySet. If the tracer gives bare addresses and ownFrames is 3, it starts at X.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].find("LogStockChange") != std::string::npos) {
            first = i + 1;
            named = true;
            break;
        }
    // Clamped to 0 and the number of frames, so a short stack gives an empty result.
    if (!named)
        first = std::min(frames.size(), static_cast<std::size_t>(std::max(0, ownFrames)));
    return {frames.begin() + static_cast<std::ptrdiff_t>(first), frames.end()};
}

}  // namespace orv::trade
