/*
 * Compares a wrapping label that remembers its size answers with a plain QLabel given the same
 * text, font and margin. After a change both are asked the same questions, so an answer kept from
 * before the change would show as a difference.
 */
#include "controls/labels/wrap_label.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace orv::controls {
namespace {

// The remembered answers are those of a plain wrapped label, also after its
// text, font or margins change.
TEST(WrapLabel, AnswersAsAPlainWrappedLabelThroughChanges)
{
    TWrapLabel wrap;
    QLabel plain;
    // Only the plain label needs this switch; the other one is expected to wrap without it.
    plain.setWordWrap(true);
    const auto same = [&](const char* step) {
        // Width 60 comes twice, with others between, so that a repeated question is compared too.
        for (const int width : {60, 120, 400, 60})
            EXPECT_EQ(wrap.heightForWidth(width), plain.heightForWidth(width)) << step << " " << width;
        EXPECT_EQ(wrap.minimumSizeHint(), plain.minimumSizeHint()) << step;
        EXPECT_EQ(wrap.sizeHint(), plain.sizeHint()) << step;
    };
    const QString shortText = QStringLiteral("Wybierz z listy.");
    wrap.setText(shortText);
    plain.setText(shortText);
    same("short");
    const QString longText = QStringLiteral("Wybierz z listy fakturę, aby rozpocząć jej edycję, albo naciśnij Ctrl+N.");
    wrap.setText(longText);
    plain.setText(longText);
    same("long");
    QFont bigger = wrap.font();
    bigger.setPixelSize(24);
    wrap.setFont(bigger);
    plain.setFont(bigger);
    same("font");
    wrap.setMargin(9);
    plain.setMargin(9);
    same("margin");
    // Guards the comparison itself: the height really depends on the width here.
    EXPECT_GT(wrap.heightForWidth(60), wrap.heightForWidth(400));
}

}  // namespace
}  // namespace orv::controls
