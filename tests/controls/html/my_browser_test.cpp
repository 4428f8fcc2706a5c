/*
 * Runs a real web engine view inside a host widget and checks loading, history, titles, sizes and
 * above all where each navigation ends up. A navigation is first reported to the caller's handler,
 * which may cancel it; one that goes on is then shown in the view, handed to the desktop's opener
 * or refused. The engine works asynchronously, so the browser tests start an action and then poll
 * with WaitUntil for its recorded effect. The last two tests need no view: they check the verdict
 * and the source-to-address conversion as plain functions over tables of cases.
 */
#include "controls/html/my_browser.h"
#include "qt_test_support.h"

#include "controls/text/qt_text.h"
#include "fake_launcher.h"
#include "html/url_recorder.h"
#include "platform/win1250.h"
#include "test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::platform::PathToWin1250;
using orv::platform::Win1250ToPath;
using ::testing::ElementsAre;
using NavType = QWebEnginePage::NavigationType;

namespace {

// Asks the condition before looking at the clock, so one that already holds succeeds at once. It
// returns false after the timeout instead of failing by itself, so callers wrap it in ASSERT_TRUE.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        orv::test::Settle();
    }
    return true;
}

void WritePage(const std::filesystem::path& file, const std::string& title, const std::string& body)
{
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a browser loads it. Title and body go in as they are, unescaped, which lets a test
    // pass markup as the body.
    std::ofstream(file, std::ios::binary) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << title
                                          << "</title></head><body>" << body << "</body></html>";
}

// A browser on a shown host widget, recording its events; navigations to
// "orvanta:" addresses and to addresses holding "zablokowana" are cancelled
// by the caller's handler.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host is shown before any load, since a child view counts as visible only when its
        // parent is.
        host_ = std::make_unique<QWidget>();
        host_->resize(400, 300);
        host_->show();
        browser_ = std::make_unique<TMyBrowser>();
        browser_->SetOnBeforeNavigate2([this](TMyBrowser& sender, const TNavigation& navigation) {
            EXPECT_EQ(&sender, browser_.get());
            // Recorded before the answer is worked out, so cancelled navigations are in the list
            // as well.
            navigations_.push_back(navigation);
            const bool cancel =
                navigation.URL.starts_with("orvanta:") || navigation.URL.find("zablokowana") != std::string::npos;
            return cancel ? TNavigationAnswer::Cancel : TNavigationAnswer::Proceed;
        });
        browser_->SetOnProgressChange(
            [this](TMyBrowser&, int progress, int progressMax) { progress_.emplace_back(progress, progressMax); });
        browser_->SetOnDownloadComplete([this](TMyBrowser&) { ++completed_; });
        browser_->SetOnTitleChange([this](TMyBrowser&, const std::string& text) { titles_.push_back(text); });
        browser_->SetOnCloseQuery([this](TMyBrowser&) { ++closeQueries_; });
    }

    // Windows-1250 name of a file in the test folder.
    std::string Source(const std::string& name) const { return PathToWin1250(dir_.Path() / Win1250ToPath(name)); }

    void LoadAndWait(const std::string& source)
    {
        // Remembers the count from before the load, so a load completed earlier in the test does
        // not satisfy the wait. A failed ASSERT leaves only this helper, not the test that called
        // it.
        const int before = completed_;
        browser_->Load(host_.get(), source);
        ASSERT_TRUE(WaitUntil([&] { return completed_ > before; }));
    }

    // The address of the page shown, fully encoded.
    std::string ShownUrl() const { return browser_->View()->page()->url().toEncoded().toStdString(); }

    bool Navigated(const std::string& url) const
    {
        // Compares the whole address, in the form the handler got it and not percent-encoded as
        // ShownUrl returns it.
        for (const TNavigation& n : navigations_)
            if (n.URL == url)
                return true;
        return false;
    }

    // Returns before the script has run, so callers have to wait for its effect.
    void RunScript(const char* script) { browser_->View()->page()->runJavaScript(QString::fromUtf8(script)); }

    orv::test::TempDir dir_{"orv-browser"};
    // Declared before browser_, so at the end of a test the browser is destroyed first and its
    // parent widget after it.
    std::unique_ptr<QWidget> host_;
    std::unique_ptr<TMyBrowser> browser_;
    std::vector<TNavigation> navigations_;
    std::vector<std::pair<int, int>> progress_;
    int completed_ = 0;
    std::vector<std::string> titles_;
    int closeQueries_ = 0;
};

TEST_F(BrowserTest, LoadsALocalPageGivenByFileName)
{
    // The page is written in UTF-8, while file names and titles pass through the browser's
    // interface as Windows-1250; the letter ą makes a missed conversion visible.
    WritePage(dir_.Path() / Win1250ToPath("podgląd_faktury.html"_w), "Podgląd faktury", "<p>Faktura 1/2024</p>");
    const std::string source = Source("podgląd_faktury.html"_w);
    EXPECT_EQ(browser_->GetTitle(), "");
    LoadAndWait(source);

    // Guards the calls of front() below, which are undefined on an empty vector.
    ASSERT_FALSE(navigations_.empty());
    EXPECT_EQ(navigations_.front().URL, "file://" + source);
    EXPECT_EQ(navigations_.front().Type, QWebEnginePage::NavigationTypeTyped);
    EXPECT_TRUE(navigations_.front().MainFrame);
    EXPECT_EQ(completed_, 1);
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back(), std::make_pair(100, 100));
    for (const auto& [progress, max] : progress_)
        EXPECT_EQ(max, 100);
    // The title is waited for separately, as it need not have arrived by the time the load is
    // complete.
    ASSERT_TRUE(WaitUntil([&] { return !titles_.empty() && titles_.back() == "Podgląd faktury"_w; }));
    EXPECT_EQ(browser_->GetTitle(), "Podgląd faktury"_w);

    // The view sits inside the parent with a margin and shows scroll bars.
    QWebEngineView* view = browser_->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), host_.get());
    // A margin of 2 on each side of the 400 by 300 host leaves 396 by 296.
    EXPECT_EQ(view->geometry(), QRect(2, 2, 396, 296));
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    EXPECT_FALSE(view->acceptDrops());
}

TEST_F(BrowserTest, ReusesOneViewAndKeepsItsHistory)
{
    WritePage(dir_.Path() / "a.html", "Strona A", "A");
    WritePage(dir_.Path() / "b.html", "Strona B", "B");
    std::unique_ptr<TMyBrowser> browser;
    // The pointer is still null here, so the call creates the browser; the second call below finds
    // it set and reuses it.
    ShowInMyBrowser(browser, host_.get(), Source("a.html"), {.NoScrollBars = true});
    ASSERT_NE(browser, nullptr);
    TMyBrowser* first = browser.get();
    QWebEngineView* view = browser->View();
    ASSERT_NE(view, nullptr);
    // Without scroll bars the margin goes too, and the view fills the host.
    EXPECT_EQ(view->geometry(), QRect(0, 0, 400, 300));
    EXPECT_FALSE(view->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    ASSERT_TRUE(WaitUntil([&] { return browser->GetTitle() == "Strona A"; }));

    ShowInMyBrowser(browser, host_.get(), Source("b.html"));
    EXPECT_EQ(browser.get(), first);
    // The same view has to serve both pages, because the history that GoBack and GoForward use
    // belongs to it.
    EXPECT_EQ(browser->View(), view);
    ASSERT_TRUE(WaitUntil([&] { return browser->GetTitle() == "Strona B"; }));
    browser->GoBack();
    ASSERT_TRUE(WaitUntil([&] { return browser->GetTitle() == "Strona A"; }));
    browser->GoForward();
    ASSERT_TRUE(WaitUntil([&] { return browser->GetTitle() == "Strona B"; }));

    browser->Hide();
    EXPECT_FALSE(view->isVisible());
    browser->Show();
    EXPECT_TRUE(view->isVisible());
    browser->SetBounds(10, 20, 150, 100);
    EXPECT_EQ(view->geometry(), QRect(10, 20, 150, 100));

    // A parent that goes first takes the view with it; the browser lives on.
    host_.reset();
    // The host deleted the view as its child, so the browser must notice and give null instead of
    // a dangling pointer.
    EXPECT_EQ(browser->View(), nullptr);
    EXPECT_EQ(browser->GetTitle(), "");
    // Hiding and destroying the browser without a view must do no harm; in particular the view
    // must not be deleted a second time.
    browser->Hide();
    browser.reset();
}

TEST_F(BrowserTest, CallersHandlerCancelsANavigation)
{
    WritePage(dir_.Path() / "a.html", "Strona A", "A");
    WritePage(dir_.Path() / "zablokowana.html", "Zablokowana", "Z");
    LoadAndWait(Source("a.html"));
    const std::string shown = ShownUrl();

    browser_->Load(host_.get(), Source("zablokowana.html"));
    // Waits for the handler to see the address and not for a completed load, as the navigation is
    // to be cancelled.
    ASSERT_TRUE(WaitUntil([&] { return Navigated("file://" + Source("zablokowana.html")); }));
    // That nothing happens cannot be waited for, so this leaves time for a wrongly allowed page to
    // appear.
    QTest::qWait(300);
    EXPECT_EQ(ShownUrl(), shown);
    EXPECT_EQ(browser_->GetTitle(), "Strona A");
}

TEST_F(BrowserTest, PageAskingToCloseReachesTheCaller)
{
    WritePage(dir_.Path() / "a.html", "Strona A", "A");
    LoadAndWait(Source("a.html"));
    // The page only asks: the browser passes the request to the close handler, and the fixture
    // just counts it.
    RunScript("window.close()");
    ASSERT_TRUE(WaitUntil([&] { return closeQueries_ == 1; }));
}

// What happens to each kind of link the page's user clicks.  Nothing may be
// started but the desktop's opener for http, https and mailto.
TEST_F(BrowserTest, ClickedLinksOpenOnlyWebAndMailAddressesOnTheDesktop)
{
    orv::test::FakeLauncher launcher;
    // Two recorders cover two ways out: launcher holds the commands started, while qtOpened lists
    // addresses of these schemes opened through Qt and has to stay empty throughout.
    orv::test::UrlRecorder qtOpened({"file", "http", "https", "mailto", "orvanta", "ms-settings"});
    WritePage(dir_.Path() / "inna.html", "Inna", "inna");
    WritePage(dir_.Path() / "linki.html", "Linki",
              "<a id='program' href='file:///usr/bin/env'>program</a>"
              "<a id='page' href='inna.html'>strona</a>"
              "<a id='web' href='https://example.com/cennik?kod=zł'>cennik</a>"
              "<a id='mail' href='mailto:biuro@example.com'>poczta</a>"
              "<a id='own' href='orvanta:dokument/7'>dokument</a>"
              "<a id='unknown' href='ms-settings:privacy'>ustawienia</a>"
              "<a id='script' href=\"javascript:location.href='file:///usr/bin/env'\">skrypt</a>"
              "<a id='cancelled' href='https://example.com/zablokowana'>zablokowana</a>"
              "<a id='newwindow' target='_blank' href='https://example.org/'>okno</a>"
              "<a id='anchor' href='#koniec'>koniec</a><p id='koniec'>koniec</p>");
    LoadAndWait(Source("linki.html"));
    const std::string page = ShownUrl();

    struct Case {
        const char* id;
        std::string seenByHandler;        // the address the caller's handler gets
        std::vector<std::string> opened;  // what the desktop opener is given
    };
    // The handler and the opener get different forms of one address: "zł" reaches the handler as
    // Windows-1250 text and the opener as "z%C5%82". The "cancelled" link is plain https, which
    // would be opened, so it shows that the handler's answer wins. The "script" link is reported
    // under the file address it tries to reach.
    const Case cases[] = {
        {"program", "file:///usr/bin/env", {}},
        {"page", "file://" + Source("inna.html"), {}},
        {"web", "https://example.com/cennik?kod=zł"_w, {"https://example.com/cennik?kod=z%C5%82"}},
        {"mail", "mailto:biuro@example.com", {"mailto:biuro@example.com"}},
        {"own", "orvanta:dokument/7", {}},
        {"unknown", "ms-settings:privacy", {}},
        {"script", "file:///usr/bin/env", {}},
        {"cancelled", "https://example.com/zablokowana", {}},
        {"newwindow", "https://example.org/", {"https://example.org/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both lists start empty for each link, so the wait below cannot be met by an earlier
        // navigation.
        navigations_.clear();
        launcher.calls.clear();
        RunScript(("document.getElementById('" + std::string(c.id) + "').click()").c_str());
        ASSERT_TRUE(WaitUntil([&] { return Navigated(c.seenByHandler); }));
        // The handler is asked before anything is opened, so an opener call, wanted or not, gets
        // time to arrive.
        QTest::qWait(200);
        std::vector<std::vector<std::string>> expected;
        for (const std::string& address : c.opened)
            expected.push_back({"xdg-open", address});
        // Compares the full list of commands, so a link opened twice fails just like one not
        // opened at all.
        EXPECT_EQ(launcher.calls, expected);
        // The message is built only when the check fails, so first() is never called on an empty
        // list.
        EXPECT_TRUE(qtOpened.opened.isEmpty()) << qtOpened.opened.first().toString().toStdString();
        // The view stays on the page with the links, even for "inna.html", which exists and could
        // be shown.
        EXPECT_EQ(ShownUrl(), page);
    }

    // A link within the page is followed in the view.
    launcher.calls.clear();
    RunScript("document.getElementById('anchor').click()");
    // Only the fragment changes, so the move stays in the view and nothing goes to the desktop.
    ASSERT_TRUE(WaitUntil([&] { return ShownUrl() == page + "#koniec"; }));
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(qtOpened.opened.isEmpty());
}

// Clicks of the mouse take the same road as links clicked by a script.
TEST_F(BrowserTest, MouseClickOnALink)
{
    orv::test::FakeLauncher launcher;
    std::vector<std::string> opened;
    // Takes the place of the desktop opener for this browser; the empty launcher at the end shows
    // that the usual one is not called as well.
    browser_->SetLinkOpener([&](const std::string& address) { opened.push_back(address); });
    // Makes each link a block of 150 by 150 pixels. The page's script moves the second to x 200,
    // so a click at x 50 hits the first and one at x 250 the second.
    const char* block = "style='position:absolute;top:0;width:150px;height:150px;display:block'";
    WritePage(dir_.Path() / "linki.html", "Linki",
              std::string("<a href='file:///usr/bin/env' ") + block + " >program</a><a href='http://example.com/' " +
                  block + " id='web'>www</a><script>document.getElementById('web').style.left='200px'</script>");
    LoadAndWait(Source("linki.html"));
    // The view itself does not handle the mouse; the engine's inner widget does, and it is the
    // view's focus proxy.
    QWidget* input = browser_->View()->focusProxy();
    ASSERT_NE(input, nullptr);

    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(WaitUntil([&] { return Navigated("file:///usr/bin/env"); }));
    EXPECT_EQ(navigations_.back().Type, QWebEnginePage::NavigationTypeLinkClicked);
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(250, 50));
    ASSERT_TRUE(WaitUntil([&] { return !opened.empty(); }));
    // One entry in all: the file link clicked first was reported to the handler but never reached
    // the opener.
    EXPECT_THAT(opened, ElementsAre("http://example.com/"));
    EXPECT_TRUE(launcher.calls.empty());
}

TEST(JudgeNavigation, FollowsTheRules)
{
    using V = TNavigationVerdict;
    // The page taken as shown; it decides whether an address with a fragment is a move within the
    // page.
    const QUrl current("file:///tmp/strona.html");
    struct Case {
        const char* url;
        NavType type;
        bool mainFrame;
        V verdict;
    };
    const Case cases[] = {
        // The program's own loads and the history.
        {"file:///tmp/inna.html", QWebEnginePage::NavigationTypeTyped, true, V::ShowInView},
        {"https://example.com/", QWebEnginePage::NavigationTypeTyped, true, V::ShowInView},
        {"about:blank", QWebEnginePage::NavigationTypeTyped, true, V::ShowInView},
        {"mailto:a@example.com", QWebEnginePage::NavigationTypeTyped, true, V::Refuse},
        {"orvanta:x", QWebEnginePage::NavigationTypeTyped, true, V::Refuse},
        {"file:///tmp/inna.html", QWebEnginePage::NavigationTypeBackForward, true, V::ShowInView},
        {"file:///tmp/strona.html", QWebEnginePage::NavigationTypeReload, true, V::ShowInView},
        // Redirects.
        {"https://example.com/b", QWebEnginePage::NavigationTypeRedirect, true, V::ShowInView},
        {"file:///usr/bin/env", QWebEnginePage::NavigationTypeRedirect, true, V::Refuse},
        // Clicked links.
        {"http://example.com/", QWebEnginePage::NavigationTypeLinkClicked, true, V::OpenOnDesktop},
        {"HTTPS://example.com/", QWebEnginePage::NavigationTypeLinkClicked, true, V::OpenOnDesktop},
        {"mailto:a@example.com", QWebEnginePage::NavigationTypeLinkClicked, false, V::OpenOnDesktop},
        {"file:///usr/bin/env", QWebEnginePage::NavigationTypeLinkClicked, true, V::Refuse},
        {"file:///tmp/inna.html", QWebEnginePage::NavigationTypeLinkClicked, true, V::Refuse},
        {"ftp://example.com/a", QWebEnginePage::NavigationTypeLinkClicked, true, V::Refuse},
        {"javascript:alert(1)", QWebEnginePage::NavigationTypeLinkClicked, true, V::Refuse},
        {"data:text/html,x", QWebEnginePage::NavigationTypeLinkClicked, true, V::Refuse},
        {"file:///tmp/strona.html#dol", QWebEnginePage::NavigationTypeLinkClicked, true, V::ShowInView},
        {"file:///tmp/inna.html#dol", QWebEnginePage::NavigationTypeLinkClicked, true, V::Refuse},
        // Forms and scripts.
        {"https://example.com/", QWebEnginePage::NavigationTypeFormSubmitted, true, V::Refuse},
        {"https://example.com/", QWebEnginePage::NavigationTypeOther, true, V::Refuse},
        {"file:///usr/bin/env", QWebEnginePage::NavigationTypeOther, true, V::Refuse},
        // Frames of the page.
        {"file:///tmp/ramka.html", QWebEnginePage::NavigationTypeOther, false, V::ShowInView},
        {"orvanta:x", QWebEnginePage::NavigationTypeOther, false, V::Refuse},
        {"https://example.com/", QWebEnginePage::NavigationTypeFormSubmitted, false, V::Refuse},
    };
    for (const Case& c : cases) {
        // Names the address, the type and the frame in a failure, since the same address appears
        // in several cases.
        SCOPED_TRACE(std::string(c.url) + " type " + std::to_string(c.type) + (c.mainFrame ? "" : " in a frame"));
        EXPECT_EQ(JudgeNavigation(QUrl(c.url), c.type, c.mainFrame, current), c.verdict);
    }
    // A fragment with nothing shown yet is no move within a page.
    EXPECT_EQ(JudgeNavigation(QUrl("file:///tmp/a.html#x"), QWebEnginePage::NavigationTypeLinkClicked, true, QUrl()),
              V::Refuse);
}

TEST(SourceToUrl, FileNamesAndAddresses)
{
    // Relative names are resolved against the working directory, which depends on where the tests
    // are run.
    const QString cwd = QDir::currentPath();
    struct Case {
        std::string source;
        QUrl url;
    };
    // "c:raport.html" could be parsed as an address with the scheme "c", but has to be taken as a
    // file name. An empty source gives the blank page and not the working directory.
    const Case cases[] = {
        {"/tmp/a b.html", QUrl::fromLocalFile("/tmp/a b.html")},
        {"/tmp/zażółć.html"_w, QUrl::fromLocalFile(QString::fromUtf8("/tmp/zażółć.html"))},
        {"raport.html", QUrl::fromLocalFile(cwd + "/raport.html")},
        {"c:raport.html", QUrl::fromLocalFile(cwd + "/c:raport.html")},
        {"https://example.com/a?b=1", QUrl("https://example.com/a?b=1")},
        {"file:///tmp/a.html", QUrl("file:///tmp/a.html")},
        {"about:blank", QUrl("about:blank")},
        {"", QUrl("about:blank")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(SourceToUrl(c.source), c.url);
    }
}

}  // namespace
