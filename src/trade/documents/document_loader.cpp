#include "trade/documents/document_loader.h"

#include "util/dates/date_time.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace orv::trade {

using model::SectionCode;

DateTime SameDayMonthBefore(DateTime date)
{
    int year = 0, month = 0, day = 0;
    util::DecodeDate(date, year, month, day);
    if (--month == 0) {
        month = 12;
        --year;
    }
    day = std::min(day, util::DaysInMonth(year, month));
    return util::EncodeDate(year, month, day) + (date - std::trunc(date));
}

LoadedDocument LoadDocument(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                            store::TBiggerIniFile* positions, std::string_view key, const DocumentLoadOptions& options)
{
    const SectionCode kind = context.Kind;
    LoadedDocument loaded;
    loaded.Key = std::string(key);
    loaded.Record = DocumentRecord::Read(context, header, positions, key);
    DocumentRecord& r = loaded.Record;

    if (kind == SectionCode::kTransfer || kind == SectionCode::kPurchase)
        loaded.IsNew = !header.ValueExists(key, "Odbior");
    else if (kind != SectionCode::kGoods && kind != SectionCode::kWaste)
        loaded.IsNew = !(positions && positions->ValueExists(key, "naz"));

    const bool keepsPrices =
        kind != SectionCode::kTransfer && kind != SectionCode::kPurchase && kind != SectionCode::kWaste;
    if (loaded.IsNew && keepsPrices) {
        r.Pricing.KeepGeneralPrices = options.LastUsed.KeepGeneralPrices;
        r.PrintReceiver = options.LastUsed.PrintReceiver;
    }
    if (!keepsPrices)
        r.Pricing.KeepGeneralPrices = false;

    const bool stockUpdated = options.IsStockUpdated && options.IsStockUpdated(kind, key);
    loaded.UpdateStockChecked = stockUpdated || (kind == SectionCode::kOrder && options.OrderStockBeforeInvoice &&
                                                 header.ReadBool(key, "BezFaktAktu", false));
    loaded.InvoiceNumberShown = r.InvoiceNumber;
    if (kind == SectionCode::kOrder && options.OrderStockBeforeInvoice && context.IsUsed(HeaderField::kInvoiceNumber) &&
        util::Trim(r.InvoiceNumber).empty() && loaded.UpdateStockChecked)
        loaded.InvoiceNumberShown = "n/d";

    if (kind == SectionCode::kCorrection && key.size() > 6)
        loaded.CorrectionNumber = std::string(key.substr(6));
    if (kind == SectionCode::kTransfer && r.Transfer.TransferKind == 0)
        r.Transfer.Period = SameDayMonthBefore(options.Today);
    return loaded;
}

}  // namespace orv::trade
