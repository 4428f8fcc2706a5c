#pragma once

// A password held in memory only: wiped when replaced or destroyed, with no
// way to print it.  Whoever reads it with Reveal hands it straight to the
// library that needs it and never into an address, a message or the log.

#include <string>

namespace orv::util {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string text) : text_(std::move(text)) {}
    SecretText(const SecretText& other) : text_(other.text_) {}
    SecretText& operator=(const SecretText& other);
    ~SecretText();
    const std::string& Reveal() const { return text_; }
    bool Empty() const { return text_.empty(); }

private:
    void Wipe();
    std::string text_;
};

}  // namespace orv::util
