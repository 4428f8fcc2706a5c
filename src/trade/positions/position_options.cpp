#include "trade/positions/position_options.h"

namespace orv::trade {

PositionEntryOptions ReadPositionEntryOptions(store::TBiggerIniFile& settings)
{
    PositionEntryOptions o;
    o.Pkwiu.OwnSymbol = settings.ReadBool("inne", "symb-wlasny", false);
    o.Pkwiu.OwnCaption = settings.ReadString("inne", "symb-naz", "");
    o.Pkwiu.OwnMask = settings.ReadString("inne", "symb-form", "");
    // The proposal and the reminder belong to the PKWiU, not to an own
    // symbol in its place.
    o.ProposeVat = !o.Pkwiu.OwnSymbol && settings.ReadBool("towary", "uzup-vat", true);
    o.AskPkwiu = !o.Pkwiu.OwnSymbol && settings.ReadBool("inne", "przyppkwiu", true);
    o.SkipPkwiuForDefaultVat = settings.ReadBool("inne", "wylpkwiud", true);
    o.DefaultVat = settings.ReadString("inne", "domyslnyvat", "23 %");
    o.DefaultVat2 = settings.ReadString("inne", "domyslnyvat2", "");
    o.OneUnitForNew = settings.ReadBool("towary", "jednaszt", true);
    o.Quantity3 = settings.ReadBool("towary", "ilosc3", false);
    o.CompleteGoodsName = settings.ReadBool("towary", "uzup-nazwe", true);
    return o;
}

}  // namespace orv::trade
