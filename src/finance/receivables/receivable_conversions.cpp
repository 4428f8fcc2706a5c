/*
 * Converts payment data kept in old keys and texts into "Dlug" receivables and brings the company
 * document indexes into line. Each public function is a separate pass over the session's stores
 * with its own context. The payment passes build TDlug objects and write them through
 * SaveToDocument, while the rate pass rewrites only the "Dlug" text. These passes delete the
 * source keys they convert, so a later run does not convert them again.
 */
#include "finance/receivables/receivable_conversions.h"

#include "app/migration/store_walk.h"
#include "app/session/session.h"
#include "finance/log_category.h"
#include "finance/receivables/company_documents.h"
#include "finance/receivables/legacy_payments.h"
#include "finance/receivables/receivable.h"
#include "finance/receivables/session_receivables.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <map>

namespace orv::finance {

namespace {

using model::SectionCode;

// A document holding one of these is still to be converted. "DWyst" is read along with them but is
// not listed, because it must stay: other passes take it as the document's date.
constexpr const char* kOldPaymentKeys[] = {"DoZapl", "TZapl", "Zapl", "ZaplW"};

// A date as older versions stored it (a date-time text) or as it is stored
// now (packed, four bytes); 0 when missing or unreadable.
DateTime ReadOldDate(store::TBiggerIniFile& header, const std::string& section, std::string_view key)
{
    const std::string text = header.ReadString(section, key, "");
    try {
        return text.size() == 4 ? util::PackedToDate(text, 0) : util::ParseStoredDateTime(text);
    } catch (const orv::Error& error) {
        if (!text.empty())  // a missing date is no fault
            qCWarning(finance::Log) << "reading the old date"
                                    << platform::Win1250ToUtf8(section + "/" + std::string(key)).c_str() << ":"
                                    << platform::Win1250ToUtf8(error.what()).c_str();
        return 0;
    }
}

// An amount of the old keys: a decimal text with spaces between thousands;
// 0 when it does not read.
Currency ReadOldAmount(store::TBiggerIniFile& header, const std::string& section, std::string_view key)
{
    try {
        return util::ParseAmountSpaces(header.ReadString(section, key, ""));
    } catch (const orv::Error& error) {
        qCWarning(finance::Log) << "reading the old amount"
                                << platform::Win1250ToUtf8(section + "/" + std::string(key)).c_str() << ":"
                                << platform::Win1250ToUtf8(error.what()).c_str();
        return {};
    }
}

// The documents of a store by their counterparty ("Odbior", trimmed, in
// lower case), each in store order.
std::map<std::string, std::vector<std::string>> DocumentsByCounterparty(store::TBiggerIniFile* header)
{
    std::map<std::string, std::vector<std::string>> documents;
    if (!header)
        return documents;
    for (auto& [key, company] : header->ReadKeyOfSections("", "Odbior", ""))
        documents[util::AnsiLowerCase(util::Trim(company))].push_back(std::move(key));
    return documents;
}

// The receivable of the old payment keys of one invoice or correction.
void ConvertOldPaymentKeys(SessionReceivables& context, SectionCode kind, const std::string& key)
{
    store::TBiggerIniFile& header = *context.HeaderStore(kind);
    const bool correction = kind == SectionCode::kCorrection;
    const auto withSign = [correction](Currency amount) { return correction ? -amount : amount; };
    TDlug dlug;
    dlug.Amount = withSign(ReadOldAmount(header, key, "DoZapl"));
    dlug.DueDate = ReadOldDate(header, key, "TZapl");
    Currency paid;
    // "ZaplW" counts only while "Zapl" is set, and a zero or unreadable one means paid in full. A
    // correction with "DoZapl" 100 and "ZaplW" 0 gets the amount -100 and one repayment of -100.
    if (header.ReadBool(key, "Zapl", false)) {
        paid = withSign(ReadOldAmount(header, key, "ZaplW"));
        if (paid == Currency())
            paid = dlug.Amount;
    }
    if (paid != Currency()) {
        TSplata splata;
        splata.Date = ReadOldDate(header, key, "DWyst");
        splata.Amount = paid;
        dlug.Splaty.Add(std::move(splata));
    }
    // Deleted only after all values are read. A key left behind would make the next run of
    // ConvertPaymentFields replace the receivable with one built from what remains.
    for (const char* old : kOldPaymentKeys)
        header.DeleteKey(key, old);
    dlug.SaveToDocument(kind, key, true, context);
}

struct RecordWriting {
    // Empty: the document's counterparty is left as it is.
    std::string Counterparty = {};
    // Only the amount is taken, and no month key is added.
    bool Plain = false;
};

// A payment record into the receivable of the document it names.
void WriteRecord(SessionReceivables& context, const TPlatFaktura& record, const RecordWriting& how)
{
    const SectionCode kind = GetLegacyDocumentKind(record.Number);
    store::TBiggerIniFile* header = context.HeaderStore(kind);
    if (!header)
        return;
    std::string key = LegacyDocumentNumber(record.Number);
    // The record's year and month go before the number, so the same export number in two months
    // names two documents.
    if (kind == SectionCode::kExportInvoice && !how.Plain)
        key = util::DateToYearMonthKey(record.Date) + key;
    header->WriteString(key, "DWyst", util::DateToPacked(record.Date));
    TDlug dlug;
    dlug.Amount = record.Amount;
    dlug.Waluta = record.Currency;
    dlug.SetRateForDate(record.Date);
    // A plain record has still set "DWyst", the currency and the rate above; its due date stays 0
    // and its repayment list empty. As the TDlug starts fresh, the save replaces an earlier "Dlug"
    // as a whole.
    if (!how.Plain) {
        dlug.DueDate = record.DueDate;
        for (const TPlatItem& item : record.Items) {
            TSplata splata;
            splata.Date = item.Date;
            splata.Amount = item.Amount;
            splata.SetNr(item.Nr);
            splata.SetTytul(item.Title);
            dlug.Splaty.Add(std::move(splata));
        }
    }
    dlug.SaveToDocument(kind, key, false, context);
    if (!how.Counterparty.empty())
        header->WriteString(key, "Odbior", how.Counterparty);
}

// The document kinds 1 to 13.
std::vector<SectionCode> DocumentKinds()
{
    std::vector<SectionCode> kinds;
    for (int code = 1; code <= 13; ++code)
        kinds.push_back(model::SectionCodeFromInt(static_cast<std::uint8_t>(code)));
    return kinds;
}

}  // namespace

// Only documents whose counterparty matches a company section are touched; the others keep their
// old keys.
void ConvertPaymentFields(app::Session& session)
{
    SessionReceivables context(session);
    const std::pair<SectionCode, bool> kinds[] = {{SectionCode::kSalesInvoice, true},
                                                  {SectionCode::kCorrection, true},
                                                  {SectionCode::kDeliveryNote, false}};
    // Grouped once up front, so that the company loop looks a name up instead of walking the
    // stores again for each company.
    std::map<SectionCode, std::map<std::string, std::vector<std::string>>> byCounterparty;
    for (const auto& [kind, withPayments] : kinds)
        byCounterparty[kind] = DocumentsByCounterparty(context.HeaderStore(kind));
    for (const std::string& company : app::SectionNames(session.Adresy())) {
        TDokiFirmy index(company, context);
        for (const auto& [kind, withPayments] : kinds) {
            auto& documents = byCounterparty[kind];
            const auto found = documents.find(util::AnsiLowerCase(company));
            if (found == documents.end())
                continue;
            // A match implies that the store exists, since a kind without one was grouped as an
            // empty map.
            store::TBiggerIniFile& header = *context.HeaderStore(kind);
            for (const std::string& key : found->second) {
                // The section's own spelling replaces the document's: " acme " and the section
                // "Acme" both look up "acme", and the document ends up with "Acme".
                header.WriteString(key, "Odbior", company);
                // Without this check a repeated run would list the document twice.
                if (index.IndexOfDocument(kind, key) < 0)
                    index.AddDocument(kind, key);
                if (withPayments) {
                    if (std::any_of(std::begin(kOldPaymentKeys), std::end(kOldPaymentKeys),
                                    [&](const char* old) { return header.ValueExists(key, old); }))
                        ConvertOldPaymentKeys(context, kind, key);
                } else if (!header.ValueExists(key, "Dlug")) {
                    // A delivery note without a "Dlug" gets an empty receivable; one that has it
                    // is left alone.
                    TDlug().SaveToDocument(kind, key, true, context);
                }
            }
            // A document goes to the first company of its name only.
            documents.erase(found);
        }
        // Saved once, after the receivables of the company's documents are written, and also when
        // no document matched.
        index.Save();
    }
    context.SaveCurrencies();
}

void ConvertPaymentTexts(app::Session& session)
{
    SessionReceivables context(session);
    store::TBiggerIniFile& companies = session.Adresy();
    for (const std::string& company : app::SectionNames(companies)) {
        const std::string trimmed = util::Trim(company);
        // " Acme " becomes "Acme" unless a section "Acme" is already there; then both sections
        // stay apart under their own names.
        const bool rename = trimmed != company && !trimmed.empty() && !companies.SectionExists(trimmed);
        // Documents get the final name at once, while the reads and deletes below keep using the
        // old one until the section is renamed as the last step.
        const std::string name = rename ? trimmed : company;
        if (companies.ValueExists(company, "Plat")) {
            for (const TPlatFaktura& record :
                 ParsePlat(companies.ReadString(company, "Plat", ""), context.Currencies()))
                WriteRecord(context, record, {.Counterparty = name});
            companies.DeleteKey(company, "Plat");
        }
        if (companies.ValueExists(company, "DPlat")) {
            for (const TPlatFaktura& record :
                 ParseDPlat(companies.ReadString(company, "DPlat", ""), context.Currencies()))
                WriteRecord(context, record, {.Counterparty = name, .Plain = true});
            companies.DeleteKey(company, "DPlat");
        }
        if (rename)
            companies.RenameSection(company, trimmed);
    }
    for (const SectionCode kind : DocumentKinds()) {
        store::TBiggerIniFile* header = context.HeaderStore(kind);
        if (!header)
            continue;
        for (const std::string& document : app::SectionNames(*header)) {
            // One text is taken per document and run: "DPlat" is looked at only when "Plat" is
            // absent.
            if (header->ValueExists(document, "Plat")) {
                const auto records = ParsePlat(header->ReadString(document, "Plat", ""), context.Currencies());
                // The record's own number decides which document is written, not the section the
                // text was found in. With no record or several, nothing is written, and the text
                // is deleted all the same.
                if (records.size() == 1)
                    WriteRecord(context, records.front(), {});
                header->DeleteKey(document, "Plat");
            } else if (header->ValueExists(document, "DPlat")) {
                const auto records = ParseDPlat(header->ReadString(document, "DPlat", ""), context.Currencies());
                if (records.size() == 1)
                    WriteRecord(context, records.front(), {.Plain = true});
                header->DeleteKey(document, "DPlat");
            }
        }
    }
    // Parsing the texts and taking a day's rate can add to the currencies, so they are saved after
    // the last record.
    context.SaveCurrencies();
}

void RebuildCompanyIndexes(app::Session& session)
{
    SessionReceivables context(session);
    RebuildCompanyDocuments(context, app::SectionNames(session.Adresy()));
}

void MoveRatesIntoReceivables(app::Session& session)
{
    SessionReceivables context(session);
    for (const SectionCode kind : DocumentKinds()) {
        store::TBiggerIniFile* header = context.HeaderStore(kind);
        if (!header)
            continue;
        for (const std::string& document : app::SectionNames(*header)) {
            // "Kurs" beside "Dlug" marks a document still to be moved. Without it the second field
            // may already hold code, TAB and rate, and all of that would be taken for a code
            // below.
            if (!header->ValueExists(document, "Dlug") || !header->ValueExists(document, "Kurs"))
                continue;
            std::vector<std::string> fields = app::SplitAt(header->ReadString(document, "Dlug", ""), '\x95');
            // An empty second field means złoty: there is no rate to move, and "Kurs" is just
            // deleted.
            if (fields.size() >= 2 && !fields[1].empty()) {
                model::TWaluta* currency = context.Currencies().FindOrAdd(fields[1], true);
                // The field holds a bare code here, not the code and rate LoadFromText expects.
                // Amount, "EUR", due date is therefore read as amount, empty, due date, and the
                // currency is set afterwards.
                fields[1].clear();
                TDlug dlug;
                // The repayments must be read too: the whole text is rewritten from this object,
                // and an unread list would be stored as empty.
                dlug.LoadFromText(app::JoinWith(fields, '\x95'), kind, document, true, context);
                dlug.Waluta = currency;
                // Must follow the setting of Waluta, which it needs, and precede the rates below,
                // since it replaces the whole Rate.
                dlug.SetRateForDate(ReadOldDate(*header, document, "DWyst"));
                const std::string kurs = header->ReadString(document, "Kurs", "");
                double rate = 1;
                if (util::Trim(kurs).empty() || !util::TryParseNumber(kurs, rate))
                    rate = 1;
                // All three take the same value, so the kind's choice of rate makes no difference:
                // a "Kurs" of 4 gives 4 in each, a blank or unreadable one 1. Rate is a copy, so
                // the currency's own record of the day is not changed by this.
                dlug.Rate.MidRate = dlug.Rate.BuyRate = dlug.Rate.SellRate = Currency::FromDouble(rate);
                // The document's own rate, not one of a published table.
                dlug.Rate.Derived = true;
                header->WriteString(document, "Dlug", dlug.SaveToText(kind, document, context));
            }
            header->DeleteKey(document, "Kurs");
        }
    }
    context.SaveCurrencies();
}

// Each index is built and saved with no edit in between, so what changes in the store comes from
// the constructor and Save alone.
void ComputeCompanyBalances(app::Session& session)
{
    SessionReceivables context(session);
    for (const std::string& company : app::SectionNames(session.Adresy()))
        TDokiFirmy(company, context).Save();
}

}  // namespace orv::finance
