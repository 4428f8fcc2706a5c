// The shared network folder as other installations (or anybody who can
// write there) leave it: change files, acknowledgements and presence files
// of any names, and this installation's own stored state (the applied and
// pending lists, its identifier) of any text.  A scan, a push and a poll
// never touch a file outside the shared and offline folders, and delete a
// change file only when every installation present (two at least) has
// acknowledged it or this installation had it pending for deletion.

#include "fuzz_support.h"

#include "app/network/network_folder.h"
#include "util/records/packed_record.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using orv::app::TKatalogSieciowy;

namespace {

constexpr std::string_view kRecord = "[Info]\r\nKart=1\r\nNazwa=k\r\n";

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool IsOwnName(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view stored = input.Text();

    const fs::path run = orv::fuzz::FreshFolder("run");
    const fs::path shared = run / "shared";
    for (const fs::path& folder : {shared, run / "base", run / "temp", run / "outside"})
        fs::create_directories(folder);
    // Files beside and outside the shared folder that nothing may touch.
    const std::vector<fs::path> kept = {run / "keep.orvd", run / "outside" / "keep.orvd", run / "base" / "keep.orvd"};
    for (const fs::path& file : kept)
        orv::fuzz::WriteFile(file, "keep");

    // The files of the shared folder: any plain names; a change file's CRC
    // in its name is made to match, so that it is received.
    while (!input.Empty()) {
        std::string name(input.Text());
        if (name.empty() || name.size() > 200 || name == "." || name == ".." || name.find('/') != std::string::npos)
            continue;
        if (EndsWith(name, ".orvd") && name.size() == orv::app::kSharedStemLength + 5) {
            char crc[9];
            std::snprintf(crc, sizeof crc, "%08x", orv::util::StringCrc32(kRecord));
            name.replace(orv::app::kStemLength, 8, crc);
        }
        orv::fuzz::WriteFile(shared / name, kRecord);
    }

    // What the shared folder shows before the scan: the installations
    // present and who acknowledged which change.
    std::set<std::string> peers;
    std::map<std::string, std::set<std::string>> signers;
    const std::set<std::string> before = Names(shared);
    for (const std::string& name : before) {
        if (EndsWith(name, ".orvp") && name.size() == orv::app::kPeerIdLength + 5 &&
            IsOwnName(name.substr(0, orv::app::kPeerIdLength)))
            peers.insert(name.substr(0, orv::app::kPeerIdLength));
        if (EndsWith(name, ".orve") && name.size() == orv::app::kSharedStemLength + orv::app::kPeerIdLength + 5)
            signers[name.substr(0, orv::app::kSharedStemLength)].insert(
                name.substr(orv::app::kSharedStemLength, orv::app::kPeerIdLength));
    }

    TKatalogSieciowy folder({.Base = run / "base", .Temp = run / "temp", .Clock = [] { return orv::fuzz::kToday; }});
    folder.SetAsString(stored);
    const std::vector<std::string> pending = folder.PendingDeletes().ToVector();
    peers.insert(folder.PeerId());
    const auto outcome = static_cast<TKatalogSieciowy::ReceiveOutcome>(choice % 3);
    std::set<std::string> received;
    folder.Start(
        shared, "",
        [&](const fs::path& file) {
            received.insert(file.filename().string());
            return outcome;
        },
        1 + (choice >> 2 & 3));
    if (choice & 16) {
        const fs::path offline = folder.NewOfflineFileName();
        orv::fuzz::WriteFile(offline, kRecord);
        folder.PushOfflineFiles();
    }
    folder.ReceiveScan();
    folder.Poll();
    if (choice & 32)
        folder.PruneLists();

    for (const fs::path& file : kept)
        ORV_FUZZ_CHECK(orv::fuzz::ReadFile(file) == "keep");
    const std::set<std::string> after = Names(shared);
    for (const std::string& name : before) {
        if (after.count(name) || !EndsWith(name, ".orvd"))
            continue;
        if (std::find(pending.begin(), pending.end(), name) != pending.end())
            continue;
        // Deleted: every installation present had acknowledged it, this one
        // perhaps just now.
        std::set<std::string> who = signers[name.substr(0, name.size() - 5)];
        who.insert(folder.PeerId());
        ORV_FUZZ_CHECK(peers.size() >= 2);
        ORV_FUZZ_CHECK(std::includes(who.begin(), who.end(), peers.begin(), peers.end()));
    }
    // Its state reads back as written.
    const std::string saved = folder.GetAsString();
    TKatalogSieciowy again({.Base = run / "base", .Temp = run / "temp"});
    again.SetAsString(saved);
    ORV_FUZZ_CHECK(again.GetAsString() == saved);
    std::error_code ec;
    fs::remove_all(run, ec);
    return 0;
}
