/*
 * Checks bank numbers and codes and lays out an account number while it is typed. Formatting first
 * picks a mask from the letters and digits typed so far, then hands text and mask to
 * ApplyInputMask, which drops misfits and puts the spaces in. The IBAN check and the choice
 * between masks look past separators, while the BIC check takes the text as it stands, so a space
 * or a small letter fails it.
 */
#include "util/company/bank_account.h"

#include "util/company/company_data.h"

#include <algorithm>

namespace orv::util {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string AsciiAlnum(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (IsDigit(c) || IsLetter(c))
            out += c;
    return out;
}

constexpr std::string_view kAccountMask = "AA nnnn nnnn nnnn nnnn nnnn nnnn";
constexpr int kNrbDigits = 26;

}  // namespace

int CountAsciiDigits(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), IsDigit));
}

bool IsValidIban(std::string_view text)
{
    const std::string t = AsciiAlnum(text);
    if (t.size() < 5 || !IsLetter(t[0]) || !IsLetter(t[1]) || !IsDigit(t[2]) || !IsDigit(t[3]))
        return false;
    const std::string moved = t.substr(4) + t.substr(0, 4);
    int remainder = 0;
    for (char c : moved) {
        if (IsDigit(c)) {
            remainder = (remainder * 10 + (c - '0')) % 97;
        } else {
            // A letter stands for two decimal digits, hence the factor 100: with remainder 5, "C"
            // (12) gives 512 % 97 = 27.
            const int value = ToUpper(c) - 'A' + 10;
            remainder = (remainder * 100 + value) % 97;
        }
    }
    return remainder == 1;
}

std::string AccountNumberMask(std::string_view text)
{
    std::string mask(kAccountMask);
    const std::string s = AsciiAlnum(text);
    // The two added slots make 28, room for a prefix in front of all 26 digits.
    if (s.size() >= 2 && IsLetter(s[0]) && IsLetter(s[1]))
        mask.insert(2, " nn");
    else if (!s.empty() && IsLetter(s[0]) && CountAsciiDigits(text) == kNrbDigits)
        mask += 'n';
    return mask;
}

std::string FormatAccountNumber(std::string_view text, AccountFormatOptions options)
{
    return ApplyInputMask(text, AccountNumberMask(text), options.AfterBackspace ? 0 : 1);
}

bool IsValidBic(std::string_view text)
{
    if (text.size() != 8 && text.size() != 11)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i < 6 ? !IsUpper(c) : !(IsUpper(c) || IsDigit(c)))
            return false;
    }
    return true;
}

}  // namespace orv::util
