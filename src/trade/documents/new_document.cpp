/*
 * Creates a new document in its kind's header store: settles the date and number, then writes the
 * first values. NewDocumentMaker::Make runs the sequence and writes nothing until the number is
 * final; a correction is first copied from the corrected document by StartCorrection, and Prefill
 * then adds the proposed values. The stores, schemes, prompts and settings come from services_,
 * and most of them are tested before use, so a missing one drops its step or ends the call early.
 * The free functions supply the texts, the options and the list of keys a correction must not
 * inherit.
 */
#include "trade/documents/new_document.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/documents/header_fields.h"
#include "trade/documents/last_used_values.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

namespace {

// Polish adjectives follow the gender of the noun, so callers pass the three endings; a gender
// other than feminine or neuter takes the masculine.
std::string Pick(SectionCode kind, std::string_view masculine, std::string_view feminine, std::string_view neuter)
{
    switch (model::DocumentKindGender(kind)) {
    case model::kFeminine: return std::string(feminine);
    case model::kNeuter: return std::string(neuter);
    default: return std::string(masculine);
    }
}

// The kind's name as it stands inside a sentence.
std::string KindWord(SectionCode kind, std::uint8_t form)
{
    std::string text = model::DocumentKindName(kind, form);
    // The name may be empty, and only a non-empty one has a first letter to lower.
    if (!text.empty())
        text[0] = util::AnsiLowerChar(text[0]);
    return text;
}

}  // namespace

// Fills only the wording; Make adds the number, scheme, store and date. The prompt needs the
// genitive, where masculine and neuter are both "nowego", and the caption the nominative, where
// all three differ.
NumberQuestion NewNumberQuestion(SectionCode kind)
{
    NumberQuestion question;
    question.Prompt =
        "Podaj numer "_w + Pick(kind, "nowego", "nowej", "nowego") + " " + KindWord(kind, model::kGenitive) + ":";
    question.Caption = Pick(kind, "Nowy", "Nowa", "Nowe") + " " + KindWord(kind, model::kNominative);
    return question;
}

NewDocumentOptions ReadNewDocumentOptions(store::TBiggerIniFile& settings, bool moduleFourOn)
{
    // The two delivery note options come through the header field settings, so they follow the
    // same module 4 rule as the fields themselves.
    const HeaderFieldSettings fields = ReadHeaderFieldSettings(settings, moduleFourOn);
    return {.PaymentDays = DefaultPaymentDays(settings),
            .BlankRemarks = store::CompanySettings(settings).Documents().BlankRemarks(),
            .CurrentDocuments = store::CompanySettings(settings).Documents().CurrentDocuments(),
            .DeliveryNotePrices = fields.DeliveryNotePrices,
            .DeliveryNoteInvoice = fields.DeliveryNoteInvoiceNeeded,
            .OrderStockAfterInvoice = store::CompanySettings(settings).Stock().OrderStockAfterInvoice()};
}

std::string NumberTakenMessage(std::string_view taken, std::string_view number)
{
    return "Numer "_w + std::string(taken) + " został w międzyczasie nadany innemu dokumentowi."_w + "\x95" +
           "Nowy dokument otrzyma numer "_w + std::string(number) + ".";
}

const std::string& FurtherCorrectionInformation()
{
    static const std::string text =
        "Dodajesz kolejną korektę do tej samej faktury. Jeśli obie korekty zmieniają ilości towarów w porównaniu do "
        "faktury, magazyn zostanie zaktualizowany podwójnie. W razie potrzeby popraw ręcznie stan magazynu na "
        "zakładce „Towary”."_w;
    return text;
}

// Names the keys that describe the corrected document's own state. StartCorrection skips them,
// ignoring case, so the correction does not begin with that state as its own.
bool StaysWithCorrectedDocument(std::string_view key)
{
    for (const std::string_view left : {"Wyn", "Dlug", "NieZapl", "OstSpl", "wezods", "wezpr", "NrKsef", "DzisK"})
        if (util::AnsiSameText(key, left))
            return true;
    return false;
}

// Hands the scheme the section names of the whole store as the numbers in use. The keys are read
// afresh on each call, so a second call sees documents stored in between. The result may be empty,
// and callers check for that.
std::string NewDocumentMaker::Propose(model::TNumeracja& scheme, store::TBiggerIniFile& header, DateTime date) const
{
    util::TStringList keys;
    header.ReadSections(keys);
    return scheme.NextNumber(keys, date);
}

NewDocumentResult NewDocumentMaker::Make(const NewDocumentRequest& request)
{
    NewDocumentResult result;
    // A call that arrives while another is still running, for example from a prompt, returns an
    // empty result and leaves the running one alone.
    if (busy_)
        return result;
    const SectionCode kind = request.Kind;
    DateTime date = request.Date;
    // The requested date comes first, then the service's, then today without the time of day.
    if (date == 0 && services_.NewDocumentDate)
        date = services_.NewDocumentDate(kind);
    if (date == 0)
        date = util::DateOf(util::Now());
    // The flag is cleared however the call ends.
    struct Reset {
        // A reference to busy_: the initializer below sets the flag, and the destructor clears it
        // on every return and on an exception.
        bool& flag;
        ~Reset() { flag = false; }
    } reset{busy_ = true};
    // Set before the first check that can fail, so a caller also gets the date from a call that
    // creates nothing.
    result.Date = date;
    store::TBiggerIniFile* header = services_.Stores ? services_.Stores->GetKindStore(kind) : nullptr;
    if (!header || !services_.Schemes)
        return result;
    const bool correction = kind == SectionCode::kCorrection;
    store::TBiggerIniFile* corrected = nullptr;
    // Asking for a number alone copies nothing, so it needs no corrected document.
    if (correction && !request.NumberOnly) {
        // A correction is made of the document it corrects, which must be
        // stored.
        corrected =
            request.Corrected && services_.Stores ? services_.Stores->GetKindStore(request.Corrected->Kind) : nullptr;
        if (!corrected || !corrected->SectionExists(request.Corrected->Key)) {
            if (services_.Prompts)
                services_.Prompts->Show("Nie można wystawić korekty: dokument korygowany nie jest zapisany."_w,
                                        util::PromptKind::kWarning, util::PromptButtons::kOk);
            return result;
        }
    }
    model::TNumeracja& scheme = services_.Schemes->ForKind(kind);
    const std::string monthKey = util::DateToYearMonthKey(date);

    std::string number = request.ProposedNumber.empty() ? Propose(scheme, *header, date) : request.ProposedNumber;
    result.Number = number;
    // SkipNumberPrompt works only when the scheme itself found a number; with a proposed or an
    // empty number the user is still asked. NumberOnly, NoPrompt and a fixed number skip the
    // question outright.
    const bool skipQuestion = (request.SkipNumberPrompt && !number.empty() && request.ProposedNumber.empty()) ||
                              request.NumberOnly || request.NoPrompt || !request.FixedNumber.empty();
    if (!skipQuestion) {
        NumberQuestion question = NewNumberQuestion(kind);
        question.Number = number;
        question.Scheme = &scheme;
        question.Store = header;
        question.Date = date;
        // Without a confirmation service the number counts as confirmed; no value back from the
        // service ends the call with nothing written.
        const std::optional<std::string> confirmed =
            services_.Confirmation ? services_.Confirmation->TryConfirmNumber(question) : std::optional(number);
        if (!confirmed)
            return result;
        number = *confirmed;
        // UniqueCardName works on the full key, so the month key goes in front for the call and is
        // stripped from its answer.
        if (services_.Stores)
            number = util::StripMonthKey(
                model::UniqueCardName(*services_.Schemes, *services_.Stores, monthKey + number, kind, ""));
        // Another installation may have stored a document under the
        // confirmed number meanwhile: the next free number is taken, and the
        // user is told so, since the number confirmed is not the one saved.
        if (header->SectionExists(monthKey + number)) {
            const std::string next = Propose(scheme, *header, date);
            // The replacement is checked against the store as well, since a proposal can be empty
            // or taken too.
            if (next.empty() || header->SectionExists(monthKey + next)) {
                if (services_.Prompts)
                    services_.Prompts->Show("Numer "_w + number +
                                                " jest już zajęty, a kolejnego wolnego numeru nie można ustalić."_w,
                                            util::PromptKind::kWarning, util::PromptButtons::kOk);
                return result;
            }
            if (services_.Prompts)
                services_.Prompts->Show(NumberTakenMessage(number, next), util::PromptKind::kInformation,
                                        util::PromptButtons::kOk);
            number = next;
        }
    } else if (!request.FixedNumber.empty()) {
        // A fixed number goes in as given; the steps above run only for a number that went through
        // the question.
        number = request.FixedNumber;
    }
    result.Number = number;
    // From here on the store is written to, so a request for the number alone must leave now.
    if (request.NumberOnly)
        return result;
    if (number.empty()) {
        // No free number in the period: a section of the bare month key
        // would be no document at all.
        if (services_.Prompts)
            services_.Prompts->Show("Nie można ustalić numeru nowego dokumentu."_w, util::PromptKind::kWarning,
                                    util::PromptButtons::kOk);
        return result;
    }
    // The month key leads the section name; CollectBookings relies on this when it looks up a
    // month's documents by prefix.
    const std::string key = monthKey + number;
    // The copy comes before Prefill so that the new values win: a copied "DWyst", for example, is
    // overwritten with the new date when the field applies. Corrected is set here, because Make
    // has returned by now if it was not.
    if (correction)
        StartCorrection(*request.Corrected, *header, key);
    Prefill(kind, *header, key, date);
    result.Created = true;
    result.Key = key;
    return result;
}

// Starts a correction as a copy of the corrected document's header and positions. It relies on
// Make having checked that the corrected document's store and section exist, and does not check
// again.
void NewDocumentMaker::StartCorrection(const DocumentRef& corrected, store::TBiggerIniFile& header,
                                       const std::string& key) const
{
    store::TBiggerIniFile& source = *services_.Stores->GetKindStore(corrected.Kind);
    // Counted before this correction joins the register.
    const int earlier = services_.CorrectionCount ? services_.CorrectionCount(corrected) : 0;
    if (services_.AddLink)
        services_.AddLink(corrected, {.Kind = SectionCode::kCorrection, .Key = key});
    // The warning is about stock being changed twice, so it appears only from the second
    // correction on and only where stock is kept.
    if (earlier > 0 && services_.StockKeeping && services_.StockKeeping() && services_.Prompts)
        services_.Prompts->Show(FurtherCorrectionInformation(), util::PromptKind::kInformation,
                                util::PromptButtons::kOk);
    // Read after the link: "Wyn" of the corrected document names the
    // correction now, and stays out of the copy with the other keys of the
    // corrected document's own state.
    util::TStringList names;
    source.ReadSection(corrected.Key, names);
    for (int i = 0; i < names.Count(); ++i)
        if (!StaysWithCorrectedDocument(names[i]))
            header.WriteString(key, names[i], source.ReadString(corrected.Key, names[i], ""));
    store::TBiggerIniFile* from = services_.PositionsOf ? services_.PositionsOf(corrected.Kind) : nullptr;
    store::TBiggerIniFile* to = services_.PositionsOf ? services_.PositionsOf(SectionCode::kCorrection) : nullptr;
    // The positions are copied whole, without the key filter used for the header; if either store
    // is missing, the correction gets its header only.
    if (from && to) {
        util::TStringList columns;
        from->ReadSection(corrected.Key, columns);
        for (int i = 0; i < columns.Count(); ++i)
            to->WriteString(key, columns[i], from->ReadString(corrected.Key, columns[i], ""));
    }
}

// Writes the proposed values under the new key, each only where its field applies or its option is
// on. Without a Fields service no field counts as used, which leaves just the parts that depend on
// the kind and the options.
void NewDocumentMaker::Prefill(SectionCode kind, store::TBiggerIniFile& header, const std::string& key,
                               DateTime date) const
{
    auto used = [&](HeaderField field) { return services_.Fields && services_.Fields->IsHeaderFieldUsed(kind, field); };
    // An empty value writes nothing, so in a correction the copied text stays when there is no
    // last-used one.
    auto writeText = [&](HeaderField field, const char* name, const std::string& value) {
        if (used(field) && !value.empty())
            header.WriteString(key, name, util::ReplaceReservedChars(value));
    };
    const NewDocumentOptions& options = services_.Options;
    store::TBiggerIniFile* settings = services_.Settings;
    // The default key options are enough: they affect only the last-used event, which is not taken
    // from here but from DefaultEvent below.
    const LastUsedValues last = settings ? ReadLastUsedValues(*settings, kind) : LastUsedValues{};

    writeText(HeaderField::kPlaceOfIssue, "MWyst", last.PlaceOfIssue);
    writeText(HeaderField::kTransport, "STrans", last.Transport);
    writeText(HeaderField::kIssuer, "Wyst", services_.Issuer ? services_.Issuer() : std::string());
    // Both remarks share one key. Reserved characters are replaced before joining, so the
    // separator is not touched, and an empty first part still keeps its place: "" and "B" give
    // "|B".
    if (!options.BlankRemarks && used(HeaderField::kRemarks)) {
        std::string remarks = util::ReplaceReservedChars(last.Remarks);
        if (used(HeaderField::kRemarks2) && !last.Remarks2.empty())
            remarks += "|" + util::ReplaceReservedChars(last.Remarks2);
        if (!remarks.empty())
            header.WriteString(key, "Uwagi", remarks);
    }
    if (used(HeaderField::kSaleDate))
        header.WriteString(key, "DSprz", util::DateToPacked(date));
    if (used(HeaderField::kInvoiceDate))
        header.WriteString(key, "DFakt", util::DateToPacked(date));
    if (kind == SectionCode::kDeliveryNote) {
        header.WriteString(key, "Tytul",
                           util::ReplaceReservedChars(last.Title.empty() ? DefaultDeliveryNoteTitle() : last.Title));
        if (options.DeliveryNotePrices)
            header.WriteBool(key, "DruCen", settings && store::CompanySettings(*settings).LastUsed().PrintPrices());
        // Only a value other than 1 is written. 1 is also what an unset last value reads as, so
        // the key then stays out.
        if (options.DeliveryNoteInvoice && last.InvoiceNeeded != 1)
            header.WriteInteger(key, "PotFa", last.InvoiceNeeded);
    }
    if (used(HeaderField::kIssueDate))
        header.WriteString(key, "DWyst", util::DateToPacked(date));
    writeText(HeaderField::kPaymentMethod, "SpZap", last.PaymentMethod);
    writeText(HeaderField::kDriver, "Kier", last.Driver);
    // CollectBookings reads this key with PackedToTime, so it has to hold packed text and not the
    // decoded last.Time.
    if (used(HeaderField::kTimeRange))
        header.WriteString(key, "Godz", settings ? store::CompanySettings(*settings).LastUsed().Hour() : "  I");
    const int code = model::ToInt(kind);
    // The option alone is not enough: the last-used flag of this same kind must be on too, and
    // kinds 9, 11 and 204 do not get the key here.
    if (options.CurrentDocuments && code != 9 && code != 11 && code != 204 && last.Current)
        header.WriteBool(key, "Biez", true);
    if (kind == SectionCode::kOrder && options.OrderStockAfterInvoice)
        header.WriteBool(key, "BezFaktAktu", true);
    // The kind's proposed event (a purchase takes its counterparty's).
    if (used(HeaderField::kBusinessEvent) && kind != SectionCode::kPurchase && services_.DefaultEvent)
        writeText(HeaderField::kBusinessEvent, "Zdarz", services_.DefaultEvent(kind, date));
}

}  // namespace orv::trade
