// The XML key store (TXreg) over a text of any bytes, walked and read by
// paths and names that come from the input too (stored settings name them).

#include "fuzz_support.h"

#include "platform/error.h"
#include "util/xml/xml_key_store.h"

using orv::util::TXreg;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    // The bits of this byte steer the calls below, so one input tries one combination. 48 has bits
    // 16 and 32 set: the second SelectPath gets true, and WriteValue gets IsAttribute true and
    // AlwaysAdd false.
    const std::uint8_t choice = input.Byte();
    const std::string root(input.Text());
    const std::string path(input.Text());
    const std::string name(input.Text());
    const std::string uri(input.Text());
    const std::string text(input.Rest());
    try {
        TXreg store(text, root, choice & 1 ? "*" : "", true);
        // Keeps the destructor from saving what WriteValue changes below.
        store.SetSaveOnDestroy(false);
        (void)store.GetXml(true);
        (void)store.GetXml(false);
        // Without a document there is nothing to select or read, so the run ends here.
        if (!store.Document())
            return 0;
        (void)store.SelectPath(path, false, uri, choice & 2);
        for (int mode = 0; mode < 3; ++mode)
            (void)store.ReadText(mode, name, "d", uri, choice & 4);
        (void)store.ReadString(name, "d", choice & 8);
        (void)store.ReadBool(name, false, choice & 8);
        orv::fuzz::Refusable([&] { (void)store.ReadInteger(name, 0, choice & 8); });
        (void)TXreg::IndexOfUri(store.Namespaces(), uri);
        if (store.SelectPath(path, choice & 16, {}, false)) {
            // Reached only when the path was selected. The ReadString after it gets the same bit
            // 32 as IsAttribute.
            store.WriteValue(name, "value", {.IsAttribute = (choice & 32) != 0, .AlwaysAdd = (choice & 64) != 0});
            (void)store.ReadString(name, "d", choice & 32);
        }
        (void)store.GetXml(choice & 128);
    } catch (const orv::Error&) {}
    return 0;
}
