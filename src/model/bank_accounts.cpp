/*
 * Packs, names and checks bank accounts, and searches a company's list of them. SameCurrency
 * passes both codes through NormalCurrency, and FindByCurrency relies on it, so an empty code
 * finds a home-currency account. GetDisplayName supplies the text that Sort and FindByName
 * compare. The searches run from the end of the list, so the last of several matches wins, and
 * FindOrAdd sorts again after adding.
 */
#include "model/bank_accounts.h"

#include "platform/win1250.h"
#include "util/company/bank_account.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

constexpr int kNrbDigits = 26;

std::string NormalCurrency(std::string_view code)
{
    std::string c = AnsiUpperCase(Trim(code));
    if (c == "PLN" || c == "ZL" || c == "ZŁ"_w)
        c.clear();
    return c;
}

}  // namespace

bool SameCurrency(std::string_view a, std::string_view b) { return NormalCurrency(a) == NormalCurrency(b); }

// The positions are the stored layout: LoadFromStrings reads the same five, and TKontaLista passes
// that count to its base.
void TKonto::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, Number);
    fields.SetStrings(1, Name);
    fields.SetStrings(2, Currency);
    fields.SetStrings(3, Bank);
    fields.SetStrings(4, SWIFT);
}

void TKonto::LoadFromStrings(const TStringList& fields)
{
    Number = fields[0];
    Name = fields[1];
    Currency = fields[2];
    Bank = fields[3];
    SWIFT = fields[4];
}

std::string TKonto::GetDisplayName(bool withNumber) const
{
    std::string text = Name;
    if (!Currency.empty())
        text += text.empty() ? Currency : " - " + Currency;
    if (text.empty())
        text = Bank;
    if (text.empty() && withNumber)
        text = Number;
    return text;
}

bool TKonto::IsValidNumber(AccountNumberCheck check) const { return IsValidNumber(Number, check); }

bool TKonto::IsValidNumber(std::string_view number, AccountNumberCheck check)
{
    const bool nrb = CountAsciiDigits(number) == kNrbDigits;
    if (!check.Verify)
        return nrb;
    if (!nrb)
        return true;
    std::string t;
    // Separators such as spaces are dropped, leaving letters and digits, so a non-digit in the
    // prefix test below can only be a letter.
    for (char c : number)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            t += c;
    const bool prefixed = t.size() >= 2 && !(t[0] >= '0' && t[0] <= '9') && !(t[1] >= '0' && t[1] <= '9');
    return IsValidIban(prefixed ? t : "PL" + t);
}

std::unique_ptr<TStrClass> TKontaLista::NewItem() const { return std::make_unique<TKonto>(); }

void TKontaLista::Sort()
{
    TStrList2::Sort([](const TStrClass& a, const TStrClass& b) {
        const auto& x = static_cast<const TKonto&>(a);
        const auto& y = static_cast<const TKonto&>(b);
        // An account with no other text is placed by its number, which GetDisplayName(true)
        // returns for it. Equal names fall back to comparing the numbers, which keeps their order
        // definite.
        if (const int byName = AnsiCompareText(x.GetDisplayName(true), y.GetDisplayName(true)); byName != 0)
            return byName;
        return x.Number.compare(y.Number);
    });
}

// Compares the exact text, so the same number with different spacing is not found.
TKonto* TKontaLista::FindByNumber(std::string_view number) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->Number == number)
            return GetItem(i);
    return nullptr;
}

TKonto* TKontaLista::FindByName(std::string_view text) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (AnsiSameText(GetItem(i)->GetDisplayName(false), text))
            return GetItem(i);
    return nullptr;
}

TKonto* TKontaLista::FindByCurrency(std::string_view currency) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (SameCurrency(GetItem(i)->Currency, currency))
            return GetItem(i);
    return nullptr;
}

TKonto* TKontaLista::FindOrAdd(std::string_view number)
{
    if (number.empty())
        return nullptr;
    if (TKonto* found = FindByNumber(number))
        return found;
    auto account = std::make_unique<TKonto>();
    account->Number = std::string(number);
    // Taken before the move, after which account is empty. Sort may shift the account to another
    // index, so callers get the pointer and not a position.
    TKonto* added = account.get();
    Add(std::move(account));
    Sort();
    return added;
}

TStringList TKontaLista::CreateTextList(TextListParts parts) const
{
    TStringList list;
    // Accounts with an empty display name are skipped, so a position among the names is no account
    // index.
    if (parts.WithNames)
        for (int i = 0; i < Count(); ++i)
            if (std::string name = GetItem(i)->GetDisplayName(false); !name.empty())
                list.Add(std::move(name));
    if (parts.WithNumbers)
        for (int i = 0; i < Count(); ++i)
            list.Add(GetItem(i)->Number);
    return list;
}

}  // namespace orv::model
