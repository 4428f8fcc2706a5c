#include "app/integrations/main_integrations.h"

#include "app/points/restore_points.h"
#include "app/session/session.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/text/text_helpers.h"

#include <optional>

namespace orv::app {

using namespace orv::literals;

namespace {

// Closes the progress window however the printing ends.
class ProgressScope {
public:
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
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressDisplay* progress_;
};

std::optional<platform::FiscalItem> ReceiptItem(const ReceiptPosition& position)
{
    Currency price;
    Currency quantity;
    Currency discount;
    if (!util::TryParseCurrency(position.Price, price) || !util::TryParseCurrency(position.Quantity, quantity) ||
        !util::TryParseCurrency(position.Discount, discount))
        return std::nullopt;
    const long double unitPrice = static_cast<long double>(price.Raw()) / 10000.0L *
                                  (1.0L - static_cast<long double>(discount.Raw()) / 10000.0L / 100.0L);
    const Currency rounded = util::RoundToDecimals(2, static_cast<double>(unitPrice));
    return platform::FiscalItem{.Name = position.Name,
                                .VatLabel = position.VatLabel,
                                .UnitPriceHundredths = rounded.Raw() / 100,
                                .QuantityThousandths = util::CurrToMinorUnits(quantity, true),
                                .Unit = position.Unit};
}

}  // namespace

void StartRegonProgram(RegonLookup& lookup, const std::filesystem::path& programFolder)
{
    lookup.Start(programFolder / "gusregon.exe");
}

FiscalReceiptResult PrintFiscalReceipt(platform::FiscalDriver& driver, const FiscalReceiptSource& source,
                                       ProgressDisplay* progress)
{
    const ProgressScope scope(source.BatchPrint ? nullptr : progress, source.PrintoutTitle);
    // Every position is read before the printer is told anything.
    std::vector<platform::FiscalItem> items;
    for (size_t row = 0; row < source.Positions.size(); ++row) {
        std::optional<platform::FiscalItem> item = ReceiptItem(source.Positions[row]);
        if (!item)
            return {.Error = "Nie można odczytać ceny, rabatu lub ilości w pozycji "_w + std::to_string(row + 1) + "."};
        items.push_back(std::move(*item));
    }
    const auto refused = [&driver](const platform::FiscalAnswer& answer) {
        driver.CancelReceipt();
        return FiscalReceiptResult{.Error = "Drukarka fiskalna odrzuciła paragon: "_w + answer.Error};
    };
    platform::FiscalAnswer answer = driver.BeginReceipt({.Number = util::StripMonthKey(source.DocumentKey),
                                                         .PaymentMethod = source.PaymentMethod,
                                                         .Buyer = util::Trim(source.Buyer)});
    if (!answer.Accepted)
        return refused(answer);
    for (const platform::FiscalItem& item : items) {
        answer = driver.AddItem(item);
        if (!answer.Accepted)
            return refused(answer);
    }
    answer = driver.PrintReceipt();
    if (!answer.Accepted)
        return refused(answer);
    return {.Printed = true, .ReceiptNumber = answer.ReceiptNumber};
}

platform::FiscalAnswer RunMonthlyFiscalReport(platform::FiscalDriver& driver, DateTime month)
{
    int year = 0;
    int monthNumber = 0;
    int day = 0;
    util::DecodeDate(month, year, monthNumber, day);
    return driver.MonthlyReport(year, monthNumber);
}

void MakeExitRestorePoint(const Session& session)
{
    const ProgramFolders& folders = session.Folders();
    if (folders.Base.empty())
        return;
    TRestorePointsMaker maker;
    maker.RootFolder = RestorePointsRoot(folders.Base);
    maker.AddFolder(folders.Data);
    // The first own company keeps its data in the common folder itself.
    if ((folders.Common / "").lexically_normal() != (folders.Data / "").lexically_normal())
        maker.AddFolder(folders.Common);
    maker.Make();
}

}  // namespace orv::app
