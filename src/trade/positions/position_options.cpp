/*
 * Reads the tax and goods settings of the company into one plain struct, which is a snapshot: a
 * later change of the settings shows only after another read.
 */
#include "trade/positions/position_options.h"

#include "store/company_settings.h"

namespace orv::trade {

PositionEntryOptions ReadPositionEntryOptions(store::TBiggerIniFile& settings)
{
    PositionEntryOptions o;
    // Read first, because the VAT proposal and the reminder below are switched off by it.
    o.Pkwiu.OwnSymbol = store::CompanySettings(settings).Tax().OwnSymbol();
    o.Pkwiu.OwnCaption = store::CompanySettings(settings).Tax().OwnSymbolName();
    o.Pkwiu.OwnMask = store::CompanySettings(settings).Tax().OwnSymbolMask();
    // The proposal and the reminder belong to the PKWiU, not to an own
    // symbol in its place.
    o.ProposeVat = !o.Pkwiu.OwnSymbol && store::CompanySettings(settings).Goods().ProposeVat();
    o.AskPkwiu = !o.Pkwiu.OwnSymbol && store::CompanySettings(settings).Tax().RemindPkwiu();
    o.SkipPkwiuForDefaultVat = store::CompanySettings(settings).Tax().SkipPkwiuForDefaultVat();
    // The stored value replaces the struct's own "23 %", so that initial value matters only for
    // options not read from settings.
    o.DefaultVat = store::CompanySettings(settings).Tax().DefaultVat();
    o.DefaultVat2 = store::CompanySettings(settings).Tax().DefaultVat2();
    o.OneUnitForNew = store::CompanySettings(settings).Goods().OneUnitForNew();
    o.Quantity3 = store::CompanySettings(settings).Goods().ThreeDecimals();
    o.CompleteGoodsName = store::CompanySettings(settings).Goods().CompleteName();
    return o;
}

}  // namespace orv::trade
