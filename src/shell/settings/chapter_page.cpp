/*
 * Gives the settings chapters their vertical layout, their button rows and the rule by which
 * widgets appear with the sections. A derived constructor registers widgets with FollowSections,
 * which changes no visibility by itself. UpdateDependents later checks that list against the
 * host's current "Przejdź do" list, then lets the chapter adjust what depends on its own switches.
 */
#include "shell/settings/chapter_page.h"

#include "controls/buttons/fit_button.h"
#include "controls/labels/desc_rows.h"
#include "shell/settings/settings_ex_dialog.h"

#include <QBoxLayout>

#include <algorithm>

namespace orv::shell {

namespace {

// The caption without "&" and ":".
std::string PlainCaption(std::string caption)
{
    caption.erase(std::remove_if(caption.begin(), caption.end(), [](char c) { return c == '&' || c == ':'; }),
                  caption.end());
    return caption;
}

}  // namespace

ChapterPage::ChapterPage(const ChapterArgs& args)
    : QWidget(args.Parent), env_(args.Env), rows_(args.Rows), host_(args.Host)
{
    setObjectName(QString("tsRozdzial%1").arg(args.Number));
    layout_ = new QVBoxLayout(this);
    layout_->setSpacing(6);
}

ChapterPage::~ChapterPage() = default;

void ChapterPage::UpdateDependents()
{
    // One section on is enough to show a widget; an empty code list hides it. FollowSwitches comes
    // last, so a chapter's own rule wins for a widget under both.
    for (auto& [widget, codes] : followers_)
        widget->setVisible(
            std::any_of(codes.begin(), codes.end(), [this](model::SectionCode c) { return SectionOn(c); }));
    FollowSwitches();
}

void ChapterPage::FollowSections(QWidget* widget, std::vector<model::SectionCode> codes)
{
    followers_.push_back({widget, std::move(codes)});
}

bool ChapterPage::GoodsAvailable() const { return app::Contains(env_.Sections.Available, model::SectionCode::kGoods); }

bool ChapterPage::SectionOn(model::SectionCode code) const { return app::Contains(host_.GoTo(), code); }

controls::TDescCheck* ChapterPage::Check(const char* name) const { return findChild<controls::TDescCheck*>(name); }

QWidget* ChapterPage::ButtonRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 6, 0, 0);
    h->addStretch(1);
    layout_->addWidget(row);
    return row;
}

controls::TFitButton* ChapterPage::AddButton(QWidget* row, const char* name, const std::string& caption)
{
    auto* button = new controls::TFitButton(caption, row);
    button->setObjectName(name);
    // Position count - 1 is just before the stretch that ButtonRow added: the first button goes to
    // 0, the second to 1, so buttons keep the order of the calls.
    static_cast<QHBoxLayout*>(row->layout())->insertWidget(row->layout()->count() - 1, button);
    return button;
}

controls::TFitButton* ChapterPage::DetailButton(QWidget* row, const char* name, const std::string& caption,
                                                const std::string& page, int helpContext)
{
    controls::TFitButton* button = AddButton(row, name, caption);
    button->setEnabled(IsDetailPageBuilt(page));
    // The caption is read at the click, so the title follows a later change of it; "N&umery
    // dokumentów" gives "Numery dokumentów".
    connect(button, &QPushButton::clicked, this, [this, button, page, helpContext] {
        host_.OpenDetailPage(page, PlainCaption(button->Caption()), helpContext);
    });
    return button;
}

}  // namespace orv::shell
