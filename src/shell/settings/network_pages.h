#pragma once

// The detail pages of the connections: "Lunexa" (the online shop) and
// "Siec" (the work on many computers through a shared folder).

#include "shell/settings/detail_page.h"

namespace orv::shell {

// "Lunexa": the keys and the password the marketplace client reads.
class LunexaPage : public DetailPage {
    Q_OBJECT

public:
    explicit LunexaPage(const DetailPageArgs& args);
};

// "Siec": Enter in the count opens the folder choice while there is one.
class NetworkPage : public DetailPage {
    Q_OBJECT

public:
    explicit NetworkPage(const DetailPageArgs& args);
};

}  // namespace orv::shell
