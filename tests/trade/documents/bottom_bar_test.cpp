/*
 * Checks the order in which the bottom bar's buttons stand for a given set of shown ones. Each
 * case passes its flags to BottomBarOrder and compares the whole list, so a missing, extra or
 * misplaced button fails it.
 */
#include "trade/documents/bottom_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using I = BottomBarItem;

struct BarCase {
    // Becomes the end of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* Name;
    BottomBarShown Shown;
    std::vector<I> Order;
};

class BottomBarTest : public testing::TestWithParam<BarCase> {};

TEST_P(BottomBarTest, ButtonsStandInTheirOrder) { EXPECT_EQ(BottomBarOrder(GetParam().Shown), GetParam().Order); }

// kSpecyfikacja is the button that moves: it follows kAkceptuj when both that and kPodglad are
// shown, follows kPodglad when kAkceptuj is missing, and comes first when kPodglad is missing.
INSTANTIATE_TEST_SUITE_P(
    Shown, BottomBarTest,
    testing::Values(
        BarCase{"ItemisedListAfterAccept",
                {.Podglad = true, .Akceptuj = true, .Specyfikacja = true, .Aktualizuj = true, .Biezacy = true},
                {I::kPodglad, I::kAkceptuj, I::kSpecyfikacja, I::kAktualizuj, I::kBiezacy}},
        BarCase{"ItemisedListInTheAcceptPlace",
                {.Podglad = true, .Specyfikacja = true, .PomocniczyZakup = true},
                {I::kPodglad, I::kSpecyfikacja, I::kPomocniczyZakup}},
        BarCase{"ItemisedListInThePreviewPlace",
                {.Akceptuj = true, .Specyfikacja = true, .Aktualizuj = true},
                {I::kSpecyfikacja, I::kAkceptuj, I::kAktualizuj}},
        BarCase{"AuxiliaryPurchaseAtThePreviewsEdge",
                {.Podglad = true, .Akceptuj = true, .PomocniczyZakup = true, .Biezacy = true},
                {I::kPodglad, I::kPomocniczyZakup, I::kAkceptuj, I::kBiezacy}},
        BarCase{"OrderButtonAfterAccept",
                {.Akceptuj = true, .Zamow = true, .Aktualizuj = true},
                {I::kAkceptuj, I::kZamow, I::kAktualizuj}},
        BarCase{"CheckBoxesAlone", {.Aktualizuj = true, .Biezacy = true}, {I::kAktualizuj, I::kBiezacy}},
        BarCase{"Nothing", {}, {}}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orv::trade
