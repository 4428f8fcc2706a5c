/*
 * Runs the Qt-backed desktop services against a live application: waiting while events are
 * handled, sending keys to the focus, saving and restoring the clipboard, switching child controls
 * and measuring text. Results are read back through Qt itself. The tests need a running
 * QApplication, and the clipboard they change is shared with the rest of the process. A last test
 * turns file filters in the "description|mask" form into Qt's list form.
 */
#include "controls/forms/file_dialogs.h"
#include "controls/system/system_services_qt.h"

#include "platform/win1250.h"
#include "util/system/desktop_services.h"
#include "util/system/shell.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;

namespace {

// Records the keys it receives.
class KeyRecorder : public QWidget {
public:
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    std::vector<std::pair<QEvent::Type, int>> keys;

protected:
    // Neither override calls the base class, so the event stays accepted and does not travel on to
    // a parent. The vector keeps the order of arrival.
    void keyPressEvent(QKeyEvent* e) override { keys.emplace_back(e->type(), e->key()); }
    void keyReleaseEvent(QKeyEvent* e) override { keys.emplace_back(e->type(), e->key()); }
};

TEST(SystemServicesQt, DelayProcessingMessages)
{
    bool posted = false;
    // A zero timer fires on a pass of the event loop, so this shows that even a delay of 0 handles
    // waiting events.
    QTimer::singleShot(0, [&] { posted = true; });
    DelayProcessingMessages(0);
    EXPECT_TRUE(posted);

    bool later = false;
    QTimer::singleShot(20, [&] { later = true; });
    QElapsedTimer timer;
    timer.start();
    DelayProcessingMessages(60);
    EXPECT_TRUE(later);
    // elapsed() counts whole milliseconds, so the bound leaves one for rounding.
    EXPECT_GE(timer.elapsed(), 59);
}

TEST(SystemServicesQt, PressKeyGoesToTheFocus)
{
    KeyRecorder recorder;
    recorder.show();
    recorder.activateWindow();
    recorder.setFocus();
    // Activation and focus arrive as events. Without this pass the recorder may not have the focus
    // yet, and the key would go elsewhere.
    QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusObject(), &recorder);
    PressKey(Qt::Key_F1, 5);
    QApplication::processEvents();
    EXPECT_EQ(recorder.keys, (std::vector<std::pair<QEvent::Type, int>>{{QEvent::KeyPress, Qt::Key_F1},
                                                                        {QEvent::KeyRelease, Qt::Key_F1}}));
}

TEST(SystemServicesQt, ClipboardTextAndSavedFormats)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(CopyTextToClipboard("zażółć gęślą"_w));
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("zażółć gęślą"));

    // The clipboard takes ownership in setMimeData, so the object must be on the heap and is not
    // deleted here.
    auto* data = new QMimeData;
    data->setText("tekst");
    // These two bytes are not valid UTF-8, so the private format survives only if it is carried as
    // raw bytes. The explicit length sets the size.
    data->setData("application/x-orvanta", QByteArray("\x95\x96", 2));
    clipboard->setMimeData(data);
    TClipboardStore store;
    SaveClipboard(store);
    // Two formats were set, but the platform may offer more for plain text, so the count is a
    // lower bound.
    EXPECT_GE(store.formats.size(), 2u);
    clipboard->setText("wklejany");
    RestoreClipboard(store);
    // Restoring uses up the store, which is why the second call below works on an empty one.
    EXPECT_TRUE(store.formats.empty());
    EXPECT_EQ(clipboard->text(), "tekst");
    EXPECT_EQ(clipboard->mimeData()->data("application/x-orvanta"), QByteArray("\x95\x96", 2));

    RestoreClipboard(store);  // an empty store leaves an empty clipboard
    EXPECT_TRUE(clipboard->mimeData() == nullptr || clipboard->mimeData()->formats().isEmpty());
}

TEST(SystemServicesQt, ChildControlsAndTextWidth)
{
    QWidget panel;
    auto* a = new QPushButton("a", &panel);
    auto* inner = new QWidget(&panel);
    auto* grandchild = new QPushButton("b", inner);
    SetChildControlsEnabled(&panel, false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    // Qt sets WA_ForceDisabled on a widget that was switched off itself. The grandchild is off
    // just through inner, so it comes back when inner does.
    EXPECT_TRUE(a->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(grandchild->testAttribute(Qt::WA_ForceDisabled));  // only direct children
    EXPECT_TRUE(panel.isEnabled());
    SetChildControlsEnabled(&panel, true);
    EXPECT_TRUE(grandchild->isEnabled());

    const int plain = panel.fontMetrics().horizontalAdvance("a b");
    EXPECT_EQ(TextWidthWithWordSpacing(&panel, 0, "a b"), plain);
    // At spacing 3 the text "a b" grows by 6 pixels, not 3, though it holds a single space.
    EXPECT_EQ(TextWidthWithWordSpacing(&panel, 3, "a b"), plain + 6);
    EXPECT_EQ(TextWidthWithWordSpacing(&panel, 3, ""), 0);
}

TEST(FileDialogs, FiltersForQt)
{
    // Extensions joined by ";" form one kind. The result starts with an entry for the three
    // extensions together, then the all-files entry, then one entry per kind.
    EXPECT_EQ(FileFilterToQt(orv::util::BuildFileFilter(orv::util::TStringList{".xml;.xsl", ".csv"},
                                                        "Wszystkie obsługiwane"_w, true)),
              (QStringList{QString::fromUtf8("Wszystkie obsługiwane (*.xml *.xsl *.csv)"), "Wszystkie pliki (*.*)",
                           "Plik XML (*.xml *.xsl)", "Plik CSV (*.csv)"}));
    // The mask part supplies the brackets: "(x)" in the description gives way to "(*.a *.b)".
    EXPECT_EQ(FileFilterToQt("Tekst|*.txt|Bez opisu (x)|*.a;*.b"),
              (QStringList{"Tekst (*.txt)", "Bez opisu (*.a *.b)"}));
    EXPECT_TRUE(FileFilterToQt("").isEmpty());
}

}  // namespace
