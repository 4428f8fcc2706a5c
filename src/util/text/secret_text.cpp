/*
 * Zeroes the held bytes before the text is replaced or freed, using explicit_bzero because the
 * optimiser may not drop it.
 */
#include "util/text/secret_text.h"

#include <string.h>

namespace orv::util {

SecretText& SecretText::operator=(const SecretText& other)
{
    if (this != &other) {
        Wipe();
        text_ = other.text_;
    }
    return *this;
}

SecretText::~SecretText() { Wipe(); }

void SecretText::Wipe()
{
    if (!text_.empty())
        explicit_bzero(text_.data(), text_.size());
    text_.clear();
}

}  // namespace orv::util
