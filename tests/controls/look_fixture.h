#pragma once

// A fixture for window tests that switch to the colour theme: the classic
// look, and with it the classic program font, comes back after each test.

#include "controls/drawing/color_theme.h"
#include "controls/text/fonts.h"

#include <gtest/gtest.h>

namespace orv::test {

class LookRestoringTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        orv::controls::SetColorTheme(0);
        if (orv::controls::ProgramFontName() != "Arial" || orv::controls::ProgramFontHeight() != -12)
            orv::controls::SetProgramFont("Arial", -12);
    }
};

}  // namespace orv::test
