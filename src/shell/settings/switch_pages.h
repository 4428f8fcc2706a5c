#pragma once

// Chapters 3, 4 and 5 of the settings window, rows of switches with the
// buttons of their detail pages: the goods and the stock (3), the
// counterparties and the organizer's cards (4) and the further tools (5).

#include "shell/settings/chapter_page.h"

namespace orv::shell {

// Chapter 3: the stock's switches enable the ones that need it.
class GoodsPage : public ChapterPage {
    Q_OBJECT

public:
    explicit GoodsPage(const ChapterArgs& args);

protected:
    void FollowSwitches() override;
};

// Chapter 4: "Zaawansowane" offers the detail page of each card kind on.
class CompaniesPage : public ChapterPage {
    Q_OBJECT

public:
    explicit CompaniesPage(const ChapterArgs& args);

protected:
    void FollowSwitches() override;

private:
    void FirmaClicked();

    controls::TFitButton* btnFirma_ = nullptr;
    controls::TFitButton* btnMoje_ = nullptr;
};

// Chapter 5.
class ToolsPage : public ChapterPage {
    Q_OBJECT

public:
    explicit ToolsPage(const ChapterArgs& args);
};

}  // namespace orv::shell
