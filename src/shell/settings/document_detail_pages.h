#pragma once

// The detail pages of the documents: "Dokument" (delivery notes and
// orders) and "Titles" (the printed titles of the invoice kinds in each
// printout language).

#include "shell/settings/detail_page.h"

namespace orv::shell {

// "Dokument".
class DocumentDetailPage : public DetailPage {
    Q_OBJECT

public:
    explicit DocumentDetailPage(const DetailPageArgs& args);
};

// "Titles".
class TitlesPage : public DetailPage {
    Q_OBJECT

public:
    explicit TitlesPage(const DetailPageArgs& args);
};

}  // namespace orv::shell
