#include "controls/html/my_browser.h"

#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/system/shell.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include <filesystem>
#include <system_error>
#include <utility>

namespace orv::controls {

namespace {

using NavigationType = QWebEnginePage::NavigationType;

bool IsSchemeOf(const QUrl& url, std::initializer_list<const char*> schemes)
{
    const QString scheme = url.scheme().toLower();
    for (const char* s : schemes)
        if (scheme == QLatin1String(s))
            return true;
    return false;
}

bool CanShow(const QUrl& url) { return IsSchemeOf(url, {"file", "http", "https", "data", "about", "qrc"}); }

bool ForDesktop(const QUrl& url) { return IsSchemeOf(url, {"http", "https", "mailto"}); }

// The view with the menu of selected text only (copying), and no other.
class TBrowserView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        event->accept();
        if (!page()->hasSelection())
            return;
        QMenu menu(this);
        QWebEnginePage* shown = page();
        QObject::connect(menu.addAction(ToQString("Kopiuj")), &QAction::triggered, shown,
                         [shown] { shown->triggerAction(QWebEnginePage::Copy); });
        menu.exec(event->globalPos());
    }
};

// The page of a view: asks the browser about every navigation.  A page
// made for a link that opens a new window hands that link's address to the
// browser, refuses it and goes away.
class TBrowserPage : public QWebEnginePage {
public:
    using Decide = std::function<bool(const QUrl&, NavigationType, bool)>;
    using NewWindowLink = std::function<void(const QUrl&)>;

    TBrowserPage(QObject* parent, Decide decide, NewWindowLink newWindowLink)
        : QWebEnginePage(parent), decide_(std::move(decide)), newWindowLink_(std::move(newWindowLink))
    {
        // Every scheme reaches acceptNavigationRequest, which refuses what
        // the view cannot show, so that the engine never hands an address
        // to the desktop by itself.
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
        setAudioMuted(true);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (forNewWindow_) {
            if (!handedOver_) {
                handedOver_ = true;
                newWindowLink_(url);
                deleteLater();
            }
            return false;
        }
        return decide_(url, type, isMainFrame);
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        auto* page = new TBrowserPage(this, {}, newWindowLink_);
        page->forNewWindow_ = true;
        return page;
    }

private:
    Decide decide_;
    NewWindowLink newWindowLink_;
    bool forNewWindow_ = false;
    bool handedOver_ = false;
};

}  // namespace

TNavigationVerdict JudgeNavigation(const QUrl& url, NavigationType type, bool mainFrame, const QUrl& current)
{
    if (url.hasFragment() && !current.isEmpty() &&
        url.adjusted(QUrl::RemoveFragment) == current.adjusted(QUrl::RemoveFragment))
        return TNavigationVerdict::ShowInView;
    switch (type) {
    case QWebEnginePage::NavigationTypeTyped:
    case QWebEnginePage::NavigationTypeBackForward:
    case QWebEnginePage::NavigationTypeReload:
        return CanShow(url) ? TNavigationVerdict::ShowInView : TNavigationVerdict::Refuse;
    case QWebEnginePage::NavigationTypeRedirect:
        return IsSchemeOf(url, {"http", "https"}) ? TNavigationVerdict::ShowInView : TNavigationVerdict::Refuse;
    case QWebEnginePage::NavigationTypeLinkClicked:
        return ForDesktop(url) ? TNavigationVerdict::OpenOnDesktop : TNavigationVerdict::Refuse;
    case QWebEnginePage::NavigationTypeFormSubmitted: return TNavigationVerdict::Refuse;
    case QWebEnginePage::NavigationTypeOther: break;
    }
    return !mainFrame && CanShow(url) ? TNavigationVerdict::ShowInView : TNavigationVerdict::Refuse;
}

QUrl SourceToUrl(std::string_view source)
{
    if (source.empty())
        return QUrl(QStringLiteral("about:blank"));
    // A scheme of one letter is a drive.
    QUrl address(ToQString(source));
    if (address.scheme().size() >= 2)
        return address;
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(platform::Win1250ToPath(source), ec);
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

void OpenLinkOnDesktop(const std::string& address) { util::ShellOpen(address, {}, true); }

TMyBrowser::TMyBrowser() : linkOpener_(OpenLinkOnDesktop) {}

TMyBrowser::~TMyBrowser() { delete view_.data(); }

QWebEngineView* TMyBrowser::View() const { return view_.data(); }

void TMyBrowser::Load(QWidget* parent, std::string_view source, TBrowserLoadOptions options)
{
    if (!view_)
        CreateView(parent, options);
    view_->load(SourceToUrl(source));
}

void TMyBrowser::CreateView(QWidget* parent, TBrowserLoadOptions options)
{
    auto* view = new TBrowserView(parent);
    auto* page = new TBrowserPage(
        view,
        [this](const QUrl& url, NavigationType type, bool mainFrame) { return AcceptNavigation(url, type, mainFrame); },
        [this](const QUrl& url) { OpenNewWindowLink(url); });
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, !options.NoScrollBars);
    view->setPage(page);
    view->setAcceptDrops(false);
    if (parent != nullptr) {
        if (options.NoScrollBars)
            view->setGeometry(0, 0, parent->width(), parent->height());
        else
            view->setGeometry(2, 2, parent->width() - 4, parent->height() - 4);
    }

    QObject::connect(page, &QWebEnginePage::loadProgress, view, [this](int progress) {
        if (onProgressChange_)
            onProgressChange_(*this, progress, 100);
    });
    QObject::connect(page, &QWebEnginePage::loadFinished, view, [this](bool) {
        if (onDownloadComplete_)
            onDownloadComplete_(*this);
    });
    QObject::connect(page, &QWebEnginePage::titleChanged, view, [this](const QString& title) {
        if (onTitleChange_)
            onTitleChange_(*this, FromQString(title));
    });
    QObject::connect(page, &QWebEnginePage::windowCloseRequested, view, [this] {
        if (onCloseQuery_)
            onCloseQuery_(*this);
    });
    view_ = view;
    view->show();
}

bool TMyBrowser::AcceptNavigation(const QUrl& url, NavigationType type, bool mainFrame)
{
    if (onBeforeNavigate2_ &&
        onBeforeNavigate2_(*this,
                           TNavigation{.URL = FromQString(url.toString()), .Type = type, .MainFrame = mainFrame}) ==
            TNavigationAnswer::Cancel)
        return false;
    const QUrl current = view_ ? view_->page()->url() : QUrl();
    switch (JudgeNavigation(url, type, mainFrame, current)) {
    case TNavigationVerdict::ShowInView: return true;
    case TNavigationVerdict::OpenOnDesktop:
        if (linkOpener_)
            linkOpener_(url.toEncoded().toStdString());
        return false;
    case TNavigationVerdict::Refuse: break;
    }
    return false;
}

void TMyBrowser::OpenNewWindowLink(const QUrl& url)
{
    // Nothing is shown in a new window: such a link goes where any clicked
    // link goes, or nowhere.
    AcceptNavigation(url, QWebEnginePage::NavigationTypeLinkClicked, true);
}

std::string TMyBrowser::GetTitle() const { return view_ ? FromQString(view_->title()) : std::string(); }

void TMyBrowser::GoBack()
{
    if (view_)
        view_->back();
}

void TMyBrowser::GoForward()
{
    if (view_)
        view_->forward();
}

void TMyBrowser::Show()
{
    if (view_)
        view_->show();
}

void TMyBrowser::Hide()
{
    if (view_)
        view_->hide();
}

void TMyBrowser::SetBounds(int left, int top, int width, int height)
{
    if (view_)
        view_->setGeometry(left, top, width, height);
}

void ShowInMyBrowser(std::unique_ptr<TMyBrowser>& browser, QWidget* parent, std::string_view source,
                     TBrowserLoadOptions options)
{
    if (!browser)
        browser = std::make_unique<TMyBrowser>();
    browser->Load(parent, source, options);
}

}  // namespace orv::controls
