/*
 * Checks bank accounts and the list that holds them: number validation, the choice of display
 * name, the stored text form and the lookups. Accounts come from FindOrAdd, which returns a
 * pointer into the list, and the tests fill in the fields afterwards. The list therefore keeps the
 * order the names had at adding time until Sort is called.
 */
#include "model/bank_accounts.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::model;

namespace {

// The plain check wants 26 digits, with spaces and a two-letter country prefix allowed. With
// Verify the question is the checksum alone, so "61 1090 1014" fails the first and passes the
// second. Changing the last digit from 4 to 5 breaks the modulo 97 check of the IBAN.
TEST(BankAccounts, NumberCheck)
{
    struct Case {
        std::string number;
        bool plain, verified;
    };
    for (const Case& c : std::vector<Case>{
             {"61 1090 1014 0000 0712 1981 2874", true, true},
             {"PL61109010140000071219812874", true, true},
             {"PL 27 1140 2004 0000 3002 0135 5387", true, true},
             {"61 1090 1014 0000 0712 1981 2875", true, false},  // wrong IBAN check
             {"PL61109010140000071219812875", true, false},
             {"DE61109010140000071219812874", true, false},  // another country's check
             {"61 1090 1014", false, true},                  // not 26 digits: not checked
             {"", false, true},
         }) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(TKonto::IsValidNumber(c.number, {}), c.plain);
        EXPECT_EQ(TKonto::IsValidNumber(c.number, {.Verify = true}), c.verified);
    }
}

TEST(BankAccounts, DisplayName)
{
    struct Case {
        std::string name, currency, bank;
        std::string without, with;
    };
    for (const Case& c : std::vector<Case>{
             {"Firmowe", "EUR", "PKO", "Firmowe - EUR", "Firmowe - EUR"},
             {"Firmowe", "", "PKO", "Firmowe", "Firmowe"},
             {"", "EUR", "PKO", "EUR", "EUR"},
             {"", "", "PKO", "PKO", "PKO"},
             {"", "", "", "", "11 2222"},
         }) {
        TKonto account;
        account.Number = "11 2222";
        account.Name = c.name;
        account.Currency = c.currency;
        account.Bank = c.bank;
        // Name and currency are joined by " - " when both are set, else the one present is used,
        // then the bank. The flag only adds the number as a last resort.
        EXPECT_EQ(account.GetDisplayName(false), c.without);
        EXPECT_EQ(account.GetDisplayName(true), c.with);
    }
}

TEST(BankAccounts, StoredAsFiveFields)
{
    TKontaLista list;
    TKonto* account = list.FindOrAdd("11");
    account->Name = "Główne"_w;
    account->Currency = "PLN";
    account->Bank = "PKO";
    account->SWIFT = "BPKOPLPW";
    list.FindOrAdd("22")->Name = "Zapas";
    // "22" had no name when it was added, so it sorted first.
    const std::string stored = list.GetAsString();
    // 0x95 stands between fields and 0x96 between accounts, and empty fields keep their
    // separators. The literal is split because a hex escape swallows following hex digits, such as
    // the "11" after \x96 or the B of "BPKOPLPW".
    EXPECT_EQ(stored, "22\x95Zapas\x95\x95\x95\x96"
                      "11\x95G\xB3\xF3wne\x95PLN\x95PKO\x95"
                      "BPKOPLPW");
    TKontaLista read;
    read.SetAsString(stored);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetItem(1)->SWIFT, "BPKOPLPW");
    EXPECT_EQ(read.GetAsString(), stored);
}

TEST(BankAccounts, Lookups)
{
    TKontaLista list;
    EXPECT_EQ(list.FindOrAdd(""), nullptr);
    TKonto* euro = list.FindOrAdd("33");
    euro->Name = "Walutowe";
    euro->Currency = "EUR";
    TKonto* home = list.FindOrAdd("11");
    home->Name = "Bieżące"_w;
    home->Currency = "PLN";
    TKonto* bare = list.FindOrAdd("22");
    // The names were set after adding, so the order has to be renewed before positions are
    // checked.
    list.Sort();
    // Sorted by display name: the bare account shows its number.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0), bare);
    EXPECT_EQ(list.GetItem(1), home);
    EXPECT_EQ(list.GetItem(2), euro);

    EXPECT_EQ(list.FindOrAdd("11"), home);
    EXPECT_EQ(list.FindByNumber("33"), euro);
    EXPECT_EQ(list.FindByNumber("3"), nullptr);
    // The whole display name must match, though not its letter case; "Walutowe" without its
    // currency finds nothing.
    EXPECT_EQ(list.FindByName("walutowe - eur"), euro);
    EXPECT_EQ(list.FindByName("Walutowe"), nullptr);
    EXPECT_EQ(list.FindByCurrency("eur"), euro);
    EXPECT_EQ(list.FindByCurrency(""), home) << "PLN is the home currency";
    EXPECT_EQ(list.FindByCurrency("zł"_w), home);
    EXPECT_EQ(list.FindByCurrency("USD"), nullptr);
    EXPECT_TRUE(SameCurrency(" pln ", ""));
    EXPECT_FALSE(SameCurrency("EUR", ""));

    // Display names come first, then the numbers, both in list order. The nameless "22" appears
    // once, among the numbers, and disappears when numbers are switched off.
    EXPECT_EQ(list.CreateTextList({}).ToVector(),
              (std::vector<std::string>{"Bieżące - PLN"_w, "Walutowe - EUR", "22", "11", "33"}));
    EXPECT_EQ(list.CreateTextList({.WithNumbers = false}).ToVector(),
              (std::vector<std::string>{"Bieżące - PLN"_w, "Walutowe - EUR"}));
    EXPECT_EQ(list.CreateTextList({.WithNames = false}).ToVector(), (std::vector<std::string>{"22", "11", "33"}));
}

}  // namespace
