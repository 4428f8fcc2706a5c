/*
 * Answers small questions of the main window's start from the stored settings, the section list,
 * the date and the register of derived documents. The list that LoadNavigationOrder builds is of
 * the type FindStartSection and LedgerSectionOf search.
 */
#include "app/startup/startup_steps.h"

#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <charconv>

namespace orv::app {

using model::SectionCode;

SectionList LoadNavigationOrder(store::TBiggerIniFile& ovconfig, const TModuly& modules)
{
    return LoadGoToList(ovconfig, ModuleGoToSections(modules));
}

std::optional<SectionCode> FindStartSection(store::TBiggerIniFile& ovconfig, const SectionList& list)
{
    if (list.empty())
        return std::nullopt;
    const std::string text = util::Trim(store::CompanySettings(ovconfig).Frame().GoToLast());
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that is empty, not wholly a number ("12a"), no known code or not in the list falls
    // through to the first section.
    if (error == std::errc() && end == text.data() + text.size())
        if (const auto code = model::TrySectionCodeFromInt(value); code && Contains(list, *code))
            return *code;
    return list.front();
}

SectionCode LedgerSectionOf(const SectionList& list)
{
    return Contains(list, SectionCode::kLumpSumLedger) ? SectionCode::kLumpSumLedger : SectionCode::kTaxBook;
}

bool IsNewYearDay(DateTime today)
{
    int year = 0, month = 0, day = 0;
    util::DecodeDate(today, year, month, day);
    return month == 1 && day == 1;
}

bool HasAdvanceInvoice(const DerivedDocumentsRegister& derived, SectionCode kind, std::string_view number)
{
    // Decided by the kind alone, before the register is asked.
    if (kind == SectionCode::kOrder || kind == SectionCode::kCorrection)
        return false;
    return derived.FirstSourceKind(kind, number) == SectionCode::kAdvanceInvoice;
}

}  // namespace orv::app
