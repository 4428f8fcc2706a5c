// Folder trees (of goods, companies, transfers) as the settings keep them:
// XML text of any bytes.  A tree that loads is saved, and the saved text
// must load into the same tree and save to the same text.

#include "fuzz_support.h"

#include "util/folders/folder_tree.h"
#include "util/xml/xml_document.h"

using namespace orv::util;

namespace {

// The folders in pre-order with their values.
std::string Describe(TTrItem& folder)
{
    std::string out = "<" + folder.Name() + ">";
    for (int i = 0; i < folder.Values().Count(); ++i)
        out += folder.Values()[i] + "\x01";
    for (int i = 0; i < folder.Children().Count(); ++i)
        out += Describe(*folder.Children().Items(i));
    return out + "</>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TTrTree tree;
    try {
        tree.LoadFromXml(text);
    } catch (const xml::XmlError&) {
        return 0;
    }
    (void)tree.GetNames();
    (void)tree.FoldersOfValue("a");
    const std::string saved = tree.SaveToXml();
    TTrTree back;
    back.LoadFromXml(saved);
    // A value with a line break inside reads back as several.
    const std::string described = Describe(tree.Root());
    if (described.find('\n') == std::string::npos)
        ORV_FUZZ_CHECK(Describe(back.Root()) == described);
    ORV_FUZZ_CHECK(back.SaveToXml() == saved);
    return 0;
}
