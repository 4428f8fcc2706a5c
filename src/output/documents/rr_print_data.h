#pragma once

// What the printout of an RR invoice and of a reverse-charge invoice takes
// besides the document's own print data.

#include "model/section_codes.h"
#include "output/xml/document_print_data.h"
#include "store/bigger_ini_file.h"
#include "trade/records/document_record.h"
#include "util/amounts/currency.h"

#include <string>
#include <string_view>

namespace orv::output {

// An RR invoice (an order saved with "RR"): the farmer's identity document
// from the counterparty's record, the refund rate stored with the document
// (fallbackRate for one saved before the rate was kept) and the RR number
// as the printed number.  Other documents are left as they are.
void FillRrPrintData(DocumentPrintData& data, model::SectionCode kind, const trade::DocumentRecord& record,
                     store::TBiggerIniFile& header, std::string_view key, store::TBiggerIniFile* companies,
                     Currency fallbackRate);

// The print template of the document: "rr" for an RR invoice, else the
// kind's own.
std::string DocumentTemplateKind(const DocumentPrintData& data, std::string kindTemplate);

// A sales invoice with a position rated "odwr. obc." (reverse charge) is
// printed once more with the "revvat" sheet.
bool NeedsReverseChargePrintout(model::SectionCode kind, const DocumentPrintData& data);
inline constexpr std::string_view kReverseChargeTemplate = "revvat";

}  // namespace orv::output
