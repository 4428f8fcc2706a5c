// Text ini files (dirs.dat, list files, old settings files) as they lie on
// disk: any bytes.  What is read must be written back and read again
// unchanged.

#include "fuzz_support.h"

#include "platform/error.h"
#include "store/text_ini_file.h"

#include <vector>

using orv::store::TTextIniFile;
using orv::util::TStringList;

namespace {

// Every section with its keys and values, as the store reports them.
std::vector<std::string> Contents(TTextIniFile& ini)
{
    std::vector<std::string> out;
    TStringList sections;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        out.push_back("[" + sections[s] + "]");
        TStringList lines;
        ini.ReadSectionValues(sections[s], lines);
        for (int k = 0; k < lines.Count(); ++k)
            out.push_back(lines[k]);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::filesystem::path file = orv::fuzz::ScratchFolder() / "settings.ini";
    const std::filesystem::path copy = orv::fuzz::ScratchFolder() / "copy.ini";
    orv::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    std::vector<std::string> before;
    {
        TTextIniFile ini(file);
        before = Contents(ini);
        TStringList sections;
        ini.ReadSections(sections);
        for (int s = 0; s < sections.Count(); ++s) {
            TStringList keys;
            ini.ReadSection(sections[s], keys);
            for (int k = 0; k < keys.Count(); ++k) {
                (void)ini.ReadString(sections[s], keys[k], "");
                (void)ini.ReadInteger(sections[s], keys[k], 0);
                (void)ini.ReadBool(sections[s], keys[k], false);
                (void)ini.ReadFloat(sections[s], keys[k], 0);
            }
        }
        // Changes that leave the contents as they were.  Names with a line
        // break cannot come from the file.
        if (sections.Count() > 0)
            ini.CopySection(sections[0], "fuzz\ncopy");
        ini.EraseSection("fuzz\ncopy");
        ini.WriteString("fuzz\n", "key", "value");
        ini.DeleteKey("fuzz\n", "key");
        ini.EraseSection("fuzz\n");
    }
    // The destructor wrote the file when anything changed; read the original
    // through a fresh store and write it to the copy.
    {
        orv::fuzz::WriteFile(copy, std::string_view(reinterpret_cast<const char*>(data), size));
        TTextIniFile ini(copy);
        ini.WriteString("fuzz\n", "key", "value");
        ini.EraseSection("fuzz\n");
        ini.UpdateFile();
    }
    TTextIniFile again(copy);
    ORV_FUZZ_CHECK(Contents(again) == before);
    return 0;
}
