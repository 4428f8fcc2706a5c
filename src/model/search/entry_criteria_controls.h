#pragma once

// Names of the criteria editor's controls that the criteria of documents,
// goods and companies use (criteria_editor.h holds those of every kind).
// A label or check box brings along the control it labels: the control
// lists of the criteria lists name the first, SyncWithForm reads the second.

#include <string_view>

namespace orv::model::entry_criteria_controls {

// Date and amount bounds of documents.
inline constexpr std::string_view kFromDayOn = "cxOdDnia";  // "Od dnia:"
inline constexpr std::string_view kFromDay = "edOdDnia";
inline constexpr std::string_view kToDayOn = "cxDoDnia";  // "Do dnia:"
inline constexpr std::string_view kToDay = "edDoDnia";
inline constexpr std::string_view kFromAmountOn = "cxOdKwoty";  // "Od kwoty:"
inline constexpr std::string_view kFromAmount = "edOdKwoty";
inline constexpr std::string_view kToAmountOn = "cxDoKwoty";  // "Do kwoty:"
inline constexpr std::string_view kToAmount = "edDoKwoty";
// Yes/no states of documents: "Dowolnie", "Tak", "Nie".
inline constexpr std::string_view kPaidLabel = "lbZaplacone";  // "Zapłacone:"
inline constexpr std::string_view kPaid = "cbZaplacone";
inline constexpr std::string_view kTakenOverLabel = "lbZaakceptowane";  // "Zaakceptowane:"
inline constexpr std::string_view kTakenOver = "cbZaakceptowane";
inline constexpr std::string_view kFromTakeOverLabel = "lbZAkceptacji";  // "Z akceptacji:"
inline constexpr std::string_view kFromTakeOver = "cbZAkceptacji";
// The month of trade documents: "Wszystkich", "Wybranego".
inline constexpr std::string_view kMonthLabel = "lbMiesiac";  // "Z miesiąca:"
inline constexpr std::string_view kMonth = "cbMiesiac";

// Bounds of goods (check box, value).
inline constexpr std::string_view kFromStockOn = "cxOdIlosci";  // "Od ilości w magazynie:"
inline constexpr std::string_view kFromStock = "edOdIlosci";
inline constexpr std::string_view kToStockOn = "cxDoIlosci";  // "Do ilości w magazynie:"
inline constexpr std::string_view kToStock = "edDoIlosci";
inline constexpr std::string_view kFromReservedOn = "cxOdRezerwacji";  // "Od ilości zarezerwowanej:"
inline constexpr std::string_view kFromReserved = "edOdRezerwacji";
inline constexpr std::string_view kToReservedOn = "cxDoRezerwacji";  // "Do ilości zarezerwowanej:"
inline constexpr std::string_view kToReserved = "edDoRezerwacji";
inline constexpr std::string_view kFromSalePriceOn = "cxOdSprzedazy";  // "Od ceny sprzedaży:"
inline constexpr std::string_view kFromSalePrice = "edOdSprzedazy";
inline constexpr std::string_view kToSalePriceOn = "cxDoSprzedazy";  // "Do ceny sprzedaży:"
inline constexpr std::string_view kToSalePrice = "edDoSprzedazy";
inline constexpr std::string_view kFromPurchasePriceOn = "cxOdZakupu";  // "Od ceny zakupu:"
inline constexpr std::string_view kFromPurchasePrice = "edOdZakupu";
inline constexpr std::string_view kToPurchasePriceOn = "cxDoZakupu";  // "Do ceny zakupu:"
inline constexpr std::string_view kToPurchasePrice = "edDoZakupu";
inline constexpr std::string_view kFromMarginOn = "cxOdMarzy";  // "Od marży:"
inline constexpr std::string_view kFromMargin = "edOdMarzy";
inline constexpr std::string_view kToMarginOn = "cxDoMarzy";  // "Do marży:"
inline constexpr std::string_view kToMargin = "edDoMarzy";
// States of goods.
inline constexpr std::string_view kGoodsOrServicesLabel = "lbTowaryUslugi";  // "Towary czy usługi:"
inline constexpr std::string_view kGoodsOrServices = "cbTowaryUslugi";       // "Towary i usługi", "Towary", "Usługi"
inline constexpr std::string_view kAttachmentsLabel = "lbZalaczniki";        // "Załączniki:"
inline constexpr std::string_view kAttachments = "cbZalaczniki";             // "Dowolnie", "Są", "Nie ma"
inline constexpr std::string_view kCompositeLabel = "lbZlozone";             // "Złożone:"
inline constexpr std::string_view kComposite = "cbZlozone";                  // "Dowolnie", "Tak", "Nie"
inline constexpr std::string_view kDistinctLotsLabel = "lbRozneDostawy";     // "Różne dostawy:"
inline constexpr std::string_view kDistinctLots = "cbRozneDostawy";          // "Dowolnie", "Tak", "Nie"

// Bounds of companies (check box, value).
inline constexpr std::string_view kFromDebtOn = "cxOdDlugu";  // "Od długu:"
inline constexpr std::string_view kFromDebt = "edOdDlugu";
inline constexpr std::string_view kToDebtOn = "cxDoDlugu";  // "Do długu:"
inline constexpr std::string_view kToDebt = "edDoDlugu";
inline constexpr std::string_view kFromTurnoverOn = "cxOdObrotow";  // "Od obrotów:"
inline constexpr std::string_view kFromTurnover = "edOdObrotow";
inline constexpr std::string_view kToTurnoverOn = "cxDoObrotow";  // "Do obrotów:"
inline constexpr std::string_view kToTurnover = "edDoObrotow";
inline constexpr std::string_view kTurnoverFromDayOn = "cxObrotyOdDnia";  // "Obroty od dnia:"
inline constexpr std::string_view kTurnoverFromDay = "edObrotyOdDnia";
inline constexpr std::string_view kTurnoverToDayOn = "cxObrotyDoDnia";  // "Obroty do dnia:"
inline constexpr std::string_view kTurnoverToDay = "edObrotyDoDnia";
// States of companies: "Dowolnie", "Są", "Nie ma" ("Jest" for "Opis:").
inline constexpr std::string_view kContactsLabel = "lbKontakty";  // "Dane kontaktowe:"
inline constexpr std::string_view kContacts = "cbKontakty";
inline constexpr std::string_view kTasksLabel = "lbZadania";  // "Zadania:"
inline constexpr std::string_view kTasks = "cbZadania";
inline constexpr std::string_view kProjectsLabel = "lbProjekty";  // "Projekty:"
inline constexpr std::string_view kProjects = "cbProjekty";
inline constexpr std::string_view kEmployeesLabel = "lbPracownicy";  // "Pracownicy:"
inline constexpr std::string_view kEmployees = "cbPracownicy";
inline constexpr std::string_view kLinksLabel = "lbPowiazania";  // "Powiązania:"
inline constexpr std::string_view kLinks = "cbPowiazania";
inline constexpr std::string_view kOwnFieldsLabel = "lbMoje";  // "Moje:"
inline constexpr std::string_view kOwnFields = "cbMoje";
inline constexpr std::string_view kDescriptionLabel = "lbOpis";  // "Opis:"
inline constexpr std::string_view kDescription = "cbOpis";
inline constexpr std::string_view kPricesLabel = "lbCeny";  // "Ceny:"
inline constexpr std::string_view kPrices = "cbCeny";

}  // namespace orv::model::entry_criteria_controls
