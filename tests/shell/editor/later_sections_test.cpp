// The transfers and the ledger's books are made by commands of their own,
// which the composition gives once their subsystems are built: until then
// the sections' commands say why they are not offered; given, the section
// commands reach them.

#include "trade/commands/later_section_commands.h"

#include "editor_window_fixture.h"

#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

class RecordingTransfers : public TransferCommands {
public:
    std::string UnavailableReason() const override { return {}; }
    void NewTransfer(bool skipNumberPrompt) override { made.push_back(skipNumberPrompt); }
    std::vector<bool> made;
};

class RecordingLedgerRows : public LedgerRowCommands {
public:
    std::string UnavailableReason() const override { return {}; }
    void NewLedgerRow(SectionCode ledger) override { made.push_back(ledger); }
    void DeleteLedgerRow(SectionCode ledger) override { deleted.push_back(ledger); }
    std::vector<SectionCode> made, deleted;
};

class LaterSections : public EditorWindowTest {};

TEST_F(LaterSections, WithoutTheirCommandsTheSectionsSayWhyAndGivenThemTheirCommandsReachThem)
{
    EXPECT_FALSE(commands_->CommandsUnavailable(SectionCode::kTransfer).empty());
    EXPECT_FALSE(commands_->CommandsUnavailable(SectionCode::kTaxBook).empty());
    EXPECT_TRUE(commands_->CommandsUnavailable(SectionCode::kSalesInvoice).empty());

    RecordingTransfers transfers;
    RecordingLedgerRows rows;
    commands_->SetTransferCommands(&transfers);
    commands_->SetLedgerRowCommands(&rows);
    EXPECT_TRUE(commands_->CommandsUnavailable(SectionCode::kTransfer).empty());
    EXPECT_TRUE(commands_->CommandsUnavailable(SectionCode::kVatPurchaseRegister).empty());

    // A transfer never asks its number.
    EXPECT_TRUE(commands_->NewDocument(SectionCode::kTransfer, app::DocumentCommands::RowChanged{}));
    EXPECT_EQ(transfers.made, std::vector<bool>{true});
    EXPECT_TRUE(commands_->NewDocument(SectionCode::kTaxBook, app::DocumentCommands::RowChanged{}));
    EXPECT_FALSE(commands_->DeleteDocument(SectionCode::kVatSalesRegister, "1"));
    EXPECT_EQ(rows.made, std::vector<SectionCode>{SectionCode::kTaxBook});
    EXPECT_EQ(rows.deleted, std::vector<SectionCode>{SectionCode::kVatSalesRegister});

    // Taken away again: not available.
    commands_->SetTransferCommands(nullptr);
    EXPECT_FALSE(commands_->CommandsUnavailable(SectionCode::kTransfer).empty());
}

}  // namespace
}  // namespace orv::trade::ui
