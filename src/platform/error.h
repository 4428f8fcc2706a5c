#pragma once

#include <stdexcept>
#include <string>

namespace orv {

// Root of every error the program raises on purpose.  Each condition the
// program names gets its own subclass (declared beside the code that raises
// it), keeping the message text the user sees.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orv
