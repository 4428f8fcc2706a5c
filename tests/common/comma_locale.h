#pragma once

// The C library's numeric locale set to pl_PL.UTF-8 (decimal comma) for
// the life of the object, and put back afterwards.  It is the state
// QApplication leaves a process in until RestoreNumericLocale
// (controls/system/application_setup.h) runs: tests of code that writes or
// reads numbers hold one, so that a printf or strtod on such a path shows
// whatever the test main did.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace orv::test {

class CommaLocale {
public:
    CommaLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        const bool set = std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") != nullptr;
        EXPECT_TRUE(set) << "the pl_PL.UTF-8 locale is missing: tools/setup.sh makes it";
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

}  // namespace orv::test
