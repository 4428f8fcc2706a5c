#include "controls/memos/dfw_memo.h"

#include "controls/text/fonts.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;

namespace {

TEST(DFWMemo, TheMarginLeavesTheLettersRoomInsideTheViewport)
{
    TDFWMemoes memo;
    memo.setFont(MakeFont("Arial", -12));
    EXPECT_EQ(memo.document()->documentMargin(), 2.0);
    // Lato's accents stand 3 pixels above its ascent: the margin grows to
    // them, and so does the height of one line.
    const int arialLine = memo.OneLineHeight(0);
    memo.setFont(MakeFont("Lato", -13));
    const QMargins over = AccentOverhang(memo.font());
    ASSERT_GT(over.top(), 2);
    EXPECT_EQ(memo.document()->documentMargin(), static_cast<qreal>(std::max(over.top(), over.bottom())));
    EXPECT_EQ(memo.OneLineHeight(0), 2 * memo.frameWidth() + 2 * std::max(over.top(), over.bottom()) +
                                         static_cast<int>(std::ceil(QFontMetricsF(memo.font()).lineSpacing())));
    EXPECT_NE(memo.OneLineHeight(0), arialLine);

    // The lines in view, where the memo draws them: the first one's accents
    // and the last one's tails stay inside the viewport.
    memo.resize(200, memo.OneLineHeight(23) + memo.LineStep());
    memo.SetWindowText("Żółw\r\ngęś"_w);
    memo.show();
    const std::vector<TextPlacement> lines = memo.ShownLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QString::fromUtf8("Żółw"));
    EXPECT_EQ(lines[1].text, QString::fromUtf8("gęś"));
    EXPECT_EQ(lines[1].rect.top(), lines[0].rect.bottom() + 1);
    EXPECT_GE(lines[0].rect.top() - over.top(), 0);
    EXPECT_LE(lines[1].rect.bottom() + over.bottom(), memo.viewport()->height() - 1);
}

}  // namespace
