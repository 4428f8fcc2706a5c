// XML settings files of older versions (dirs.xml, ovconfig.xml), plain or
// scrambled, as they lie on disk: any bytes.  A file that loads is saved
// and must load again with the same sections and entries.

#include "fuzz_support.h"

#include "platform/error.h"
#include "util/xml/xml_file.h"

#include <vector>

using namespace orv::util;

namespace {

std::vector<std::string> Contents(const TXMLFile& file)
{
    std::vector<std::string> out;
    TStringList sections;
    file.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        out.push_back("[" + sections[s] + "]");
        TStringList keys;
        file.ReadSection(sections[s], keys);
        for (int k = 0; k < keys.Count(); ++k)
            out.push_back(keys[k] + "=" + file.ReadString(sections[s], keys[k], "\x01"));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const bool scrambled = input.Bool();
    const std::filesystem::path path = orv::fuzz::ScratchFolder() / "ovconfig.xml";
    orv::fuzz::WriteFile(path, input.Rest());
    std::vector<std::string> before;
    try {
        TXMLFile file(path, scrambled);
        file.SetAutoSave(false);
        before = Contents(file);
        file.Save();
    } catch (const orv::Error&) {
        return 0;
    }
    TXMLFile again(path, scrambled);
    again.SetAutoSave(false);
    ORV_FUZZ_CHECK(Contents(again) == before);
    return 0;
}
