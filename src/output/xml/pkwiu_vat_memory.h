#pragma once

// The VAT rates remembered for PKWiU codes: when a position is accepted its
// code and rate are remembered, and when the PKWiU field of a position is
// left with a known code the rate is proposed.  The memory is one text,
// kept in "vatinfo.lst" in the company's data folder:
//
//   for every rate: byte 0, the rate's label as the VAT-rate list shows it,
//   then for every code byte 1 and the code, then one closing byte 1.
//
// A code stands in one group at most.  Rates are known by their labels; the
// operations take and give indexes into the VAT-rate list.  With the goods
// option "towary"/"uzup-vat" off nothing is read, remembered or written.

#include "trade/amounts/vat_rates.h"
#include "trade/positions/position_handlers.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv::output {

struct PkwiuVatMemoryOptions {
    // "towary"/"uzup-vat" (default on).
    bool Enabled = true;
};

class PkwiuVatMemory : public trade::PkwiuVatLookup {
public:
    static constexpr std::string_view kFileName = "vatinfo.lst";

    // rates: the editor's VAT-rate list; it must outlive the memory.
    explicit PkwiuVatMemory(const trade::VatRateList& rates, PkwiuVatMemoryOptions options = {});

    // Reads "vatinfo.lst" of the company folder whole; a missing file gives
    // an empty memory.  Raises util::FileError when the file exists and
    // cannot be read.
    void Load(const std::filesystem::path& companyFolder);
    // Writes the text whole to "vatinfo.lst"; true when written (or when
    // the option is off and nothing is to be written).
    bool Save(const std::filesystem::path& companyFolder) const;

    // The index of the rate remembered for the code (trimmed); -1 when none,
    // for an empty code, or when the remembered label is not in the list.
    [[nodiscard]] int GetRememberedVatRate(std::string_view code) const;
    // Remembers the rate for the code (trimmed), moving it out of the group
    // of another rate.  Nothing for an index outside the list, an empty code
    // or one holding the separator bytes 0 or 1.
    void RememberVatRate(std::string_view code, int rateIndex);

    // The label of the remembered rate, for the proposal of the positions.
    [[nodiscard]] std::optional<std::string> FindVatForPkwiu(std::string_view code) const override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    const trade::VatRateList& rates_;
    PkwiuVatMemoryOptions options_;
    std::string text_;
};

}  // namespace orv::output
