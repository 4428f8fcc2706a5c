#pragma once

// The process-wide random-byte generator behind record keys, temporary names
// and other short identifiers (identifiers only; never keys or passwords).
//
// A 256-byte permutation state stirred byte by byte.  The process-wide
// instance is seeded once from the operating system's random source
// (getrandom); TRandomState can also be seeded explicitly, which gives a
// repeatable sequence.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace orv::util {

class TRandomState {
public:
    // The fixed start: indexes 1, 3, 5, 7, 11, S[n] = 255 - n, then stirred
    // with 255 down to 0.  Nothing random yet.
    TRandomState();

    // Mixes seed bytes in, then stirs with 0 up to 255: the state as it is
    // left after start-up.
    void Seed(std::span<const unsigned char> seed);

    void Stir(unsigned char x);
    // Four stirs with the bytes of w, lowest byte first.
    void StirWord(uint32_t w);

    // Count bytes, each one stir with 0 followed by reading the last output.
    std::string GetRandomBytes(int count);

private:
    std::array<unsigned char, 256> s_{};
    unsigned char i_ = 1, j_ = 3, k_ = 5, l_ = 7, z_ = 11;
};

// Count bytes from the process-wide generator (seeded from getrandom on first
// use; safe to call from any thread).  Returns 0 as the original routine did.
int GetRandomBytes(int count, std::string& out);

// Every byte mapped into 32..131: while b > 131, b -= 100; then b < 32 gets 50
// added.
std::string BytesToPrintable(const std::string& s);
// Every byte b mod 62 mapped to "0".."9", "A".."Z", "a".."z".
std::string BytesToAlnum(const std::string& s);

// N characters from 32..131: the text of a new record key.
std::string RandomPrintableString(int n);
// N characters from "0".."9" and "a".."z": temporary names.
std::string RandomAlnumLower(int n);

}  // namespace orv::util
