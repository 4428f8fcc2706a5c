/*
 * Builds the bar in three stages: the preview, accept and order buttons are appended, the two side
 * buttons are then inserted by looking up a neighbour already placed, and the remaining items go
 * to the end.
 */
#include "trade/documents/bottom_bar.h"

#include <algorithm>
#include <optional>

namespace orv::trade {

std::vector<BottomBarItem> BottomBarOrder(const BottomBarShown& shown)
{
    using I = BottomBarItem;
    std::vector<I> order;
    if (shown.Podglad)
        order.push_back(I::kPodglad);
    if (shown.Akceptuj)
        order.push_back(I::kAkceptuj);
    if (shown.Zamow)
        order.push_back(I::kZamow);
    // Right after the item given, or at the front without one.
    const auto after = [&order](std::optional<I> item, I placed) {
        // The item named must already be in the list: a failed find gives end(), and the + 1 would
        // step past it. The calls below keep this by naming only items whose flag is set. With the
        // first five flags set, the result is Podglad, Akceptuj, Specyfikacja, PomocniczyZakup,
        // Zamow.
        const auto at = item ? std::find(order.begin(), order.end(), *item) + 1 : order.begin();
        order.insert(at, placed);
    };
    const std::optional<I> preview = shown.Podglad ? std::optional(I::kPodglad) : std::nullopt;
    if (shown.Specyfikacja)
        after(shown.Podglad && shown.Akceptuj ? std::optional(I::kAkceptuj) : preview, I::kSpecyfikacja);
    if (shown.PomocniczyZakup)
        after(shown.Specyfikacja ? std::optional(I::kSpecyfikacja) : preview, I::kPomocniczyZakup);
    if (shown.Aktualizuj)
        order.push_back(I::kAktualizuj);
    if (shown.Biezacy)
        order.push_back(I::kBiezacy);
    return order;
}

}  // namespace orv::trade
