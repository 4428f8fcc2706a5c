/*
 * Ties each setting to a section, a key and a default in one constant, which the accessors hand to
 * the SettingsGroup base to be looked up. A caller builds CompanySettings on a store, takes a
 * group by value and asks it; the groups declare no data members of their own, and what they share
 * is the store. The groups follow subjects, not ini sections: "inne" and "towary" are each spread
 * over several groups. A new key must therefore be checked against the whole file, not just
 * against its own group.
 */
#pragma once

// The settings of the current company (its ovconfig store), one named
// accessor for each with its one default, grouped by subject:
//     store::CompanySettings(session.Ovconfig()).Stock().OrderStockAfterInvoice()
// The accessors read the store each time they are called, so a value the
// settings window has just written is seen at once.  The snapshot the main
// window keeps for the whole run is app::CompanyOptions, read through these.

#include "store/setting.h"

#include <string>
#include <string_view>

namespace orv::store {

// The constructor is inherited, so a group is built straight from a store. The constants are
// static and public: they take no room in the object, and code that writes a setting can name
// NumberingSettings::kAskNumber instead of repeating its section and key.
class NumberingSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // The section and key are what existing stores hold. If this key were renamed, a store holding
    // false under "numerMies" would answer true again, as a missing key reads as the default.
    // Letter case does not tell keys apart, so two keys of a section must differ by more than
    // case.
    static constexpr BoolSetting kMonthInNumber{"inne", "numerMies", true};
    // The switches are not tied to each other here. An empty store gives the month in the number
    // but neither two digits nor numbering per month, and TwoDigitMonth() can be true while
    // MonthInNumber() is false.
    static constexpr BoolSetting kTwoDigitMonth{"inne", "pelnynrmies", false};
    static constexpr BoolSetting kNumberingPerMonth{"inne", "pierwcomies", false};
    static constexpr BoolSetting kSortFromRight{"inne", "sortfromright", true};
    static constexpr BoolSetting kAskNumber{"inne", "numerPytaj", false};
    // The store is asked again at each call, so two calls in one operation can differ if the
    // setting is written in between. Code that needs one steady answer should keep the result.
    bool MonthInNumber() const { return Get(kMonthInNumber); }
    bool TwoDigitMonth() const { return Get(kTwoDigitMonth); }
    bool NumberingPerMonth() const { return Get(kNumberingPerMonth); }
    bool SortFromRight() const { return Get(kSortFromRight); }
    bool AskNumber() const { return Get(kAskNumber); }
};

class FolderSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // Three settings use the key "foldery" and are told apart only by their sections, so the
    // section is as much a part of a setting's identity as the key.
    static constexpr BoolSetting kGoodsFolders{"towary", "foldery", false};
    static constexpr BoolSetting kCompanyFolders{"firmy", "foldery", false};
    static constexpr BoolSetting kTransferFolders{"przelewy", "foldery", false};
    // The goods list shows the goods of the subfolders too.
    static constexpr BoolSetting kGoodsOfSubfolders{"towary", "children", false};
    // The editor's goods list shows the folders.
    static constexpr BoolSetting kEditorGoodsFolders{"towary", "dokfold", true};
    // The stored folder tree of the companies.
    static constexpr TextSetting kCompanyFolderTree{"firmy", "foldat", ""};
    bool GoodsFolders() const { return Get(kGoodsFolders); }
    bool CompanyFolders() const { return Get(kCompanyFolders); }
    bool TransferFolders() const { return Get(kTransferFolders); }
    bool GoodsOfSubfolders() const { return Get(kGoodsOfSubfolders); }
    // Does not look at GoodsFolders(): with an empty store this is true while GoodsFolders() is
    // false. A caller that needs both conditions has to ask for both.
    bool EditorGoodsFolders() const { return Get(kEditorGoodsFolders); }
    // Returned as the stored text, not taken apart; a company that never stored a tree gives an
    // empty string, which the caller must accept.
    std::string CompanyFolderTree() const { return Get(kCompanyFolderTree); }
};

// The values come from "towary", except for kOrderStockAfterInvoice, which is kept in "inne"
// although it concerns the stock.
class StockSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // This and the next two are on unless the store says otherwise. Changing such a default would
    // switch the feature for every company that has no stored value.
    static constexpr BoolSetting kStockKeeping{"towary", "wlmag", true};
    static constexpr BoolSetting kDeliveries{"towary", "dostawa", true};
    static constexpr BoolSetting kCompositeGoods{"towary", "wlsklad", true};
    // The warehouse names, separated by byte 0x95.
    static constexpr TextSetting kWarehouses{"towary", "magazynow", ""};
    static constexpr BoolSetting kSellOldest{"towary", "sell-oldest", false};
    static constexpr BoolSetting kExactPurchasePrice{"towary", "doklzak", false};
    static constexpr BoolSetting kReplenishMode{"towary", "qdodaj", false};
    // "U/" is printed before a service.
    static constexpr BoolSetting kPrintServiceMark{"towary", "dodaju", false};
    // An order whose invoice number field is used updates the stock only
    // once the supplier's invoice number is given: a new order, and one
    // saved with its number empty, waits ("BezFaktAktu").
    static constexpr BoolSetting kOrderStockAfterInvoice{"inne", "zam-aktu-po-fakt", false};
    // The switches are reported as stored, without regard to each other: Deliveries() can be true
    // while StockKeeping() is false, so the caller combines them.
    bool StockKeeping() const { return Get(kStockKeeping); }
    bool Deliveries() const { return Get(kDeliveries); }
    bool CompositeGoods() const { return Get(kCompositeGoods); }
    // Gives the raw list. Names A and B are stored as A, byte 0x95, B. Split it before any
    // conversion to UTF-8: there the bullet that 0x95 stands for in Windows-1250 becomes three
    // bytes, and a 0x95 byte can be the tail of a letter.
    std::string Warehouses() const { return Get(kWarehouses); }
    bool SellOldest() const { return Get(kSellOldest); }
    bool ExactPurchasePrice() const { return Get(kExactPurchasePrice); }
    bool ReplenishMode() const { return Get(kReplenishMode); }
    bool PrintServiceMark() const { return Get(kPrintServiceMark); }
    // Only reports the choice. Holding an order back until its invoice number is given is up to
    // the code that updates the stock.
    bool OrderStockAfterInvoice() const { return Get(kOrderStockAfterInvoice); }
};

// All of these are in "towary", the section also used by the folder, stock and price groups, so a
// key added here must be new to all four.
class GoodsSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // This and kWholeQuantities are separate keys and can both be true. Nothing here ranks them,
    // so the code that formats a quantity decides which one wins.
    static constexpr BoolSetting kThreeDecimals{"towary", "ilosc3", false};
    // Quantities are shown without zeros after the decimal point.
    static constexpr BoolSetting kWholeQuantities{"towary", "ilcal", false};
    // A new stock item asks for its quantity.
    static constexpr BoolSetting kAskQuantity{"towary", "ilpytaj", true};
    // With an empty store AskQuantity(), CompleteName(), ProposeVat() and OneUnitForNew() answer
    // true, and the other switches of this group answer false.
    static constexpr BoolSetting kCompleteName{"towary", "uzup-nazwe", true};
    static constexpr BoolSetting kProposeVat{"towary", "uzup-vat", true};
    static constexpr BoolSetting kOneUnitForNew{"towary", "jednaszt", true};
    static constexpr BoolSetting kMyRemarks{"towary", "uwagi", false};
    static constexpr BoolSetting kAttachments{"towary", "zalacz", false};
    static constexpr BoolSetting kAddToTotal{"towary", "dolicz", false};
    // The purchase price follows a changed sale price.
    static constexpr BoolSetting kPurchaseFromSale{"towary", "sprzzmzak", false};
    static constexpr BoolSetting kRequirePurchasePrice{"towary", "wymagcenzak", false};
    // This and kMinimumWages are texts, returned as stored. Any parsing, and the handling of the
    // empty default, is left to the caller.
    static constexpr TextSetting kGoodsToOrder{"towary", "towzam", ""};
    static constexpr TextSetting kMinimumWages{"towary", "zar", ""};
    bool ThreeDecimals() const { return Get(kThreeDecimals); }
    bool WholeQuantities() const { return Get(kWholeQuantities); }
    bool AskQuantity() const { return Get(kAskQuantity); }
    bool CompleteName() const { return Get(kCompleteName); }
    bool ProposeVat() const { return Get(kProposeVat); }
    bool OneUnitForNew() const { return Get(kOneUnitForNew); }
    bool MyRemarks() const { return Get(kMyRemarks); }
    bool Attachments() const { return Get(kAttachments); }
    bool AddToTotal() const { return Get(kAddToTotal); }
    bool PurchaseFromSale() const { return Get(kPurchaseFromSale); }
    bool RequirePurchasePrice() const { return Get(kRequirePurchasePrice); }
    std::string GoodsToOrder() const { return Get(kGoodsToOrder); }
    std::string MinimumWages() const { return Get(kMinimumWages); }
};

// Reads two sections: the levels and price names are in "towary", the turnover levels in "inne".
// Code that copies or clears "towary" alone therefore leaves the turnover levels untouched.
class PriceSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    static constexpr BoolSetting kPriceLevels{"towary", "wlpoz", false};
    static constexpr BoolSetting kLevelsPerFolder{"towary", "foldpoz", false};
    // The names of the prices, separated by the field separator.
    static constexpr TextSetting kPriceNames{"towary", "cen", ""};
    // The text is kept apart from the switch kPriceLevels, so Levels() can return a stored text
    // while PriceLevels() is false. Ask the switch first where the levels should count only when
    // turned on.
    static constexpr TextSetting kLevels{"towary", "poziomy", ""};
    static constexpr TextSetting kTurnoverLevels{"inne", "poz-od-obr", ""};
    bool PriceLevels() const { return Get(kPriceLevels); }
    bool LevelsPerFolder() const { return Get(kLevelsPerFolder); }
    // The key is "cen" in "towary". It is one letter away from "ceny", which names two other
    // settings, one in "firmy" and one in "ostatnie".
    std::string PriceNames() const { return Get(kPriceNames); }
    std::string Levels() const { return Get(kLevels); }
    std::string TurnoverLevels() const { return Get(kTurnoverLevels); }
};

// All of these are in "inne", which the numbering, tax, frame and import groups use as well.
// Similar keys are common here, so compare whole names before adding one.
class DocumentSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    static constexpr BoolSetting kCurrentDocuments{"inne", "biezace", true};
    static constexpr BoolSetting kBlankRemarks{"inne", "pusteuwagi", false};
    // The 14 stands in only for a missing key. A stored 0 is an answer of its own and gives 0
    // days, so a caller must not take 0 for "not set".
    static constexpr IntSetting kPaymentTermDays{"inne", "termin", 14};
    // New documents and new orders have a key each, so changing one leaves the other alone; both
    // answer true in an empty store.
    static constexpr BoolSetting kNewDocumentsPaid{"inne", "nowezapl", true};
    static constexpr BoolSetting kNewOrdersPaid{"inne", "nowezaplzam", true};
    static constexpr BoolSetting kTomorrowDate{"inne", "JutrzejszaData", false};
    static constexpr BoolSetting kDriverField{"inne", "Kier-dow", false};
    static constexpr BoolSetting kRrInvoices{"inne", "rr", false};
    // The same choice is stored twice, with "-zam" for orders and "-dow" for delivery notes, and
    // the defaults are opposite: true here, false below. Reading the wrong one shows up first in a
    // company that has stored neither.
    static constexpr BoolSetting kOrderPositionRemarks{"inne", "pozuwagi-zam", true};
    static constexpr BoolSetting kDeliveryNotePositionRemarks{"inne", "pozuwagi-dow", false};
    // The positions of an order are named as ordered.
    static constexpr BoolSetting kPositionsAsOrdered{"inne", "pozjako-zam", true};
    // An integer code, with its label in the next constant. The label's key "dely-date" is the
    // beginning of "dely-date-type", but keys are looked up by their whole name, so the two do not
    // clash.
    static constexpr IntSetting kDeliveryDateType{"inne", "dely-date-type", 0};
    static constexpr TextSetting kDeliveryDateLabel{"inne", "dely-date", ""};
    // The two hours are stored separately, and an empty store gives 0 and 23. Nothing in this
    // group checks that the first is not after the last, so a caller that walks the range must
    // allow for a stored pair such as 18 and 8.
    static constexpr IntSetting kFirstHour{"inne", "godz-dow-b", 0};
    static constexpr IntSetting kLastHour{"inne", "godz-dow-e", 23};
    // This and kGroups come back as one text each, empty by default; splitting them into entries
    // is the caller's work.
    static constexpr TextSetting kDerivedKinds{"inne", "wynikowe", ""};
    static constexpr TextSetting kGroups{"inne", "grupy", ""};
    static constexpr BoolSetting kScrollToLatest{"inne", "przewdok", false};
    static constexpr BoolSetting kMeansOfTransport{"inne", "srodektrans", true};
    static constexpr BoolSetting kRepaymentsWithVat{"inne", "splatyvat", false};
    static constexpr BoolSetting kAutosave{"inne", "autozapis", true};
    static constexpr BoolSetting kRemindGtu{"inne", "wym-gtu", false};
    static constexpr BoolSetting kPrintGtu{"inne", "druk-gtu", false};
    // The header fields of the documents.
    static constexpr BoolSetting kIssuerAndReceiver{"inne", "issuer-and-rec", true};
    static constexpr BoolSetting kInvoiceContainers{"inne", "ilpoj-fakt", false};
    static constexpr BoolSetting kSpecyfikacje{"inne", "specyf", true};
    static constexpr BoolSetting kOrderSpecyfikacje{"inne", "specyfzam", true};
    static constexpr BoolSetting kDeliveryNotePrices{"inne", "drucen-dow", true};
    static constexpr BoolSetting kDeliveryNoteTitle{"inne", "tyt-dow", true};
    static constexpr BoolSetting kDeliveryNoteHour{"inne", "godz-dow", false};
    // Defaults given by the caller: they follow the installed modules.
    static constexpr BoolSetting kRepayments{"inne", "splatywl", false};
    // The false in these constants only fills the field. The accessors pass the caller's value
    // instead, so reading such a constant with the one-argument Get would ignore the modules.
    static constexpr BoolSetting kDeliveryNotesPayable{"inne", "nal-dow", false};
    static constexpr BoolSetting kInvoiceFieldsOnDeliveryNotes{"inne", "polafakt-dow", false};
    static constexpr BoolSetting kDeliveryNoteInvoiceNeeded{"inne", "PotrzFakt-dow", false};
    static constexpr BoolSetting kDeliveryNoteOwnRemarks{"inne", "mojeuwag-dow", false};
    bool CurrentDocuments() const { return Get(kCurrentDocuments); }
    bool BlankRemarks() const { return Get(kBlankRemarks); }
    int PaymentTermDays() const { return Get(kPaymentTermDays); }
    bool NewDocumentsPaid() const { return Get(kNewDocumentsPaid); }
    bool NewOrdersPaid() const { return Get(kNewOrdersPaid); }
    bool TomorrowDate() const { return Get(kTomorrowDate); }
    bool DriverField() const { return Get(kDriverField); }
    bool RrInvoices() const { return Get(kRrInvoices); }
    bool OrderPositionRemarks() const { return Get(kOrderPositionRemarks); }
    bool DeliveryNotePositionRemarks() const { return Get(kDeliveryNotePositionRemarks); }
    bool PositionsAsOrdered() const { return Get(kPositionsAsOrdered); }
    int DeliveryDateType() const { return Get(kDeliveryDateType); }
    std::string DeliveryDateLabel() const { return Get(kDeliveryDateLabel); }
    int FirstHour() const { return Get(kFirstHour); }
    int LastHour() const { return Get(kLastHour); }
    std::string DerivedKinds() const { return Get(kDerivedKinds); }
    std::string Groups() const { return Get(kGroups); }
    bool ScrollToLatest() const { return Get(kScrollToLatest); }
    bool MeansOfTransport() const { return Get(kMeansOfTransport); }
    bool RepaymentsWithVat() const { return Get(kRepaymentsWithVat); }
    bool Autosave() const { return Get(kAutosave); }
    bool RemindGtu() const { return Get(kRemindGtu); }
    bool PrintGtu() const { return Get(kPrintGtu); }
    bool IssuerAndReceiver() const { return Get(kIssuerAndReceiver); }
    bool InvoiceContainers() const { return Get(kInvoiceContainers); }
    bool Specyfikacje() const { return Get(kSpecyfikacje); }
    bool OrderSpecyfikacje() const { return Get(kOrderSpecyfikacje); }
    bool DeliveryNotePrices() const { return Get(kDeliveryNotePrices); }
    bool DeliveryNoteTitle() const { return Get(kDeliveryNoteTitle); }
    bool DeliveryNoteHour() const { return Get(kDeliveryNoteHour); }
    // The argument answers for a missing key only. With nothing stored, true gives true; with
    // false stored, true still gives false, so a choice once saved outlives a change of modules.
    bool Repayments(bool moduleDefault) const { return Get(kRepayments, moduleDefault); }
    bool DeliveryNotesPayable(bool moduleDefault) const { return Get(kDeliveryNotesPayable, moduleDefault); }
    bool InvoiceFieldsOnDeliveryNotes(bool moduleDefault) const
    {
        return Get(kInvoiceFieldsOnDeliveryNotes, moduleDefault);
    }
    // A writer that deletes a key equal to its default must use the same default as the reader. If
    // true is dropped because the default was true, a later read with false as the argument gives
    // false.
    bool DeliveryNoteInvoiceNeeded(bool moduleDefault) const { return Get(kDeliveryNoteInvoiceNeeded, moduleDefault); }
    bool DeliveryNoteOwnRemarks(bool moduleDefault) const { return Get(kDeliveryNoteOwnRemarks, moduleDefault); }
};

class TaxSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // An own symbol instead of PKWiU, with its caption and mask.
    static constexpr BoolSetting kOwnSymbol{"inne", "symb-wlasny", false};
    // The caption and the mask are read whether or not kOwnSymbol is on, so both can hold text
    // while the switch is off. Check OwnSymbol() before using them.
    static constexpr TextSetting kOwnSymbolName{"inne", "symb-naz", ""};
    static constexpr TextSetting kOwnSymbolMask{"inne", "symb-form", ""};
    // The default is the exact text with a space before the percent sign. A comparison with a rate
    // written "23%" fails, so rates have to be compared in one spelling.
    static constexpr TextSetting kDefaultVat{"inne", "domyslnyvat", "23 %"};
    // A key of its own with an empty default: a company that stored only the first rate gets an
    // empty text here, not a copy of DefaultVat().
    static constexpr TextSetting kDefaultVat2{"inne", "domyslnyvat2", ""};
    static constexpr BoolSetting kSkipPkwiuForDefaultVat{"inne", "wylpkwiud", true};
    static constexpr BoolSetting kRemindPkwiu{"inne", "przyppkwiu", true};
    bool OwnSymbol() const { return Get(kOwnSymbol); }
    std::string OwnSymbolName() const { return Get(kOwnSymbolName); }
    std::string OwnSymbolMask() const { return Get(kOwnSymbolMask); }
    std::string DefaultVat() const { return Get(kDefaultVat); }
    std::string DefaultVat2() const { return Get(kDefaultVat2); }
    bool SkipPkwiuForDefaultVat() const { return Get(kSkipPkwiuForDefaultVat); }
    bool RemindPkwiu() const { return Get(kRemindPkwiu); }
};

// Takes the printer and its handling from "drukowanie", and what the printouts show from "inne".
// Both sections have to be carried over when print settings are copied to another store.
class PrintSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    static constexpr TextSetting kPrinter{"drukowanie", "drukarka", ""};
    static constexpr BoolSetting kTextPrinting{"drukowanie", "tekstowo", false};
    static constexpr BoolSetting kPageNumbers{"drukowanie", "numery_stron", true};
    // A missing key gives one copy. A stored number is passed on with no range check in this
    // group, so the printing code has to cope with 0.
    static constexpr IntSetting kCopies{"drukowanie", "kopi", 1};
    static constexpr BoolSetting kFooterOff{"drukowanie", "wylstopke", false};
    static constexpr BoolSetting kOriginalCopy{"drukowanie", "origcopy", false};
    static constexpr BoolSetting kViewer{"drukowanie", "viewer", true};
    static constexpr TextSetting kFiscalPrinter{"drukowanie", "fisprint", ""};
    // What the printouts show.
    static constexpr BoolSetting kListSourceDocuments{"inne", "drukzrodlo", false};
    static constexpr BoolSetting kPrintDueDate{"inne", "druk-tzapl", true};
    static constexpr BoolSetting kSumQuantities{"inne", "sumil-fakt", false};
    static constexpr BoolSetting kPricesOnOrders{"inne", "priceorder", false};
    static constexpr BoolSetting kDeliveryNoteWithoutGross{"inne", "dowbbrutto", false};
    std::string Printer() const { return Get(kPrinter); }
    bool TextPrinting() const { return Get(kTextPrinting); }
    bool PageNumbers() const { return Get(kPageNumbers); }
    int Copies() const { return Get(kCopies); }
    bool FooterOff() const { return Get(kFooterOff); }
    bool OriginalCopy() const { return Get(kOriginalCopy); }
    bool Viewer() const { return Get(kViewer); }
    std::string FiscalPrinter() const { return Get(kFiscalPrinter); }
    // It is const because it changes the store and not the group; the next FiscalPrinter() call
    // reads the new text. As with other writes to the store, FlushFile makes it durable.
    void SetFiscalPrinter(std::string_view settings) const { Write(Ini(), kFiscalPrinter, settings); }
    bool ListSourceDocuments() const { return Get(kListSourceDocuments); }
    bool PrintDueDate() const { return Get(kPrintDueDate); }
    bool SumQuantities() const { return Get(kSumQuantities); }
    bool PricesOnOrders() const { return Get(kPricesOnOrders); }
    bool DeliveryNoteWithoutGross() const { return Get(kDeliveryNoteWithoutGross); }
};

// The companies (contractors) list and card.
class CompanyCardSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // A switch under "firmy". LastUsedSettings has a kPrices too, but that one is a text under
    // "ostatnie" with the same key "ceny"; the sections keep them apart.
    static constexpr BoolSetting kPrices{"firmy", "ceny", false};
    static constexpr BoolSetting kShippingBesideNip{"firmy", "wysylkanip", false};
    static constexpr TextSetting kContacts{"firmy", "kontakty", ""};
    // The default is a pattern of two words joined by a semicolon and a space. It is returned as
    // text, so the code that builds the id takes it apart and must also accept a stored pattern
    // with other parts.
    static constexpr TextSetting kNewIdPattern{"firmy", "nowaid", "Nazwa; Ulica"};
    static constexpr BoolSetting kPostalCodeOptional{"firmy", "niewymkod", false};
    bool Prices() const { return Get(kPrices); }
    bool ShippingBesideNip() const { return Get(kShippingBesideNip); }
    std::string Contacts() const { return Get(kContacts); }
    std::string NewIdPattern() const { return Get(kNewIdPattern); }
    bool PostalCodeOptional() const { return Get(kPostalCodeOptional); }
};

// The program's frame as this company sets it: users, sections, helps,
// backups, the network folder.
class FrameSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    static constexpr BoolSetting kUsersOn{"inne", "wluzytk", false};
    static constexpr BoolSetting kOwnCompanies{"inne", "mojefirmy", false};
    static constexpr BoolSetting kImportExport{"inne", "danedoz", true};
    static constexpr BoolSetting kSearchShown{"inne", "szukaj", false};
    // Defaults given by the caller: they follow the installed modules.
    static constexpr BoolSetting kSharedAttachments{"inne", "122", false};
    static constexpr BoolSetting kMyFiles{"inne", "123", false};
    static constexpr TextSetting kHiddenFunctions{"inne", "wylfunkcje", ""};
    static constexpr TextSetting kNetwork{"inne", "siec", ""};
    static constexpr BoolSetting kSmallBackup{"inne", "maly-backup", false};
    static constexpr BoolSetting kBackupAtExit{"inne", "backup-exit", false};
    // Counted in days, 14 when nothing is stored. This default is separate from the 14 of
    // kPaymentTermDays, so changing one does not move the other.
    static constexpr IntSetting kRecycleBinDays{"inne", "koszuspo", 14};
    // An integer although its default is 0, so values other than 0 and 1 can be stored; testing it
    // as a plain yes or no would lose them.
    static constexpr IntSetting kCompact{"inne", "compact", 0};
    static constexpr BoolSetting kFiscalPrintHelp{"inne", "fisprinthelp", true};
    static constexpr BoolSetting kAccountBalanceHelp{"inne", "accball", true};
    // The go-to list: the entry opened last.
    static constexpr TextSetting kGoToLast{"przejdzdo", "ostatni", "1"};
    // The rows shown, a packed amount (app::ReadPackedAmount).
    static constexpr TextSetting kGoToRows{"przejdzdo", "pokaz", ""};
    bool UsersOn() const { return Get(kUsersOn); }
    bool OwnCompanies() const { return Get(kOwnCompanies); }
    bool ImportExport() const { return Get(kImportExport); }
    bool SearchShown() const { return Get(kSearchShown); }
    // As with the document settings that follow the modules, the argument is the answer only while
    // the key is missing. Each caller should pass the same default, or the two will disagree for
    // the same company.
    bool SharedAttachments(bool moduleDefault) const { return Get(kSharedAttachments, moduleDefault); }
    bool MyFiles(bool moduleDefault) const { return Get(kMyFiles, moduleDefault); }
    std::string HiddenFunctions() const { return Get(kHiddenFunctions); }
    std::string Network() const { return Get(kNetwork); }
    bool SmallBackup() const { return Get(kSmallBackup); }
    bool BackupAtExit() const { return Get(kBackupAtExit); }
    int RecycleBinDays() const { return Get(kRecycleBinDays); }
    int Compact() const { return Get(kCompact); }
    bool FiscalPrintHelp() const { return Get(kFiscalPrintHelp); }
    bool AccountBalanceHelp() const { return Get(kAccountBalanceHelp); }
    // The entry is a text, "1" by default, and not a number; the caller converts or compares it as
    // text.
    std::string GoToLast() const { return Get(kGoToLast); }
};

// Marks of the conversions of older data.
class ImportSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // The marks default to false, so a store that carries no mark counts as not yet converted.
    // With a default of true, such a store would look finished and its old data would be passed
    // over.
    static constexpr BoolSetting kImported{"inne", "importowano", false};
    static constexpr BoolSetting kDebtsImported{"inne", "imp.dostdlug", false};
    static constexpr BoolSetting kCompaniesImported{"inne", "imp.firmy", false};
    static constexpr BoolSetting kMonthlySales{"inne", "miessprz", false};
    bool Imported() const { return Get(kImported); }
    bool DebtsImported() const { return Get(kDebtsImported); }
    bool CompaniesImported() const { return Get(kCompaniesImported); }
    bool MonthlySales() const { return Get(kMonthlySales); }
};

// What the user chose last, kept for the next time.
class LastUsedSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // The main window's placement.
    static constexpr TextSetting kPlacement{"ostatnie", "main", ""};
    // The month shown, packed.
    static constexpr TextSetting kMonth{"ostatnie", "miesiac", ""};
    // The editor's goods list and the goods list proper remember their folders under different
    // keys, "towfold" and "towfoldtow", so moving about in one does not change where the other
    // opens.
    static constexpr TextSetting kEditorGoodsFolder{"ostatnie", "towfold", ""};
    static constexpr TextSetting kGoodsFolder{"ostatnie", "towfoldtow", ""};
    // The companies' folder; a picker of a document kind adds the kind's key.
    static constexpr TextSetting kCompanyFolder{"ostatnie", "firfold", ""};
    static constexpr TextSetting kTransferFolder{"ostatnie", "przfold", ""};
    static constexpr TextSetting kUser{"ostatnie", "uzytk", ""};
    // The month whose old events were removed last.
    static constexpr TextSetting kEventsRemoved{"ostatnie", "zdarzost-usun", ""};
    static constexpr TextSetting kCustomColours{"ostatnie", "custcolor", ""};
    // Its default is the pictures folder, given by the caller.
    static constexpr TextSetting kLogoFolder{"ostatnie", "logo-dir", ""};
    static constexpr TextSetting kSaveFolder{"ostatnie", "dokzap", ""};
    static constexpr TextSetting kPrices{"ostatnie", "ceny", ""};
    static constexpr TextSetting kIssuer{"ostatnie", "Wystawil", ""};
    static constexpr TextSetting kSpecyfikacja{"ostatnie", "Specyfikacja", ""};
    static constexpr TextSetting kPaymentTitle{"ostatnie", "ZaplTytulem", ""};
    static constexpr BoolSetting kPrintPrices{"ostatnie", "DrukujCeny", false};
    // The default starts with two spaces, and they belong to the value. Trimming it before a
    // comparison with this constant makes the two differ.
    static constexpr TextSetting kHour{"ostatnie", "Godzina", "  I"};
    // Purchase prices shown in the goods list, in transfers and elsewhere;
    // their default (the goods folders) is given by the caller.
    static constexpr BoolSetting kPurchaseShownInTransfers{"ostatnie", "pokZakT", false};
    // The keys "pokZakF" and "pokZakT" differ in the last letter alone: this one is the general
    // choice and the one above is for transfers. Swapping them would still compile and would only
    // exchange the two remembered choices.
    static constexpr BoolSetting kPurchaseShown{"ostatnie", "pokZakF", false};
    static constexpr BoolSetting kNonGoodsAnswered{"ostatnie", "byl_nie_towar", false};
    static constexpr BoolSetting kZusNotAsked{"ostatnie", "niepyt.dodzus", false};
    // The print-template editor's placement.
    static constexpr TextSetting kTemplateEditorPlacement{"ostatnie", "OknoSzabl", ""};
    std::string Placement() const { return Get(kPlacement); }
    std::string Month() const { return Get(kMonth); }
    std::string EditorGoodsFolder() const { return Get(kEditorGoodsFolder); }
    std::string GoodsFolder() const { return Get(kGoodsFolder); }
    std::string CompanyFolder() const { return Get(kCompanyFolder); }
    // The kind's key is added straight to "firfold" with no separator: a kindKey of "-x" reads
    // "firfold-x". An empty kindKey gives the plain key, the same value as CompanyFolder(). A kind
    // with nothing stored gets the empty default, not the folder of the plain key.
    std::string CompanyFolderOf(std::string_view kindKey) const
    {
        return Ini().ReadString(kCompanyFolder.Section, std::string(kCompanyFolder.Key) + std::string(kindKey),
                                kCompanyFolder.Default);
    }
    // Must build the key exactly as CompanyFolderOf does, or the folder saved is never found
    // again. An empty kindKey overwrites the common folder that CompanyFolder() returns.
    void SetCompanyFolderOf(std::string_view kindKey, std::string_view folder) const
    {
        Ini().WriteString(kCompanyFolder.Section, std::string(kCompanyFolder.Key) + std::string(kindKey), folder);
    }
    std::string TransferFolder() const { return Get(kTransferFolder); }
    std::string User() const { return Get(kUser); }
    std::string EventsRemoved() const { return Get(kEventsRemoved); }
    std::string CustomColours() const { return Get(kCustomColours); }
    // With no folder stored, the caller's pictures folder is returned. It is not written back, so
    // a later change of that folder is followed until the user has chosen one.
    std::string LogoFolder(std::string_view picturesFolder) const { return Get(kLogoFolder, picturesFolder); }
    std::string SaveFolder() const { return Get(kSaveFolder); }
    std::string Prices() const { return Get(kPrices); }
    std::string Issuer() const { return Get(kIssuer); }
    std::string Specyfikacja() const { return Get(kSpecyfikacja); }
    std::string PaymentTitle() const { return Get(kPaymentTitle); }
    bool PrintPrices() const { return Get(kPrintPrices); }
    std::string Hour() const { return Get(kHour); }
    // The argument counts only until a choice is stored. With the goods folders as the default,
    // true gives true at first; once false is stored it stays false whatever is passed.
    bool PurchaseShownInTransfers(bool foldersDefault) const { return Get(kPurchaseShownInTransfers, foldersDefault); }
    bool PurchaseShown(bool foldersDefault) const { return Get(kPurchaseShown, foldersDefault); }
    bool NonGoodsAnswered() const { return Get(kNonGoodsAnswered); }
    bool ZusNotAsked() const { return Get(kZusNotAsked); }
    std::string TemplateEditorPlacement() const { return Get(kTemplateEditorPlacement); }
};

// The font of the print-template editor's text templates.
class TemplateEditorSettings : public SettingsGroup {
public:
    using SettingsGroup::SettingsGroup;
    // Both settings of the font share this section name, which must stay letter for letter as
    // stored, or the saved font falls back to Terminal at 10 points.
    static constexpr TextSetting kFontName{"szblony-czcionka", "nazwa", "Terminal"};
    // The size in points, as typed (a text that is no number is ignored).
    static constexpr TextSetting kFontSize{"szblony-czcionka", "rozmiar", "10"};
    std::string FontName() const { return Get(kFontName); }
    // A text and not a number, so the caller does the conversion and keeps its own size when that
    // fails. An edited field can be stored as it stands.
    std::string FontSize() const { return Get(kFontSize); }
};

// The entry point to the groups. It is small enough to be made for a single question, as it holds
// a pointer and reads nothing until an accessor is called.
class CompanySettings {
public:
    explicit CompanySettings(TBiggerIniFile& ovconfig) : ini_(&ovconfig) {}
    // Each call makes a new group on the store itself, not on this object. A group taken from a
    // temporary CompanySettings can therefore be kept, as long as the store lives.
    NumberingSettings Numbering() const { return NumberingSettings(*ini_); }
    FolderSettings Folders() const { return FolderSettings(*ini_); }
    StockSettings Stock() const { return StockSettings(*ini_); }
    GoodsSettings Goods() const { return GoodsSettings(*ini_); }
    // These are the price levels and price names. The Prices() of the company card and of the last
    // used values are accessors of other groups and return a single setting.
    PriceSettings Prices() const { return PriceSettings(*ini_); }
    DocumentSettings Documents() const { return DocumentSettings(*ini_); }
    TaxSettings Tax() const { return TaxSettings(*ini_); }
    PrintSettings Printing() const { return PrintSettings(*ini_); }
    CompanyCardSettings Companies() const { return CompanyCardSettings(*ini_); }
    FrameSettings Frame() const { return FrameSettings(*ini_); }
    ImportSettings Import() const { return ImportSettings(*ini_); }
    LastUsedSettings LastUsed() const { return LastUsedSettings(*ini_); }
    TemplateEditorSettings TemplateEditor() const { return TemplateEditorSettings(*ini_); }

private:
    // Not owned: the store must outlive this object. It comes from a reference, so it is not null,
    // and being a pointer it leaves the class assignable.
    TBiggerIniFile* ini_;
};

}  // namespace orv::store
