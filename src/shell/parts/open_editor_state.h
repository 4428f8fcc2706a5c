#pragma once

// What the main window's questions read of the document editor: the
// document open in it and its positions' VAT labels and GTU codes.

#include "app/log_category.h"
#include "app/not_available.h"
#include "app/queries/main_queries.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::shell {

class OpenEditorState : public app::EditorState {
public:
    explicit OpenEditorState(const std::unique_ptr<trade::ui::EditorDocumentCommands>& documents)
        : documents_(documents)
    {}
    bool IsEditing() const override { return Editor() != nullptr; }
    std::string OpenKey() const override
    {
        const trade::ui::TDocumentEditor* editor = Editor();
        return editor ? editor->Key() : std::string();
    }
    // No page of the program covers the editor yet: the calendar page comes
    // with the organizer, and answers here then.
    bool CalendarShown() const override
    {
        missing_.LogOnce("the calendar page");
        return false;
    }
    // The transfers' printout keeps its portrait default until the
    // transfers give their own.
    bool TransferPrintoutPortrait() const override
    {
        missing_.LogOnce("the transfer printout's orientation");
        return true;
    }
    std::vector<std::string> PositionVatLabels() const override
    {
        std::vector<std::string> labels;
        if (const trade::ui::TDocumentEditor* editor = Editor())
            for (const trade::PositionRow& row : editor->Positions().Rows())
                labels.push_back(row.VatLabel);
        return labels;
    }
    // The editor keeps a GTU code on every row.
    std::optional<std::vector<std::string>> PositionGtuCodes() const override
    {
        const trade::ui::TDocumentEditor* editor = Editor();
        if (!editor)
            return std::nullopt;
        std::vector<std::string> codes;
        for (const trade::PositionRow& row : editor->Positions().Rows())
            codes.push_back(row.Gtu);
        return codes;
    }
    std::string EditedGtuCode() const override
    {
        const trade::ui::TDocumentEditor* editor = Editor();
        return editor ? editor->Positions().Entry().Gtu : std::string();
    }
    int EditedRow() const override
    {
        const trade::ui::TDocumentEditor* editor = Editor();
        return editor ? editor->Positions().State().CurrentRow : -1;
    }

private:
    const trade::ui::TDocumentEditor* Editor() const { return documents_ ? documents_->OpenEditor() : nullptr; }

    const std::unique_ptr<trade::ui::EditorDocumentCommands>& documents_;
    app::NotAvailable missing_{"the editor questions of the calendar and the transfers", &app::Log};
};

}  // namespace orv::shell
