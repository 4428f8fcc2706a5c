#pragma once

// The stock change log: a diagnostic text file that, when it exists at
// start, takes one entry for every change of a delivery's quantity and
// every write of a delivery list, so that a wrong stock can be traced.
//
// An entry is Windows-1250 text, each line ended by CR LF:
//   1. "--->>>", the date "dd.mm.yyyy hh:nn:ss:zzz", the goods name, the
//      delivery id, the quantity key, the quantity ("%n"; only without a
//      caller text), the caller text, the current section's kind name, the
//      open document's key (document kinds 1 to 13) and the delivery list's
//      debug text (when a list is given), joined by TAB;
//   2. the call stack, one frame a line, without the logging's own frames;
//   3. an empty line.
// Every entry is written at the end of the file and flushed to the disk.
//
// The file lies in the shared temporary folder: it is opened only when it
// is a regular file of the user's own, never through a symbolic link, so
// another account cannot make the program write into a file of its choice.
// The program never creates it.

#include "model/section_codes.h"
#include "trade/stock/stock_rules.h"
#include "util/dates/date_time.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// What the main window shows while a change is logged.
struct StockLogContext {
    model::SectionCode Section = model::SectionCode::kGoods;
    // The document open in the editor; empty: none.
    std::string DocumentKey{};
};

struct StockLogServices {
    // Now; null: the clock's.
    std::function<DateTime()> Now{};
    // The current section and open document; null: the goods section.
    std::function<StockLogContext()> Context{};
};

// One entry's fields.
struct StockLogEntry {
    std::string Goods{};
    std::string DeliveryId{};
    std::string QuantityKey{};
    Currency Quantity{};
    std::string Caller{};
    // A packed delivery list; empty: none.
    std::string PackedList{};
};

class StockLogFile : public StockLog {
public:
    explicit StockLogFile(StockLogServices services = {});
    ~StockLogFile() override;
    StockLogFile(const StockLogFile&) = delete;
    StockLogFile& operator=(const StockLogFile&) = delete;

    // The clock and the main window's state, once the window is there.
    void SetServices(StockLogServices services) { services_ = std::move(services); }

    // Opens the existing file for appending: only a regular file owned by
    // the user, not through a link.  False (with a warning in the program's
    // log when the file is there but refused) when it is not opened.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Appends one entry and flushes it; nothing when the log is not open.
    void LogStockChange(const StockLogEntry& entry);

    // StockLog: a delivery's quantity was set, a list was written.
    void QuantitySet(std::string_view goods, std::string_view deliveryId, std::string_view key,
                     Currency value) override;
    void ListWritten(std::string_view goods, std::string_view caller, std::string_view value) override;

    // The entry line (without its CR LF).
    std::string EntryLine(const StockLogEntry& entry) const;

private:
    StockLogServices services_;
    int fd_ = -1;
};

// The stack lines as the platform's tracer renders them, without the lines
// up to and including the first one naming "LogStockChange" (when none
// does, without the first ownFrames lines).
std::vector<std::string> StackWithoutLogging(const std::vector<std::string>& frames, int ownFrames);

}  // namespace orv::trade
