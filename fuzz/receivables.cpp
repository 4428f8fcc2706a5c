// Receivables: a document's stored receivable ("Dlug", any bytes) and the
// old payment texts ("Plat", "DPlat").  A receivable read and written again
// must read back to the same text; the payment texts are never refused.

#include "fuzz_support.h"

#include "finance/receivables/legacy_payments.h"
#include "finance/receivables/receivable.h"

using namespace orv::finance;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view text = input.Rest();

    orv::model::TWalutyLista currencies;
    if (choice & 1) {
        const DlugTextOptions options{.Payable = (choice & 2) != 0, .WithRepayments = true};
        TDlug dlug;
        bool read = true;
        try {
            dlug.LoadFromText(text, currencies, options);
        } catch (const orv::Error&) {
            read = false;
        }
        if (read) {
            const std::string written = dlug.SaveToText(options);
            TDlug again;
            again.LoadFromText(written, currencies, options);
            ORV_FUZZ_CHECK(again.SaveToText(options) == written);
            (void)dlug.IsPaid();
            (void)dlug.Splaty.GetLatest();
        }
    } else {
        for (const TPlatFaktura& record : ParsePlat(text, currencies, {.SkipItems = (choice & 2) != 0}))
            (void)LegacyDocumentNumber(record.Number);
        (void)ParseDPlat(text, currencies);
    }
    return 0;
}
