/*
 * Turns an open document into work for outside devices and programs. For a receipt, the typed
 * positions are first parsed into printer items, and only when all of them parse is the printer
 * given a new receipt, filled in and told to print. A scope object keeps the progress window open
 * for that time. The exit restore point collects the data folder, and the common folder when it is
 * a different one, and then makes the copy.
 */
#include "app/integrations/main_integrations.h"

#include "app/log_category.h"
#include "app/points/restore_points.h"
#include "app/session/session.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/month_keys.h"
#include "util/text/text_helpers.h"

#include <optional>

namespace orv::app {

using namespace orv::literals;

namespace {

// Closes the progress window however the printing ends.
class ProgressScope {
public:
    // The display is borrowed, not owned, and may be null; then neither the constructor nor the
    // destructor does anything.
    ProgressScope(ProgressDisplay* progress, const std::string& title) : progress_(progress)
    {
        if (progress_)
            progress_->Open("Drukowanie", "Drukowanie: "_w + title);
    }
    ~ProgressScope()
    {
        if (progress_)
            progress_->Close();
    }
    // A copy would close the same window a second time.
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressDisplay* progress_;
};

// Returns nothing when any of the three numbers fails to parse. Quantity is passed on
// unmultiplied, so Price stays a unit price.
std::optional<TFiscalPrinterReceiptItem> ReceiptItem(const ReceiptPosition& position)
{
    Currency price;
    Currency quantity;
    Currency discount;
    if (!util::TryParseCurrency(position.Price, price) || !util::TryParseCurrency(position.Quantity, quantity) ||
        !util::TryParseCurrency(position.Discount, discount))
        return std::nullopt;
    // The discount is a percentage: 19.99 with a discount of 10 gives 17.991, rounded to 17.99.
    const long double unitPrice = price.ToLongDouble() * (100.0L - discount.ToLongDouble()) / 100.0L;
    return TFiscalPrinterReceiptItem{.Name = position.Name,
                                     .VatRate = position.VatLabel,
                                     .Price = util::RoundToDecimals(2, static_cast<double>(unitPrice)),
                                     .Quantity = quantity,
                                     .Unit = position.Unit};
}

}  // namespace

void StartRegonProgram(RegonLookup& lookup, const std::filesystem::path& programFolder)
{
    lookup.Start(programFolder / "gusregon.exe");
}

FiscalReceiptResult PrintFiscalReceipt(TFiscalPrinterSelector& selector, const FiscalReceiptSource& source,
                                       ProgressDisplay* progress)
{
    TFiscalPrinter* printer = selector.Printer();
    if (!printer)
        return {.Error = "Nie zainstalowano drukarki fiskalnej."_w};
    // Created after the printer check, so no window opens without a printer; it also closes on the
    // early return below.
    const ProgressScope scope(source.BatchPrint ? nullptr : progress, source.PrintoutTitle);
    // Every position is read before the printer is told anything.
    std::vector<TFiscalPrinterReceiptItem> items;
    for (size_t row = 0; row < source.Positions.size(); ++row) {
        std::optional<TFiscalPrinterReceiptItem> item = ReceiptItem(source.Positions[row]);
        if (!item)
            return {.Error = "Nie można odczytać ceny, rabatu lub ilości w pozycji "_w + std::to_string(row + 1) + "."};
        items.push_back(std::move(*item));
    }
    printer->NewReceipt();
    TFiscalPrinterReceipt& receipt = printer->Receipt();
    // The number, payment method and buyer must be set before Print() is called.
    receipt.Number = util::StripMonthKey(source.DocumentKey);
    receipt.PaymentMethod = source.PaymentMethod;
    receipt.BuyerNip = util::Trim(source.BuyerNip);
    for (TFiscalPrinterReceiptItem& item : items)
        receipt.AddItem(std::move(item));
    // Only printer errors end here; other exceptions go on to the caller, with the window closed
    // on the way.
    try {
        receipt.Print();
    } catch (const EFiscalPrinterError& error) {
        // The printer's messages have told the user why.
        qCWarning(Log) << "fiscal receipt not printed:" << error.what();
        return {};
    }
    return {.Printed = true};
}

void MakeExitRestorePoint(const Session& session)
{
    const ProgramFolders& folders = session.Folders();
    if (folders.Base.empty())
        return;
    TRestorePointsMaker maker;
    maker.RootFolder = RestorePointsRoot(folders.Base);
    // The two folders are compared as text, after appending "" so that a trailing separator makes
    // no difference; links are not resolved.
    maker.AddFolder(folders.Data);
    // The first own company keeps its data in the common folder itself.
    if ((folders.Common / "").lexically_normal() != (folders.Data / "").lexically_normal())
        maker.AddFolder(folders.Common);
    maker.Make();
}

}  // namespace orv::app
