#pragma once

// The VAT rates a position may take: an ordered list of labels ("23 %") with
// their values as fractions (23 % is 0.2300), kept in the company settings
// section "stawki" (one key per rate: the label, the percentage as a
// floating-point number).  The pseudo-rate "Składniki" (a composite
// position, priced from its components) has the index just past the last
// label and the value 0.
//
// An extended label list may be installed for a while (the online export
// uses the labels followed by "Składniki"): indexes beyond the rate list are
// then looked up there, and such a label's value is parsed from its text.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// "Składniki": the rate label of a composite position.
const std::string& ComponentsRateLabel();

class VatRateList {
public:
    // The settings section of the rates.
    static constexpr std::string_view kSection = "stawki";

    // The default rates: "zw." 0, "0 %" 0, "5 %" 5, "8 %" 8, "23 %" 23.
    VatRateList();

    // The rates of the section "stawki", in the store's key order; the
    // defaults when the section has no keys.  A value that is not a number
    // counts as 0.
    void Load(store::TBiggerIniFile& settings);
    // Erases the section and writes every label with its percentage.
    void Save(store::TBiggerIniFile& settings) const;

    void Clear();
    // Appends a label with the value percent / 100.
    void Add(std::string label, Currency percent);

    int Count() const { return static_cast<int>(labels_.size()); }
    const std::vector<std::string>& Labels() const { return labels_; }
    // The labels followed by "Składniki": the list through which stored
    // positions and components translate between labels and indexes.
    std::vector<std::string> LabelsWithComponents() const;

    // The label's index (letter case ignored); when it is not a rate: its
    // index in the extended list when one is installed, else Count() for
    // "Składniki", else -1.
    [[nodiscard]] int IndexOf(std::string_view label) const;
    // The label of an index: a rate's; the extended list's entry beyond the
    // rates; "Składniki" for any other index not below 0; empty for a
    // negative index.
    std::string Name(int index) const;
    // The value of a rate's index; for an index of the extended list whose
    // label is not "Składniki", the label parsed as a percentage (raises
    // ConvertError "Not a percent: " + label when it is none); 0 otherwise.
    Currency Value(int index) const;
    Currency ValueByName(std::string_view label) const { return Value(IndexOf(label)); }
    bool IsZero(std::string_view label) const { return ValueByName(label).Raw() == 0; }
    // The index of "0 %"; -1 when the list has none.
    [[nodiscard]] int FindZeroPercent() const;
    bool HasZeroPercent() const { return FindZeroPercent() >= 0; }
    // For export (7) and EU (10) invoices the index of "0 %", else -1.
    [[nodiscard]] int ZeroRateIndex(model::SectionCode kind) const;
    // The first rate whose value is 0; 0 when there is none.
    [[nodiscard]] int FindFirstZeroRate() const;

    // Installs (or, with nothing, removes) the extended label list.
    void SetExtendedLabels(std::optional<std::vector<std::string>> labels) { extended_ = std::move(labels); }
    const std::optional<std::vector<std::string>>& ExtendedLabels() const { return extended_; }

    // Orders two labels by their values, highest first: true when a's value
    // is greater than b's.
    bool RateDescending(std::string_view a, std::string_view b) const { return ValueByName(a) > ValueByName(b); }

private:
    std::vector<std::string> labels_;
    std::vector<Currency> values_;
    std::optional<std::vector<std::string>> extended_;
};

}  // namespace orv::trade
