#pragma once

// The print data of the document open in the editor: its header and
// counterparty from the record, the companies (the buyer's and the own one)
// from the companies store "adresy", the positions and the totals per VAT
// rate from the editor's rows.

#include "model/section_codes.h"
#include "output/xml/document_print_data.h"
#include "store/bigger_ini_file.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "trade/companies/company_print.h"
#include "trade/documents/document_links.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/positions/goods_facts.h"
#include "trade/positions/position_entry.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::output {

struct EditorPrintSource {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // Month key and number.
    std::string Key{};
    const trade::DocumentRecord& Record;
    // The positions with their amounts, and the rates they are counted by.
    const std::vector<trade::PositionRow>& Rows;
    const trade::VatRateList& Rates;
    trade::PriceCalculation Calculation{};
    // The companies store; null: the companies are printed from the
    // document's own texts only.
    store::TBiggerIniFile* Companies = nullptr;
    DateTime Today = 0;
    // The days from issue to the due date, for a document whose receivable
    // names none.
    int PaymentDays = 0;
    // The due date of the document's receivable.
    std::optional<DateTime> DueDate{};
    // The document's receivable: its currency and rate record are printed
    // (none: złoty).
    std::optional<trade::DocumentReceivable> Receivable{};
    // Composite positions are counted from their components; null: they
    // add nothing.
    const trade::CompositePricing* Composite = nullptr;
    // A cost estimate: the sections the rows come from (Rows are every
    // section's rows in order); null: the document has none.
    const trade::TGrupyLista* Sections = nullptr;
    // What the companies print from besides the store: the blocks shown on
    // screen and the own card's marks (the store and the document's
    // currency are set from the fields above).
    trade::CompanyPrintServices CompanyPrint{};
    // The goods card texts of a goods name (trimmed), given by the caller: a
    // line stored without its own unit or PKWiU (an older document) prints
    // the goods' ones, an order the goods' order-as name; null: none.
    std::function<std::optional<trade::GoodsPrintTexts>(std::string_view goods)> GoodsTexts{};
};

// Which company ReadPrintCompany prints and with which address.
struct PrintCompanyRequest {
    // The company's section in the companies store; "Moja firma" is the own
    // company.
    std::string_view Identifier{};
    // The address the document keeps (its tab form, or lines typed by
    // hand); when not empty it replaces the company's own.
    std::string_view AddressText{};
    // The company's shipping address ("OstOdb") rather than its buyer
    // address ("OstAdr").
    bool Shipping = false;
    // The name and NIP the document was issued with ("NazNIP": the name, a
    // tab, the NIP); when not empty they replace the card's.
    std::string_view NameAndNip{};
};

// The company as its print block shows it, from its section of "adresy":
// "Nazwa" (for another company than the own one, the identifier when the
// name is empty), "NIP", "REGON", "BDO", the address at "OstAdr" (or
// "OstOdb") of the list "Adr", the account at "Konto" of "Konta" and the
// contacts "Tel".  The document's own name and NIP come before the card's;
// an address with a name of its own prints that name.
PrintCompany ReadPrintCompany(const trade::CompanyPrintServices& services, const PrintCompanyRequest& request);
PrintCompany ReadPrintCompany(store::TBiggerIniFile* companies, const PrintCompanyRequest& request);

DocumentPrintData MakeEditorPrintData(const EditorPrintSource& source);

}  // namespace orv::output
