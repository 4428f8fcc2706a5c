/*
 * Keeps the desktop hooks in variables shared by all callers and falls back to a built-in file
 * type name, or to no cursor change, when one is empty.
 */
#include "util/system/desktop_services.h"

#include "platform/win1250.h"
#include "util/text/locale_compare.h"

namespace orv::util {
using namespace orv::literals;

namespace {

BusyCursor g_busy;
FileTypeNameSource g_fileTypeName;

template <class Hook> Hook Exchange(Hook& slot, Hook hook)
{
    Hook old = std::move(slot);
    slot = std::move(hook);
    return old;
}

}  // namespace

BusyCursor SetBusyCursor(BusyCursor hook) { return Exchange(g_busy, std::move(hook)); }
FileTypeNameSource SetFileTypeNameSource(FileTypeNameSource hook) { return Exchange(g_fileTypeName, std::move(hook)); }

std::string FileTypeName(std::string_view extension)
{
    if (g_fileTypeName) {
        std::string name = g_fileTypeName(extension);
        if (!name.empty())
            return name;
    }
    const std::string_view bare = !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
    return "Plik "_w + AnsiUpperCase(bare);
}

TBusyCursor::TBusyCursor(bool on) : on_(on && g_busy)
{
    if (on_)
        g_busy(true);
}

TBusyCursor::~TBusyCursor()
{
    // The hook may have been removed since the constructor ran; calling an empty std::function
    // would throw, and from a destructor that ends the program.
    if (on_ && g_busy)
        g_busy(false);
}

}  // namespace orv::util
