#pragma once

// The program's folders in a private home for the time of a scene: HOME
// points at the folder, the XDG folders are unset, and everything comes
// back when the scene ends.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::gallery {

class PrivateHome {
public:
    explicit PrivateHome(const std::string& home)
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            ::unsetenv(name);
        }
        ::setenv("HOME", home.c_str(), 1);
    }
    ~PrivateHome()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace orv::gallery
