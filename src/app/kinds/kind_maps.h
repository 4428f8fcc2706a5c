#pragma once

// What depends on the kind of an entry (its section code): its header and
// positions stores, the file-name form used for print templates and output
// files, the title and heading of its printouts, the direction of its money
// and the exchange-rate kind; and a few small text helpers of the same
// family.  What they need of the main window and its editor comes through
// KindContext.

#include "model/kind_stores.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include "util/amounts/dynamic_arrays.h"

#include <string>
#include <string_view>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

// The virtual-file names of a kind's stores; empty when it has none.
struct KindStoreNames {
    std::string_view Header;
    std::string_view Items;
};
KindStoreNames KindStoreNamesOf(model::SectionCode kind);

// What the kind texts read of the main window and its editor.  The defaults
// answer as a main window with no section, nothing open in the editor and
// every section on; the main window overrides what it knows.
class KindContext {
public:
    virtual ~KindContext() = default;
    virtual model::SectionCode CurrentSection() const { return model::SectionCodeFromInt(0); }
    // The open order is shown as an RR purchase invoice (the "rr" option on
    // and the RR panel of the editor shown).
    virtual bool IsRrOrderShown() const { return false; }
    virtual bool IsSectionOn(model::SectionCode) const { return true; }
    virtual bool IsOpenInEditor(model::SectionCode, std::string_view /*key*/) const { return false; }
    // A printout title a caller has set; empty when none.
    virtual std::string PrintoutTitleOverride() const { return {}; }
    // The number of the open document; the text of the selected list row.
    virtual std::string OpenDocumentNumber() const { return {}; }
    virtual std::string SelectedListText() const { return {}; }
    // A key of a stored entry of the kind (its header store); empty when missing.
    virtual std::string StoredValue(model::SectionCode, std::string_view /*entryKey*/, std::string_view /*key*/)
    {
        return {};
    }
    // A field of the open document in the editor: "Fakt" (an order's invoice
    // number), "Tytul" (a delivery note's title), "Odbior" (the recipient).
    virtual std::string EditorValue(std::string_view /*key*/) const { return {}; }
    // The heading in the printout's language; the text itself for Polish.
    virtual std::string TranslatePrintText(const std::string& text, std::string_view /*language*/) const
    {
        return text;
    }
    // The own heading of the company settings (section "titles"); empty when none.
    virtual std::string OwnHeading(std::string_view /*key*/) const { return {}; }
    // The text of the shortcut that creates an entry of the kind (the
    // shortcut list's entry, else the "new" action's); empty when none.
    virtual std::string NewEntryShortcut(model::SectionCode) const { return {}; }
};

// The file-name form of a kind: kind 0 is the current section; 10 is taken
// as 7, 12 and 13 as 1; the kind's name folded to plain lower-case letters
// without spaces; "rr" for an order shown as an RR purchase invoice.
std::string GetKindFileName(model::SectionCode kind, const KindContext& context);
// The first code 1 to 217 whose file-name form is the name; 0 when none.
model::SectionCode KindFromFileName(std::string_view name, const KindContext& context);

// The title of a printout for file names, mail subjects and the print dialog.
std::string GetPrintoutTitle(std::string_view printKind, std::string_view number, const KindContext& context);
// Whether the printout carries the original/copy mark.
bool HasOriginalCopyMark(std::string_view printKind, const KindContext& context);
// The kind's name; for 213 without "/zakup" while orders are off.
std::string GetSectionTitle(model::SectionCode kind, const KindContext& context);

struct DocumentHeadingOptions {
    // The key the document has in the editor when it is open there.
    std::string EditorKey = {};
    bool NameOnly = false;
    bool ForPrint = false;
    bool Short = false;
    std::string Language = "pl";
    // No own heading replaces it.
    bool AsIs = false;
    // 0: unknown.
    DateTime IssueDate = 0;
};
// The printed heading of a document (key = month key and number).
std::string GetDocumentHeading(model::SectionCode kind, std::string_view key, KindContext& context,
                               DocumentHeadingOptions options = {});

// Whether a document's amount is money coming in: (amount >= 0) xor (the kind
// pays out: orders, transfers, purchases, waste); a transfer to "Moja firma"
// is turned round once more.
bool IsIncomingAmount(model::SectionCode kind, std::string_view key, Currency amount, KindContext& context);
Currency SignedByDirection(model::SectionCode kind, std::string_view key, Currency amount, KindContext& context);

// The exchange rate a kind uses.
enum class RateKind : int { kBuying = 0, kAverage = 1, kSelling = 2 };
RateKind GetRateKind(model::SectionCode kind, const KindContext& context);

// The word for the gender of the kind's name: masculine, feminine or neuter
// (the masculine one when neuter is empty).
std::string PickByKindGender(model::SectionCode kind, std::string_view masculine, std::string_view feminine,
                             std::string_view neuter = {});

// Captions and hints of the section's commands.
enum class SectionActionText : int {
    // "Utwórz nową fakturę [Ctrl+N]"
    kCreate = 0,
    // "Usuń wybraną fakturę"
    kDelete = 1,
    // The hint of the empty editor page.
    kEmptyPageHint = 2,
    // "Pok&aż faktury z miesiąca:"
    kShowFromMonth = 3,
    // "List&a faktur:"
    kList = 4,
    // "Pok&aż faktury w folderze:"
    kShowInFolder = 5,
    // "Pokaż faktury ze słowami:"
    kShowWithWords = 6,
};
// Kind 0 is the current section.
std::string GetSectionActionText(SectionActionText mode, model::SectionCode kind, const KindContext& context);
// "Caption [shortcut]", or the caption when there is no shortcut.
std::string CaptionWithShortCut(std::string_view caption, std::string_view shortcut);

// "Załącznik do pozycji nr <position> <the current document, genitive>".
std::string GetItemAttachmentTitle(int position, const KindContext& context);

// The date of an entry key: for transfers the date its first ten characters
// give (the first of its month with monthStart; 0 when they are no date);
// for other kinds the first day of the key's month.
DateTime DateFromEntryKey(std::string_view key, model::SectionCode kind, bool monthStart);
// The number of an entry key: a transfer's key is its number; other keys
// lose their month key.
std::string NumberFromEntryKey(std::string_view key, model::SectionCode kind);

// The months (first days, as day numbers) that hold documents of the kinds 1
// to 13, ascending, with the current month added.
util::TIntArr CollectDocumentMonths(model::TKindStores& stores, DateTime today);

// The section of the ledger store that holds the latest month: the sorted
// section names without the last one ("domyslne", which sorts after the
// month keys), then the last; "domyslne" when nothing remains.
std::string GetLastLedgerSection(store::TBiggerIniFile& ledger);

// Post code, city and street as one line ("00-950 Warszawa, Długa 5").
std::string FormatAddressLine(std::string_view postCode, std::string_view city, std::string_view street);
// The trimmed text; empty for the empty tax-number mask.
std::string ClearEmptyNipMask(std::string_view text);
// The text without the empty PKWiU masks.
std::string ClearEmptyPkwiuMask(std::string_view text);

}  // namespace orv::app
