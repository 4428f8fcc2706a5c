/*
 * Reads the settings into a fresh CompanyOptions, in an order that matters: an option that depends
 * on another is combined with the field already filled in above it, so moving such a line up would
 * test the struct's default instead. The moment decides whether the printer and the window
 * placement are read; fields that are skipped come back with their defaults, not with the caller's
 * earlier values. SplitNameList turns stored name lists into vectors with at least one item.
 */
#include "app/options/company_options.h"

#include "app/session/session.h"
#include "store/company_settings.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"

namespace orv::app {

namespace {

constexpr char kListSeparator = '\x95';

}  // namespace

// Keeps empty items: A, 0x95, B gives two names, A followed by a final 0x95 gives A and an empty
// name, and an empty text gives one empty name, since each piece is pushed before the loop can
// stop.
std::vector<std::string> SplitNameList(const std::string& text)
{
    std::vector<std::string> items;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(kListSeparator, start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return items;
}

CompanyOptions LoadCompanyOptions(Session& session, OptionsMoment moment)
{
    const store::CompanySettings company(session.Ovconfig());
    const store::NumberingSettings numbering = company.Numbering();
    const store::FolderSettings folders = company.Folders();
    const store::StockSettings stock = company.Stock();
    const store::GoodsSettings goods = company.Goods();
    const store::DocumentSettings documents = company.Documents();
    const store::PrintSettings printing = company.Printing();
    const store::FrameSettings frame = company.Frame();
    const store::LastUsedSettings last = company.LastUsed();
    const TModuly& modules = session.Modules();
    const bool atStart = moment == OptionsMoment::kStart;
    // False for a plain kReload, which therefore returns an empty Printer.
    const bool withSettings = atStart || moment == OptionsMoment::kReloadFromSettings;

    CompanyOptions o;
    o.UsersOn = frame.UsersOn();
    o.GoodsFolders = folders.GoodsFolders();
    o.CompanyFolders = folders.CompanyFolders();
    o.TransferFolders = folders.TransferFolders();
    o.PriceLevels = company.Prices().PriceLevels();
    o.PriceLevelsPerFolder = o.GoodsFolders && o.PriceLevels && company.Prices().LevelsPerFolder();
    o.SearchShown = frame.SearchShown();
    if (withSettings)
        o.Printer = printing.Printer();
    o.MonthInNumber = numbering.MonthInNumber();
    o.AskNumber = numbering.AskNumber();
    // Both month details need the month in the number; without it they are off even if their keys
    // are set.
    o.TwoDigitMonth = o.MonthInNumber && numbering.TwoDigitMonth();
    o.NumberingPerMonth = o.MonthInNumber && numbering.NumberingPerMonth();
    // Module 11 is only handed to the accessor, while module 2 is a hard condition: without it
    // repayments are off, and RepaymentsWithVat below follows.
    o.RepaymentsOn = documents.Repayments(modules.IsModuleOn(11)) && modules.IsModuleOn(2);
    o.RepaymentsWithVat = o.RepaymentsOn && documents.RepaymentsWithVat();
    o.TextPrinting = printing.TextPrinting();
    o.PageNumbers = printing.PageNumbers();
    o.Copies = printing.Copies();
    // Head of a chain: with module 6 missing or stock keeping off, deliveries, composite goods,
    // the service mark and the replenish mode are off too.
    o.StockOn = modules.IsModuleOn(6) && stock.StockKeeping();
    o.DeliveriesOn = modules.IsModuleOn(7) && o.StockOn && stock.Deliveries();
    o.FillVatFromGoods = goods.ProposeVat();
    if (o.FillVatFromGoods) {
        const auto file = session.Folders().Common / "vatinfo.lst";
        o.VatInfo = util::FileOrFolderExists(file) ? util::LoadFileToString(file) : std::string();
    }
    o.AskQuantityInStock = goods.AskQuantity();
    o.QuantitiesWithoutZeros = goods.WholeQuantities();
    o.CompleteGoodsName = goods.CompleteName();
    o.RemindPurchasePrice = goods.RequirePurchasePrice();
    // With stock off there is still one warehouse with an empty name, so the vector is never
    // empty.
    o.Warehouses = o.StockOn ? SplitNameList(stock.Warehouses()) : std::vector<std::string>{""};
    o.PriceNames = SplitNameList(company.Prices().PriceNames());
    o.FooterOff = printing.FooterOff();
    if (atStart)
        o.PlacementText = last.Placement();
    o.MeansOfTransport = documents.MeansOfTransport();
    const std::string month = last.Month();
    o.RememberedMonth = month.empty() ? 0 : util::PackedToDate(month, 0);
    o.ScrollToLatest = documents.ScrollToLatest();
    o.CurrentDocuments = modules.IsModuleOn(4) && documents.CurrentDocuments();
    o.CompositeGoods = modules.IsModuleOn(7) && o.StockOn && stock.CompositeGoods();
    o.PrintServiceMark = o.StockOn && stock.PrintServiceMark();
    o.ThreeDecimals = goods.ThreeDecimals();
    o.PaymentTermDays = documents.PaymentTermDays();
    o.DeliveryNotesPayable = documents.DeliveryNotesPayable(modules.IsModuleOn(4) && modules.IsModuleOn(2));
    o.NewDocumentsPaid = documents.NewDocumentsPaid();
    o.NewOrdersPaid = documents.NewOrdersPaid();
    o.ReplenishMode = o.StockOn && stock.ReplenishMode();
    o.BackupAtExit = frame.BackupAtExit();
    o.SmallBackup = frame.SmallBackup();
    o.RememberEditorGoodsFolder = folders.EditorGoodsFolders();
    o.DefaultVat = company.Tax().DefaultVat();
    o.DefaultVat2 = company.Tax().DefaultVat2();
    o.RecycleBinDays = frame.RecycleBinDays();
    o.AutosaveOn = documents.Autosave();
    o.RemindGtu = documents.RemindGtu();
    o.PrintGtu = documents.PrintGtu();
    o.Rr = documents.RrInvoices();
    o.Compact = frame.Compact();
    // While a list has no folders its last folder stays empty, even when the store still holds
    // one.
    if (o.GoodsFolders) {
        o.LastEditorGoodsFolder = last.EditorGoodsFolder();
        o.LastGoodsFolder = last.GoodsFolder();
    }
    if (o.CompanyFolders)
        o.LastCompanyFolder = last.CompanyFolder();
    if (o.TransferFolders)
        o.LastTransferFolder = last.TransferFolder();
    return o;
}

}  // namespace orv::app
