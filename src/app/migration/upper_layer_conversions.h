#pragma once

// Conversions of data that the higher layers keep: the receivables and the
// counterparties' document indexes, the ledger's column trees and business
// events, the derived-documents register.  The conversion chain runs them
// at their places through these callbacks, which are filled where the
// program is put together.  A chain step whose callback is missing does not
// run and keeps its flag off, so it runs at the first start that provides
// it; a missing callback inside an old-data import leaves the old keys it
// would convert where they are.

#include <functional>

namespace orv::app {

class Session;

struct UpperLayerConversions {
    using Conversion = std::function<void(Session&)>;

    // Inside the old-data imports.
    // The corrected invoice of every correction ("Fakt") into the
    // derived-documents register; runs while documents are still named by
    // their bare numbers.
    Conversion LinkCorrections = {};
    // The receivables of invoices and corrections from their old payment
    // keys, and every company's document index with its delivery notes.
    Conversion ConvertPaymentFields = {};
    // The receivables of the old payment texts ("Plat", "DPlat") of the
    // companies and of the documents.
    Conversion ConvertPaymentTexts = {};
    // Every company's document index, from the documents naming it.
    Conversion RebuildCompanyIndexes = {};

    // Chain members and conversions on their own flags.
    Conversion MoveRatesIntoReceivables = {};  // "imp.kursy"
    // The business events of every ledger section read into event lists and
    // written back; runs within "imp.skarb", only when the ledger was
    // restructured.
    Conversion NormaliseLedgerEvents = {};
    Conversion AddJpkVatMarks = {};          // "imp.jpkvat"
    Conversion ComputeCompanyBalances = {};  // "imp.dlu"
    Conversion RebuildDerivedMarks = {};     // "imp.wyn"
};

}  // namespace orv::app
