/*
 * Checks how the names of cost estimate positions are taken out of one packed text value.
 */
#include "app/queries/document_search.h"

#include "store/text_ini_file.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(CostEstimatePositionNames, EveryRecordOfEverySectionGivesTabAndItsName)
{
    store::TTextIniFile positions{""};
    // \x95 ends a name, \x96 parts records and \x98 sections. The literals are split because a
    // following 1 or C would be read as part of the hex escape.
    positions.WriteString("e", "grupy",
                          "Kawa\x95"
                          "1\x96Herbata\x98"
                          "Cukier\x95"
                          "2");
    // A record without a field separator names nothing.
    EXPECT_EQ(CostEstimatePositionNames(positions, "e"), "\tKawa\t\t"
                                                         "Cukier");
    EXPECT_EQ(CostEstimatePositionNames(positions, "none"), "");
}

}  // namespace
}  // namespace orv::app
