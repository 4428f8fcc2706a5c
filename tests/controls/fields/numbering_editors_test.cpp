/*
 * Checks how a numbering scheme becomes a row of editors and how a document number is split over
 * them and put together again. Each test builds a scheme for one kind of document, lays its
 * editors out in a row widget, then fills, types or clears. Fixed texts become labels and variable
 * parts become fields, both numbered in one sequence, which is why an invoice has its fields at 0,
 * 2 and 4. The scheme's change callback is expected for typing but not for filling by code.
 */
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/numbering_editors.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_label.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "store/text_ini_file.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using namespace orv::controls;
using namespace orv::model;
using namespace orv::literals;
using orv::test::TypeText;

namespace {

class FixedDateServices : public TDocumentServices {
public:
    // A constant day keeps the results the same whenever the tests run.
    orv::DateTime GetNewDocumentDate(SectionCode) override { return 45366; }  // 2024-03-15
};

class NumberEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(400, 100);
        row_ = new QWidget(form_.get());
        row_->setGeometry(10, 10, 300, 30);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    std::unique_ptr<TNumeracja> Scheme(SectionCode kind)
    {
        auto scheme = std::make_unique<TNumeracja>(env_);
        // The kind goes in before SetDefault because the default parts depend on it: an invoice
        // gets three fields and two labels, a receipt one label and one field.
        scheme->SetDocKind(kind);
        scheme->SetDefault();
        return scheme;
    }
    // The editors as text: F(tag) for a field, L(tag)'caption' for a label.
    static std::string Describe(const TNumeracja& scheme)
    {
        std::string out;
        for (const auto& editor : scheme.Editors()) {
            out += editor->IsEditControl() ? "F" : "L";
            out += std::to_string(editor->Tag());
            if (!editor->IsEditControl())
                out += "'" + editor->Text() + "'";
            // Each entry ends with a space, so the expected strings do too.
            out += " ";
        }
        return out;
    }

    orv::store::TTextIniFile settings_{""};
    TNumberingOptions options_;
    FixedDateServices services_;
    // Built from the three members above, so it has to stay below them: members are initialised in
    // the order of declaration.
    TNumeracjaEnv env_{settings_, options_, services_};
    std::unique_ptr<QWidget> form_;
    QWidget* row_ = nullptr;
};

TEST_F(NumberEditor, OneEditorPerPartInOneRow)
{
    auto scheme = Scheme(SectionCode::kSalesInvoice);  // counter / month / year
    TPullMemo3* first = LayoutEditors(*scheme, row_, 23);
    EXPECT_EQ(Describe(*scheme), "F0 L1'/ ' F2 L3'/ ' F4 ");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Tag(first), 0);
    // Controls are found by object name, which is NumberPart or NumberText followed by the tag, so
    // a label uses up a number as well.
    auto* counter = row_->findChild<TPullMemo3*>("NumberPart0");
    auto* month = row_->findChild<TPullMemo3*>("NumberPart2");
    auto* year = row_->findChild<TPullMemo3*>("NumberPart4");
    auto* slash = row_->findChild<TMyLabel*>("NumberText1");
    ASSERT_TRUE(counter && month && year && slash);
    EXPECT_EQ(first, counter);
    // Fields without arrow, upper case, one line; widths by part.
    EXPECT_FALSE(counter->BtnVisible());
    EXPECT_TRUE(counter->UpperCaseAll());
    EXPECT_FALSE(counter->GetWordWrap());
    EXPECT_EQ(counter->MaxLength(), 0);
    EXPECT_EQ(month->MaxLength(), 2) << "a one-digit month takes two";
    EXPECT_EQ(year->MaxLength(), 4);
    // Left to right; the fields share the room, the last takes the rest.
    EXPECT_EQ(counter->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(counter->height(), 23);
    EXPECT_EQ(month->width(), counter->width());
    EXPECT_LT(counter->geometry().right(), slash->x());
    EXPECT_LT(slash->x(), month->x());
    EXPECT_LT(month->geometry().right(), year->x());
    // QRect::right() is the last pixel inside, so a field that fills a row of 300 pixels ends at
    // 299.
    EXPECT_EQ(year->geometry().right(), row_->width() - 1);
    EXPECT_EQ(slash->y(), 3);
}

// The height given is the least: a font whose line needs more makes the
// fields taller, and the container grows to hold them.
TEST_F(NumberEditor, FieldsGrowToTheirLineAndTheContainerHoldsThem)
{
    QFont big = row_->font();
    big.setPixelSize(24);
    row_->setFont(big);
    // The row starts at the very height asked for the fields, so the containment check below can
    // pass only if the layout enlarges it.
    row_->resize(300, 23);
    auto scheme = Scheme(SectionCode::kSalesInvoice);
    LayoutEditors(*scheme, row_, 23);
    scheme->FillEditors("12/11/2024");
    const auto fields = row_->findChildren<TPullMemo3*>();
    ASSERT_EQ(fields.size(), 3);
    for (const TPullMemo3* field : fields) {
        EXPECT_GT(field->height(), 23);
        // The height comes from the memo's own measure of one line, with 23 as the lower limit.
        EXPECT_EQ(field->height(), field->GetMemo()->OneLineHeight(23));
        EXPECT_TRUE(row_->rect().contains(field->geometry())) << field->objectName().toStdString();
    }
}

TEST_F(NumberEditor, NumbersGoInAndComeBack)
{
    auto scheme = Scheme(SectionCode::kSalesInvoice);
    LayoutEditors(*scheme, row_, 23);
    int changes = 0;
    scheme->SetOnChange([&](TNumeracja&) { ++changes; });
    scheme->FillEditors("12/11/2024");
    EXPECT_EQ(scheme->Editors()[0]->Text(), "12");
    EXPECT_EQ(scheme->Editors()[2]->Text(), "11");
    EXPECT_EQ(scheme->Editors()[4]->Text(), "2024");
    EXPECT_EQ(scheme->ComposeFromEditors(), "12/11/2024");
    EXPECT_TRUE(scheme->IsComplete(""));
    // Pending events get a chance to run before the check, so a change reported late would be
    // counted too.
    orv::test::Settle();
    EXPECT_EQ(changes, 0) << "filling is no edit of the user";
    // The user types a new counter: the scheme hears of it.
    auto* counter = row_->findChild<TPullMemo3*>("NumberPart0");
    counter->setFocus();
    counter->SelectAll();
    TypeText(counter->GetMemo(), "7a");
    // Two characters are typed but the count must be seen at 1, so the report is awaited through
    // the event loop and not expected for each key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    // The typed 7a comes back as 7A because the fields turn input into upper case.
    EXPECT_EQ(scheme->ComposeFromEditors(), "7A/11/2024");
    // An empty year field: incomplete, and focused first.
    scheme->Editors()[4]->SetText("");
    EXPECT_FALSE(scheme->IsComplete(""));
    scheme->FocusFirstEmpty();
    EXPECT_TRUE(row_->findChild<TPullMemo3*>("NumberPart4")->IsMemoFocused());
    // Typing beyond the year's width is refused.
    TypeText(row_->findChild<TPullMemo3*>("NumberPart4")->GetMemo(), "202455");
    // The year field holds four characters: of 202455 the first four stay and 55 is dropped.
    EXPECT_EQ(scheme->ComposeFromEditors(), "7A/11/2024");
}

TEST_F(NumberEditor, LayingOutAgainReplacesTheEditors)
{
    auto scheme = Scheme(SectionCode::kSalesInvoice);
    LayoutEditors(*scheme, row_, 23);
    ASSERT_EQ(row_->findChildren<TPullMemo3*>().size(), 3);
    // A receipt starts with its fixed text at the left edge.
    auto receipt = Scheme(SectionCode::kReceipt);
    // A child widget on the stack is destroyed before form_ and takes itself off its parent's list
    // then, so it is not deleted twice.
    QWidget other(form_.get());
    other.resize(200, 30);
    LayoutEditors(*receipt, &other, 21);
    EXPECT_EQ(Describe(*receipt), "L0'BON' F1 ");
    EXPECT_EQ(other.findChild<TMyLabel*>("NumberText0")->x(), 0);
    receipt->FillEditors("BON 0042");
    // The label shows BON without a space, yet the composed number must have the space and the
    // leading zeros again.
    EXPECT_EQ(receipt->ComposeFromEditors(), "BON 0042");
    // Clearing frees the controls.
    scheme->ClearEditors();
    EXPECT_TRUE(row_->findChildren<TPullMemo3*>().isEmpty());
    EXPECT_TRUE(row_->findChildren<TMyLabel*>().isEmpty());
    // A purchase has one free-text field over the whole row.
    auto purchase = Scheme(SectionCode::kPurchase);
    // The row was emptied by ClearEditors above, so the purchase field can take its full width.
    TPullMemo3* field = LayoutEditors(*purchase, row_, 23);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->width(), row_->width());
    EXPECT_EQ(field->MaxLength(), 0);
}

}  // namespace
