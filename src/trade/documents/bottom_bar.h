#pragma once

// The order of the document page's bottom bar, left to right: the preview
// and accept buttons, the itemised-list ("Specyfikacja") and auxiliary
// purchase buttons beside them, the order button, then the stock check box and "Bieżący"
// (OK and Cancel stand at the right end).

#include <cstdint>
#include <vector>

namespace orv::trade {

enum class BottomBarItem : std::uint8_t {
    kPodglad,
    kAkceptuj,
    kZamow,
    kSpecyfikacja,
    kPomocniczyZakup,
    kAktualizuj,
    kBiezacy,
};

struct BottomBarShown {
    bool Podglad = false;
    bool Akceptuj = false;
    bool Zamow = false;
    bool Specyfikacja = false;
    bool PomocniczyZakup = false;
    bool Aktualizuj = false;
    bool Biezacy = false;
};

// The shown items in their order.  "Specyfikacja" follows "Akceptuj" when
// the preview and accept buttons both show, else the preview button (or
// stands first without it); the auxiliary purchase follows "Specyfikacja",
// else the preview button (or stands first).
std::vector<BottomBarItem> BottomBarOrder(const BottomBarShown& shown);

}  // namespace orv::trade
