/*
 * Pins how a user's rights and password check value are stored, how a password is tested against
 * that value, and what the logged-in user may do. The stored text is a TAB-separated list of
 * packed right numbers, a separator and the check value, which is a CRC-32 in older records and a
 * salted hash in newer ones. Most password tests build this text by hand and read it with
 * SetAsString, so old and damaged values take the same path as real ones. The last group puts
 * users of several companies in a list, because the answer of UserMay depends on who is logged in
 * and on who else holds rights.
 */
#include "model/people/user_rights.h"

#include "../../util/test_bytes.h"
#include "../cards/card_test_support.h"
#include "model/people/employees.h"
#include "model/people/password_hash.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::test::Bytes;

namespace {

const std::string F = Bytes({0x95});

// A user's stored text as older versions wrote it: the password's CRC-32.
std::string OldUserText(const std::string& rights, std::string_view password)
{
    // The separator is escaped because this text is itself one field of an employee record, which
    // a plain 0x95 would cut in two.
    return EscapeNestedSeparators(rights + F + Int64ToPacked(StringCrc32(password)));
}

TEST(UserRights, StoredTextOfAUser)
{
    TUzytkownik user;
    EXPECT_EQ(user.GetAsString(), "");  // not a user yet
    // The rights are numbered 0 to 16, and a new user starts with all of them.
    EXPECT_EQ(user.Rights.count(), 17u);

    user.IsUser = true;
    user.Rights.reset();
    // A small packed number is one byte, 0x20 plus the value, so right 16 is stored as 0x30, the
    // character "0".
    user.SetRight(UserRight::kUsers, true);
    user.SetRight(UserRight::kDocuments, true);
    user.SetRight(UserRight::kCreateCompanies, true);
    // " " "\"" "0" are the packed 0, 2 and 16; 0x95 escapes to 0x97.
    EXPECT_EQ(user.GetAsString(), " \t\"\t0" + Bytes({0x97}) + " ");

    TUzytkownik read;
    read.SetAsString(user.GetAsString());
    EXPECT_TRUE(read.IsUser);
    EXPECT_EQ(read.Rights, user.Rights);
    EXPECT_EQ(read.GetAsString(), user.GetAsString());
}

TEST(UserRights, ReadingIgnoresUnknownAndRepeatedNumbersAndKeepsValuesOnEmptyText)
{
    TUzytkownik user;
    // 17 is the first number past the last right and 300 lies far beyond it; both are dropped, and
    // the second 3 adds nothing. Writing the rights back therefore gives a single 3.
    user.SetAsString(EscapeNestedSeparators(IntToPacked(3) + "\t" + IntToPacked(17) + "\t" + IntToPacked(3) + "\t" +
                                            IntToPacked(300) + F + " "));
    EXPECT_TRUE(user.IsUser);
    EXPECT_EQ(user.Rights, UserRights().set(3));
    EXPECT_EQ(user.RightsToText(), IntToPacked(3));

    // Empty text clears only the user mark. The rights read before stay, so an object that is
    // reused doesn't return to its defaults.
    user.SetAsString("");
    EXPECT_FALSE(user.IsUser);
    EXPECT_EQ(user.Rights, UserRights().set(3));
}

TEST(UserRights, NamesOfTheRights)
{
    EXPECT_EQ(UserRightName(0), "Dodawanie i usuwanie użytkowników"_w);
    EXPECT_EQ(UserRightName(13), "Wpisz do pola Wystawił(a) na dokumentach"_w);
    EXPECT_EQ(UserRightName(16), "Tworzenie firm przy edycji dokumentów"_w);
    EXPECT_EQ(UserRightName(17), std::nullopt);
    EXPECT_EQ(UserRightName(-1), std::nullopt);
}

TEST(UserPasswords, AUserWithoutAPasswordIsLoggedOnByNoTextNotEvenTheEmptyOne)
{
    // A new user; one stored by older versions without a password (the
    // CRC-32 of the empty text); one whose password was removed; one whose
    // salted hash is that of the empty text.
    TUzytkownik fresh;
    TUzytkownik old;
    // The CRC-32 of the empty text is 0, so a user without a password has the same check value as
    // one whose password is empty. It has to be taken as no password, or the empty text would log
    // the user on.
    old.SetAsString(OldUserText(IntToPacked(2), ""));
    TUzytkownik removed;
    removed.SetPassword("tajne");
    removed.SetPassword("");
    TUzytkownik emptyHash;
    // This is a well-formed hash that the empty text would match, so a check for an empty field
    // alone wouldn't catch it.
    emptyHash.SetAsString(EscapeNestedSeparators(IntToPacked(2) + F + HashPassword("")));
    for (TUzytkownik* user : {&fresh, &old, &removed, &emptyHash}) {
        // Taken before the checks, to show that a refusal doesn't trigger the upgrade of an old
        // value.
        const std::string stored = user->GetAsString();
        EXPECT_FALSE(user->HasPassword()) << stored;
        for (const char* text : {"", " ", "x"})
            EXPECT_EQ(user->CheckPassword(text), PasswordCheck::kRefused) << stored << " '" << text << "'";
        // Refusing changes nothing stored.
        EXPECT_EQ(user->GetAsString(), stored);
    }
    // The stored form of no password stays the one older versions read.
    EXPECT_EQ(removed.GetAsString(), fresh.GetAsString());

    fresh.SetPassword("pierwsze");
    EXPECT_TRUE(fresh.HasPassword());
    EXPECT_EQ(fresh.CheckPassword("pierwsze"), PasswordCheck::kAccepted);
    EXPECT_EQ(fresh.CheckPassword(""), PasswordCheck::kRefused);
}

TEST(UserPasswords, AnOldCheckValueIsAcceptedOnceAndReplacedByASaltedHash)
{
    TUzytkownik user;
    const std::string old = OldUserText(IntToPacked(1), "Tajne hasło"_w);
    user.SetAsString(old);
    // Only the case of the first letter differs. A wrong password must leave the old value alone,
    // or the hash of a wrong text would replace it.
    EXPECT_EQ(user.CheckPassword("tajne hasło"_w), PasswordCheck::kRefused);
    EXPECT_EQ(user.GetAsString(), old);

    // The upgrade has to happen here, as the password's text is known only during a successful
    // check; the CRC-32 can't be turned into a salted hash without it.
    EXPECT_EQ(user.CheckPassword("Tajne hasło"_w), PasswordCheck::kAcceptedAndUpgraded);
    const std::string upgraded = user.GetAsString();
    EXPECT_NE(upgraded, old);
    EXPECT_EQ(upgraded.find(std::to_string(StringCrc32("Tajne hasło"_w))), std::string::npos);

    TUzytkownik read;
    read.SetAsString(upgraded);
    EXPECT_EQ(read.PasswordCheckValue(), user.PasswordCheckValue());
    // After the stored text is read back, the same password gives plain kAccepted: the new form
    // needs no second upgrade.
    EXPECT_EQ(read.CheckPassword("Tajne hasło"_w), PasswordCheck::kAccepted);
    EXPECT_EQ(read.CheckPassword("Inne"), PasswordCheck::kRefused);
}

TEST(UserPasswords, EqualPasswordsGiveDifferentHashes)
{
    TUzytkownik a;
    TUzytkownik b;
    a.SetPassword("haslo");
    b.SetPassword("haslo");
    // Each call draws its own salt, so equal passwords can't be recognised by comparing stored
    // values.
    EXPECT_NE(a.PasswordCheckValue(), b.PasswordCheckValue());
    EXPECT_EQ(a.CheckPassword("haslo"), PasswordCheck::kAccepted);
    EXPECT_EQ(b.CheckPassword("haslo"), PasswordCheck::kAccepted);
    // The hash form holds no byte of a packed number's first place, no
    // record separator and no TAB.
    const unsigned char first = static_cast<unsigned char>(a.PasswordCheckValue()[0]);
    // A packed number begins with a byte from 0x20 to 0x84. Starting outside that range lets a
    // reader tell a hash from an old CRC-32 by the first byte.
    EXPECT_TRUE(first < 0x20 || first > 0x84);
    // A byte from 0x95 to 0x9A inside the hash would be taken for a separator and break up the
    // record around it.
    for (unsigned char c : a.PasswordCheckValue())
        EXPECT_TRUE(c != '\t' && (c < 0x95 || c > 0x9A)) << int(c);
}

TEST(UserPasswords, DamagedOrMissingCheckValuesRefuseEveryPassword)
{
    const std::string hash = HashPassword("x");
    // The values are an empty field, a stray byte, a hash cut short by four characters, hashes
    // whose number is zero or too large, and 0x100000000. The last is one more than 32 bits can
    // hold; cut down to 32 bits it would become 0 and pass for a different check value.
    for (const std::string& value :
         {std::string(), std::string("\x01"), hash.substr(0, hash.size() - 4),
          std::string(kPasswordHashMarker) + "0$AAAA$AAAA", std::string(kPasswordHashMarker) + "99999999999$AAAA$AAAA",
          Int64ToPacked(0x100000000LL)}) {
        TUzytkownik user;
        user.SetAsString(EscapeNestedSeparators(IntToPacked(0) + F + value));
        EXPECT_EQ(user.CheckPassword(""), PasswordCheck::kRefused) << value;
        EXPECT_EQ(user.CheckPassword("x"), PasswordCheck::kRefused) << value;
    }
    // A user text without the separator has no check value at all.
    TUzytkownik user;
    // The right number alone still makes this a user, but one whom no password can log on.
    user.SetAsString(IntToPacked(0));
    EXPECT_TRUE(user.IsUser);
    EXPECT_EQ(user.CheckPassword(""), PasswordCheck::kRefused);
}

// ---- Rights of the logged-in user ------------------------------------------------------

class UserMayTest : public ::testing::Test {
protected:
    CardServicesFixture fixture;
    TPracownicyLista employees{fixture.Services()};

    // Clears the rights a new employee starts with before granting the listed ones. Without that
    // everybody would hold every right, and no test could have a right without a holder.
    TPracownik* AddUser(const std::string& firma, const std::string& name, std::initializer_list<UserRight> rights)
    {
        TPracownik* employee = employees.FindOrCreate(name, firma, kMarker0);
        employee->User.IsUser = true;
        employee->User.Rights.reset();
        for (UserRight right : rights)
            employee->User.SetRight(right, true);
        return employee;
    }
};

TEST_F(UserMayTest, EverythingWhileTheUsersFunctionIsOff)
{
    // The list is empty and nobody is logged in, yet the answer is yes: while the function is off,
    // neither is asked about.
    EXPECT_TRUE(UserMay(UserRight::kTaxes, fixture.Users, employees));
}

TEST_F(UserMayTest, FirstRightsForEverybodyUntilEachHasAHolderThenOnlyTheHolders)
{
    fixture.Users.On = true;
    fixture.Page.Employees = &employees;
    TPracownik* admin = AddUser("Moja firma", "Anna Admin", {UserRight::kUsers, UserRight::kSettings});
    TPracownik* clerk = AddUser("Moja firma", "Jan Nowak", {UserRight::kDocuments});
    // This user and the next have kCompanies set, but neither counts as a holder: one belongs to
    // another company, the other is no longer a user. The right is therefore still without a
    // holder.
    AddUser("Beta", "Obcy Klient", {UserRight::kCompanies});  // not of the own company
    TPracownik* former = AddUser("Moja firma", "Ex Pracownik", {UserRight::kCompanies});
    former->User.IsUser = false;  // no longer a user

    // Nobody holds "Edycja firm": the first rights are open to whoever logs
    // in, but not to nobody while the company has users.
    EXPECT_FALSE(UserMay(UserRight::kSettings, fixture.Users, employees));
    EXPECT_FALSE(UserMay(UserRight::kDocuments, fixture.Users, employees));  // nobody logged in
    fixture.Users.Employee = clerk;
    // The clerk has only kDocuments. kCompanies is open as one of the first rights, while kTaxes
    // is not among them and needs to be held.
    EXPECT_TRUE(UserMay(UserRight::kCompanies, fixture.Users, employees));
    EXPECT_TRUE(UserMay(UserRight::kDocuments, fixture.Users, employees));
    EXPECT_FALSE(UserMay(UserRight::kTaxes, fixture.Users, employees));

    // This gives the last of the three first rights a holder and closes them together. kUsers and
    // kSettings had one from the start, yet stayed open until now.
    admin->User.SetRight(UserRight::kCompanies, true);
    EXPECT_FALSE(UserMay(UserRight::kSettings, fixture.Users, employees));
    EXPECT_FALSE(UserMay(UserRight::kUsers, fixture.Users, employees));
    fixture.Users.Employee = admin;
    EXPECT_TRUE(UserMay(UserRight::kUsers, fixture.Users, employees));
}

TEST_F(UserMayTest, WithoutAnyUserTheFirstRightsAreOpenToNobodyLoggedIn)
{
    fixture.Users.On = true;
    fixture.Page.Employees = &employees;
    TPracownik* staff = AddUser("Moja firma", "Jan Nowak", {});
    staff->User.IsUser = false;  // an employee, not a user
    // Without this opening nobody could set up the first user. It covers just these three rights;
    // kDocuments stays closed.
    for (UserRight right : {UserRight::kUsers, UserRight::kSettings, UserRight::kCompanies})
        EXPECT_TRUE(UserMay(right, fixture.Users, employees)) << int(right);
    EXPECT_FALSE(UserMay(UserRight::kDocuments, fixture.Users, employees));
}

TEST_F(UserMayTest, LogOnUpgradeMarksTheEmployeeChanged)
{
    TPracownik* clerk = AddUser("Moja firma", "Jan Nowak", {});
    // The rights before the separator are empty, and the check value is the old CRC-32 form, which
    // makes the next successful check upgrade it.
    clerk->User.SetAsString(EscapeNestedSeparators(F + Int64ToPacked(StringCrc32("abc"))));
    employees.ClearChanges();
    // The check goes through the list and not straight to the user, since the list is what records
    // that a card has changed. A refusal records nothing.
    EXPECT_EQ(employees.CheckUserPassword(*clerk, "abd"), PasswordCheck::kRefused);
    EXPECT_TRUE(employees.Changes().empty());
    EXPECT_EQ(employees.CheckUserPassword(*clerk, "abc"), PasswordCheck::kAcceptedAndUpgraded);
    // The new hash exists only in memory at this point; being listed as changed is what gets the
    // card saved.
    EXPECT_EQ(employees.Changes(), (std::vector<TNotatnikStrClass*>{clerk}));
    EXPECT_EQ(employees.CheckUserPassword(*clerk, "abc"), PasswordCheck::kAccepted);
}

}  // namespace
