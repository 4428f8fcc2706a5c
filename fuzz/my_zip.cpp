// The text archive (TMyZip over text.dat and text.lst) as it lies on disk:
// a header of any bytes beside a data file of any bytes.  Every item that
// reads must still read the same after new items were added and others
// deleted.

#include "fuzz_support.h"

#include "platform/error.h"
#include "util/archive/my_zip.h"

#include <map>

namespace fs = std::filesystem;
using namespace orv::util;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const fs::path folder = orv::fuzz::ScratchFolder();
    const fs::path dataFile = folder / "text.dat";
    const fs::path headerFile = folder / "text.lst";
    orv::fuzz::WriteFile(headerFile, input.Text());
    orv::fuzz::WriteFile(dataFile, input.Rest());

    std::unique_ptr<TMyZip> zip;
    try {
        zip = std::make_unique<TMyZip>(dataFile, headerFile);
    } catch (const orv::Error&) {
        return 0;
    }
    // The data of every item that reads, by name (the first item of a name
    // is the one found).
    std::map<std::string, std::string> readable;
    for (int i = 0; i < zip->Header().Count(); ++i) {
        const std::string name = zip->Header().Items(i)->Name;
        if (readable.count(name))
            continue;
        try {
            std::string text;
            zip->Extract(name, {}, text);
            readable[name] = text;
            zip->Extract(name, folder / "item.bin", text);
            ORV_FUZZ_CHECK(orv::fuzz::ReadFile(folder / "item.bin") == readable[name]);
        } catch (const orv::Error&) {}
    }

    // New items, compressed or not, of a few sizes; then one deleted and a
    // smaller one put in its place.
    const std::string added[] = {std::string(choice % 7, 'a'), std::string(choice, 'b'),
                                 std::string(static_cast<size_t>(choice) * 3, 'c')};
    const char* const names[] = {"\x01"
                                 "a",
                                 "\x01"
                                 "b",
                                 "\x01"
                                 "c"};
    try {
        for (int i = 0; i < 3; ++i) {
            zip->Add(added[i], names[i], {.StoreOnly = (choice >> i & 1) != 0, .IsData = true});
            readable.erase(names[i]);
        }
        zip->Delete(names[1]);
        zip->Add("d", names[1], {.StoreOnly = true, .IsData = true});
        readable.erase(names[1]);
        std::string text;
        zip->Extract(names[0], {}, text);
        ORV_FUZZ_CHECK(text == added[0]);
        zip->Extract(names[2], {}, text);
        ORV_FUZZ_CHECK(text == added[2]);
    } catch (const orv::Error&) {}
    for (const auto& [name, before] : readable) {
        std::string text;
        zip->Extract(name, {}, text);
        ORV_FUZZ_CHECK(text == before);
    }
    return 0;
}
