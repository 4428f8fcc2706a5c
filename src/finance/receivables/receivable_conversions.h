#pragma once

// The conversions of older data that bring receivables and the
// counterparties' document indexes to their present form.  Each works on
// the open company of the session; the currencies it meets are added to the
// list of the common settings.

namespace orv::app {
class Session;
}

namespace orv::finance {

// The old payment keys of invoices and corrections ("DoZapl" amount,
// "TZapl" due date, "Zapl" paid, "ZaplW" amount paid; negative for
// corrections) into their receivables, one repayment on the date of issue
// for the amount paid; every company's index gets its invoices,
// corrections and delivery notes (matched by "Odbior", trimmed, case
// ignored, and rewritten with the company's name); a delivery note without
// a receivable gets an empty one.
void ConvertPaymentFields(app::Session& session);
// The old payment texts "Plat" and "DPlat" of the companies (whose names
// are trimmed) and of the documents into the receivables of the documents
// they name.
void ConvertPaymentTexts(app::Session& session);
// Every company's index made anew from the documents naming it.
void RebuildCompanyIndexes(app::Session& session);
// A document's exchange rate "Kurs" into its foreign-currency receivable:
// the currency's rate record of the date of issue with all three rates set
// to it.  "Kurs" is deleted.
void MoveRatesIntoReceivables(app::Session& session);
// Every company's index saved again, which writes its "Dok" and "Dlu".
void ComputeCompanyBalances(app::Session& session);

}  // namespace orv::finance
