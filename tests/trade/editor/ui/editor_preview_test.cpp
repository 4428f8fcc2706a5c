// "Podgląd" of the document editor: offered where the kind has a preview,
// it hands the document as it stands (edits not saved yet included) to the
// preview; and the default button follows the focus: on the bottom bar or
// the company block Enter confirms (OK), on the positions panel it adds the
// typed position ("Dodaj").

#include "controls/fields/my_calc.h"
#include "controls/memos/memo2.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/preview_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/date_time.h"

#include "editor_test_services.h"
#include "qt_test_support.h"
#include "trade_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Runs the editor over a stored document and swaps the real preview for a lambda that notes what
// it was handed. Open comes first in a test: it fills the stores under kKey and builds the editor,
// and the test then reads previewed_, the prompts and the stores to see what a click did.
class EditorPreviewTest : public testing::Test {
protected:
    std::unique_ptr<TDocumentEditor> Open(SectionCode kind, bool withPreview, bool fiscalPrinter = false)
    {
        // Replacing the table frees the one from an earlier Open, to which that editor's services
        // still point. An editor must therefore be gone before Open is called again, as the loop
        // over the kinds ensures with its local variable.
        fields_ = std::make_unique<HeaderFieldTable>(HeaderFieldSettings{}, [](SectionCode) { return true; });
        context_ = {};
        context_.Kind = kind;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 3, 5);
        record.SaleDate = record.IssueDate;
        record.Counterparty = "Firma";
        record.Remarks = "Uwagi zapisane";
        // The record goes into the stores before the editor exists, because the editor is given
        // kKey and the stores rather than the record itself.
        record.Write(context_, db_.header, &db_.positions, kKey);
        DocumentEditorServices services =
            test::StoredDocumentServices(db_, prompts_, rates_, *fields_, context_, kodInfo_);
        services.Layout.FiscalPrinter = fiscalPrinter;
        // Without this feature the editor has nothing to preview with, which is the "no preview in
        // the program" case below.
        if (withPreview)
            services.Features.push_back(PreviewFeature::Factory([this](const PreviewedDocument& shown, bool dragOnly) {
                // The values are copied out of the reference, so the test can check them after the
                // preview call has returned.
                previewed_.push_back({shown.Key, shown.Record.Remarks, shown.DueDate, dragOnly});
                // A path comes back for a drag, while a plain preview returns an empty one, so a
                // test can tell the two calls apart by their result as well as by DragOnly.
                return dragOnly ? std::filesystem::path("/tmp/podglad.html") : std::filesystem::path();
            }));
        return std::make_unique<TDocumentEditor>(std::move(services), kKey);
    }

    struct Previewed {
        std::string Key;
        std::string Remarks;
        std::optional<DateTime> DueDate;
        bool DragOnly = false;
    };
    static constexpr const char* kKey = "2024031/2024";
    orv::test::TempDir dir_{"orv-preview"};
    // Built from dir_, so dir_ has to stay declared above it: members are initialised in the order
    // of declaration.
    std::filesystem::path kodInfo_ = dir_.Path() / "kodinfo.lst";
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
    std::vector<Previewed> previewed_;
};

TEST_F(EditorPreviewTest, PodgladIsOfferedWhereTheKindHasAPreview)
{
    // A receipt appears twice because its caption depends on the printer: "Drukuj" without a
    // fiscal printer, "Podgląd" with one. A null caption means the button is hidden and its text
    // is not checked.
    const struct {
        const char* name;
        SectionCode kind;
        bool withPreview;
        bool fiscalPrinter;
        bool shown;
        const char* caption;
    } cases[] = {
        {"an invoice", SectionCode::kSalesInvoice, true, false, true, "Podgląd"},
        {"a delivery note", SectionCode::kDeliveryNote, true, false, true, "Podgląd"},
        {"a receipt is printed without a fiscal printer", SectionCode::kReceipt, true, false, true, "Drukuj"},
        {"a receipt with a fiscal printer", SectionCode::kReceipt, true, true, true, "Podgląd"},
        {"a transfer: its printout comes later", SectionCode::kTransfer, true, false, false, nullptr},
        {"a purchase: its transfer comes later", SectionCode::kPurchase, true, false, false, nullptr},
        {"no preview in the program", SectionCode::kSalesInvoice, false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = Open(c.kind, c.withPreview, c.fiscalPrinter);
        auto* button = editor->findChild<QPushButton*>("btnPodglad");
        ASSERT_TRUE(button);
        // The editor is not shown in this test, so isVisible() would be false for the button in
        // any case. isHidden() tells whether the button itself was hidden.
        EXPECT_EQ(!button->isHidden(), c.shown);
        if (c.caption) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        }
    }
}

TEST_F(EditorPreviewTest, PodgladHandsOverTheDocumentAsItStandsAndSavesNothing)
{
    auto editor = Open(SectionCode::kSalesInvoice, true);
    editor->show();
    // Typed after loading and not saved: the preview must get this text, while the store must
    // still hold "Uwagi zapisane" at the end.
    editor->Ogolne()->cbUwagi()->SetWindowText("Uwagi wpisane teraz");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnPodglad"), Qt::LeftButton);
    ASSERT_EQ(previewed_.size(), 1u);
    EXPECT_EQ(previewed_[0].Key, kKey);
    EXPECT_EQ(previewed_[0].Remarks, "Uwagi wpisane teraz");
    EXPECT_FALSE(previewed_[0].DragOnly);
    // Dragged out: the file of the printout comes back.
    EXPECT_EQ(editor->PreviewDocument(true), std::filesystem::path("/tmp/podglad.html"));
    ASSERT_EQ(previewed_.size(), 2u);
    EXPECT_TRUE(previewed_[1].DragOnly);
    // Read from the store rather than from the editor, to prove that neither the click nor the
    // drag wrote the typed remarks.
    EXPECT_EQ(db_.header.ReadString(kKey, "Uwagi", ""), "Uwagi zapisane");
    EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(EditorPreviewTest, TheDefaultButtonFollowsTheFocusBetweenTheBottomBarAndThePositions)
{
    auto editor = Open(SectionCode::kSalesInvoice, true);
    editor->show();
    editor->activateWindow();
    // Qt gives the keyboard focus to a widget of the active window, so without this wait the focus
    // checks below could fail for reasons unrelated to the default button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    auto* ok = editor->findChild<QPushButton*>("btnFakturyOK");
    QPushButton* add = editor->Pozycje()->btnDodaj();
    ASSERT_TRUE(add->isDefault()) << "Enter adds a position when the editor opens";
    // Moves the focus and reports whether it arrived. A compound field may pass the focus on to a
    // widget inside it, so a focused descendant counts as well.
    const auto focus = [](QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        orv::test::Settle();
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == widget || widget->isAncestorOf(focused));
    };
    // The order matters, since each step starts from the state the previous one left. The default
    // begins at "Dodaj", goes to OK, back to "Dodaj", to OK, stays there for the header field, and
    // then changes twice more.
    const struct {
        const char* name;
        QWidget* widget;
        QPushButton* defaultButton;
    } steps[] = {
        {"Podgląd", editor->findChild<QPushButton*>("btnPodglad"), ok},
        {"the positions' name field", editor->Pozycje()->cbNazwa(), add},
        {"OK", ok, ok},
        {"a header field leaves it so", editor->Ogolne()->cbUwagi(), ok},
        {"the positions' price", editor->Pozycje()->edSprzedaz(), add},
        {"the company block", editor->Firma()->findChild<QWidget*>("cbNazwa"), ok},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.widget);
        // A hidden widget would not take the focus, so this separates a layout problem from a
        // wrong default button.
        ASSERT_TRUE(step.widget->isVisible());
        ASSERT_TRUE(focus(step.widget));
        EXPECT_TRUE(step.defaultButton->isDefault());
        // Checks the other button of the pair too: with OK expected, "Dodaj" must have lost the
        // default, and the other way round.
        EXPECT_FALSE((step.defaultButton == ok ? add : ok)->isDefault());
    }
}

}  // namespace
}  // namespace orv::trade::ui
