#include "model/people/user_rights.h"

#include "model/people/password_hash.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

const std::array<std::string, kUserRightCount>& RightNames()
{
    static const std::array<std::string, kUserRightCount> names = {
        "Dodawanie i usuwanie użytkowników"_w,
        "Ustawienia programu"_w,
        "Edycja dokumentów"_w,
        "Edycja towarów"_w,
        "Edycja firm"_w,
        "Podatki"_w,
        "Raporty"_w,
        "Inne"_w,
        "Rabat"_w,
        "Poziomy"_w,
        "Sposób zapłaty"_w,
        "Termin zapłaty"_w,
        "Potrzebna faktura"_w,
        "Wpisz do pola Wystawił(a) na dokumentach"_w,
        "Raporty bieżące"_w,
        "Tworzenie towarów przy edycji dokumentów"_w,
        "Tworzenie firm przy edycji dokumentów"_w,
    };
    return names;
}

}  // namespace

std::optional<std::string> UserRightName(int right)
{
    if (right < 0 || right >= kUserRightCount)
        return std::nullopt;
    return RightNames()[static_cast<size_t>(right)];
}

std::string TUzytkownik::GetAsString() const
{
    if (!IsUser)
        return {};
    return EscapeNestedSeparators(RightsToText() + kFieldSeparator + passwordCheck_);
}

void TUzytkownik::SetAsString(std::string_view text)
{
    IsUser = !text.empty();
    if (text.empty())
        return;
    const std::string plain = UnescapeNestedSeparators(text);
    const size_t separator = plain.find(kFieldSeparator);
    TextToRights(std::string_view(plain).substr(0, separator));
    // Without the separator there is no check value: no password passes.
    passwordCheck_ = separator == std::string::npos ? std::string() : plain.substr(separator + 1);
}

std::string TUzytkownik::RightsToText() const
{
    std::string text;
    for (int right = 0; right < kUserRightCount; ++right) {
        if (!Rights.test(static_cast<size_t>(right)))
            continue;
        if (!text.empty())
            text += kListSeparator;
        text += IntToPacked(right);
    }
    return text;
}

void TUzytkownik::TextToRights(std::string_view text)
{
    const TStringList items = SplitToList(text, kListSeparator);
    Rights.reset();
    for (int right = 0; right < kUserRightCount; ++right) {
        const std::string packed = IntToPacked(right);
        for (const TStringItem& item : items)
            if (item.Str == packed) {
                Rights.set(static_cast<size_t>(right));
                break;
            }
    }
}

namespace {

// The check value of a user without a password.
const std::string& NoPasswordCheck()
{
    static const std::string value = IntToPacked(0);
    return value;
}

// The CRC-32 an old check value holds; none when it is not one.
std::optional<std::uint32_t> StoredCrc32(const std::string& value)
{
    if (value.empty() || IsPasswordHash(value))
        return std::nullopt;
    try {
        const std::int64_t crc = PackedToInt64(value);
        if (crc < 0 || crc > 0xFFFFFFFFLL)
            return std::nullopt;
        return static_cast<std::uint32_t>(crc);
    } catch (const ConvertError&) {
        // The error's text would quote the password-derived bytes; the log
        // names the fault only.
        platform::LogLine("reading a stored password check: the value is no packed number");
        return std::nullopt;
    }
}

}  // namespace

PasswordCheck TUzytkownik::CheckPassword(std::string_view password)
{
    if (IsPasswordHash(passwordCheck_)) {
        // The hash of the empty text is no password: it logs nobody on.
        if (password.empty() || !VerifyPassword(password, passwordCheck_))
            return PasswordCheck::kRefused;
        return PasswordCheck::kAccepted;
    }
    // The CRC-32 0 is that of the empty text: no password is set.
    const std::optional<std::uint32_t> crc = StoredCrc32(passwordCheck_);
    if (!crc || *crc == 0 || *crc != StringCrc32(password))
        return PasswordCheck::kRefused;
    SetPassword(password);
    return PasswordCheck::kAcceptedAndUpgraded;
}

bool TUzytkownik::HasPassword() const
{
    if (IsPasswordHash(passwordCheck_))
        return !VerifyPassword("", passwordCheck_);
    // A damaged value counts as a password nobody knows.
    return StoredCrc32(passwordCheck_) != std::uint32_t{0};
}

void TUzytkownik::SetPassword(std::string_view password)
{
    passwordCheck_ = password.empty() ? NoPasswordCheck() : HashPassword(password);
}

}  // namespace orv::model
