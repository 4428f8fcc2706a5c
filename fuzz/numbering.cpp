// Document numbering schemes as the company settings keep them, of any
// content, and the keys of the kind's documents as they stand in its store:
// the scheme is loaded, proposes a number and checks numbers against the
// keys.  A scheme read is written again and reads back to the same text;
// a proposed number is not taken.  (It need not fit the scheme: a fixed
// text carries over from the previous number, whatever that holds.)

#include "fuzz_stores.h"

#include "model/document_numbering.h"
#include "model/document_services.h"

#include <array>

using namespace orv::model;

namespace {

class FixedDate : public TDocumentServices {
public:
    orv::DateTime GetNewDocumentDate(SectionCode) override { return orv::fuzz::kToday; }
};

constexpr std::array<int, 13> kKinds = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 204};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const SectionCode kind = SectionCodeFromInt(static_cast<std::uint8_t>(kKinds[input.Byte() % kKinds.size()]));
    const std::unique_ptr<orv::store::TTextIniFile> settings = orv::fuzz::MemoryIni(input.Text());
    const std::string_view number = input.Text();
    orv::util::TStringList keys;
    keys.SetText(input.Rest());

    const TNumberingOptions options = ReadNumberingOptions(*settings);
    FixedDate services;
    const TNumeracjaEnv env{.Settings = *settings, .Options = options, .Services = services};
    TNumeracja scheme(env);
    scheme.SetDocKind(kind);
    try {
        scheme.Load();
    } catch (const orv::Error&) {
        return 0;
    }
    const std::string written = scheme.GetAsString();
    TNumeracja again(env);
    again.SetDocKind(kind);
    again.SetAsString(written);
    ORV_FUZZ_CHECK(again.GetAsString() == written);

    const orv::DateTime date = (choice & 1) ? 0 : orv::fuzz::kToday - (choice >> 1);
    const std::string next = scheme.NextNumber(keys, date);
    if (!next.empty()) {
        (void)scheme.IsComplete(next);
        ORV_FUZZ_CHECK(scheme.FindDuplicateNumber(next, keys, date, "", false, orv::fuzz::kToday).empty());
    }
    (void)scheme.SplitNumber(number);
    (void)scheme.IsComplete(number);
    (void)scheme.FindDuplicateNumber(number, keys, date, "", true, orv::fuzz::kToday);
    (void)scheme.IsDefault();
    scheme.Save();
    return 0;
}
