#pragma once

// The look of a row of every list that shows documents, goods, companies or
// ledgers: its picture and state picture, bold text for entries marked as
// current, and the names of its colour categories.  The lists ask for it
// row by row; the pictures are named by image list and index, so the rules
// need no widget.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"
#include "util/lists/string_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// The main window's image lists of list rows.
enum class RowImageList {
    kNone,
    kDok,       // documents by kind
    kDok2,      // document and company states
    kFirma,     // companies
    kTowar,     // goods
    kNotatnik,  // organizer cards
    kRaporty,   // ledgers and reports
};

struct RowImage {
    RowImageList List = RowImageList::kNone;
    int Index = -1;
    friend bool operator==(const RowImage&, const RowImage&) = default;
};

struct RowLook {
    RowImage Image = {};
    // The state picture (paid, invoiced, balance); none when none.
    RowImage State = {};
    bool Bold = false;
    // The entry's category names, as stored (TAB-joined) split.
    std::vector<std::string> Categories = {};
};

// The editor's values of the entry open in it, which stand for the stored
// ones while it is edited.
struct OpenEntryValues {
    // The header field "Fakt".
    std::string Fakt = {};
    // The order's box "Aktualizuj" is checked.
    bool UpdateStockChecked = false;
    // The box "Bieżący" is visible and checked.
    bool CurrentChecked = false;
    // The payment method of the header.
    std::string PaymentMethod = {};
    // The editor's receivable: still unpaid, and what is left of the whole.
    bool Settled = true;
    Currency Remaining = {};
    Currency Whole = {};
};

// What the row look asks of documents beyond their stored keys; the
// document part of the program answers it.
class DocumentFacts {
public:
    virtual ~DocumentFacts() = default;
    // The header field "Fakt" applies to the kind.
    virtual bool FaktApplies(model::SectionCode kind) const = 0;
    // The document has updated the stock.
    virtual bool UpdatedStock(model::SectionCode kind, std::string_view key) const = 0;
    // The document has derived documents.
    virtual bool HasDerived(model::SectionCode kind, std::string_view key) const = 0;
    // The document takes part in receivables and payments.
    virtual bool IsPayable(model::SectionCode kind, std::string_view key) const = 0;
    // The remaining and the whole amount of the stored document's receivable.
    virtual std::pair<Currency, Currency> Receivable(model::SectionCode kind, std::string_view key) const = 0;
    // The company owes: by default its record's unpaid mark "Dlu"; the
    // receivables leave out the document open in the editor.
    virtual bool CompanyHasDebts(store::TBiggerIniFile& companies, std::string_view company) const;
};

struct DocumentRowQuery {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The document key (month key and number).
    std::string Key = {};
    // The option "biezace" of the company settings.
    bool CurrentMarking = false;
    // The "Fakt" field also applies to orders.
    bool FaktAppliesToOrders = false;
    // The row is the entry open in the editor.
    const OpenEntryValues* Open = nullptr;
};

RowLook DocumentRowLook(store::TBiggerIniFile& headers, const DocumentFacts& facts, const DocumentRowQuery& query);

// The companies store "adresy"; `inFolderTree` whether the companies folder
// tree holds the name; the debt mark as the facts answer it (null: "Dlu").
RowLook CompanyRowLook(store::TBiggerIniFile& companies, std::string_view name, bool inFolderTree,
                       const DocumentFacts* facts = nullptr);

// What the row look asks of a goods item.
struct GoodsFacts {
    bool Exists = false;
    bool Service = false;
    bool Composite = false;
    // Composite goods made of services only.
    bool ServicesOnly = false;
    // The item keeps stock deliveries (key "dost").
    bool HasDeliveries = false;
    // A delivery has a quantity above 0.
    bool InStock = false;
    // Deliveries differ in price or text.
    bool DistinctDeliveries = false;
    // The stored "Kateg".
    std::string Categories = {};
};
RowLook GoodsRowLook(std::string_view name, const GoodsFacts& facts);

// Ledgers and reports: 200 to 205 and 210.
RowLook ReportRowLook(model::SectionCode code);

// The rows of the transfers list after which a line marks a new month: the
// text before the first double space of a row and of the next one both read
// as dates of different months.
std::vector<int> MonthSeparatorRows(const util::TStringList& rows);

}  // namespace orv::app
