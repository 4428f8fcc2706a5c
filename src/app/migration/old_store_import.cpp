/*
 * Moves the oldest data layouts into the present one in place, working directly on the stores it
 * is given: companies, document positions and goods stock. Positions and goods meet in the
 * delivery id "im": the goods conversion creates that delivery, and both position conversions book
 * their quantities on it, in thousandths. These conversions tell finished records by their keys
 * and pass over them, so they can run again. The company import has no such mark in its data, so
 * ImportOldCompaniesOnce guards it with a flag in the settings.
 */
#include "app/migration/old_store_import.h"

#include "app/kinds/folder_trees.h"
#include "app/migration/data_conversions.h"
#include "app/migration/store_walk.h"
#include "app/session/session.h"
#include "model/kind_traits.h"
#include "store/company_settings.h"
#include "store/text_ini_file.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

namespace orv::app {

namespace fs = std::filesystem;

namespace {

// Stands between the delivery id and the quantity inside one entry of "uz"; the entries themselves
// are joined by util::kRecordSeparator.
constexpr char kPartSeparator = '\x9A';
// The delivery every converted quantity is taken from.
constexpr std::string_view kImportedDelivery = "im";

// A decimal text of the old stores ("12,50", "1 200.5") scaled by `scale`
// and rounded; 0 for an empty text, nothing for a text that is no number.
std::optional<std::int64_t> ScaledDecimal(std::string_view text, double scale)
{
    // Blanks and 0xA0 are dropped as thousands separators and a comma becomes a point: "1 200,50"
    // with scale 100 is read as 1200.50 and gives 120050. "1.200,50" ends up with two points and
    // gives nothing.
    std::string number;
    for (char c : util::Trim(text)) {
        if (c == ' ' || c == '\xA0')
            continue;
        number += c == ',' ? '.' : c;
    }
    if (number.empty())
        return 0;
    // A leading "+" is allowed.
    const size_t start = number.size() > 1 && number.front() == '+' && number[1] != '-' ? 1 : 0;
    // std::from_chars does not accept a leading "+", hence the start offset. It does accept "inf"
    // and "nan", and it stops at the first character it cannot use, so both the end position and
    // finiteness are checked.
    double value = 0;
    const auto [end, error] = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return std::llround(value * scale);
}

// One used-deliveries record: the delivery "im" with the quantity.
std::string ImportedDeliveryRecord(std::int64_t thousandths)
{
    return std::string(kImportedDelivery) + kPartSeparator + util::Int64ToPacked(thousandths);
}

}  // namespace

void TrimCompanyNames(store::TBiggerIniFile& companies)
{
    // The check for a taken name is made anew before each rename. Of two sections " A" and "A ",
    // the first becomes "A" and the second then keeps its spaces.
    for (const std::string& name : SectionNames(companies)) {
        const std::string trimmed = util::Trim(name);
        if (trimmed != name && !trimmed.empty() && !companies.SectionExists(trimmed))
            companies.RenameSection(name, trimmed);
    }
}

void ImportOldCompanies(const OldCompaniesImport& work)
{
    store::TBiggerIniFile& companies = work.Companies;
    store::TBiggerIniFile& settings = work.Settings;
    if (fs::exists(work.SuppliersFile)) {
        store::TTextIniFile suppliers(work.SuppliersFile);
        for (const std::string& section : SectionNames(suppliers)) {
            // Erased first so that keys the supplier file lacks do not survive from the company of
            // the same name.
            companies.EraseSection(section);
            for (const std::string& key : SectionKeys(suppliers, section))
                companies.WriteString(section, key, suppliers.ReadString(section, key, ""));
        }
    }
    settings.WriteString("ostatnie", "przelOdbior2", "Zus");

    const std::string own = "Moja firma";
    // The presence of the key decides, even when its value is empty. This runs after the
    // suppliers, so a supplier section called "Moja firma" is replaced as well.
    if (settings.ValueExists("firma", "Nazwa")) {
        companies.EraseSection(own);
        for (const std::string& key : SectionKeys(settings, "firma"))
            companies.WriteString(own, key, settings.ReadString("firma", key, ""));
        if (companies.ValueExists(own, "Konto"))
            companies.RenameKey(own, "Konto", "Konta");
        companies.WriteString(own, "Odeb", store::CompanySettings(settings).LastUsed().Issuer());
        const std::string phone = util::Trim(companies.ReadString(own, "tel", ""));
        const std::string internet = util::Trim(companies.ReadString(own, "internet", ""));
        // Both values are already read, and the old keys go before "Tel" is written, so the new
        // value could not be deleted with them even if key names were matched without regard to
        // case.
        companies.DeleteKey(own, "tel");
        companies.DeleteKey(own, "internet");
        std::vector<std::string> lines;
        if (!phone.empty())
            lines.push_back("Telefon=" + phone);
        if (!internet.empty())
            lines.push_back("Internet=" + internet);
        // With neither value present, a "Tel" copied from "firma" is removed too; with only a
        // phone "123" the result is the single line "Telefon=123".
        if (lines.empty())
            companies.DeleteKey(own, "Tel");
        else
            companies.WriteString(own, "Tel", JoinWith(lines, util::kFieldSeparator));
    } else if (!companies.SectionExists(own)) {
        companies.WriteString(own, "Nazwa", "");
    }
    // Comes last, when the company sections have their final names and contents.
    ResetCompanyFolderTree(settings, companies);
}

std::vector<UnconvertedDocument> ConvertPositionStore(store::TBiggerIniFile& positions, store::TBiggerIniFile& goods,
                                                      ProgressWalk progress)
{
    std::vector<UnconvertedDocument> failed;
    // A copy of the names, because sections are erased and written again inside the loop.
    const std::vector<std::string> documents = SectionNames(positions);
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string& document = documents[i];
        // Reported before any check, so documents that are skipped or fail still count towards the
        // progress.
        progress.BeforeDocument(i, documents.size(), document);
        std::vector<std::string> names, labels, used;
        std::vector<std::int64_t> discounts, prices;
        std::string badKey;
        const std::vector<std::string> keys = SectionKeys(positions, document);
        // A document written in the present layout is left alone.
        if (std::any_of(keys.begin(), keys.end(), [](const std::string& key) {
                // "il" counts as the present layout too: such a document only needs its quantities
                // moved, which ConvertUsedQuantities does.
                return key == "naz" || key == "cen" || key == "uz" || key == "il";
            }))
            continue;
        for (const std::string& key : keys) {
            const std::vector<std::string> fields = SplitAt(positions.ReadString(document, key, ""), '\x95');
            // Missing trailing fields read as empty and so become 0: a value with only "5,5" and
            // "12,30" gives discount 550, price 1230 and quantity 0.
            const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
            const auto discount = ScaledDecimal(field(0), 100);
            const auto price = ScaledDecimal(field(1), 100);
            const auto quantity = ScaledDecimal(field(2), 1000);
            // Leaves before anything is added to the columns, which must stay equally long because
            // a position is found by its index in each of them. The remaining keys are still read,
            // so the last unreadable key is the one reported.
            if (!discount || !price || !quantity) {
                badKey = key;
                continue;
            }
            const std::string name = util::Trim(key);
            names.push_back(util::ReplaceReservedChars(name));
            discounts.push_back(*discount);
            prices.push_back(*price);
            // The goods are looked up by the trimmed name, not by the form written to "naz"; goods
            // not found under it give an empty label.
            labels.push_back(util::ReplaceReservedChars(goods.ReadString(name, "vat", "")));
            used.push_back(ImportedDeliveryRecord(*quantity));
        }
        if (!badKey.empty()) {
            failed.push_back({document, badKey});
            continue;
        }
        // Nothing has been written up to here, which is what keeps a failed document intact. The
        // erase removes the old keys, one per goods; a document without positions disappears
        // altogether.
        positions.EraseSection(document);
        if (names.empty())
            continue;
        positions.WriteString(document, "naz", JoinWith(names, util::kFieldSeparator));
        // "rab" is left out when all discounts are 0; otherwise it holds every position's
        // discount, zeros included, to match the other columns.
        if (std::any_of(discounts.begin(), discounts.end(), [](std::int64_t d) { return d != 0; }))
            positions.WriteString(document, "rab",
                                  util::JoinEach(discounts.size(), util::kFieldSeparator,
                                                 [&](size_t i) { return util::Int64ToPacked(discounts[i]); }));
        positions.WriteString(document, "cen", util::JoinEach(prices.size(), util::kFieldSeparator, [&](size_t i) {
                                  return util::Int64ToPacked(prices[i]);
                              }));
        positions.WriteString(document, "vat", JoinWith(labels, util::kFieldSeparator));
        positions.WriteString(document, "uz", JoinWith(used, util::kRecordSeparator));
    }
    return failed;
}

void ConvertUsedQuantities(store::TBiggerIniFile& positions, ProgressWalk progress)
{
    const std::vector<std::string> documents = SectionNames(positions);
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string& document = documents[i];
        progress.BeforeDocument(i, documents.size(), document);
        // A missing "il" means there is nothing to convert, and an existing "uz" is not touched.
        if (!positions.ValueExists(document, "il"))
            continue;
        const std::string quantities = positions.ReadString(document, "il", "");
        std::vector<std::string> used;
        // An empty column is not split, so no entry is made for a position that does not exist.
        // The values are already thousandths and are only unpacked and packed again, without
        // scaling.
        if (!quantities.empty()) {
            for (const std::string& quantity : SplitAt(quantities, util::kFieldSeparator))
                used.push_back(ImportedDeliveryRecord(util::PackedToInt64(quantity)));
        }
        positions.WriteString(document, "uz", JoinWith(used, util::kRecordSeparator));
        // Deleted only after "uz" is written; its absence marks the document as done for a later
        // run.
        positions.DeleteKey(document, "il");
    }
}

namespace {

// A price of the old goods layout: the key of the preferred form when the
// goods have it, else the other key (whose form is taken when not 0).
struct OldPrice {
    std::int64_t Hundredths = 0;
    bool Net = true;
};

OldPrice ReadOldPrice(store::TBiggerIniFile& goods, const std::string& name, const char* netKey, const char* grossKey,
                      bool net)
{
    // Example with net preferred: goods having only a gross price "12,30" give 1230 marked gross.
    // If that price is 0, missing or unreadable, the result is 0 marked net. A preferred key that
    // exists is final, even when its text cannot be read and counts as 0.
    const char* preferred = net ? netKey : grossKey;
    const char* other = net ? grossKey : netKey;
    if (goods.ValueExists(name, preferred))
        return {ScaledDecimal(goods.ReadString(name, preferred, ""), 100).value_or(0), net};
    const std::int64_t value = ScaledDecimal(goods.ReadString(name, other, ""), 100).value_or(0);
    return {value, value != 0 ? !net : net};
}

}  // namespace

void ImportGoodsStock(const OldGoodsStock& work)
{
    store::TBiggerIniFile& goods = work.Goods;
    // One list serves both to recognise the old layout and to delete it, so a key added here must
    // also be carried into the delivery below.
    constexpr const char* kOldKeys[] = {"ilosc", "netto", "brutto", "zakupn", "zakupb"};
    const std::vector<std::string> names = SectionNames(goods);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        work.Progress.BeforeRecord(i, names.size(), name);
        if (goods.ValueExists(name, "dost") ||
            std::none_of(std::begin(kOldKeys), std::end(kOldKeys),
                         [&](const char* key) { return goods.ValueExists(name, key); }))
            continue;
        // A missing or unreadable quantity counts as 0, unlike in ConvertPositionStore, where it
        // holds back the whole document.
        const std::int64_t quantity = ScaledDecimal(goods.ReadString(name, "ilosc", ""), 1000).value_or(0);
        const OldPrice sale = ReadOldPrice(goods, name, "netto", "brutto", work.SalePricesNet);
        // Sale and purchase choose their forms independently. A net sale price of 10,00 and a
        // gross purchase price of 8,61 give the price keys "n" and "B" with the values 1000 and
        // 861, in the same order.
        const OldPrice purchase = ReadOldPrice(goods, name, "zakupn", "zakupb", work.PurchasePricesNet);
        // Id, producer, date, quantity keys and values, price keys and
        // values, supplier, remarks, change.
        const std::vector<std::string> fields = {
            std::string(kImportedDelivery),
            "",
            util::DateTimeToPacked(work.Now),
            util::IntToPacked(0),
            util::Int64ToPacked(quantity),
            std::string(sale.Net ? "n" : "b") + '\x97' + (purchase.Net ? "N" : "B"),
            util::Int64ToPacked(sale.Hundredths) + '\x97' + util::Int64ToPacked(purchase.Hundredths),
            "",
            "",
            util::DateTimeToPacked(work.Now),
        };
        // From here on "dost" exists, so a later run skips these goods and does not replace their
        // deliveries.
        goods.WriteString(name, "dost", JoinWith(fields, util::kFieldSeparator));
        for (const char* key : kOldKeys)
            goods.DeleteKey(name, key);
        // The rename is the last step because the write and the deletions above address the
        // section by its old name.
        const std::string trimmed = util::Trim(name);
        if (trimmed != name && !trimmed.empty() && !goods.SectionExists(trimmed))
            goods.RenameSection(name, trimmed);
    }
}

OldCompaniesImport OldCompaniesOf(Session& session)
{
    // The result refers to the session's own stores, so it must not be used after they are gone.
    return {.Settings = session.Ovconfig(),
            .Companies = session.Adresy(),
            .SuppliersFile = session.Folders().Data / "dostawcy.dat"};
}

void AddMonthKeysToKinds(Session& session, double now)
{
    for (const model::SectionCode kind : model::kDocumentCodes) {
        if (!model::GainsMonthKeysOnImport(kind))
            continue;
        // Kinds without a header store are passed over.
        if (store::TBiggerIniFile* header = session.GetKindStore(kind))
            (void)AddMonthKeys(*header, session.GetKindItemStore(kind), now);
    }
}

void ImportOldCompaniesOnce(Session& session)
{
    store::TBiggerIniFile& settings = session.Ovconfig();
    // A second import would overwrite the user's later changes to the suppliers and to "Moja
    // firma", since neither the supplier file nor the section "firma" is removed here.
    if (store::CompanySettings(settings).Import().CompaniesImported())
        return;
    ImportOldCompanies(OldCompaniesOf(session));
    // Set only after the import has returned; if it throws, the flag stays unset and the next call
    // starts over.
    store::Write(settings, store::ImportSettings::kCompaniesImported, true);
}

}  // namespace orv::app
