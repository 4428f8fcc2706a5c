#include "trade/companies/company_defaults.h"

namespace orv::trade {

void ApplyCompanyDefaults(const CompanyDefaultsInput&, CompanyHeaderTarget&) {}

int CompanyLevelForGoods(const std::string&, const std::string&, const std::string&) { return -1; }

}  // namespace orv::trade
