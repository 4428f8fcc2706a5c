#include "util/company/bank_account.h"

#include "util/company/company_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::util;

namespace {

TEST(BankAccount, IbanCheckDigits)
{
    struct Case {
        std::string text;
        bool want;
    };
    for (const Case& c : std::vector<Case>{
             {"PL61109010140000071219812874", true},
             {"PL61 1090 1014 0000 0712 1981 2874", true},
             {"pl27114020040000300201355387", true},
             {"PL10105000997603123456789123", true},
             {"DE89370400440532013000", true},
             {"GB82WEST12345698765432", true},  // letters inside the number
             {"FR1420041010050500013M02606", true},
             {"PL61109010140000071219812875", false},  // last digit wrong
             {"PL16109010140000071219812874", false},  // check digits swapped
             {"DE89370400440532013001", false},
             {"61109010140000071219812874", false},  // no country
             {"PL6", false},
             {"", false},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidIban(c.text), c.want);
    }
}

TEST(BankAccount, FormatsAccountNumberWhileTyping)
{
    const std::string nrb = "61109010140000071219812874";
    struct Case {
        std::string typed;
        bool afterBackspace;
        std::string want;
    };
    for (const Case& c : std::vector<Case>{
             {"6", false, "6"},
             {"61", false, "61 "},
             {"61", true, "61"},
             {"611090", false, "61 1090 "},
             {"611090", true, "61 1090"},
             {"61109", false, "61 109"},
             {nrb, false, "61 1090 1014 0000 0712 1981 2874"},
             {nrb + "99", false, "61 1090 1014 0000 0712 1981 2874"},  // nothing beyond the mask
             {"61-1090 abc 1014", false, "61 1090 1014 "},             // letters after the first two dropped
             // A country prefix gets its own group and the check digits theirs.
             {"PL" + nrb, false, "PL 61 1090 1014 0000 0712 1981 2874"},
             {"pl61", false, "PL 61 "},
             // The first letter of a prefix typed in front of a whole number
             // does not cut the number.
             {"P" + nrb, false, "P6 1109 0101 4000 0071 2198 12874"},
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FormatAccountNumber(c.typed, {.AfterBackspace = c.afterBackspace}), c.want);
    }
}

TEST(BankAccount, BankIdentifierCodes)
{
    struct Case {
        std::string text;
        bool want;
    };
    for (const Case& c : std::vector<Case>{
             {"BPKOPLPW", true},
             {"PKOPPLPW", true},
             {"WBKPPLPP", true},
             {"DEUTDEFF500", true},
             {"BREXPLPWMBK", true},
             {"ALBPPLP1", true},  // digit in the location
             {"INGBPLPW", true},
             {"COBADEFFXXX", true},
             {"NWBKGB2L", true},     // digit in the location
             {"BPKOPLPW1A2", true},  // digits in the branch
             {"BPKOPLP", false},
             {"BPKOPLPWX", false},  // 9 characters
             {"BPK1PLPW", false},   // digit in the bank code
             {"BPKOP1PW", false},   // digit in the country
             {"bpkoplpw", false},
             {"", false},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidBic(c.text), c.want);
    }
}

TEST(BankAccount, CodeMasksKeepOnlyWhatFits)
{
    EXPECT_EQ(ApplyInputMask("eur", kCurrencyMask, 0), "EUR");
    EXPECT_EQ(ApplyInputMask("eu1", kCurrencyMask, 0), "EU");
    EXPECT_EQ(ApplyInputMask("euro", kCurrencyMask, 0), "EUR");
    // Digits stay in the location and branch of a bank code, never in the
    // bank or country part (the text is first cut to the mask's length, as
    // each key is checked with the text before it).
    EXPECT_EQ(ApplyInputMask("albppl p1", kBicMask, 0), "ALBPPLP1");
    EXPECT_EQ(ApplyInputMask("bpkoplpw500x", kBicMask, 0), "BPKOPLPW500");
    EXPECT_EQ(ApplyInputMask("bpkoplpwx1", kBicMask, 0), "BPKOPLPWX1");
    EXPECT_EQ(ApplyInputMask("bpko1plpw", kBicMask, 0), "BPKOPLPW");
}

}  // namespace
