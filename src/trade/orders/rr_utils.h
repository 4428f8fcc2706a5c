#pragma once

// The RR invoice: an order issued by the buyer for a flat-rate farmer.  The
// state kept for the main window's run: the last RR number and the refund
// rate (company settings "ostatnie"), the farmer's identity document of the
// company shown last (its record's "rr-seria", "rr-nr", "rr-data",
// "rr-przez") and whether the open document is in RR mode.

#include "store/bigger_ini_file.h"
#include "trade/documents/document_saver.h"
#include "util/amounts/currency.h"
#include "util/company/document_numbers.h"
#include "util/dates/date_time.h"

#include <string>
#include <string_view>

namespace orv::trade {

// The list item of the invoice-number field that starts a new RR invoice.
inline constexpr std::string_view kNewRrItem = "<Nowa RR>";
// The header key that keeps the refund rate an RR invoice was issued with;
// a document without it was saved before the rate was kept and falls back
// to the settings' rate.
inline constexpr std::string_view kRrRefundRateKey = "StawkaRR";
// The settings keys (section "ostatnie").
inline constexpr std::string_view kRrSettingsSection = "ostatnie";
inline constexpr std::string_view kRrRateSetting = "stawka-rr";
inline constexpr std::string_view kRrNumberSetting = "numer-rr";

// The text with its first run of digits increased by one, the run keeping
// its width with leading zeros ("009/2026" gives "010/2026", "99" gives
// "100"); a text without digits comes back unchanged.
std::string IncrementFirstNumber(std::string_view text);

// The flat-rate refund: the net total times the rate (percent) over 100,
// rounded to two decimals with halves away from zero.
Currency RrRefundAmount(Currency net, Currency ratePercent);

// The refund rate stored with a document, or fallback when the document
// holds none.
Currency ReadDocumentRefundRate(store::TBiggerIniFile& header, std::string_view key, Currency fallback);

struct RrStores {
    // The company settings; null: the defaults, nothing written back.
    store::TBiggerIniFile* Settings = nullptr;
    // The companies ("adresy"); null: no farmer's data.
    store::TBiggerIniFile* Companies = nullptr;
};

class TRRUtils {
public:
    // Reads the rate and the last number; the last number defaults to 0 of
    // the current period ("0/2026").
    TRRUtils(RrStores stores, util::DatedNumberOptions numbering, DateTime now = util::Now());

    // Writes the rate and the last number back to the settings.
    void SaveSettings() const;

    bool IsActive() const { return active_; }
    void SetActive(bool on) { active_ = on; }

    // The number a new RR invoice proposes: the last one increased.  The
    // last number itself moves only when an RR invoice is saved.
    std::string NewNumber() const { return IncrementFirstNumber(lastNumber_); }
    const std::string& LastNumber() const { return lastNumber_; }
    void SetLastNumber(std::string number) { lastNumber_ = std::move(number); }

    // Loads the farmer's data of the company unless it was the last one
    // loaded (compared without regard to case): from its record when it
    // has one (a missing date gives now); otherwise the values stay.
    void LoadCompanyData(const std::string& company, DateTime now = util::Now());
    // Writes the farmer's data to the company's record when it has one.
    void SaveCompanyData(const std::string& company) const;

    Currency RefundRate() const { return refundRate_; }
    void SetRefundRate(Currency rate) { refundRate_ = rate; }
    Currency GetRefundAmount(Currency net) const { return RrRefundAmount(net, refundRate_); }

    FarmerIdentity Farmer{};

private:
    RrStores stores_;
    bool active_ = false;
    std::string lastNumber_;
    std::string lastCompany_;
    Currency refundRate_ = Currency::FromUnits(5);
};

}  // namespace orv::trade
