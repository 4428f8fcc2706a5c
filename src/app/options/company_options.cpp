#include "app/options/company_options.h"

#include "app/session/session.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"

namespace orv::app {

namespace {

constexpr char kListSeparator = '\x95';

}  // namespace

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
    store::TSqliteBiggerIniFile& ov = session.Ovconfig();
    const TModuly& modules = session.Modules();
    const bool atStart = moment == OptionsMoment::kStart;
    const bool withSettings = atStart || moment == OptionsMoment::kReloadFromSettings;
    auto inne = [&ov](const char* key, bool def) { return ov.ReadBool("inne", key, def); };
    auto towary = [&ov](const char* key, bool def) { return ov.ReadBool("towary", key, def); };

    CompanyOptions o;
    o.UsersOn = inne("wluzytk", false);
    o.GoodsFolders = towary("foldery", false);
    o.CompanyFolders = ov.ReadBool("firmy", "foldery", false);
    o.TransferFolders = ov.ReadBool("przelewy", "foldery", false);
    o.PriceLevels = towary("wlpoz", false);
    o.PriceLevelsPerFolder = o.GoodsFolders && o.PriceLevels && towary("foldpoz", false);
    o.SearchShown = inne("szukaj", false);
    if (withSettings)
        o.Printer = ov.ReadString("drukowanie", "drukarka", "");
    o.MonthInNumber = inne("numerMies", true);
    o.AskNumber = inne("numerPytaj", false);
    o.TwoDigitMonth = o.MonthInNumber && inne("pelnynrmies", false);
    o.NumberingPerMonth = o.MonthInNumber && inne("pierwcomies", false);
    o.RepaymentsOn = inne("splatywl", modules.IsModuleOn(11)) && modules.IsModuleOn(2);
    o.RepaymentsWithVat = o.RepaymentsOn && inne("splatyvat", false);
    o.TextPrinting = ov.ReadBool("drukowanie", "tekstowo", false);
    o.PageNumbers = ov.ReadBool("drukowanie", "numery_stron", true);
    o.Copies = ov.ReadInteger("drukowanie", "kopi", 1);
    o.StockOn = modules.IsModuleOn(6) && towary("wlmag", true);
    o.DeliveriesOn = modules.IsModuleOn(7) && o.StockOn && towary("dostawa", true);
    o.FillVatFromGoods = towary("uzup-vat", true);
    if (o.FillVatFromGoods) {
        const auto file = session.Folders().Common / "vatinfo.lst";
        o.VatInfo = util::FileOrFolderExists(file) ? util::LoadFileToString(file) : std::string();
    }
    o.AskQuantityInStock = towary("ilpytaj", true);
    o.QuantitiesWithoutZeros = towary("ilcal", false);
    o.CompleteGoodsName = towary("uzup-nazwe", true);
    o.RemindPurchasePrice = towary("wymagcenzak", false);
    o.Warehouses = o.StockOn ? SplitNameList(ov.ReadString("towary", "magazynow", "")) : std::vector<std::string>{""};
    o.PriceNames = SplitNameList(ov.ReadString("towary", "cen", ""));
    o.FooterOff = ov.ReadBool("drukowanie", "wylstopke", false);
    if (atStart)
        o.PlacementText = ov.ReadString("ostatnie", "main", "");
    o.MeansOfTransport = inne("srodektrans", true);
    const std::string month = ov.ReadString("ostatnie", "miesiac", "");
    o.RememberedMonth = month.empty() ? 0 : util::PackedToDate(month, 0);
    o.ScrollToLatest = inne("przewdok", false);
    o.CurrentDocuments = modules.IsModuleOn(4) && inne("biezace", true);
    o.CompositeGoods = modules.IsModuleOn(7) && o.StockOn && towary("wlsklad", true);
    o.PrintServiceMark = o.StockOn && towary("dodaju", false);
    o.ThreeDecimals = towary("ilosc3", false);
    o.PaymentTermDays = ov.ReadInteger("inne", "termin", 14);
    o.DeliveryNotesPayable = inne("nal-dow", modules.IsModuleOn(4) && modules.IsModuleOn(2));
    o.NewDocumentsPaid = inne("nowezapl", true);
    o.NewOrdersPaid = inne("nowezaplzam", true);
    o.ReplenishMode = o.StockOn && towary("qdodaj", false);
    o.BackupAtExit = inne("backup-exit", false);
    o.SmallBackup = inne("maly-backup", false);
    o.RememberEditorGoodsFolder = towary("dokfold", true);
    o.DefaultVat = ov.ReadString("inne", "domyslnyvat", "23 %");
    o.DefaultVat2 = ov.ReadString("inne", "domyslnyvat2", "");
    o.RecycleBinDays = ov.ReadInteger("inne", "koszuspo", 14);
    o.AutosaveOn = inne("autozapis", true);
    o.RemindGtu = inne("wym-gtu", false);
    o.PrintGtu = inne("druk-gtu", false);
    o.Rr = inne("rr", false);
    o.Compact = ov.ReadInteger("inne", "compact", 0);
    if (o.GoodsFolders) {
        o.LastEditorGoodsFolder = ov.ReadString("ostatnie", "towfold", "");
        o.LastGoodsFolder = ov.ReadString("ostatnie", "towfoldtow", "");
    }
    if (o.CompanyFolders)
        o.LastCompanyFolder = ov.ReadString("ostatnie", "firfold", "");
    if (o.TransferFolders)
        o.LastTransferFolder = ov.ReadString("ostatnie", "przfold", "");
    return o;
}

}  // namespace orv::app
