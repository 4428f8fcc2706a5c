/*
 * Keeps the used voucher numbers in two lists, picks one by the isKp flag and derives the next
 * number from the highest entry. Record and Release change a list in memory only, and NextNumber
 * merely proposes, so a number counts as used once Record has taken it. The lists reach the disk
 * through SaveToFolder and come back through LoadFromFolder.
 */
#include "model/cash_voucher_numbers.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "util/company/document_numbers.h"
#include "util/files/files.h"
#include "util/list_routines/string_list_routines.h"

namespace orv::model {
namespace {

using namespace orv::literals;

constexpr const char* kKpFile = "last.kp.lst";
constexpr const char* kKwFile = "last.kw.lst";

// A list file: its lines.
void LoadList(util::TStringList& list, const std::filesystem::path& file)
{
    try {
        list.SetText(util::LoadFileToString(file));
    } catch (const util::FileError&) {
        throw orv::Error("Nie można odczytać pliku \""_w + platform::PathToWin1250(file) + "\".");
    }
}

// Every line followed by CR LF, written beside the file and renamed over it.
void SaveList(const util::TStringList& list, const std::filesystem::path& file)
{
    if (!util::TryWriteStringToFile(list.Text(), file))
        throw orv::Error("Nie można zapisać pliku \""_w + platform::PathToWin1250(file) + "\".");
}

}  // namespace

TKpwNr::TKpwNr(bool withMonth, std::uint8_t twoDigitMonth, bool monthlyPeriod)
    : WithMonth(withMonth), TwoDigitMonth(twoDigitMonth), MonthlyPeriod(monthlyPeriod)
{}

void TKpwNr::Assign(const TKpwNr& other)
{
    KpNumbers.Assign(other.KpNumbers);
    KwNumbers.Assign(other.KwNumbers);
}

bool TKpwNr::Record(std::string_view number, bool isKp) { return util::TrackPeriodNumber(number, NumbersOf(isKp)); }

void TKpwNr::Release(std::string_view number, bool isKp)
{
    util::TStringList& numbers = NumbersOf(isKp);
    const int index = numbers.IndexOf(number);
    if (index >= 0)
        numbers.Delete(index);
}

std::string TKpwNr::NextNumber(bool isKp, const util::TStringList* without, const util::TStringList* with,
                               DateTime now) const
{
    // Works on a copy, so the recorded list stays as it is. Removal comes before the merge, so a
    // number found in both arguments still counts.
    util::TStringList numbers(NumbersOf(isKp));
    util::RemoveListedStrings(without, numbers);
    if (with)
        util::MergeStrings(*with, numbers);
    const std::string last = util::MaxDocumentNumber(numbers);
    if (!last.empty())
        return util::NextPeriodNumber(last,
                                      {.TwoDigitMonth = TwoDigitMonth != 0, .MonthlyPeriod = MonthlyPeriod, .Up = true},
                                      now);
    // Counter 1 gives "1/2024", or "1/03/2024" in March when WithMonth and TwoDigitMonth are set.
    return util::MakeDatedNumber(1, {.WithMonth = WithMonth, .TwoDigitMonth = TwoDigitMonth != 0}, now);
}

void TKpwNr::LoadFromFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    // The KP file alone decides whether anything is loaded. The error code overload makes a failed
    // check count as an absent file instead of throwing.
    if (!std::filesystem::exists(folder / kKpFile, ec))
        return;
    LoadList(KpNumbers, folder / kKpFile);
    LoadList(KwNumbers, folder / kKwFile);
}

void TKpwNr::SaveToFolder(const std::filesystem::path& folder) const
{
    SaveList(KpNumbers, folder / kKpFile);
    SaveList(KwNumbers, folder / kKwFile);
}

}  // namespace orv::model
