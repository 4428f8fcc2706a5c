/*
 * Fits the navigation panel, the toolbar row and the headline to the sizes the window gives them.
 * An event filter drives it: the left panel's width decides between docked navigation and a narrow
 * hint strip, and the pointer entering the strip floats the navigation over the central widget
 * until it leaves again. Size or visibility changes of the toolbar and headline recompute the
 * toolbar margins and fillers, and a short timer catches window state changes that come after a
 * resize. Covering the editor is left to cover_, which is built on this object.
 */
#include "shell/main_window/main_window_layout.h"

#include "app/sections/main_layout_rules.h"
#include "app/session/session.h"
#include "controls/labels/headline.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_look.h"
#include "shell/main_window/main_window_toolbar.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMargins>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QVariant>

using namespace orv::app;

namespace orv::shell {

namespace {

// The contents margins another bar of the toolbar's row had at first.
constexpr const char* kBaseMarginsProperty = "orvBaseMargins";

// A label whose text reads upwards, for the narrow hint strip.
class VerticalLabel : public QWidget {
public:
    explicit VerticalLabel(QWidget* parent) : QWidget(parent) {}

    QString Text() const { return text_; }
    // The label sizes itself, as no layout holds it. The update is still needed, since a new text
    // of equal size causes no repaint through the resize.
    void SetText(const QString& text)
    {
        text_ = text;
        resize(sizeHint());
        update();
    }
    // Width and height change places because the text stands upright: with a font height of 15,
    // overhangs of 2 and 1 and a text 100 wide, the label is 18 wide and 104 high.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const QMargins overhang = controls::AccentOverhang(font());
        return {metrics.height() + overhang.top() + overhang.bottom(), metrics.horizontalAdvance(text_) + 4};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The origin moves to the lower left corner and the turn makes x run upwards, so the
        // rectangle takes the height as its width: an 18 by 104 label draws into 104 by 18.
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

}  // namespace

MainWindowLayout::MainWindowLayout(MainWindow& window, MainWindowLayoutHost& host)
    : QObject(&window), window_(window), host_(host), cover_(*this)
{
    setObjectName("MainWindowLayout");
    // Looked up by object name, so the window must have built its panels before this object; the
    // toolbar and headline are used further down and must exist too.
    pnlLeft_ = window_.findChild<QWidget*>("pnlLeft");
    pnlRight_ = window_.findChild<QWidget*>("pnlRight");

    tmState_ = new QTimer(this);
    tmState_->setObjectName("tmState");
    tmState_->setInterval(10);
    tmState_->setSingleShot(true);
    connect(tmState_, &QTimer::timeout, this, [this] { StateTimerTick(); });

    aLeft_ = new QAction(controls::ToQString("Pasek nawigacji"), &window_);
    aLeft_->setObjectName("aLeft");
    connect(aLeft_, &QAction::triggered, this, [this] {
        // Does nothing while the navigation is docked; with the strip shown, it switches between
        // floating and hidden.
        if (hookOn_)
            ShowNavigationPanel(!floating_, false);
    });
    window_.addAction(aLeft_);

    BuildLeftPanel();
    BuildToolbarFillers();
    if (pnlRight_)
        pnlRight_->installEventFilter(this);
    window_.Headline().installEventFilter(this);
}

MainWindowLayout::~MainWindowLayout() = default;

void MainWindowLayout::BuildLeftPanel()
{
    auto* leftLayout = pnlLeft_ ? qobject_cast<QVBoxLayout*>(pnlLeft_->layout()) : nullptr;
    if (!leftLayout)
        return;
    pnlLeftMain_ = new QWidget(pnlLeft_);
    pnlLeftMain_->setObjectName("pnlLeftMain");
    auto* mainLayout = new QVBoxLayout(pnlLeftMain_);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // The items move before pnlLeftMain_ joins leftLayout; the other way round the panel would be
    // among the items moved into its own layout. Gathered in one widget, the navigation can be
    // reparented as a whole.
    MoveLayoutItems(*leftLayout, 0, *mainLayout);
    // The floating panel brings its own background over the editor page.
    pnlLeftMain_->setAutoFillBackground(true);
    leftLayout->addWidget(pnlLeftMain_);

    pnlLeftZacheta_ = new QWidget(pnlLeft_);
    pnlLeftZacheta_->setObjectName("pnlLeftZacheta");
    auto* label = new VerticalLabel(pnlLeftZacheta_);
    label->setObjectName("lbLeftZacheta");
    lbLeftZacheta_ = label;
    pnlLeftZacheta_->hide();
    leftLayout->addWidget(pnlLeftZacheta_);

    // The left panel may be dragged narrow: the hint strip then takes the
    // navigation's place.
    pnlLeft_->setMinimumWidth(24);
    // The minimum width alone would still let the splitter collapse the panel to nothing.
    if (auto* splitter = qobject_cast<QSplitter*>(pnlLeft_->parentWidget()))
        splitter->setCollapsible(splitter->indexOf(pnlLeft_), false);
    pnlLeft_->installEventFilter(this);
    pnlLeftZacheta_->installEventFilter(this);
    pnlLeftMain_->installEventFilter(this);
}

void MainWindowLayout::BuildToolbarFillers()
{
    QToolBar* toolbar = window_.Toolbar().ToolBar();
    if (!toolbar)
        return;
    for (auto [filler, name] : {std::pair{&fillerTop_, "pnlTbTop"}, std::pair{&fillerBottom_, "pnlTbBottom"}}) {
        auto* panel = new QWidget(toolbar);
        panel->setObjectName(name);
        // The toolbar's colours.
        panel->setPalette(toolbar->palette());
        panel->setBackgroundRole(toolbar->backgroundRole());
        panel->setAutoFillBackground(true);
        panel->hide();
        *filler = panel;
    }
    toolbar->installEventFilter(this);
    // Sizes set before the filter was installed raised no call, so the first pass is made by hand.
    ToolbarResized();
}

bool MainWindowLayout::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) {
        if (watched == pnlLeft_)
            LeftPanelResized();
        else if (watched == pnlLeftZacheta_)
            LeftHintResized();
        else if (watched == pnlRight_)
            RightPanelResized();
    }
    const bool toolbar = watched == window_.Toolbar().ToolBar();
    if ((toolbar || watched == &window_.Headline()) &&
        (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide))
        ToolbarResized();
    if (hookOn_ && watched == pnlLeftZacheta_ && type == QEvent::Enter)
        ShowNavigationPanel(true, false);
    if (floating_ && watched == pnlLeftMain_ && type == QEvent::Leave)
        ShowNavigationPanel(false, false);
    return QObject::eventFilter(watched, event);
}

// Runs at each resize of the left panel. A floating navigation is left alone while the panel stays
// narrow; once it is wide enough, the navigation is docked again, floating or not.
void MainWindowLayout::LeftPanelResized()
{
    if (!pnlLeft_)
        return;
    hookOn_ = NavigationHookOn(pnlLeft_->width());
    if (hookOn_) {
        if (!floating_)
            ShowNavigationPanel(false, false);
    } else {
        ShowNavigationPanel(true, true);
    }
}

void MainWindowLayout::LeftHintResized()
{
    if (!pnlLeftZacheta_ || !lbLeftZacheta_)
        return;
    const HintLabelPlace place =
        PlaceLeftHint(pnlLeftZacheta_->width(), pnlLeftZacheta_->height(), lbLeftZacheta_->height());
    lbLeftZacheta_->move(place.Left, place.Top);
}

// Three outcomes: visible and docked puts the navigation in the left panel without the strip;
// visible and not docked floats it, with the strip still holding its place; not visible puts it
// back hidden and shows the strip. Reparenting happens just when floating_ changes, so repeated
// calls with the same arguments are harmless.
void MainWindowLayout::ShowNavigationPanel(bool visible, bool docked)
{
    if (!pnlLeftMain_ || !pnlLeftZacheta_ || !pnlLeft_)
        return;
    auto* leftLayout = qobject_cast<QVBoxLayout*>(pnlLeft_->layout());
    const bool dock = !visible || docked;
    if (dock && floating_) {
        pnlLeftMain_->setParent(pnlLeft_);
        leftLayout->insertWidget(0, pnlLeftMain_);
    } else if (!dock && !floating_) {
        QWidget* central = window_.centralWidget();
        leftLayout->removeWidget(pnlLeftMain_);
        pnlLeftMain_->setParent(central);
        pnlLeftMain_->setGeometry(0, 0, kFloatingNavigationWidth, central->height());
        pnlLeftMain_->raise();
    }
    floating_ = !dock;
    // Comes after the reparenting, because setParent hides the widget.
    pnlLeftMain_->setVisible(visible);
    pnlLeftZacheta_->setVisible(!visible || floating_);
    // Asks relative to the panel, so the text is also set while the window itself is not yet
    // shown.
    if (pnlLeftZacheta_->isVisibleTo(pnlLeft_))
        UpdateNavigationHint();
}

void MainWindowLayout::UpdateNavigationHint()
{
    auto* label = static_cast<VerticalLabel*>(lbLeftZacheta_.data());
    if (!label)
        return;
    const std::string shortcut = controls::FromQString(aLeft_->shortcut().toString(QKeySequence::NativeText));
    const QString text = controls::ToQString(NavigationHintText(shortcut));
    if (text == label->Text())
        return;
    // The first text is placed by the strip's own resize event. A later one changes the label's
    // length while the strip may keep its size, so the label is placed again here.
    const bool hadText = !label->Text().isEmpty();
    label->SetText(text);
    if (hadText)
        LeftHintResized();
}

std::string MainWindowLayout::NavigationHint() const
{
    const auto* label = static_cast<const VerticalLabel*>(lbLeftZacheta_.data());
    return label ? controls::FromQString(label->Text()) : std::string();
}

void MainWindowLayout::RightPanelResized()
{
    laidOutState_ = window_.windowState();
    tmState_->start();
}

// A resize can arrive before the window reports its new state. If the state differs from the one
// noted at the resize, the panels are laid out again and the timer restarts with the new state;
// the next tick finds both equal and stops.
void MainWindowLayout::StateTimerTick()
{
    tmState_->stop();
    if (window_.windowState() == laidOutState_)
        return;
    LeftPanelResized();
    RightPanelResized();
}

void MainWindowLayout::ToolbarResized()
{
    QToolBar* toolbar = window_.Toolbar().ToolBar();
    if (!toolbar || !fillerTop_ || !fillerBottom_)
        return;
    const QMargins margins = toolbar->contentsMargins();
    // The toolbar's own margins are taken off, so they don't feed back into the result: a height
    // of 60 with margins of 10 and 10 counts as 40.
    const int toolbarHeight = toolbar->height() - margins.top() - margins.bottom();
    const int headlineHeight = window_.Headline().isVisibleTo(&window_) ? window_.Headline().height() : 0;
    const ToolbarRoom room = ToolbarRoomFor(headlineHeight, toolbarHeight);
    // Setting margins can resize the toolbar and bring the filter back here; the comparison ends
    // that round once the margins match.
    if (margins.top() != room.TopMargin || margins.bottom() != room.BottomMargin)
        toolbar->setContentsMargins(margins.left(), room.TopMargin, margins.right(), room.BottomMargin);
    // The other bars of the row grow with it at their bottom: their buttons
    // stay where they were.
    const int grown = room.TopMargin + room.BottomMargin - ToolbarRoom{}.TopMargin - ToolbarRoom{}.BottomMargin;
    for (QToolBar* other : window_.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (other == toolbar || window_.toolBarArea(other) != window_.toolBarArea(toolbar))
            continue;
        // The first margins are kept on the bar and each pass starts from them. With a base bottom
        // of 2 and a growth of 20, a second pass gives 22 again, not 42.
        QVariant base = other->property(kBaseMarginsProperty);
        if (!base.isValid()) {
            base = QVariant::fromValue(other->contentsMargins());
            other->setProperty(kBaseMarginsProperty, base);
        }
        QMargins wanted = base.value<QMargins>();
        wanted.setBottom(wanted.bottom() + grown);
        if (other->contentsMargins() != wanted)
            other->setContentsMargins(wanted);
    }
    fillerTop_->setVisible(room.FillersShown);
    fillerBottom_->setVisible(room.FillersShown);
    // The fillers lie outside the toolbar's layout and cover just its margins: at a height of 64
    // and a bottom margin of 12, the lower one starts at 52.
    if (room.FillersShown) {
        fillerTop_->setGeometry(0, 0, toolbar->width(), room.TopMargin);
        fillerBottom_->setGeometry(0, toolbar->height() - room.BottomMargin, toolbar->width(), room.BottomMargin);
    }
}

void MainWindowLayout::CoverEditor(bool cover, SavedHeadline& saved) { cover_.CoverEditor(cover, saved); }

void MainWindowLayout::BeginHeadlineUpdate() { window_.Headline().BeginUpdate(); }

void MainWindowLayout::EndHeadlineUpdate() { window_.Headline().EndUpdate(); }

std::string MainWindowLayout::HeadlineText() const { return window_.Headline().Text(); }

model::SectionCode MainWindowLayout::HeadlineSection() const { return window_.GetSession().CurrentSection(); }

// The section is ignored; just the text changes here.
void MainWindowLayout::SetHeadline(const std::string& text, model::SectionCode) { window_.Headline().SetText(text); }

void MainWindowLayout::UpdateListButtons() { host_.UpdateActions(); }

// Tells whether a category panel exists, not whether the open entry has categories.
bool MainWindowLayout::OpenEntryHasCategories() const
{
    // The bar's button and panel follow the selected entry by themselves.
    return window_.Look().CategoryPanel();
}

// Returns early when nothing changes, so panelShown goes out just for a real change. The
// categories are filled in before the signal; null in it means that the panel was hidden.
void MainWindowLayout::SetCategoriesPanelVisible(bool visible)
{
    auto* bar = window_.findChild<QWidget*>("pnlKategorieBar");
    if (!bar || bar->isVisibleTo(&window_) == visible)
        return;
    bar->setVisible(visible);
    if (visible)
        window_.Look().ShowEntryCategories();
    emit window_.Look().panelShown(visible ? window_.Look().CategoryPanel() : nullptr);
}

}  // namespace orv::shell
