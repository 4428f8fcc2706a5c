/*
 * Collects what can be printed about one company and writes it in one of 25 forms, from an XML
 * block or a filled text template down to a single value. Gather makes the choices: a company
 * shown on screen wins over its stored record, and the address name, an explicit account and the
 * card marks are then laid over either source. WriteCompanyForPrint gathers afresh on each call
 * and only then picks the form. Contacts travel as "type=value" lines until they are split for
 * output. The set of reported lists, when the services hold one, carries over between calls so
 * that a damaged list is logged once.
 */
#include "trade/companies/company_print.h"

#include "app/kinds/kind_maps.h"
#include "model/document_kinds.h"
#include "model/organizer/company_cards.h"
#include "model/organizer/own_fields.h"
#include "platform/log.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/text/text_links.h"
#include "util/text/text_printer_template.h"
#include "util/text/word_wrap.h"
#include "util/xml/xml_text.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

namespace orv::trade {

using namespace orv::literals;

namespace {

// A no-break space as the single byte of Windows-1250, not the two bytes of UTF-8. Template output
// swaps it for a plain space before the conversion to Mazovia.
constexpr std::string_view kNoBreak = "\xA0";
// A NIP with its hyphens but no digit; form 12 prints it as empty.
constexpr std::string_view kEmptyNipMask = "   -   -  -  ";

template <typename List>
std::unique_ptr<List> ReadList(const CompanyPrintServices& services, const std::string& identifier,
                               std::string_view key)
{
    store::TBiggerIniFile& companies = *services.Companies;
    const std::string text = companies.ReadString(identifier, key, "");
    auto list = std::make_unique<List>();
    try {
        list->SetAsString(text);
    } catch (const std::exception& error) {
        // insert().second is true only the first time a pair is added, so a shared set silences
        // repeats of the same company and key. The line break between the two parts keeps
        // different pairs from joining into the same text.
        if (!services.Reported || services.Reported->insert(identifier + '\n' + std::string(key)).second)
            platform::LogLine("Nieczytelne pole „"_w + std::string(key) + "” firmy „"_w + identifier + "”: "_w +
                              error.what());
        // The exception stops here, so one damaged list costs the printout that list and not the
        // whole company.
        return nullptr;
    }
    return list;
}

// The stored index into a list; an index that points nowhere is the
// first item.
int StoredIndex(store::TBiggerIniFile& companies, const std::string& identifier, std::string_view key, int count)
{
    // With a count of 3, a stored 2 is kept, while 3 or -1 gives 0. The result is a valid index
    // only when count is above zero, which callers check first.
    const int index = companies.ReadInteger(identifier, key, 0);
    return index >= 0 && index < count ? index : 0;
}

// Whether an account number already carries a country code. Spaces and punctuation are passed over
// and the first two letters or digits decide: "PL 12" gives true, "12 34" false, and a number with
// fewer than two such characters false.
bool StartsWithTwoLetters(std::string_view number)
{
    std::string letters;
    for (const char c : number) {
        // The cast is required: isalnum is undefined for a negative char, which bytes above 0x7F
        // can be.
        if (std::isalnum(static_cast<unsigned char>(c)))
            letters += c;
        if (letters.size() == 2)
            break;
    }
    return letters.size() == 2 && std::isalpha(static_cast<unsigned char>(letters[0])) &&
           std::isalpha(static_cast<unsigned char>(letters[1]));
}

struct GatheredCompany {
    CompanyPrintData Data{};
    bool HasAddress = false;
};

// Builds the print data in layers, and the order matters: first the source (shown block or stored
// record), then the fallback name, the address with its own name, the explicit account, the marks,
// and last the full name, whose default is the name settled by then.
GatheredCompany Gather(const CompanyPrintServices& services, std::string_view name, bool shipping,
                       std::string_view account)
{
    // Trimmed once here, so the store, the Shown callback and the card callback are all asked with
    // the same spelling.
    const std::string identifier = util::Trim(name);
    const bool own = util::AnsiSameText(identifier, kOwnCompanyIdentifier);
    GatheredCompany result;
    CompanyPrintData& data = result.Data;
    model::TAdres address;
    std::optional<ShownCompany> shown = services.Shown ? services.Shown(identifier) : std::nullopt;
    store::TBiggerIniFile* companies = services.Companies;
    // Guards every later read from the store, including those inside ReadList and StoredIndex,
    // which use the pointer unchecked.
    const bool stored = companies && !identifier.empty() && companies->SectionExists(identifier);
    // A shown block is taken whole: a field empty on screen stays empty and is not filled from the
    // record. Only the full name and the registry address below still come from the store.
    if (shown) {
        data.Name = shown->Name;
        data.Nip = shown->Nip;
        data.Regon = shown->Regon;
        data.Bdo = shown->Bdo;
        address = shipping ? shown->ShippingAddress : shown->BuyerAddress;
        result.HasAddress = true;
        data.Contacts = shown->Contacts;
        if (shown->Account) {
            data.AccountNumber = shown->Account->Number;
            data.Bank = shown->Account->Bank;
            data.Swift = shown->Account->SWIFT;
        }
    } else if (stored) {
        data.Name = companies->ReadString(identifier, "Nazwa", "");
        data.Nip = companies->ReadString(identifier, "NIP", "");
        data.Regon = companies->ReadString(identifier, "REGON", "");
        data.Bdo = companies->ReadString(identifier, "BDO", "");
        // The list is used only if it parsed and holds an item; otherwise the address stays blank
        // and the rest of the company still prints. "OstOdb" holds the index for shipping,
        // "OstAdr" the one for the buyer address.
        if (const auto addresses = ReadList<model::TAdresyLista>(services, identifier, "Adr");
            addresses && addresses->Count() > 0) {
            address = *addresses->GetItem(
                StoredIndex(*companies, identifier, shipping ? "OstOdb" : "OstAdr", addresses->Count()));
            result.HasAddress = true;
        }
        if (const auto accounts = ReadList<model::TKontaLista>(services, identifier, "Konta");
            accounts && accounts->Count() > 0) {
            // Points into the list owned by accounts, so it is valid only inside this block; the
            // fields needed are copied out below.
            const model::TKonto* chosen =
                accounts->GetItem(StoredIndex(*companies, identifier, "Konto", accounts->Count()));
            // An empty currency stands for the home currency, so this is true only for a document
            // in another one.
            const bool foreign = !model::SameCurrency(services.DocumentCurrency, "");
            if (own) {
                // The own company is paid into its account in the document's
                // currency.
                if (!model::SameCurrency(chosen->Currency, services.DocumentCurrency)) {
                    // The first account in the document's currency wins. If there is none, chosen
                    // stays at the account of the stored index.
                    for (int i = 0; i < accounts->Count(); ++i) {
                        if (model::SameCurrency(accounts->GetItem(i)->Currency, services.DocumentCurrency)) {
                            chosen = accounts->GetItem(i);
                            break;
                        }
                    }
                }
            }
            data.AccountNumber = chosen->Number;
            data.Bank = chosen->Bank;
            data.Swift = chosen->SWIFT;
            // A foreign payer needs the country code, so a bare number such as "12 3456" becomes
            // "PL 12 3456". A number that already starts with two letters is left alone, as is an
            // empty one, which would otherwise print as a lone "PL ".
            if (own && foreign && !data.AccountNumber.empty() && !StartsWithTwoLetters(data.AccountNumber))
                data.AccountNumber = "PL " + data.AccountNumber;
        }
        const std::string contacts = companies->ReadString(identifier, "Tel", "");
        if (!contacts.empty()) {
            const util::TStringList lines = util::SplitToList(contacts, util::kFieldSeparator);
            for (int i = 0; i < lines.Count(); ++i)
                data.Contacts.push_back(lines[i]);
        }
    }
    // The identifier serves as the name of a counterparty without one, even one without a record.
    // The own company is left out because its identifier is a fixed label, and a shown block
    // because its empty name is what the user sees.
    if (data.Name.empty() && !own && !shown)
        data.Name = identifier;
    // An address with its own name replaces the company's name in every form that prints it.
    if (!util::Trim(address.AddressName).empty())
        data.Name = util::Trim(address.AddressName);
    data.Street = address.Street;
    data.PostCode = address.PostalCode;
    data.City = address.City;
    // Replaces the number only: the bank and SWIFT code stay those of the account chosen above,
    // and no "PL " is added.
    if (!account.empty())
        data.AccountNumber = std::string(account);
    if (services.CardFields)
        data.Marks = CompanyMarksText(services.CardFields(identifier));
    data.FullName = data.Name;
    // Sized before the store is consulted, so forms 17 to 24 can index it even for a company
    // without a record.
    data.Registry.assign(8, std::string());
    if (stored) {
        data.FullName = companies->ReadString(identifier, "FullName", data.Name);
        // The order is the form order: form 17 prints the first key and form 24 the last. There
        // must be as many keys as Registry has entries, since the loop below runs over Registry.
        static constexpr std::string_view kRegistryKeys[] = {"Voivodeship", "County",         "Commune", "StreetName",
                                                             "HouseNumber", "PremisesNumber", "Place",   "PostOffice"};
        for (size_t i = 0; i < data.Registry.size(); ++i)
            data.Registry[i] = companies->ReadString(identifier, kRegistryKeys[i], "");
    }
    return result;
}

// Every contact line "type=value" with a value, with its place among them.
void ForEachContact(const std::vector<std::string>& lines,
                    const std::function<void(int entry, std::string_view type, std::string_view value)>& take)
{
    // Counts only the entries handed on, so a skipped line does not upset the pairing: from
    // "Tel=1", "Fax=" and "Mail=2" the callback gets entries 0 and 1.
    int entries = 0;
    for (const std::string& line : lines) {
        const size_t equals = line.find('=');
        const std::string_view type = std::string_view(line).substr(0, equals);
        // The check for npos is needed because npos + 1 wraps to 0, which would make a line
        // without "=" its own value.
        const std::string_view value =
            equals == std::string::npos ? std::string_view() : std::string_view(line).substr(equals + 1);
        if (util::Trim(value).empty())
            continue;
        take(entries++, type, value);
    }
}

// The contacts as plain text: two to a line.
std::string ContactsPlainText(const std::vector<std::string>& lines)
{
    std::string text;
    ForEachContact(lines, [&text](int entry, std::string_view type, std::string_view value) {
        // Odd entries follow their neighbour after a gap and even ones start a new line, so four
        // contacts fill two lines with no trailing break.
        if (entry > 0)
            text += entry % 2 == 1 ? "      " : "\r\n";
        text += std::string(type) + ":   " + std::string(value);
    });
    return text;
}

// The value of the first line that the predicate accepts, whatever its type, and exactly as
// stored, outer spaces included. Empty when none fits.
std::string ValueOfContact(const std::vector<std::string>& lines, const std::function<bool(std::string_view)>& fits)
{
    for (const std::string& line : lines) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string_view value = std::string_view(line).substr(equals + 1);
        if (fits(value))
            return std::string(value);
    }
    return {};
}

// The value goes in as it stands: callers escape plain text first and pass ready markup unescaped.
std::string XmlElement(std::string_view name, std::string_view value)
{
    return "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">";
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The address of a label, its lines wrapped at the width.
std::string WrappedAddress(const CompanyPrintData& data, int width)
{
    std::string text;
    // The trim removes the space left over when the postal code or the city is missing; with both
    // missing the line is empty and is skipped.
    for (const std::string& line : {data.Name, data.Street, util::Trim(data.PostCode + " " + data.City)}) {
        if (util::Trim(line).empty())
            continue;
        if (!text.empty())
            text += "\r\n";
        text += util::WrapText(line, width);
    }
    return text;
}

}  // namespace

std::string CompanyMarksText(const std::vector<CompanyCardField>& fields)
{
    std::string text;
    for (const CompanyCardField& field : fields) {
        if (!field.Printed || util::Trim(field.Value).empty())
            continue;
        // Tested against the text so far, not the field's position, so skipped fields leave no
        // leading or doubled gap.
        if (!text.empty())
            for (int i = 0; i < 6; ++i)
                text += kNoBreak;
        if (!util::Trim(field.Name).empty())
            text += field.Name + ":" + std::string(kNoBreak) + std::string(kNoBreak) + std::string(kNoBreak);
        text += field.Value;
    }
    return text;
}

std::vector<CompanyCardField> ReadCompanyCardFields(store::TBiggerIniFile& organizer, store::TBiggerIniFile& settings,
                                                    std::string_view identifier)
{
    model::TMojeLista cards(nullptr);
    cards.SetAsString(
        organizer.ReadString(std::string(identifier), model::DocumentKindKey(model::SectionCode::kMyEntries), ""));
    if (cards.Count() == 0)
        return {};
    // Only the first card counts, even if the company has several. The pointer belongs to cards,
    // which must outlive it.
    const auto* card = static_cast<const model::TMoje*>(cards.GetItem(0));
    model::TMojePolaLista definitions;
    model::ReadOwnFields(settings, model::SectionCode::kCompanies, definitions);
    const util::TStringList values = util::SplitToList(card->OwnFields, '\t');
    std::vector<CompanyCardField> fields;
    // Names and values are matched by position alone. With three definitions and the values "a"
    // and "b", the third field comes out empty; values beyond the last definition are ignored.
    for (int i = 0; i < definitions.Count(); ++i) {
        const model::TMojePole& definition = *definitions.GetItem(i);
        fields.push_back({.Name = definition.Name,
                          .Value = i < values.Count() ? values[i] : std::string(),
                          .Printed = definition.Print});
    }
    return fields;
}

std::string CompanyContactsMarkup(const std::vector<std::string>& lines)
{
    std::string markup;
    ForEachContact(lines, [&markup](int entry, std::string_view type, std::string_view value) {
        if (entry > 0)
            markup += entry % 2 == 1 ? " \xA0 \xA0 \xA0" : "<br/>";
        // The value is escaped before links are added, since escaping afterwards would turn the
        // link tags into visible text.
        markup += util::XmlEscape(type) + ": \xA0 " + util::LinkifyText(util::XmlEscapeAttr(value));
    });
    return markup;
}

CompanyPrintData GatherCompanyForPrint(const CompanyPrintServices& services, std::string_view identifier, bool shipping,
                                       std::string_view account)
{
    return Gather(services, identifier, shipping, account).Data;
}

// For forms 0 and 1 without XML dest is both input and output, a template filled in place; every
// other valid form replaces it.
void WriteCompanyForPrint(std::string& dest, const CompanyPrintServices& services, std::string_view identifier,
                          bool asXml, int form, std::string_view account)
{
    // Tested before gathering, so an invalid form reads nothing, and the default case below can
    // rely on getting 17 to 24 only.
    if (form < 0 || form > 24)
        return;
    // Only forms 1 and 2 use the shipping address; the labels and single values use the buyer
    // address.
    const bool shipping = form == 1 || form == 2;
    const CompanyPrintData data = Gather(services, identifier, shipping, account).Data;
    switch (form) {
    case 0:
    case 1:
        if (asXml) {
            dest = XmlElement("Nazwa", util::XmlEscape(data.Name)) + XmlElement("Ulica", util::XmlEscape(data.Street)) +
                   XmlElement("Kod", util::XmlEscape(data.PostCode)) +
                   XmlElement("Miasto", util::XmlEscape(data.City)) + XmlElement("NIP", util::XmlEscape(data.Nip)) +
                   XmlElement("Regon", util::XmlEscape(data.Regon)) + XmlElement("Bdo", util::XmlEscape(data.Bdo)) +
                   XmlElement("NumerKonta", util::XmlEscape(data.AccountNumber)) +
                   XmlElement("Bank", util::XmlEscape(data.Bank)) + XmlElement("SWIFT", util::XmlEscape(data.Swift));
            // Already escaped markup, so it is not escaped again. An empty "Telefon" or
            // "Oznaczenia" is left out, whereas the elements above are written even when empty.
            if (const std::string contacts = CompanyContactsMarkup(data.Contacts); !contacts.empty())
                dest += XmlElement("Telefon", contacts);
            if (!data.Marks.empty())
                dest += XmlElement("Oznaczenia", util::XmlEscape(data.Marks));
        } else {
            // The prefix joins the tag names below: the own company fills "<nazwa d=", a
            // counterparty "<onazwa d=".
            const std::string prefix = util::AnsiSameText(util::Trim(identifier), kOwnCompanyIdentifier) ? "<" : "<o";
            // The leading line break belongs to the marks, so a company without marks adds no
            // blank line.
            const std::string marks = data.Marks.empty() ? std::string() : "\r\n" + Replace(data.Marks, kNoBreak, " ");
            const std::pair<std::string_view, std::string> tags[] = {{"nazwa d=", data.Name},
                                                                     {"ul d=", data.Street},
                                                                     {"kod d=", data.PostCode},
                                                                     {"miasto d=", data.City},
                                                                     {"nip d=", data.Nip},
                                                                     {"tel d=", ContactsPlainText(data.Contacts)},
                                                                     {"konto d=", data.AccountNumber},
                                                                     {"regon d=", data.Regon},
                                                                     {"oznaczenia d=", marks}};
            // Each tag is filled even when its value is empty. The conversion to Mazovia comes
            // before the filling, so the value already has its final bytes when it is fitted into
            // the field.
            for (const auto& [tag, value] : tags)
                util::FillFixedWidthField(prefix + std::string(tag), util::ConvertToMazovia(value), dest);
        }
        return;
    // Keeps its three lines even when one is empty, unlike the wrapped labels below, which drop
    // empty lines.
    case 2: dest = data.Name + "\r\n" + data.Street + "\r\n" + data.PostCode + " " + data.City; return;
    case 3: dest = data.AccountNumber; return;
    case 4: dest = WrappedAddress(data, 200); return;
    case 5: dest = WrappedAddress(data, 50); return;
    case 6: dest = WrappedAddress(data, 22); return;
    case 7: dest = app::FormatAddressLine(data.PostCode, data.City, data.Street); return;
    case 8: dest = data.Name; return;
    case 9: dest = data.Street; return;
    case 10: dest = data.PostCode; return;
    case 11: dest = data.City; return;
    case 12: {
        const std::string nip = util::Trim(data.Nip);
        // The blank mask is recognised both in full and trimmed, because the stored NIP may have
        // lost its outer spaces.
        dest = nip.empty() || data.Nip == kEmptyNipMask || nip == util::Trim(kEmptyNipMask) ? std::string() : nip;
        return;
    }
    case 13: dest = data.Regon; return;
    case 14: {
        const std::string mail = ValueOfContact(data.Contacts, [](std::string_view value) {
            return util::Trim(value).starts_with("mailto:");
        });
        dest = mail.empty() ? std::string() : util::Trim(mail).substr(7);
        // Also reached when nothing follows "mailto:"; then the first value containing "@" is
        // taken as it stands.
        if (dest.empty())
            dest = ValueOfContact(data.Contacts,
                                  [](std::string_view value) { return value.find('@') != std::string_view::npos; });
        return;
    }
    case 15:
        // Seven digits make a value a phone number, whatever its type says; separators are not
        // counted, so "22 123 45 67" has nine.
        dest = ValueOfContact(data.Contacts, [](std::string_view value) {
            return std::count_if(value.begin(), value.end(),
                                 [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }) >= 7;
        });
        return;
    case 16: dest = data.FullName; return;
    // Form 17 maps to index 0 and form 24 to index 7, the last of the eight entries.
    default: dest = data.Registry[static_cast<size_t>(form - 17)]; return;
    }
}

std::string GetCompanyForPrint(const CompanyPrintServices& services, std::string_view identifier, int form,
                               std::string_view account)
{
    std::string dest;
    // dest starts empty, so there is no template to fill, and forms 0 and 1 are therefore asked
    // for as XML.
    WriteCompanyForPrint(dest, services, identifier, true, form, account);
    return dest;
}

}  // namespace orv::trade
