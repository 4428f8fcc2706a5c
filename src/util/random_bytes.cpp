#include "util/random_bytes.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <mutex>

namespace orv::util {

TRandomState::TRandomState()
{
    for (int n = 0; n < 256; ++n)
        s_[n] = static_cast<unsigned char>(255 - n);
    for (int x = 255; x >= 0; --x)
        Stir(static_cast<unsigned char>(x));
}

void TRandomState::Seed(std::span<const unsigned char> seed)
{
    for (unsigned char b : seed)
        Stir(b);
    for (int x = 0; x <= 255; ++x)
        Stir(static_cast<unsigned char>(x));
}

void TRandomState::Stir(unsigned char x)
{
    // All arithmetic is on bytes, so modulo 256.
    j_ = static_cast<unsigned char>(j_ + s_[i_]);
    ++i_;
    const unsigned char m = z_;
    const unsigned char t = s_[m];
    s_[m] = s_[j_];
    s_[j_] = s_[l_];
    s_[l_] = s_[i_];
    s_[i_] = t;
    k_ = static_cast<unsigned char>(k_ + s_[t]);
    const unsigned char a = s_[static_cast<unsigned char>(s_[j_] + s_[i_])];
    const unsigned char b = s_[s_[static_cast<unsigned char>(s_[l_] + s_[m] + s_[k_])]];
    z_ = static_cast<unsigned char>(a ^ x ^ b);
    l_ = x;
}

void TRandomState::StirWord(uint32_t w)
{
    for (int n = 0; n < 4; ++n)
        Stir(static_cast<unsigned char>(w >> (8 * n)));
}

std::string TRandomState::GetRandomBytes(int count)
{
    std::string out(count > 0 ? static_cast<size_t>(count) : 0, '\0');
    for (char& c : out) {
        Stir(0);
        c = static_cast<char>(z_);
    }
    return out;
}

namespace {

struct Global {
    std::mutex lock;
    TRandomState state;

    Global()
    {
        std::array<unsigned char, 64> seed{};
        size_t got = 0;
        while (got < seed.size()) {
            const ssize_t n = getrandom(seed.data() + got, seed.size() - got, 0);
            if (n > 0)
                got += static_cast<size_t>(n);
            else if (n < 0 && errno != EINTR)
                break;
        }
        if (got < seed.size()) {
            // No random source: fall back on the clock, as the generator did
            // before there was one.
            const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
            state.StirWord(static_cast<uint32_t>(now));
            state.StirWord(static_cast<uint32_t>(now >> 32));
        }
        state.Seed(seed);
    }
};

Global& TheGenerator()
{
    static Global g;
    return g;
}

}  // namespace

int GetRandomBytes(int count, std::string& out)
{
    Global& g = TheGenerator();
    std::lock_guard guard(g.lock);
    out = g.state.GetRandomBytes(count);
    return 0;
}

std::string BytesToPrintable(const std::string& s)
{
    std::string out(s);
    for (char& c : out) {
        int b = static_cast<unsigned char>(c);
        while (b > 131)
            b -= 100;
        if (b < 32)
            b += 50;
        c = static_cast<char>(b);
    }
    return out;
}

std::string BytesToAlnum(const std::string& s)
{
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string out(s);
    for (char& c : out)
        c = kDigits[static_cast<unsigned char>(c) % 62];
    return out;
}

std::string RandomPrintableString(int n)
{
    std::string bytes;
    GetRandomBytes(n, bytes);
    return BytesToPrintable(bytes);
}

std::string RandomAlnumLower(int n)
{
    std::string bytes;
    GetRandomBytes(n, bytes);
    std::string out = BytesToAlnum(bytes);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

}  // namespace orv::util
