#include "model/people/user_rights.h"

#include "model/people/password_hash.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <array>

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

PasswordCheck TUzytkownik::CheckPassword(std::string_view password)
{
    if (IsPasswordHash(passwordCheck_))
        return VerifyPassword(password, passwordCheck_) ? PasswordCheck::kAccepted : PasswordCheck::kRefused;
    if (passwordCheck_.empty())
        return PasswordCheck::kRefused;
    std::int64_t crc = -1;
    try {
        crc = PackedToInt64(passwordCheck_);
    } catch (const ConvertError&) {
        return PasswordCheck::kRefused;
    }
    if (crc < 0 || crc > 0xFFFFFFFFLL || static_cast<std::uint32_t>(crc) != StringCrc32(password))
        return PasswordCheck::kRefused;
    SetPassword(password);
    return PasswordCheck::kAcceptedAndUpgraded;
}

void TUzytkownik::SetPassword(std::string_view password) { passwordCheck_ = HashPassword(password); }

}  // namespace orv::model
