/*
 * Shows a rendered printout in a browser that is created late and fitted to a panel. The
 * constructor builds only the panel, the button and the layout; event() creates the browser once,
 * and later resizes fit it to the panel again. The placement is restored in FormShow and written
 * in the destructor, so a settings store that is given must outlive the window.
 */
#include "output/print/ui/preview_form.h"

#include "controls/html/my_browser.h"
#include "controls/system/form_placement.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::output::ui {

using namespace orv::literals;

namespace {

constexpr int kClientWidth = 784;
constexpr int kClientHeight = 562;
constexpr int kMaxShowWidth = 1060;
constexpr int kBrowserInset = 2;

}  // namespace

TPodgladForm::TPodgladForm(std::filesystem::path file, PreviewPlacement placement, QWidget* parent)
    : TMyForm(parent), file_(std::move(file)), placement_(std::move(placement))
{
    setObjectName("PodgladForm");
    setWindowTitle(QString::fromUtf8("Podgląd"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(640, 480);
    resize(kClientWidth, kClientHeight);

    // The window is the Qt parent of the panel and the button and deletes them; the members only
    // point to them.
    pnlPodglad_ = new QWidget(this);
    pnlPodglad_->setObjectName("pnlPodglad");
    btnZamknij_ = new QPushButton(QString::fromUtf8("Zamknij podgląd"), this);
    btnZamknij_->setObjectName("btnZamknij");
    btnZamknij_->setDefault(true);
    btnZamknij_->setAutoDefault(true);
    connect(btnZamknij_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnZamknij_);
    auto* layout = new QVBoxLayout(this);
    // The stretch gives the spare height to the panel, and the button row keeps its own.
    layout->addWidget(pnlPodglad_, 1);
    layout->addLayout(buttons);
}

TPodgladForm::~TPodgladForm()
{
    if (placement_.Settings != nullptr)
        placement_.Settings->WriteString(placement_.Section, placement_.Key, controls::WindowPlacementToText(this));
    // Released while the panel still exists; child widgets are deleted later, by the base class
    // destructor.
    browser_.reset();
}

void TPodgladForm::reject() { accept(); }

void TPodgladForm::FormShow()
{
    // A screen 1920 wide gives a width of 1060, one 1024 wide gives 1024; the height is kept.
    if (const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen())
        resize(std::min(kMaxShowWidth, screen->availableGeometry().width()), height());
    // Comes after the resize above, so a stored placement has the last word.
    if (placement_.Settings != nullptr)
        controls::RestoreWindowPlacement(placement_.Settings->ReadString(placement_.Section, placement_.Key, ""), this);
}

bool TPodgladForm::event(QEvent* event)
{
    const bool result = TMyForm::event(event);
    // The browser comes with the first activation (or the first show, where
    // the window system does not activate windows).
    if (!shownOnce_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        // Set before the browser is made, so an event arriving meanwhile does not start a second
        // one.
        shownOnce_ = true;
        controls::ShowInMyBrowser(browser_, pnlPodglad_, platform::PathToWin1250(file_));
        // Resizes before this moment found no browser to place, so the first fitting is done here.
        PlaceBrowser();
    }
    return result;
}

void TPodgladForm::resizeEvent(QResizeEvent* event)
{
    TMyForm::resizeEvent(event);
    PlaceBrowser();
}

void TPodgladForm::PlaceBrowser()
{
    // A panel of 784 by 500 gives a browser of 780 by 496, with a rim of 2 on each side.
    if (browser_)
        browser_->SetBounds(kBrowserInset, kBrowserInset, pnlPodglad_->width() - 2 * kBrowserInset,
                            pnlPodglad_->height() - 2 * kBrowserInset);
}

}  // namespace orv::output::ui
