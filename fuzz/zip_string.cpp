// One-string archives as records and the text archive hold them: a plain
// one-entry ZIP (layout A), its encrypted form (layout B, with the
// password "haslo") and either in Base64 (layout C).  Any bytes; what
// unpacks must pack and unpack to the same data.

#include "fuzz_support.h"

#include "platform/error.h"
#include "util/archive/zip_archive.h"

using namespace orv::util;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t layout = input.Byte();
    const std::string_view bytes = input.Rest();
    const std::string_view password = layout & 1 ? "haslo" : "";
    const bool base64 = layout & 2;
    std::string unpacked;
    try {
        unpacked = UnzipString(bytes, password, base64);
    } catch (const orv::Error&) {
        return 0;
    }
    ORV_FUZZ_CHECK(unpacked.size() <= kMaxPackedStringSize);
    ORV_FUZZ_CHECK(UnzipString(ZipString(unpacked, password, base64), password, base64) == unpacked);
    return 0;
}
