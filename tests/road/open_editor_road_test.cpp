// The main window's questions about the editor: the document a user opened
// is reported open there, and no other.

#include "app/queries/main_queries.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"

#include "road_steps.h"
#include "road_support.h"
#include "trade/editor/ui/document_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orv::test {
namespace {

using model::SectionCode;

// Runs the real program through one new sales invoice and puts the same question to the window
// before, during and after the editor is shown.
class OpenEditorRoad : public RoadTest {};

TEST_F(OpenEditorRoad, TheInvoiceOpenInTheEditorIsReportedOpenAndNoLongerOnceClosed)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    // With no editor open yet, an empty key must not pass for a match.
    EXPECT_FALSE(window.Queries().IsOpenInEditor(SectionCode::kSalesInvoice, "", false));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(window.Queries().IsOpenInEditor(SectionCode::kSalesInvoice, key, false));
    // The key with one character added fails a comparison by prefix; the next check keeps the key
    // and changes the section, so both must match.
    EXPECT_FALSE(window.Queries().IsOpenInEditor(SectionCode::kSalesInvoice, key + "1", false));
    EXPECT_FALSE(window.Queries().IsOpenInEditor(SectionCode::kBill, key, false));

    window.CloseEditor();
    // Same section and key as when it was open, so only the closing can change the answer.
    EXPECT_FALSE(window.Queries().IsOpenInEditor(SectionCode::kSalesInvoice, key, false));
}

}  // namespace
}  // namespace orv::test
