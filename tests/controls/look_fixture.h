#pragma once

// A fixture for window tests that switch to the colour theme: the classic
// look comes back after each test.

#include "controls/drawing/color_theme.h"

#include <gtest/gtest.h>

namespace orv::test {

class LookRestoringTest : public ::testing::Test {
protected:
    void TearDown() override { orv::controls::SetColorTheme(0); }
};

}  // namespace orv::test
