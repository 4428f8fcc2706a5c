#include "output/documents/print_xml_settings_reader.h"

#include "app/settings/option_exchange.h"

namespace orv::output {

PrintXmlSettings ReadPrintXmlSettings(store::TBiggerIniFile& settings, PrintXmlSettingsSource source)
{
    const PrintXmlSettings d;
    PrintXmlSettings s;
    auto inne = [&settings](std::string_view key, bool fallback) { return settings.ReadBool("inne", key, fallback); };
    s.Copies = settings.ReadInteger("drukowanie", "kopi", d.Copies);
    s.OriginalCopyAlways = settings.ReadBool("drukowanie", "origcopy", d.OriginalCopyAlways);
    // The window of the envelope is kept as a packed amount in millimetres.
    s.ReceiverX = app::ReadPackedAmount(settings, "drukowanie", "okienko-x", d.ReceiverX);
    s.ReceiverY = app::ReadPackedAmount(settings, "drukowanie", "okienko-y", d.ReceiverY);
    s.IssuerAndReceiver = inne("issuer-and-rec", d.IssuerAndReceiver);
    s.ListSourceDocuments = inne("drukzrodlo", d.ListSourceDocuments);
    s.PrintGtu = inne("druk-gtu", d.PrintGtu);
    s.SaleDateType = settings.ReadInteger("inne", "dely-date-type", d.SaleDateType);
    s.SaleDateLabel = settings.ReadString("inne", "dely-date", d.SaleDateLabel);
    s.PrintDueDate = inne("druk-tzapl", d.PrintDueDate);
    s.SplitRepayments = inne("splatyvat", d.SplitRepayments);
    s.ExtendedRepayments = inne("splatywl", d.ExtendedRepayments);
    s.Module2Installed = source.Module2Installed;
    s.DeliveryNotePrintPrices = inne("drucen-dow", d.DeliveryNotePrintPrices);
    s.OwnSymbol = inne("symb-wlasny", d.OwnSymbol);
    s.OwnSymbolName = settings.ReadString("inne", "symb-naz", d.OwnSymbolName);
    s.ThreeDecimals = settings.ReadBool("towary", "ilosc3", d.ThreeDecimals);
    s.WholeQuantities = settings.ReadBool("towary", "ilcal", d.WholeQuantities);
    s.SumQuantities = inne("sumil-fakt", d.SumQuantities);
    s.PricesOnOrders = inne("priceorder", d.PricesOnOrders);
    s.OrderAsNames = inne("pozjako-zam", d.OrderAsNames);
    s.OrderPositionRemarks = inne("pozuwagi-zam", d.OrderPositionRemarks);
    s.DeliveryNotePositionRemarks = inne("pozuwagi-dow", d.DeliveryNotePositionRemarks);
    s.DeliveryNoteWithoutGross = inne("dowbbrutto", d.DeliveryNoteWithoutGross);
    return s;
}

}  // namespace orv::output
