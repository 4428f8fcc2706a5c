#pragma once

namespace orv::util {

// Sets a flag for its life and gives it back its old value at the end, so
// that nested holds of one flag leave it as they found it.
class FlagHold {
public:
    explicit FlagHold(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagHold() { flag_ = old_; }
    FlagHold(const FlagHold&) = delete;
    FlagHold& operator=(const FlagHold&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace orv::util
