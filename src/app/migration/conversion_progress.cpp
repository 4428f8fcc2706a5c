/*
 * Turns the place of a record in a walk into a position on the import's progress bar. A walk calls
 * ProgressWalk, which adds its own stretch and passes the call on to ConversionProgress; that one
 * checks for a stop and reports.
 */
#include "app/migration/conversion_progress.h"

#include "platform/win1250.h"
#include "store/company_settings.h"
#include "util/dates/month_keys.h"

#include <cmath>

namespace orv::app {

using namespace orv::literals;

std::string OldDataProgressCaption() { return "Przygotowanie do pierwszego użycia"_w; }

bool OldDataImportDue(store::TBiggerIniFile& settings)
{
    return !store::CompanySettings(settings).Import().Imported() ||
           !store::CompanySettings(settings).Import().DebtsImported();
}

void ConversionProgress::Begin()
{
    if (!reporter_)
        return;
    position_ = 0;
    reporter_->Report("Odczytywanie informacji", position_);
}

void ProgressWalk::BeforeRecord(std::size_t index, std::size_t count, std::string_view name) const
{
    if (Progress)
        Progress->BeforeRecord(Start, Span, index, count, name);
}

void ProgressWalk::BeforeDocument(std::size_t index, std::size_t count, std::string_view section) const
{
    if (!Progress)
        return;
    // Documents of kinds filed without months keep their bare number.
    const bool monthKeyed = section.size() > 6 && util::YearMonthKeyToDate(section) != 0;
    Progress->BeforeRecord(Start, Span, index, count, monthKeyed ? util::StripMonthKey(section) : std::string(section));
}

void ConversionProgress::BeforeRecord(int start, int span, std::size_t index, std::size_t count, std::string_view name)
{
    if (!reporter_)
        return;
    // Checked before the unchanged-position return below, so a stop is noticed at records that do
    // not move the bar too.
    if (reporter_->StopRequested())
        throw util::SilentAbort();
    // The last record fills the stretch: with start 50, span 100 and count 5, index 2 gives 100
    // and index 4 gives 150. A single record stays at the start, which also avoids dividing by
    // zero.
    const int position =
        count <= 1
            ? start
            : start + static_cast<int>(std::lround(static_cast<double>(index) * span / static_cast<double>(count - 1)));
    if (position == position_)
        return;
    position_ = position;
    reporter_->Report("Przetwarzanie: " + std::string(name), position_);
}

}  // namespace orv::app
