/*
 * Decides which of the window's actions are visible and enabled, and builds the toolbar buttons
 * from the result. UpdateActionsVisibility applies the settings and modules first, then the
 * missing commands and the shortcuts, and last calls UpdateToolbarButtons, which reads the
 * visibility just set. The full action list of a toolbar is remembered when it is first seen,
 * because rebuilding the buttons takes hidden actions off the toolbar itself. An event filter
 * repeats the update when the window is shown with a changed set of actions or toolbars.
 */
#include "shell/main_window/main_window_toolbar.h"

#include "app/integrations/main_window_integrations.h"
#include "app/sections/action_visibility.h"
#include "app/sections/toolbar_choice.h"
#include "app/session/session.h"
#include "controls/drawing/strip_paint_style.h"
#include "controls/system/system_services.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QMargins>
#include <QToolBar>

#include <algorithm>
#include <optional>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;

namespace {

// The caption of an action as a hint: without the accelerator marks.
QString HintOf(const QAction* action)
{
    // A doubled mark stands for a real ampersand and is parked as \x01 while the single ones are
    // removed. "Save && &Print" becomes "Save \x01 &Print", then "Save \x01 Print", and ends as
    // "Save & Print".
    QString text = action->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

constexpr const char* kUnavailableProperty = "orvUnavailable";

}  // namespace

// The reason is kept on the action as a dynamic property, where the later updates find it. An
// empty reason clears it and brings back the caption as hint, but doesn't enable the action by
// itself.
void SetUnavailable(QAction* action, const std::string& reason)
{
    action->setProperty(kUnavailableProperty, controls::ToQString(reason));
    if (!reason.empty())
        action->setEnabled(false);
    action->setToolTip(reason.empty() ? HintOf(action) : controls::ToQString(reason));
}

QString UnavailableReason(const QAction* action) { return action->property(kUnavailableProperty).toString(); }

void KeepAccentRoom(QWidget* button) { KeepAccentRoom(button, controls::AccentOverhang(button->font())); }

void KeepAccentRoom(QWidget* button, const QMargins& overhang)
{
    // Counted from the size hint, not from the present minimum, so repeated calls don't make the
    // button grow. A hint of 22 with an overhang of 3 above and 1 below gives 22 + 3 + 1 + 2 = 28.
    button->setMinimumHeight(button->sizeHint().height() + overhang.top() + overhang.bottom() + 2);
}

MainWindowToolbar::MainWindowToolbar(MainWindow& window, MainWindowToolbarHost& host,
                                     MainWindowIntegrations& integrations, const QList<QAction*>& actions)
    : QObject(&window), window_(window), host_(host), integrations_(integrations)
{
    setObjectName("MainWindowToolbar");
    tb_ = new QToolBar(controls::ToQString("Pasek narzędziowy"_w), &window);
    tb_->setObjectName("tb");
    tb_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tb_->setMovable(false);
    // Its bevel lines run the window's width: drawn in strips (see
    // StripPaintStyle).
    controls::PaintInStrips(*tb_);
    // These are the toolbar's actions as first seen; its buttons are made
    // once, by the first update of the buttons.
    QList<QPointer<QAction>> all;
    for (QAction* action : actions) {
        controls::SetActionCategory(action, kCategory);
        all.append(action);
    }
    // Entered by hand while the toolbar is still empty: GatherToolbars skips toolbars it knows,
    // and would otherwise record this one with no actions.
    toolbars_.emplace_back(tb_, std::move(all));
    window.addToolBar(Qt::TopToolBarArea, tb_);
    // Toolbars other parts add to the window after it was made are taken in
    // when it is first shown.
    window.installEventFilter(this);
}

MainWindowToolbar::~MainWindowToolbar() = default;

bool MainWindowToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // The comparison spares a full update when the window is merely shown again. The event itself
    // is passed on, not consumed.
    if (watched == &window_ && event->type() == QEvent::Show && ActionsAndToolbars() != updatedFor_)
        UpdateActionsVisibility();
    return QObject::eventFilter(watched, event);
}

// Visibility is part of each action's entry, so an action shown or hidden elsewhere makes the
// inventory differ even when nothing was added. Toolbars carry a constant true: only their
// presence and order count.
MainWindowToolbar::Inventory MainWindowToolbar::ActionsAndToolbars() const
{
    Inventory all;
    for (QAction* action : window_.actions())
        all.emplace_back(action, action->isVisible());
    for (QToolBar* toolbar : window_.findChildren<QToolBar*>()) {
        all.emplace_back(toolbar, true);
        for (QAction* action : toolbar->actions())
            all.emplace_back(action, action->isVisible());
    }
    return all;
}

void MainWindowToolbar::GatherToolbars()
{
    for (QToolBar* toolbar : window_.findChildren<QToolBar*>()) {
        const bool known = std::any_of(toolbars_.begin(), toolbars_.end(),
                                       [toolbar](const auto& entry) { return entry.first == toolbar; });
        // A known toolbar must not be read again: after a rebuild it holds just the shown actions,
        // and the hidden ones would be lost for good. Actions added to it later are therefore not
        // taken in either.
        if (known)
            continue;
        QList<QPointer<QAction>> all;
        for (QAction* action : toolbar->actions())
            all.append(action);
        toolbars_.emplace_back(toolbar, std::move(all));
    }
}

void MainWindowToolbar::UpdateActionsVisibility()
{
    Session& session = window_.GetSession();
    const QList<QAction*> actions = window_.actions();
    if (session.DatabasesOpen()) {
        ActionVisibilityInputs inputs{
            .TaskCardsOn = integrations_.TaskCardsOn(),
            .UsersOn = window_.Company().Options().UsersOn,
            // The monthly fiscal report is kept while receipts and the tax
            // book or the VAT sales register are on.
            .FiscalReportTimerOn = host_.SectionOn(model::SectionCode::kReceipt) &&
                                   (host_.SectionOn(model::SectionCode::kTaxBook) ||
                                    host_.SectionOn(model::SectionCode::kVatSalesRegister)),
            .CompositeGoodsOn = window_.Company().Options().CompositeGoods,
        };
        for (int id = 0; id < kModuleCount; ++id)
            if (session.Modules().IsModuleOn(id))
                inputs.Modules.push_back(id);
        for (const ActionState& state : ComputeActionVisibility(session.Ovconfig(), inputs)) {
            for (QAction* action : actions) {
                // States are matched to actions by object name; a state without such an action has
                // no effect, and renaming an action cuts it off from its rule.
                if (action->objectName().toStdString() != state.Name)
                    continue;
                if (state.What == ActionState::Governs::kVisible)
                    action->setVisible(state.On);
                else
                    action->setEnabled(state.On);
            }
        }
        // Read after the loop above, which may have changed the calendar action's visibility. If
        // there is no such action, the whole calendar category is disabled.
        bool calendar = false;
        for (QAction* action : actions)
            if (action->objectName() == QLatin1String("aKalendarz"))
                calendar = action->isVisible();
        for (QAction* action : actions)
            if (controls::ActionCategory(action).contains(QLatin1String("Kalendarz")))
                action->setEnabled(calendar);
    }
    // Has to come before the next loop, so that an action enabled here is disabled again if it has
    // a reason for being unavailable.
    controls::EnableActionsByVisibility(actions, kCategory);
    // A command whose part of the program is missing stays disabled.
    for (QAction* action : actions)
        if (!UnavailableReason(action).isEmpty())
            action->setEnabled(false);
    // The section shortcuts work only in the sections that are on.
    if (MainWindowShortcuts* shortcuts = host_.Shortcuts())
        shortcuts->List().UpdateActionsEnabled([this](model::SectionCode code) { return host_.SectionOn(code); });
    controls::HideShortcutsOfHiddenActions(actions);
    UpdateToolbarButtons();
    // Taken last, after all changes to visibility and buttons; an earlier snapshot would differ at
    // the next show and cause a needless update.
    updatedFor_ = ActionsAndToolbars();
}

void MainWindowToolbar::UpdateToolbarButtons()
{
    GatherToolbars();
    Session& session = window_.GetSession();
    // With the databases closed there are no settings to read, so no button counts as switched
    // off.
    const std::vector<std::string> switchedOff =
        session.DatabasesOpen() ? SwitchedOffToolbarActions(session.Ovconfig()) : std::vector<std::string>{};
    // The accents' room of the buttons' font, measured once.
    std::optional<std::pair<QFont, QMargins>> room;
    for (auto& [toolbar, all] : toolbars_) {
        // The entry of a destroyed toolbar stays in the list with a null pointer and is passed
        // over.
        if (!toolbar)
            continue;
        QList<QAction*> shown;
        for (const QPointer<QAction>& action : all) {
            if (action && ToolbarButtonShown(action->objectName().toStdString(), action->isVisible(), switchedOff))
                shown.append(action);
        }
        // A toolbar that shows these actions already keeps its buttons.
        if (toolbar->actions() != shown) {
            // Rebuilt from the remembered list to keep its order: with A, B, C and B switched off
            // the toolbar holds A, C, and once B is back on it returns between them, not at the
            // end.
            toolbar->clear();
            for (QAction* action : shown)
                toolbar->addAction(action);
        }
        // Done even when the buttons were kept, since a caption or an unavailable reason may have
        // changed; new buttons need their names and height as well.
        for (QAction* action : shown) {
            QWidget* button = toolbar->widgetForAction(action);
            if (!button)
                continue;
            button->setObjectName(QString::fromStdString(ToolbarButtonName(action->objectName().toStdString())));
            const QString missing = UnavailableReason(action);
            button->setToolTip(missing.isEmpty() ? HintOf(action) : missing);
            if (!room || room->first != button->font())
                room.emplace(button->font(), controls::AccentOverhang(button->font()));
            KeepAccentRoom(button, room->second);
        }
    }
}

std::vector<ToolbarActionSource> MainWindowToolbar::SettingsActions() const
{
    std::vector<ToolbarActionSource> sources;
    for (const auto& [toolbar, all] : toolbars_) {
        if (!toolbar)
            continue;
        for (const QPointer<QAction>& action : all) {
            if (!action)
                continue;
            // Actions without a button are listed too, with Shown false, so the list also covers
            // those switched off. An action on two toolbars appears twice.
            sources.push_back({.Name = action->objectName().toStdString(),
                               .Caption = controls::FromQString(action->text()),
                               .Shown = toolbar->widgetForAction(action) != nullptr});
        }
    }
    return sources;
}

}  // namespace orv::shell
