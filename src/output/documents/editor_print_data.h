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
#include "trade/positions/position_entry.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"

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
};

// The company of the identifier as printed: "Nazwa" (else the identifier),
// "NIP" and the first address of "Adr"; addressText, when not empty, is the
// address the document keeps (the tab form of an address) and replaces it.
PrintCompany ReadPrintCompany(store::TBiggerIniFile* companies, std::string_view identifier,
                              std::string_view addressText = {});

DocumentPrintData MakeEditorPrintData(const EditorPrintSource& source);

}  // namespace orv::output
