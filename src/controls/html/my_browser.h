#pragma once

// TMyBrowser: shows an HTML page, a file name or an address, inside a parent
// widget, in a web view made on the first load and kept until the browser
// is freed.  The caller keeps the browser and hears of what the page does
// through five events: a navigation about to start (which it may cancel),
// the page asking to close its window, loading finished, loading progress
// and a new page title.
//
// Every navigation first goes to the caller's OnBeforeNavigate2, which may
// take it over (the program's own link schemes) and cancel it.  What the
// caller lets through is judged by JudgeNavigation: pages the program loads
// are shown; a clicked link is never followed inside the view (unless it
// only moves within the page) and never opened as a local file: http, https
// and mailto links go to the desktop's opener (TLinkOpener), every other
// link (file:, javascript:, unknown schemes) is ignored.  Nothing a page
// does can start a program.
//
// Texts are Windows-1250.  Main thread only.  A handler must not free the
// browser while it runs; free it later (QTimer::singleShot).

#include <QWebEnginePage>

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QUrl;
class QWebEngineView;
class QWidget;

namespace orv::controls {

class TMyBrowser;

// A navigation the view is about to make.
struct TNavigation {
    // The address as the user would read it ("file:///tmp/a.html",
    // "https://example.com/a b").
    std::string URL;
    QWebEnginePage::NavigationType Type = QWebEnginePage::NavigationTypeOther;
    // False for a navigation inside a frame of the page.
    bool MainFrame = true;
};

enum class TNavigationAnswer { Proceed, Cancel };

using TBeforeNavigate2Event = std::function<TNavigationAnswer(TMyBrowser& sender, const TNavigation& navigation)>;
// The page asks to close its window (a script called window.close()).
using TCloseQueryEvent = std::function<void(TMyBrowser& sender)>;
// Loading of the page ended, successfully or not.
using TDownloadCompleteEvent = std::function<void(TMyBrowser& sender)>;
using TProgressChangeEvent = std::function<void(TMyBrowser& sender, int progress, int progressMax)>;
using TTitleChangeEvent = std::function<void(TMyBrowser& sender, const std::string& text)>;
// Opens an http, https or mailto address outside the program.  The address
// is percent-encoded, so plain ASCII.
using TLinkOpener = std::function<void(const std::string& address)>;

// What becomes of a navigation that the caller let through.
enum class TNavigationVerdict { ShowInView, OpenOnDesktop, Refuse };

// The rule for a navigation to url while the view shows current:
// - a move within the current page (same address, a "#" part) is shown;
// - a page the program loads (typed), goes back or forward to, or reloads
//   is shown when the view can show its scheme (file, http, https, data,
//   about, qrc);
// - a server redirect is followed to http and https only;
// - a clicked link goes to the desktop for http, https and mailto and is
//   refused otherwise;
// - a form submission or a navigation started by a script is refused,
//   except the loading of a frame inside the page (shown when the view can
//   show its scheme).
[[nodiscard]] TNavigationVerdict JudgeNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame,
                                                 const QUrl& current);

// The address of a page to load: a text "scheme:..." (a scheme of two or
// more letters) is an address; anything else is a local file name, taken
// relative to the working folder.
[[nodiscard]] QUrl SourceToUrl(std::string_view source);

// The desktop's opener: util::ShellOpen with the busy cursor.
void OpenLinkOnDesktop(const std::string& address);

struct TBrowserLoadOptions {
    // The view covers the whole parent and shows no scroll bars (otherwise
    // it leaves a margin of 2 pixels on every side).  Used when the view is
    // made, on the first load.
    bool NoScrollBars = false;
};

class TMyBrowser {
public:
    TMyBrowser();
    ~TMyBrowser();
    TMyBrowser(const TMyBrowser&) = delete;
    TMyBrowser& operator=(const TMyBrowser&) = delete;

    // Shows source (a file name or an address) in the view, making the
    // view as a child of parent first when there is none.  Loading goes on
    // after the call returns; the events tell how it goes.  No error
    // reaches the caller: a page that cannot be loaded shows as an error
    // page.
    void Load(QWidget* parent, std::string_view source, TBrowserLoadOptions options = {});

    // The title of the page shown (its address when it has none); empty
    // when there is no view yet.
    std::string GetTitle() const;

    void GoBack();
    void GoForward();
    // Nothing happens to a view that does not exist yet.
    void Show();
    void Hide();
    void SetBounds(int left, int top, int width, int height);

    void SetOnBeforeNavigate2(TBeforeNavigate2Event handler) { onBeforeNavigate2_ = std::move(handler); }
    void SetOnCloseQuery(TCloseQueryEvent handler) { onCloseQuery_ = std::move(handler); }
    void SetOnDownloadComplete(TDownloadCompleteEvent handler) { onDownloadComplete_ = std::move(handler); }
    void SetOnProgressChange(TProgressChangeEvent handler) { onProgressChange_ = std::move(handler); }
    void SetOnTitleChange(TTitleChangeEvent handler) { onTitleChange_ = std::move(handler); }
    // Replaces the desktop's opener (OpenLinkOnDesktop) for clicked links.
    void SetLinkOpener(TLinkOpener opener) { linkOpener_ = std::move(opener); }

    // The view; none before the first load or after its parent freed it.
    QWebEngineView* View() const;

private:
    void CreateView(QWidget* parent, TBrowserLoadOptions options);
    // The answer to a navigation of the page (true: the view goes on).
    bool AcceptNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame);
    // A link the page wants to open in a new window.
    void OpenNewWindowLink(const QUrl& url);

    QPointer<QWebEngineView> view_;
    TBeforeNavigate2Event onBeforeNavigate2_;
    TCloseQueryEvent onCloseQuery_;
    TDownloadCompleteEvent onDownloadComplete_;
    TProgressChangeEvent onProgressChange_;
    TTitleChangeEvent onTitleChange_;
    TLinkOpener linkOpener_;
};

// Makes a browser into the variable when it holds none, then loads source.
void ShowInMyBrowser(std::unique_ptr<TMyBrowser>& browser, QWidget* parent, std::string_view source,
                     TBrowserLoadOptions options = {});

}  // namespace orv::controls
