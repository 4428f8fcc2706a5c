#pragma once

// Users and rights.  With the users function on (company settings, section
// "inne", key "wluzytk") the people who work with the program are employees
// of the own company marked as users; each carries a TUzytkownik: whether
// it is a user, the rights granted to it and the check value of its
// password.
//
// Stored text (one field of the employee record): empty for an employee who
// is not a user; otherwise the granted right numbers in ascending order as
// packed integers joined with TAB, the byte 0x95, and the password's check
// value, the whole escaped for nesting.  The check value is either a salted
// hash (password_hash.h) or, as older versions wrote it, the CRC-32 of the
// password as a packed 64-bit integer.  A CRC-32 is accepted once at log-on
// and then replaced by a salted hash.
//
// The CRC-32 of the empty text (the packed 0, which older versions wrote for
// a user without a password and which a new user holds) means that no
// password is set, and so does a salted hash of the empty text: no text,
// the empty one included, logs such a user on.  The user sets a password
// first (the log-in asks for one), so nobody works under a user's name
// without a password.  A check value that is neither form (missing,
// damaged) refuses every password.

#include "util/records/str_obj.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::model {

// The rights; the enumerators are the stored numbers.
enum class UserRight : std::uint8_t {
    kUsers = 0,           // adding and removing users, editing their rights
    kSettings = 1,        // the program settings window
    kDocuments = 2,       // editing documents
    kGoods = 3,           // editing goods
    kCompanies = 4,       // editing companies; also organizer reminders
    kTaxes = 5,           // the tax sections and the waste records
    kReports = 6,         // reports
    kOther = 7,           // backup, recycle bin, import and export, calendar, ...
    kDiscount = 8,        // the discount of document positions
    kPriceLevels = 9,     // price levels
    kPaymentMethod = 10,  // the payment-method field of a document
    kPaymentTerm = 11,    // the payment-term field of a document
    kInvoiceNeeded = 12,  // the invoice-needed field of a document
    kIssuedBy = 13,       // the persons offered for the issued-by field
    kCurrentReports = 14,
    kCreateGoods = 15,      // a new goods item from the document editor
    kCreateCompanies = 16,  // a new company from the document editor
};

inline constexpr int kUserRightCount = 17;
using UserRights = std::bitset<kUserRightCount>;

// The name of right 0..16 ("Dodawanie i usuwanie użytkowników", ...); none
// for any other number.
[[nodiscard]] std::optional<std::string> UserRightName(int right);

// The outcome of a password check.
enum class PasswordCheck {
    kRefused,
    kAccepted,
    // Accepted against an old CRC-32 check value, which is now replaced by
    // a salted hash: the caller saves the employee card.
    kAcceptedAndUpgraded,
};

class TUzytkownik : public util::TStr {
public:
    bool IsUser = false;
    UserRights Rights = UserRights().set();

    std::string GetAsString() const override;
    // A non-empty text makes the employee a user and sets the rights and
    // the check value; the empty text only clears IsUser.
    void SetAsString(std::string_view text) override;

    // The granted numbers as packed integers joined with TAB, and back
    // (numbers above 16 are ignored, repeated ones count once).
    std::string RightsToText() const;
    void TextToRights(std::string_view text);

    bool HasRight(UserRight right) const { return Rights.test(static_cast<size_t>(right)); }
    void SetRight(UserRight right, bool granted) { Rights.set(static_cast<size_t>(right), granted); }

    // Whether the password is the user's; an old CRC-32 check value that
    // matches is replaced by a salted hash.  Refused for every text while no
    // password is set.
    [[nodiscard]] PasswordCheck CheckPassword(std::string_view password);
    // Whether a password is set (the check value is not that of the empty
    // text).
    bool HasPassword() const;
    // Stores a salted hash of the new password; the empty text removes the
    // password (the user then sets one at the next log-on).
    void SetPassword(std::string_view password);
    // The stored check value (for tests and the network copy).
    const std::string& PasswordCheckValue() const { return passwordCheck_; }

private:
    // The packed 0, the CRC-32 of the empty text: no password set.
    std::string passwordCheck_ = " ";
};

}  // namespace orv::model
