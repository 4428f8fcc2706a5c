#pragma once

// The register of received deliveries: the (goods name, delivery id) pairs
// that a synchronisation with the shared network folder brought in.  The
// stock effect of documents skips them (the peer that made the delivery
// already counted its quantities).

#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class ReceivedDeliveries {
public:
    // With clear: empties the register and answers false.  Otherwise
    // whether the pair is registered (goods name without regard to case,
    // id exactly); a missing pair is appended when add is asked.
    bool IsReceivedLot(std::string_view goods, std::string_view id, bool clear, bool add);
    // Whether the pair is registered, changing nothing.
    [[nodiscard]] bool Contains(std::string_view goods, std::string_view id) const;
    int Count() const { return static_cast<int>(ids_.size()); }

private:
    std::vector<std::string> goods_;
    std::vector<std::string> ids_;
};

}  // namespace orv::trade
