// Change records as they arrive from other installations through the shared
// network folder: any bytes.  A record is either refused or, when accepted,
// holds only names a store section can take, lines with a key, and a name
// where its type needs one (a card other than an employee card and a card's
// folders: its name or old name; its categories and a receivable: its name;
// a folder operation: the operation).  A category list (type 2), a folder
// operation (type 3) and the organizer cards of employees need none.

#include "fuzz_support.h"

#include "app/network/change_records.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::filesystem::path file = orv::fuzz::ScratchFolder() / "record.orvd";
    orv::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const orv::app::ChangeRecord record = orv::app::ReadChangeRecord(file);
        for (const std::string* name : {&record.Name, &record.OldName})
            ORV_FUZZ_CHECK(
                std::none_of(name->begin(), name->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
        const bool named = !record.Name.empty() || !record.OldName.empty();
        switch (record.Type) {
        case orv::app::ChangeRecordType::kCard:
            ORV_FUZZ_CHECK(named || record.Kind == orv::model::SectionCode::kEmployee);
            break;
        case orv::app::ChangeRecordType::kFolders: ORV_FUZZ_CHECK(named); break;
        case orv::app::ChangeRecordType::kCategories:
        case orv::app::ChangeRecordType::kReceivable: ORV_FUZZ_CHECK(!record.Name.empty()); break;
        case orv::app::ChangeRecordType::kFolderOperation: ORV_FUZZ_CHECK(!record.Packed.empty()); break;
        case orv::app::ChangeRecordType::kCategoryList: break;
        }
        for (const orv::util::TStringList* lines : {&record.Main, &record.Positions})
            for (int i = 0; i < lines->Count(); ++i)
                ORV_FUZZ_CHECK((*lines)[i].find('=') != std::string::npos && (*lines)[i].find('=') > 0);
    } catch (const orv::app::RejectedChangeRecord&) {}
    return 0;
}
