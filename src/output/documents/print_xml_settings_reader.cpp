/*
 * Fills the settings of the print XML from one company's store, mostly through the typed groups of
 * CompanySettings. The envelope window is read straight from the store, and the module flag comes
 * from the caller.
 */
#include "output/documents/print_xml_settings_reader.h"

#include "app/settings/option_exchange.h"
#include "store/company_settings.h"

namespace orv::output {

PrintXmlSettings ReadPrintXmlSettings(store::TBiggerIniFile& settings, PrintXmlSettingsSource source)
{
    // An untouched set of defaults, kept apart from the result so that it can serve as the
    // fallback for the values read with one.
    const PrintXmlSettings d;
    PrintXmlSettings s;
    const store::CompanySettings company(settings);
    s.Copies = company.Printing().Copies();
    // Each field is copied on its own, so a setting added to PrintXmlSettings keeps its default
    // until it gets a line here.
    s.OriginalCopyAlways = company.Printing().OriginalCopy();
    // The window of the envelope is kept as a packed amount in millimetres.
    s.ReceiverX = app::ReadPackedAmount(settings, "drukowanie", "okienko-x", d.ReceiverX);
    s.ReceiverY = app::ReadPackedAmount(settings, "drukowanie", "okienko-y", d.ReceiverY);
    s.IssuerAndReceiver = company.Documents().IssuerAndReceiver();
    s.ListSourceDocuments = company.Printing().ListSourceDocuments();
    s.PrintGtu = company.Documents().PrintGtu();
    s.SaleDateType = company.Documents().DeliveryDateType();
    s.SaleDateLabel = company.Documents().DeliveryDateLabel();
    s.PrintDueDate = company.Printing().PrintDueDate();
    s.SplitRepayments = company.Documents().RepaymentsWithVat();
    // Unlike its neighbours, this read is handed the default of the print settings.
    s.ExtendedRepayments = company.Documents().Repayments(d.ExtendedRepayments);
    // Not a stored option: a caller that leaves the source out gets false.
    s.Module2Installed = source.Module2Installed;
    s.DeliveryNotePrintPrices = company.Documents().DeliveryNotePrices();
    s.OwnSymbol = company.Tax().OwnSymbol();
    s.OwnSymbolName = company.Tax().OwnSymbolName();
    s.ThreeDecimals = company.Goods().ThreeDecimals();
    s.WholeQuantities = company.Goods().WholeQuantities();
    s.SumQuantities = company.Printing().SumQuantities();
    s.PricesOnOrders = company.Printing().PricesOnOrders();
    s.OrderAsNames = company.Documents().PositionsAsOrdered();
    s.OrderPositionRemarks = company.Documents().OrderPositionRemarks();
    s.DeliveryNotePositionRemarks = company.Documents().DeliveryNotePositionRemarks();
    s.DeliveryNoteWithoutGross = company.Printing().DeliveryNoteWithoutGross();
    return s;
}

}  // namespace orv::output
