#pragma once

// What the entries of the main list (documents, goods, companies) ask of the
// main window, the trade documents, the finance records and the organizer
// page.  Those live in higher layers and implement these interfaces; the
// main window hands a TItemServices to the card services (TCardServices::Items)
// of the item lists it creates.  Every member may be none: an entry then
// reads no store, finds no document, no stock lot and no organizer card, and
// every option counts as off (tests set only what they need).

#include "model/kind_stores.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TNotatnikStrClass;
class TSzukacz;
class TSzukaczBase;
class TSzukaczNotatnik;
enum class CardImageList;

// The main window's options as the entries and their criteria read them.
struct TItemOptions {
    // Folders of transfers, goods and companies are on (company settings
    // "przelewy"/"foldery", "towary"/"foldery", "firmy"/"foldery").
    bool TransferFolders = false;
    bool GoodsFolders = false;
    bool CompanyFolders = false;
    // Stock keeping ("towary"/"wlmag"), deliveries ("towary"/"dostawa"),
    // composite goods ("towary"/"wlsklad"), goods remarks ("towary"/"uwagi")
    // and goods attachments ("towary"/"zalacz") are on.
    bool StockKeeping = false;
    bool Deliveries = false;
    bool CompositeGoods = false;
    bool GoodsRemarks = false;
    bool GoodsAttachments = false;
    // The main window shows sale prices and purchase prices gross.
    bool SalePricesGross = false;
    bool PurchasePricesGross = false;
    // Cost estimates are in use: their section is on and their store holds
    // entries, or it is the current section.
    bool UsesCostEstimates = false;
    // The company editor shows its price-level field.
    bool CompanyPricesShown = false;
};

// The main window's list state: section, months and the applied search.
class TMainListState {
public:
    virtual ~TMainListState() = default;
    // The current section code.
    virtual SectionCode CurrentSection() const = 0;
    virtual void SetCurrentSection(SectionCode section) = 0;
    // The current-month field: the month key ("yyyymm") that the invoice
    // criteria with the chosen-month option compare with.
    virtual std::string CurrentMonthField() const = 0;
    virtual void SetCurrentMonthField(std::string_view monthKey) = 0;
    // The month key of the month chosen in the month list.
    virtual std::string GetCurrentMonthKey() const = 0;
    // The criteria the main list's search memo applies now; none when none.
    virtual const TSzukacz* AppliedCriteria() const = 0;
    virtual TItemOptions Options() const = 0;
};

// The header stores and the positions stores of the document kinds, opened
// on first use and kept by the main window.
class TDocumentStores : public TKindStores {
public:
    // The positions store of the kind; none for a code that has none.
    virtual store::TBiggerIniFile* GetKindItemStore(SectionCode kind) = 0;
};

// The stock lots of one goods item, read from the goods store.
class TGoodsLots {
public:
    virtual ~TGoodsLots() = default;
    static constexpr int kAllWarehouses = -1;

    virtual Currency GetStock(int warehouse) const = 0;
    virtual Currency GetReserved(int warehouse) const = 0;
    // The first non-zero price a lot of the item gives (no lot, no
    // warehouse condition, price level 0); 0 when none.
    virtual Currency FindPrice(bool gross, bool purchase) const = 0;
    // The item has non-empty lots that differ in price or texts.
    virtual bool HasDistinctLots() const = 0;
    virtual int Count() const = 0;
    // The three descriptive texts of a lot (its 2nd, 8th and 9th stored
    // fields) as the lot record holds them.
    virtual std::array<std::string, 3> DescriptiveTexts(int index) const = 0;
};

// What the trade documents, goods and companies give the entries.
class TTradeServices {
public:
    virtual ~TTradeServices() = default;
    // The company names of the company folder tree as seen from the main
    // window's current section code.
    virtual util::TStringList CreateCompanyNameList() const = 0;
    // All goods names of the goods folder tree as seen from the section.
    virtual util::TStringList CreateGoodsNameList(bool sorted, SectionCode section) const = 0;
    // Whether a goods, company or transfer name lies in the folders the
    // criteria chose.
    virtual bool MatchesFolderFilter(std::string_view name, const TSzukaczBase& criteria) const = 0;
    virtual bool IsService(std::string_view goods) const = 0;
    virtual bool IsCompositeGoods(std::string_view goods) const = 0;
    // The stock lots of the goods item (none when the item has no record).
    virtual std::unique_ptr<TGoodsLots> LoadLots(std::string_view goods) const = 0;
    // The name of the business event of a stored document.
    virtual std::string GetDocumentEvent(SectionCode kind, std::string_view key) const = 0;
    // The group texts of a stored cost estimate as one text.
    virtual std::string GetEstimateGroupsText(std::string_view key) const = 0;
    // The document has derived documents (the derived-documents register).
    virtual bool HasDerived(SectionCode kind, std::string_view key, bool onlyStock) const = 0;
    // The derived-documents register holds a record of the document.
    virtual bool HasDerivedRecord(SectionCode kind, std::string_view key) const = 0;
    // Whether a stored document takes part in receivables and payments.
    virtual bool IsPayableDocument(SectionCode kind, std::string_view key) const = 0;
};

// The receivable of one document.
struct TDocumentReceivable {
    Currency Amount;
    // The document carries a currency rate.
    bool HasRate = false;
    // The current exchange rate over the document's rate (1 when unknown or
    // in złoty).
    Currency RateFactor = Currency::FromUnits(1);
};

// The document index of one counterparty.
class TCompanyDocuments {
public:
    virtual ~TCompanyDocuments() = default;
    virtual int Count() const = 0;
    virtual SectionCode Kind(int index) const = 0;
    virtual std::string Key(int index) const = 0;
    // Over the documents issued between from and to (0: an open end): the
    // sum of the remaining unpaid amounts (unpaid) or of the totals.
    virtual Currency SumAmounts(bool unpaid, DateTime from, DateTime to) const = 0;
};

// What the finance records give the entries.
class TFinanceServices {
public:
    virtual ~TFinanceServices() = default;
    virtual TDocumentReceivable LoadReceivable(SectionCode kind, std::string_view key) const = 0;
    // The document index of the company (an empty one when it has none).
    virtual std::unique_ptr<TCompanyDocuments> OpenCompanyDocuments(std::string_view company) const = 0;
};

// What the organizer page gives the company entries.
class TOrganizerServices {
public:
    virtual ~TOrganizerServices() = default;
    // Whether the organizer card kind (152 to 158) is switched on.
    virtual bool IsKartotekaEnabled(SectionCode kind) const = 0;
    // Whether the page's list of the kind holds a card of the company:
    // tasks, projects, employees and links any card of the company; own
    // fields and descriptions the company's first card (none made).
    virtual bool HasCompanyCard(SectionCode kind, std::string_view company) const = 0;
    // The attachment list holds a card of the company, or one of the
    // company's tasks has attachments.
    virtual bool HasCompanyAttachments(std::string_view company) const = 0;
    // Refreshes the organizer's documents list.
    virtual void RefreshDocuments() = 0;
    // For every card list of the page whose kind is switched on, and always
    // for the documents list: the search texts of the company's cards.
    virtual void AddCompanyTexts(util::TStringList& strings, std::string_view company) = 0;
    // The search texts of the attachments kept in a stored attachment list
    // text (the goods record's key "zalacz").
    virtual void AddAttachmentTexts(util::TStringList& strings, std::string_view storedAttachments,
                                    const TSzukaczNotatnik& filter) const = 0;
};

// The look of a list row of an entry.
class TListRowLook {
public:
    virtual ~TListRowLook() = default;
    // The index of the entry's picture; the service chooses the image list.
    virtual int GetImageIndex(const TNotatnikStrClass& entry, CardImageList& images) const = 0;
    // The picture of a document kind without an entry (an organizer card
    // that refers to a stored document).
    virtual int GetKindImageIndex(SectionCode kind, CardImageList& images) const = 0;
    // The system icon of an existing file or folder, from the system icon
    // cache (images becomes kSystemIcons).
    virtual int GetFileImageIndex(const std::string& fileName, CardImageList& images) const = 0;
};

struct TItemServices {
    TMainListState* MainList = nullptr;
    TDocumentStores* DocumentStores = nullptr;
    TTradeServices* Trade = nullptr;
    TFinanceServices* Finance = nullptr;
    TOrganizerServices* Organizer = nullptr;
    TListRowLook* RowLook = nullptr;
    // The goods store "towary" and the company store "adresy".
    store::TBiggerIniFile* GoodsStore = nullptr;
    store::TBiggerIniFile* CompanyStore = nullptr;
};

// The options, all off without services.
TItemOptions ItemOptions(const TItemServices* services);

}  // namespace orv::model
