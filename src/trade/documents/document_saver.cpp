/*
 * Saves an edited document together with its effects. SaveDocument clears the way for the new key,
 * moves a renumbered document, writes the record, lets the stock take its deliveries, stores
 * last-used values and counterparty defaults, and raises the saved event, with the commit last
 * when a database is given. An exception on that path leaves the result unsaved, with the old key.
 * The commit event is raised after that path has ended, so a failure there cannot undo the save.
 */
#include "trade/documents/document_saver.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "trade/amounts/price_modes.h"
#include "trade/documents/header_dates.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <cmath>
#include <map>

namespace orv::trade {

namespace {

using namespace orv::literals;
using model::SectionCode;

// Reads the stored document and tells the subscribers it goes, then erases
// its sections.
void DeleteStoredDocument(const DocumentStores& stores, const DocumentSaveServices& services,
                          const DocumentRecordContext& context, const std::string& key)
{
    // The record has to be read while its sections still exist, and listeners receive a pointer to
    // this local copy, which ends with the function. Overwritten is true for both uses: a document
    // under the new key and a duplicate number under another key.
    const DocumentRecord stored = DocumentRecord::Read(context, *stores.Header, stores.Positions, key);
    if (services.Events)
        services.Events->RaiseDeleted({.Kind = context.Kind, .Key = key, .Record = &stored, .Overwritten = true});
    stores.Header->EraseSection(key);
    if (stores.Positions)
        stores.Positions->EraseSection(key);
}

// Renames a section by copying and erasing. The two names must differ, or the erase would remove
// the only copy; SaveDocument moves a document just when key and oldKey are unequal. A missing
// source, such as a document without a positions section, is skipped.
void MoveSection(store::TBiggerIniFile& store, const std::string& from, const std::string& to)
{
    if (!store.SectionExists(from))
        return;
    store.CopySection(from, to);
    store.EraseSection(from);
}

void WriteLastUsedValues(store::TBiggerIniFile& settings, const DocumentSaveServices& services,
                         const DocumentSaveRequest& request, const DocumentRecord& record,
                         store::TBiggerIniFile& companies)
{
    const DocumentRecordContext& context = request.Context;
    const SectionCode kind = context.Kind;
    const DocumentEditorValues& editor = request.Editor;
    const std::string section = "ostatnie";
    const std::string code = model::DocumentKindKey(kind);
    auto used = [&](HeaderField field) { return context.IsUsed(field); };

    // Shared by both ways out of the function, since transfers return early. An empty currency
    // removes the key instead of storing an empty text.
    const auto writeCurrencyAndFolder = [&] {
        if (kind != SectionCode::kWaste) {
            if (editor.Currency.empty())
                settings.DeleteKey(section, "Waluta" + code);
            else
                settings.WriteString(section, "Waluta" + code, editor.Currency);
        }
        if (editor.CompanyFolder)
            settings.WriteString(section, "firfold" + code, *editor.CompanyFolder);
    };
    // Transfers keep their values per transfer kind: kind 2 writes "przelMargin2" and
    // "przelOdbior2". Kind 0 stores no counterparty, and the header fields further down are not
    // reached.
    if (kind == SectionCode::kTransfer) {
        const std::string transferKind = std::to_string(record.Transfer.TransferKind);
        settings.WriteString(section, "przelMargin" + transferKind, record.Transfer.MarginSet);
        if (services.TransferTitles)
            services.TransferTitles->RememberTitle(record.Transfer.TransferKind, record.Transfer.Title);
        if (record.Transfer.TransferKind != 0)
            settings.WriteString(section, "przelOdbior" + transferKind, record.Counterparty);
        writeCurrencyAndFolder();
        return;
    }
    if (used(HeaderField::kTitle))
        settings.WriteString(section, "Tytuł"_w, record.Title);
    if (used(HeaderField::kInvoiceNeeded))
        settings.WriteInteger(section, "PotrzFakt", record.InvoiceNeeded);
    if (used(HeaderField::kPrintPrices))
        settings.WriteBool(section, "DrukujCeny", record.PrintPrices);
    if (editor.IsNew && editor.CurrentBoxVisible)
        settings.WriteBool(section, "Bieżący"_w + code, record.Current);
    if (used(HeaderField::kPlaceOfIssue))
        settings.WriteString(section, "MiejsceWystawienia", record.PlaceOfIssue);
    if (used(HeaderField::kPaymentMethod))
        settings.WriteString(section, LastPaymentMethodKey(kind), record.PaymentMethod);
    if (used(HeaderField::kTransport))
        settings.WriteString(section, "SrodekTransportu", record.Transport);
    // The issuer goes into the record of the user's own company, not into the settings, and only
    // when the editor asks for it.
    if (used(HeaderField::kIssuer) && editor.RememberIssuer)
        companies.WriteString("Moja firma", "Odeb", record.Issuer);
    if (used(HeaderField::kRemarks))
        settings.WriteString(section, "Uwagi" + code, record.Remarks);
    if (used(HeaderField::kRemarks2))
        settings.WriteString(section, "Uwagi" + code + "_2", record.Remarks2);
    // An event the list did not offer is stored as an empty text, which replaces the one
    // remembered before.
    if (used(HeaderField::kBusinessEvent))
        settings.WriteString(section, LastEventKey(kind, services.Keys),
                             editor.EventListed ? record.BusinessEvent : std::string());
    if (used(HeaderField::kDriver))
        settings.WriteString(section, "Kierowca", record.Driver);
    if (used(HeaderField::kTimeRange))
        settings.WriteString(section, "Godzina", util::TimeToPacked(record.TimeFrom));
    writeCurrencyAndFolder();
    if (editor.SpecyfikacjaOptionsChanged && !record.SpecyfikacjaOptions.empty())
        settings.WriteString(section, "Specyfikacja", record.SpecyfikacjaOptions);
}

// An RR invoice keeps the refund rate it was issued with; its number
// becomes the last RR number when the document turns into an RR invoice
// with this save, so that a later start proposes the next one even when
// the program ends without closing its main window.
void WriteRrNumbering(const DocumentStores& stores, const DocumentSaveRequest& request, const DocumentRecord& written,
                      const std::string& key, bool wasRrInvoice)
{
    constexpr std::string_view kRateKey = "StawkaRR";
    if (!written.RrInvoice) {
        stores.Header->DeleteKey(key, kRateKey);
        return;
    }
    if (request.Editor.RrRefundRate)
        stores.Header->WriteFloat(key, kRateKey, request.Editor.RrRefundRate->ToDouble());
    // Saving an RR invoice again must not turn the numbering back: with 7 as the last number, a
    // new save of invoice 3 leaves 7 in place.
    if (!wasRrInvoice && stores.Settings)
        stores.Settings->WriteString("ostatnie", "numer-rr", written.InvoiceNumber);
}

// The document's stock: the used deliveries to store.
std::string ApplyDocumentStock(const DocumentSaveServices& services, const DocumentSaveRequest& request,
                               const DocumentRecord& record)
{
    const DocumentRecordContext& context = request.Context;
    DocumentStockRequest stock = PositionsStockRequest(context.Kind, request.Key, record, request.Editor.PositionStock);
    stock.DeliveryDate = GetStockTimestamp(context.IsUsed(HeaderField::kSaleDate), record.SaleDate, record.IssueDate,
                                           services.Now ? services.Now() : util::Now());
    stock.OwnDeliveries = record.OwnDeliveries;
    stock.Counterparty = record.Counterparty;
    stock.NetPrices = IsNetPricing(context.Kind, record.Pricing);
    // services.Stock is used without a test, so the caller checks it first. The returned text is
    // the packed list of used deliveries, which SaveDocument compares with the one already
    // written.
    return services.Stock->ApplyDocumentStock(stock);
}

// Both ends are truncated before subtracting, so the time of day cannot cost a day: from 10.75 to
// 24.25 gives 24 - 10 = 14, where truncating the difference 13.5 would give 13. A due date before
// the start gives a negative count.
int WholeDays(DateTime from, DateTime to) { return static_cast<int>(std::trunc(to) - std::trunc(from)); }

void WriteCounterpartyDefaults(store::TBiggerIniFile& companies, const DocumentSaveServices& services,
                               const DocumentSaveRequest& request, const DocumentRecord& record)
{
    const DocumentRecordContext& context = request.Context;
    const SectionCode kind = context.Kind;
    const std::string& name = record.Counterparty;
    auto used = [&](HeaderField field) { return context.IsUsed(field); };

    // Kind 1 passes true for "Podatki" and false for "Zus", kind 2 the reverse, and other kinds
    // false for both.
    if (kind == SectionCode::kTransfer) {
        companies.WriteBoolDefault(name, "Podatki", record.Transfer.TransferKind == 1, false);
        companies.WriteBoolDefault(name, "Zus", record.Transfer.TransferKind == 2, false);
    }
    if (kind != SectionCode::kTransfer) {
        // An empty payment method leaves the company's stored one in place, while the driver below
        // is written even when empty.
        if (used(HeaderField::kPaymentMethod) && !record.PaymentMethod.empty())
            companies.WriteString(name, "SpZap", record.PaymentMethod);
        if (used(HeaderField::kDriver))
            companies.WriteString(name, "Kier", record.Driver);
        if (used(HeaderField::kDueDate) && request.Editor.DueDate) {
            // The term runs from the invoice date if that field applies and is filled, otherwise
            // from the issue date. An invoice date of 100 and a due date of 121 give 21 days.
            const DateTime documentDate =
                used(HeaderField::kInvoiceDate) && record.InvoiceDate != 0 ? record.InvoiceDate : record.IssueDate;
            companies.WriteIntegerDefault(name, "TZapl", WholeDays(documentDate, *request.Editor.DueDate),
                                          services.DefaultPaymentDays);
        }
        if (used(HeaderField::kInvoiceNeeded))
            companies.WriteInteger(name, "PotFa", record.InvoiceNeeded);
        if (used(HeaderField::kTimeRange))
            companies.WriteString(name, "Godz", request.Editor.TimeText);
        if (used(HeaderField::kBusinessEvent))
            companies.WriteString(name, LastEventKey(kind, services.Keys),
                                  request.Editor.EventListed ? record.BusinessEvent : std::string());
    }
    companies.WriteStringDefault(name, "Walu", request.Editor.Currency, "");
    if (HasPositionColumns(kind)) {
        if (const auto discount = MostFrequentDiscount(record.Positions))
            companies.WriteFloat(name, "Rab", discount->ToDouble());
    }
}

std::string FailureMessage(SectionCode kind, const std::string& key, const std::exception& error)
{
    std::string title = model::DocumentKindWithNumber(kind, key, model::kNominative);
    if (title.empty())
        title = "Dokument"_w;
    return "Nie udało się zapisać: "_w + title +
           ".\nNic nie zostało zmienione: dokument i jego skutki (magazyn, należności, księgi) pozostały takie jak przed zapisem."_w +
           "\n\n" + error.what();
}

}  // namespace

// The farmer's identity document of an RR invoice goes into the
// counterparty's record when it has one.
void WriteFarmerIdentity(store::TBiggerIniFile& companies, const std::string& counterparty,
                         const FarmerIdentity& farmer)
{
    // Without this check the writes below would start a company record holding nothing but the
    // identity keys.
    if (counterparty.empty() || !companies.SectionExists(counterparty))
        return;
    companies.WriteString(counterparty, "rr-seria", util::ReplaceReservedChars(farmer.Series));
    companies.WriteString(counterparty, "rr-nr", util::ReplaceReservedChars(farmer.Number));
    companies.WriteString(counterparty, "rr-data", util::DateToPacked(farmer.Date));
    companies.WriteString(counterparty, "rr-przez", util::ReplaceReservedChars(farmer.IssuedBy));
}

// Counts the discounts by raw value, then walks the positions in document order. The strict
// comparison lets the earliest of equally frequent discounts win: 5, 10, 10, 5 gives 5. An empty
// list gives no value, which differs from a discount of zero.
std::optional<Currency> MostFrequentDiscount(const std::vector<DocumentPosition>& positions)
{
    if (positions.empty())
        return std::nullopt;
    std::map<std::int64_t, int> counts;
    for (const DocumentPosition& p : positions)
        ++counts[p.Discount.Raw()];
    Currency best = positions.front().Discount;
    int bestCount = 0;
    for (const DocumentPosition& p : positions) {
        const int count = counts[p.Discount.Raw()];
        if (count > bestCount) {
            best = p.Discount;
            bestCount = count;
        }
    }
    return best;
}

// Builds one stock line per position, pairing quantities and states by index. A position beyond
// the end of either list takes zero quantity or a default state: three positions with quantities 2
// and 5 send 2, 5 and 0. The loader's sums count such a position as one unit instead.
DocumentStockRequest PositionsStockRequest(SectionCode kind, const std::string& key, const DocumentRecord& record,
                                           const std::vector<PositionStockState>& states)
{
    DocumentStockRequest stock{.Kind = kind, .Key = key, .UsedDeliveries = record.UsedDeliveries};
    const std::vector<Currency> quantities = ReadPositionQuantities(record.UsedDeliveries);
    for (size_t i = 0; i < record.Positions.size(); ++i)
        stock.Positions.push_back({.Goods = record.Positions[i].Name,
                                   .Quantity = i < quantities.size() ? quantities[i] : Currency{},
                                   .State = i < states.size() ? states[i] : PositionStockState{},
                                   .Price = record.Positions[i].Price});
    return stock;
}

DocumentSaveResult SaveDocument(const DocumentStores& stores, const DocumentSaveServices& services,
                                const DocumentSaveRequest& request, const DocumentRecord& record)
{
    const DocumentRecordContext& context = request.Context;
    const SectionCode kind = context.Kind;
    const std::string& key = request.Key;
    const std::string& oldKey = request.OldKey;
    // Starts out as a failure with the old key; the fields change after the commit, so an earlier
    // exception returns this state.
    DocumentSaveResult result{.Saved = false, .Key = oldKey};
    // The record as written, told again once the transaction is committed.
    DocumentRecord written;
    // Carries the event data beyond the try block. Its Record points at written, which is
    // therefore declared outside as well.
    std::optional<SavedDocument> committed;
    bool rrNumberTaken = false;
    try {
        // Declared inside the try so that on an exception it is destroyed, uncommitted, before the
        // handler shows its message. With no database the writes go ahead without a transaction.
        std::optional<store::TSqliteTransaction> transaction;
        if (stores.Database)
            transaction.emplace(*stores.Database);

        // Must be read under the old key before the move and the write replace it; the listeners
        // need to know whose index loses the document.
        std::string previousCounterparty;
        if (kind != SectionCode::kWaste && !oldKey.empty() && stores.Header->SectionExists(oldKey))
            previousCounterparty = stores.Header->ReadString(oldKey, "Odbior", "");
        // The stored document was an RR invoice already: its number was
        // taken by an earlier save.
        const bool wasRrInvoice =
            !oldKey.empty() && stores.Header->SectionExists(oldKey) && stores.Header->ReadBool(oldKey, "RR", false);

        bool overwritten = false;
        if (key != oldKey && kind != SectionCode::kWaste) {
            // A document already under the new key goes first, so that listeners can take back its
            // effects and MoveSection finds the name free.
            if (stores.Header->SectionExists(key)) {
                DeleteStoredDocument(stores, services, context, key);
                overwritten = true;
            }
            if (kind != SectionCode::kTransfer && services.FindDuplicateNumber) {
                const std::string duplicate =
                    services.FindDuplicateNumber(kind, request.Number, record.IssueDate, oldKey);
                // A duplicate equal to oldKey is the document being saved, and deleting it would
                // erase what is about to be moved; one equal to key was dealt with above. An
                // answer that names no stored section is ignored.
                if (!duplicate.empty() && duplicate != key && duplicate != oldKey &&
                    stores.Header->SectionExists(duplicate))
                    DeleteStoredDocument(stores, services, context, duplicate);
            }
            // A new document has no old key and nothing to move. For a renumbered one the move
            // comes before the write, so Write lands on the section carried over from the old key.
            if (!oldKey.empty()) {
                MoveSection(*stores.Header, oldKey, key);
                if (stores.Positions)
                    MoveSection(*stores.Positions, oldKey, key);
            }
        }

        // A copy, because the stock may change UsedDeliveries and listeners must see the record as
        // stored.
        written = record;
        written.Write(context, *stores.Header, stores.Positions, key);
        if (request.Editor.WriteKindValues)
            request.Editor.WriteKindValues(*stores.Header, key);
        // The stock follows the header as written ("Aktu", "BezFaktAktu");
        // the positions keep the deliveries they took.
        const bool hasPositions = HasPositionColumns(kind) || kind == SectionCode::kCostEstimate;
        if (services.Stock && hasPositions) {
            const std::string used = ApplyDocumentStock(services, request, written);
            // The text goes to the store a second time just when the stock chose other deliveries
            // than those in the written record. Cost estimates are left out.
            if (used != written.UsedDeliveries && stores.Positions && kind != SectionCode::kCostEstimate) {
                written.UsedDeliveries = used;
                stores.Positions->WriteString(key, "uz", used);
            }
        }
        if (services.Stock && hasPositions)
            services.Stock->WriteBack(written.Pricing.KeepGeneralPrices);
        if (stores.Settings && stores.Companies)
            WriteLastUsedValues(*stores.Settings, services, request, written, *stores.Companies);
        if (request.Editor.SaveCompany && kind != SectionCode::kWaste)
            request.Editor.SaveCompany();
        // After the company block's write: a farmer typed into the document
        // has his record by now.
        if (context.Options.RrInvoices && context.IsUsed(HeaderField::kInvoiceNumber)) {
            if (written.RrInvoice && request.Editor.Farmer && stores.Companies)
                WriteFarmerIdentity(*stores.Companies, written.Counterparty, *request.Editor.Farmer);
            WriteRrNumbering(stores, request, written, key, wasRrInvoice);
            rrNumberTaken = written.RrInvoice && !wasRrInvoice;
        }
        if (stores.Companies && !written.Counterparty.empty() && kind != SectionCode::kWaste)
            WriteCounterpartyDefaults(*stores.Companies, services, request, written);

        const SavedDocument saved{.Kind = kind,
                                  .Key = key,
                                  .OldKey = oldKey,
                                  .PreviousCounterparty = previousCounterparty,
                                  .Changed = request.Editor.Changed,
                                  .Record = &written,
                                  .AmountDue = request.Editor.AmountDue,
                                  .CurrencyCode = request.Editor.Currency,
                                  .DueDate = request.Editor.DueDate,
                                  .CurrencyRate = request.Editor.CurrencyRate};
        if (services.Events)
            services.Events->RaiseSaved(saved);
        if (transaction)
            transaction->Commit();
        result.Saved = true;
        result.Key = key;
        result.Overwritten = overwritten;
        result.RrNumberTaken = rrNumberTaken;
        committed = saved;
    } catch (const std::exception& error) {
        // With no prompts the caller learns of the failure from Saved alone.
        if (services.Prompts)
            services.Prompts->Show(FailureMessage(kind, key, error), util::PromptKind::kError,
                                   util::PromptButtons::kOk);
    }
    // committed is empty after a failed save, so listeners are not told of a commit that did not
    // happen. If there are no prompts, an error from them is thrown on to the caller, although the
    // document is stored by then.
    if (committed && services.Events) {
        try {
            services.Events->RaiseSaveCommitted(*committed);
        } catch (const std::exception& error) {
            // The document is saved; only what follows the stores failed.
            if (services.Prompts)
                services.Prompts->Show(
                    "Dokument został zapisany, ale nie udało się przekazać zmiany do folderu sieciowego.\n\n"_w +
                        error.what(),
                    util::PromptKind::kWarning, util::PromptButtons::kOk);
            else
                throw;
        }
    }
    return result;
}

}  // namespace orv::trade
