#include "output/xml/pkwiu_vat_memory.h"

#include "util/files/files.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::output {

namespace {

constexpr char kGroupMark = '\x00';
constexpr char kCodeMark = '\x01';

std::string CodeEntry(std::string_view code)
{
    std::string entry(1, kCodeMark);
    entry += code;
    entry += kCodeMark;
    return entry;
}

bool HoldsMarks(std::string_view code)
{
    return code.find(kGroupMark) != std::string_view::npos || code.find(kCodeMark) != std::string_view::npos;
}

}  // namespace

PkwiuVatMemory::PkwiuVatMemory(const trade::VatRateList& rates, PkwiuVatMemoryOptions options)
    : rates_(rates), options_(options)
{}

void PkwiuVatMemory::Load(const std::filesystem::path& companyFolder)
{
    text_.clear();
    if (!options_.Enabled)
        return;
    const std::filesystem::path file = companyFolder / kFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    text_ = util::LoadFileToString(file);
}

bool PkwiuVatMemory::Save(const std::filesystem::path& companyFolder) const
{
    if (!options_.Enabled)
        return true;
    return util::SaveStringToFile(companyFolder / kFileName, text_, true);
}

int PkwiuVatMemory::GetRememberedVatRate(std::string_view code) const
{
    if (!options_.Enabled)
        return -1;
    const std::string trimmed = util::Trim(code);
    if (trimmed.empty() || HoldsMarks(trimmed))
        return -1;
    const std::size_t entry = text_.find(CodeEntry(trimmed));
    if (entry == std::string::npos)
        return -1;
    const std::size_t group = entry == 0 ? std::string::npos : text_.rfind(kGroupMark, entry - 1);
    if (group == std::string::npos)
        return -1;
    const std::size_t labelEnd = text_.find(kCodeMark, group + 1);
    const std::string label = text_.substr(group + 1, labelEnd - group - 1);
    const auto& labels = rates_.Labels();
    const auto found = std::find(labels.begin(), labels.end(), label);
    return found == labels.end() ? -1 : static_cast<int>(found - labels.begin());
}

void PkwiuVatMemory::RememberVatRate(std::string_view code, int rateIndex)
{
    if (!options_.Enabled || rateIndex < 0 || rateIndex >= rates_.Count())
        return;
    const std::string trimmed = util::Trim(code);
    if (trimmed.empty() || HoldsMarks(trimmed) || GetRememberedVatRate(trimmed) == rateIndex)
        return;
    const std::string entry = CodeEntry(trimmed);
    // Out of the other rate's group: the leading byte 1 and the code go, the
    // byte 1 after it stays and closes what stood before.  A damaged file may
    // hold the code more than once; every copy goes, so that the code ends in
    // one group only.
    for (std::size_t old = text_.find(entry); old != std::string::npos; old = text_.find(entry))
        text_.erase(old, entry.size() - 1);
    const std::string& label = rates_.Labels()[static_cast<std::size_t>(rateIndex)];
    std::string group(1, kGroupMark);
    group += label;
    // A group's label is always followed by byte 1, so looking for it too
    // keeps a label that begins another one ("5 %" and "5 % rolny") apart.
    const std::size_t at = text_.find(group + kCodeMark);
    if (at == std::string::npos) {
        text_ += group;
        text_ += entry;
    } else {
        text_.insert(at + group.size(), entry.substr(0, entry.size() - 1));
    }
}

std::optional<std::string> PkwiuVatMemory::FindVatForPkwiu(std::string_view code) const
{
    const int index = GetRememberedVatRate(code);
    if (index < 0)
        return std::nullopt;
    return rates_.Labels()[static_cast<std::size_t>(index)];
}

}  // namespace orv::output
