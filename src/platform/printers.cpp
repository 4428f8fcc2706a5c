/*
 * Reads the CUPS destinations afresh for each call and compares them by their Windows-1250 names.
 * NameOf builds the text for the list, the default and the search alike, so a name from
 * PrinterNames can be handed back to SetDefaultPrinter.
 */
#include "platform/printers.h"

#include "platform/win1250.h"

#include <cups/cups.h>

namespace orv::platform {

namespace {

// The destinations of the default server and the user's options; freed with
// the object.
class TDestinations {
public:
    TDestinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
    ~TDestinations() { cupsFreeDests(count_, dests_); }
    // A copy would free the same CUPS array twice.
    TDestinations(const TDestinations&) = delete;
    TDestinations& operator=(const TDestinations&) = delete;

    int Count() const { return count_; }
    cups_dest_t& operator[](int i) { return dests_[i]; }
    cups_dest_t* Data() { return dests_; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

std::string NameOf(const cups_dest_t& dest)
{
    std::string name = dest.name;
    if (dest.instance != nullptr)
        name += std::string("/") + dest.instance;
    return Utf8ToWin1250(name);
}

}  // namespace

std::vector<std::string> PrinterNames()
{
    TDestinations dests;
    std::vector<std::string> names;
    for (int i = 0; i < dests.Count(); ++i)
        names.push_back(NameOf(dests[i]));
    return names;
}

std::string DefaultPrinterName()
{
    TDestinations dests;
    for (int i = 0; i < dests.Count(); ++i)
        if (dests[i].is_default)
            return NameOf(dests[i]);
    return {};
}

bool SetDefaultPrinter(const std::string& name)
{
    TDestinations dests;
    int chosen = -1;
    // The search goes on after a match, so the last of several equal names wins.
    for (int i = 0; i < dests.Count(); ++i)
        if (NameOf(dests[i]) == name)
            chosen = i;
    if (chosen < 0)
        return false;
    // The old default must lose its flag, since the whole list is saved below and should hold one
    // default.
    for (int i = 0; i < dests.Count(); ++i)
        dests[i].is_default = i == chosen;
    return cupsSetDests2(CUPS_HTTP_DEFAULT, dests.Count(), dests.Data()) == 0;
}

}  // namespace orv::platform
