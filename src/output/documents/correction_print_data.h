#pragma once

// What the printout of a correction shows of the document it corrects,
// and what a correction (or an invoice that settles advance invoices)
// prints as measured against its sources: the corrected document's
// positions as they stand in its record ("Przed korektą"), the sums before,
// and the amount to pay as the difference.

#include "model/section_codes.h"
#include "output/xml/document_print_data.h"
#include "trade/amounts/vat_rates.h"
#include "trade/amounts/vat_totals.h"
#include "trade/records/document_record.h"

#include <vector>

namespace orv::output {

// The positions of the corrected document's record (its units and PKWiU
// codes read from its goods, the texts it keeps winning over them), each
// with the quantity of the lots it used and its unit price converted from
// that document's pricing (correctedPricesNet) into the correction's
// (pricesNet).
std::vector<StoredPrintPosition> CorrectedPositions(const trade::DocumentRecord& corrected, bool correctedPricesNet,
                                                    bool pricesNet, const trade::VatRateList& rates);

// The print data measured against the sums before (the corrected
// document's, or the settled advance invoices'): those sums, and the
// receivable's amount the difference the document asks to pay (negative:
// to refund).
void MeasureAgainst(DocumentPrintData& data, model::SectionCode kind, const trade::VatTotals& before,
                    const trade::PaymentBase& base);

}  // namespace orv::output
