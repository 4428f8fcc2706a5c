/*
 * Converts the company list between its packed text and items_, and works out where a company's
 * data lies. SetAsString replaces whatever was held, and GetAsString writes the same two fields
 * back in list order.
 */
#include "app/own_companies.h"

#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

namespace orv::app {

namespace {
constexpr char kFieldSeparator = '\x95';
constexpr char kRecordSeparator = '\x96';

}  // namespace

void TMojeFirmyLista::SetAsString(std::string_view text)
{
    items_.clear();
    if (text.empty())
        return;
    const util::TStringList records = util::SplitToList(text, kRecordSeparator);
    for (int i = 0; i < records.Count(); ++i) {
        const util::TStringList fields = util::SplitToList(records[i], kFieldSeparator);
        TMojaFirma company;
        if (fields.Count() > 0)
            company.Id = fields[0];
        // A record without a second field keeps an empty Path, so its folder will follow from Id;
        // fields after the second are ignored.
        if (fields.Count() > 1)
            company.Path = fields[1];
        items_.push_back(std::move(company));
    }
}

std::string TMojeFirmyLista::GetAsString() const
{
    std::string text;
    for (size_t i = 0; i < items_.size(); ++i) {
        // The record separator goes between records only, while the field separator is written
        // even when Path is empty.
        if (i > 0)
            text += kRecordSeparator;
        text += items_[i].Id;
        text += kFieldSeparator;
        text += items_[i].Path;
    }
    return text;
}

const TMojaFirma* TMojeFirmyLista::FindById(std::string_view id) const
{
    for (const TMojaFirma& company : items_)
        if (util::AnsiSameText(company.Id, id))
            return &company;
    return nullptr;
}

std::filesystem::path CompanyDataFolder(const std::filesystem::path& commonFolder, const TMojaFirma& company)
{
    if (!company.Path.empty())
        return platform::Win1250ToPath(company.Path);
    if (company.Id.empty())
        return commonFolder;
    // A common folder ending in a separator has an empty last name, so "x/data/" is first cut to
    // "x/data"; Id "abc" then gives "x/data.abc", a sibling of the common folder.
    std::filesystem::path folder = commonFolder;
    if (!folder.has_filename())
        folder = folder.parent_path();
    return folder.parent_path() / (folder.filename().string() + "." + company.Id);
}

}  // namespace orv::app
