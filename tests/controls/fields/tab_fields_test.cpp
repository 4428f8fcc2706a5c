/*
 * Checks that a date field and an amount field pass Tab and Escape to an application handler
 * before the dialog acts on them. Each parameterised test runs once per field: a factory creates
 * the field, Open puts it on a dialog beside a plain edit, and the keys the handler sees are
 * recorded. The handler gets the key by reference, and setting it to 0 keeps the key from going
 * further.
 */
#include "controls/fields/tab_fields.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

using namespace orv::controls;

namespace {

// One of the two fields, made on a dialog beside a plain edit.
struct TabFieldCase {
    const char* kind;
    // The two classes are handled here as plain QWidget, so the factory sets OnKeyDown while the
    // concrete type is still known.
    std::function<QWidget*(QWidget* parent, TTabKeyDownEvent handler)> make;
};

// gtest finds this by name and prints the kind in messages instead of the raw bytes of the struct.
void PrintTo(const TabFieldCase& c, std::ostream* out) { *out << c.kind; }

const TabFieldCase kFields[] = {
    {"date",
     [](QWidget* p, TTabKeyDownEvent h) {
         auto* f = new TTabDateTimePicker(p);
         f->OnKeyDown = std::move(h);
         return static_cast<QWidget*>(f);
     }},
    {"amount",
     [](QWidget* p, TTabKeyDownEvent h) {
         auto* f = new TTabRxCalcEdit(p);
         f->OnKeyDown = std::move(h);
         return static_cast<QWidget*>(f);
     }},
};

class TabFields : public ::testing::TestWithParam<TabFieldCase> {
protected:
    void Open(TTabKeyDownEvent handler)
    {
        field_ = GetParam().make(&dialog_, [this, handler](int& key, Qt::KeyboardModifiers modifiers) {
            // QTest sends a press of Shift itself ahead of a key with ShiftModifier; without this
            // test the Shift+Tab case would record an extra entry.
            if (key != Qt::Key_Shift)  // pressed before Shift+Tab
                keys_.emplace_back(key, modifiers);
            if (handler)
                handler(key, modifiers);
        });
        field_->setGeometry(10, 10, 150, 23);
        // Gives Tab somewhere to go, so that focus staying in the field proves something.
        auto* next = new QLineEdit(&dialog_);
        next->setGeometry(10, 40, 150, 23);
        dialog_.show();
        dialog_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
        field_->setFocus();
        ASSERT_TRUE(field_->hasFocus());
    }

    QDialog dialog_;
    QWidget* field_ = nullptr;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys_;
};

TEST_P(TabFields, TabReachesTheKeyDownHandlerAndKeepsTheFocus)
{
    Open(nullptr);
    QTest::keyClick(field_, Qt::Key_Tab);
    QTest::keyClick(field_, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(field_->hasFocus());
    ASSERT_EQ(keys_.size(), 2u);
    EXPECT_EQ(keys_[0], std::make_pair(int(Qt::Key_Tab), Qt::KeyboardModifiers(Qt::NoModifier)));
    // Qt sends Shift+Tab as Key_Backtab; the handler must see it as Key_Tab with Shift held.
    EXPECT_EQ(keys_[1], std::make_pair(int(Qt::Key_Tab), Qt::KeyboardModifiers(Qt::ShiftModifier)));
}

TEST_P(TabFields, EscapeTakenByTheHandlerStaysInTheField)
{
    Open([](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape)
            key = 0;
    });
    QTest::keyClick(field_, Qt::Key_Escape);
    ASSERT_EQ(keys_.size(), 1u);
    EXPECT_EQ(keys_[0].first, Qt::Key_Escape);
    EXPECT_TRUE(dialog_.isVisible());
}

TEST_P(TabFields, EscapeLeftAloneReachesTheWindow)
{
    Open(nullptr);
    QTest::keyClick(field_, Qt::Key_Escape);
    EXPECT_EQ(keys_.size(), 1u);
    EXPECT_FALSE(dialog_.isVisible());
    // An Escape the handler leaves alone gets to QDialog, which rejects and hides itself.
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
}

// The kind becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TabFields, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST(TabRxCalcEdit, TypedDigitsStillReachTheField)
{
    QDialog dialog;
    auto* field = new TTabRxCalcEdit(&dialog);
    int seen = 0;
    field->OnKeyDown = [&seen](int&, Qt::KeyboardModifiers) { ++seen; };
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTest::keyClicks(field, "12,5");
    // One call for each of the four characters, the comma included, and none of them is swallowed.
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(field->text(), "12,5");
}

}  // namespace
