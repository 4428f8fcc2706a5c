// "Koryguj" on an open invoice and the correction's editor, with the
// program's workspace, derived-documents register and editor commands.

#include "app/modules/modules.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/new_document.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/editor/ui/frames/number_window.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"
#include "modal_answer.h"
#include "qt_test_support.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Fixed day handed to the workspace as its clock, so the number proposed for a new correction
// falls in December 2026 and matches kCorrection on whatever day the tests run.
DateTime Today() { return util::EncodeDate(2026, 12, 14); }

// Keys join the year and month to the document's number: 202612 followed by 1/12/2026.
constexpr const char* kInvoice = "2026121/12/2026";
// The first correction of December.
constexpr const char* kCorrection = "2026121/K/12/2026";

// Each test starts with the stored invoice already open in an editor. The session, workspace,
// register keeper and commands are the program's own; only the day and the answers to prompts are
// supplied here.
class CorrectionEditorTest : public testing::Test {
protected:
    // The order matters: the modules are chosen and the invoice is stored first, then the keeper,
    // the workspace and the commands are built on the session, and the invoice is opened last.
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        // Stock keeping is on with module 6.
        session_.Get().SetModules(app::TModuly(app::ParseModuleSelection("m6")));
        // A complete invoice: no warning stops its OK.  Two positions,
        // net: 3 × 25,00 and 1 × 10,00 at 23 %.
        store::TBiggerIniFile& header = session_.Get().Faktury();
        header.WriteString(kInvoice, "Odbior", "Alfa");
        header.WriteString(kInvoice, "MWyst", "Kraków"_w);
        header.WriteString(kInvoice, "SpZap", "przelewem");
        header.WriteString(kInvoice, "STrans", "własny sprzedawcy"_w);
        header.WriteString(kInvoice, "Wyst", "Jan Nowak");
        header.WriteString(kInvoice, "DWyst", util::DateToPacked(util::EncodeDate(2026, 12, 1)));
        header.WriteString(kInvoice, "NrKsef", "1234567890-20261201-ABCDEF-12");
        store::TBiggerIniFile& positions = session_.Get().Faktpoz();
        // The byte \x95 separates positions within one value. The lists naz, cen, vat and uz are
        // matched by place, so each needs two entries in the same order.
        positions.WriteString(kInvoice, "naz", "Kawa\x95Herbata");
        // Prices are packed as whole hundredths: 2500 is 25,00 and 1000 is 10,00.
        positions.WriteString(kInvoice, "cen", util::IntToPacked(2500) + "\x95" + util::IntToPacked(1000));
        // The literal is split after \x95 because a hex escape takes every hex digit that follows;
        // joined up, the 23 of the second rate would be read as part of the escape.
        positions.WriteString(kInvoice, "vat",
                              "23 %\x95"
                              "23 %");
        positions.WriteString(kInvoice, "uz", PackPositionQuantities({Currency::FromUnits(3), Currency::FromUnits(1)}));
        for (const char* goods : {"Kawa", "Herbata"})
            session_.Get().Towary().WriteString(goods, "jm", "szt.");
        derived_ = std::make_unique<DerivedRegisterKeeper>(session_.Get());
        workspace_ = std::make_unique<DocumentWorkspace>(session_.Get(), WorkspaceServices{.Prompts = &prompts_,
                                                                                           .Today = Today,
                                                                                           .Derived = derived_.get(),
                                                                                           .Register = derived_.get()});
        // The keeper serves the workspace in two roles and also listens to its events, so it is
        // created first and has to be unsubscribed before it goes.
        workspace_->Events().Subscribe(*derived_);
        commands_ = std::make_unique<EditorDocumentCommands>(*workspace_);
        ASSERT_TRUE(commands_->OpenDocument(SectionCode::kSalesInvoice, kInvoice, {}));
        ASSERT_NE(commands_->OpenEditor(), nullptr);
    }
    void TearDown() override
    {
        // The commands hold a reference to the workspace, so they go first. The deferred deletions
        // are then sent by hand, since no event loop is running here to deliver them.
        commands_.reset();
        // The editors closed go before the workspace they hold.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        workspace_->Events().Unsubscribe(*derived_);
    }

    // "Koryguj" with the proposed number confirmed (or the window
    // cancelled); the rows the commands reported.
    bool Correct(bool confirmNumber = true)
    {
        // The answer must be in place before the command runs: the number window is modal, so
        // CorrectOpenDocument does not return until something inside it has been clicked.
        test::ModalAnswer<TNowy> answer([confirmNumber](TNowy& window) {
            EXPECT_EQ(window.windowTitle(), "Nowa korekta");
            QTest::mouseClick(window.findChild<QPushButton*>(confirmNumber ? "BtnOk" : "BtnAnuluj"), Qt::LeftButton);
        });
        return commands_->CorrectOpenDocument([this](SectionCode kind, const std::string& key) {
            rows_.push_back({kind, key});
        });
    }
    // Every section of the invoices' and corrections' stores with its lines.
    std::vector<std::string> Stored()
    {
        // A snapshot for comparing before and after: equal vectors mean that no section or line in
        // the four stores was added, dropped or altered.
        std::vector<std::string> all;
        app::Session& session = session_.Get();
        for (store::TBiggerIniFile* file :
             std::initializer_list<store::TBiggerIniFile*>{&session.Faktury(), &session.Faktpoz(),
                                                           session.GetKindStore(SectionCode::kCorrection),
                                                           session.GetKindItemStore(SectionCode::kCorrection)}) {
            util::TStringList sections;
            file->ReadSections(sections);
            for (int i = 0; i < sections.Count(); ++i) {
                util::TStringList lines;
                file->ReadSectionValues(sections[i], lines);
                // The store's name is part of the entry because a document's header and its
                // positions lie under the same key in different stores.
                all.push_back(file->FileName() + "/" + sections[i] + ":" + lines.Text());
            }
        }
        return all;
    }
    static void ClickPosition(TDocumentEditor& editor, int row)
    {
        controls::TVSTGrid* grid = editor.Pozycje()->Grid();
        // Rows count from 0, so row 1 is "Herbata". The click goes to the viewport, whose
        // coordinates visualRect uses.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        orv::test::Settle();
    }
    static std::string AmountToPay(const TDocumentEditor& editor)
    {
        // The label's text comes back as UTF-8, so it is compared with plain literals, not with
        // the _w ones used for stored texts and prompts.
        return editor.findChild<QLabel*>("lbDoZaplaty")->text().toStdString();
    }

    // Members are destroyed in reverse order, so the workspace goes while the keeper, the prompts
    // and the session it was given still exist. Keep the session first.
    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    std::unique_ptr<DerivedRegisterKeeper> derived_;
    std::unique_ptr<DocumentWorkspace> workspace_;
    std::unique_ptr<EditorDocumentCommands> commands_;
    std::vector<std::pair<SectionCode, std::string>> rows_;
};

TEST_F(CorrectionEditorTest, CancelAtTheSaveQuestionOrTheNumberChangesNothing)
{
    TDocumentEditor* invoice = commands_->OpenEditor();
    // Taken before the typing, so the final comparison also proves that the dropped remark never
    // reached the stores.
    const std::vector<std::string> before = Stored();
    // A change is asked about; "Anuluj" keeps the invoice open and changed.
    orv::test::TypeText(invoice->Ogolne()->cbUwagi(), "Pilne");
    ASSERT_TRUE(invoice->IsChanged());
    prompts_.answers = {util::kPromptCancel};
    EXPECT_FALSE(Correct());
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, SaveChangesQuestion(SectionCode::kSalesInvoice, kInvoice, false));
    // The same pointer shows that the editor was kept, not closed and opened again with the change
    // lost.
    EXPECT_EQ(commands_->OpenEditor(), invoice);
    EXPECT_TRUE(invoice->IsChanged());
    // "Nie" drops the change, then the number window is cancelled: the
    // invoice opens again as stored.
    prompts_.answers = {util::kPromptNo};
    EXPECT_FALSE(Correct(false));
    // The editor is fetched afresh from here on; the earlier pointer may belong to an editor that
    // has been closed.
    ASSERT_NE(commands_->OpenEditor(), nullptr);
    EXPECT_EQ(commands_->OpenEditor()->Kind(), SectionCode::kSalesInvoice);
    EXPECT_TRUE(commands_->OpenEditor()->Ogolne()->cbUwagi()->Text().empty());
    EXPECT_EQ(Stored(), before);
    // Cancelling at the number window must leave no link behind, nor any row reported to the list.
    EXPECT_EQ(derived_->Register().Count(), 0);
    EXPECT_TRUE(rows_.empty());
}

TEST_F(CorrectionEditorTest, AZeroedPositionGivesANegativeAmountAndOkSavesTheCorrection)
{
    // The invoice is unchanged, so no save question comes up and no answer is prepared.
    ASSERT_TRUE(Correct());
    ASSERT_EQ(rows_.size(), 1u);
    EXPECT_EQ(rows_[0], std::pair(SectionCode::kCorrection, std::string(kCorrection)));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Kind(), SectionCode::kCorrection);
    EXPECT_EQ(editor->State().Section, SectionCode::kCorrection);
    // The section is the correction's own, while the base kind records what it corrects; the
    // amount to pay depends on that base.
    EXPECT_EQ(editor->State().CorrectionBaseKind, SectionCode::kSalesInvoice);
    const app::DocumentCommands::OpenEntryFacts facts = commands_->OpenEntry();
    EXPECT_EQ(facts.Kind, SectionCode::kCorrection);
    EXPECT_EQ(facts.Key, kCorrection);
    EXPECT_EQ(editor->Pozycje()->btnUsun()->text(), "Wyzeruj");
    // Visibility is asked relative to the editor, so the check does not depend on the editor's
    // window being on screen.
    EXPECT_TRUE(editor->Ogolne()->cbPrzyczyna()->isVisibleTo(editor));
    // Measured against the invoice: nothing to pay yet.
    EXPECT_NE(AmountToPay(*editor).find("Do zapłaty: 0,00"), std::string::npos) << AmountToPay(*editor);

    ClickPosition(*editor, 1);
    QTest::mouseClick(editor->Pozycje()->btnUsun(), Qt::LeftButton);
    // Zeroing keeps the row, so the corrected positions still line up with the invoice's.
    EXPECT_EQ(editor->Positions().Rows().size(), 2u);
    // The invoice is 85,00 net and 104,55 gross. Without "Herbata" 75,00 net remains, 92,25 gross,
    // and the difference is -12,30: the 10,00 taken off plus its 2,30 of VAT.
    EXPECT_NE(AmountToPay(*editor).find("-12,30"), std::string::npos) << AmountToPay(*editor);
    EXPECT_TRUE(editor->IsChanged());

    // A lowered quantity names the reason; without one OK warns.
    EXPECT_EQ(editor->Ogolne()->cbPrzyczyna()->Text(), "Zwrot towaru");
    editor->Ogolne()->cbPrzyczyna()->SetWindowText("");
    // "Nie" at the warning makes Confirm return false, and the editor stays usable for the second
    // attempt below.
    prompts_.answers = {util::kPromptNo};
    EXPECT_FALSE(editor->Confirm());
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_NE(prompts_.shown[0].Text.find("Nie określono przyczyny wystawienia korekty."_w), std::string::npos)
        << prompts_.shown[0].Text;
    editor->Ogolne()->cbPrzyczyna()->SetWindowText("Zwrot towaru");
    ASSERT_TRUE(editor->Confirm());
    store::TBiggerIniFile& kor = *session_.Get().GetKindStore(SectionCode::kCorrection);
    store::TBiggerIniFile& korpoz = *session_.Get().GetKindItemStore(SectionCode::kCorrection);
    EXPECT_EQ(kor.FileName(), "kor");
    EXPECT_EQ(kor.ReadString(kCorrection, "Przycz", ""), "Zwrot towaru");
    EXPECT_EQ(kor.ReadString(kCorrection, "Odbior", ""), "Alfa");
    // The invoice was stored with this number, but it belongs to the invoice alone and must not be
    // copied along with fields such as the buyer.
    EXPECT_FALSE(kor.ValueExists(kCorrection, "NrKsef"));
    EXPECT_EQ(korpoz.ReadString(kCorrection, "naz", ""), "Kawa\x95Herbata");
    // The correction stores the quantities as they stand after it, 3 and 0, not the change of -1.
    EXPECT_EQ(ReadPositionQuantities(korpoz.ReadString(kCorrection, "uz", "")),
              (std::vector<Currency>{Currency::FromUnits(3), Currency()}));
    // The register links them; the invoice names its correction.
    const std::optional<std::vector<DocumentRef>> sources = derived_->MadeFrom(SectionCode::kCorrection, kCorrection);
    ASSERT_TRUE(sources);
    EXPECT_EQ(*sources, (std::vector<DocumentRef>{{SectionCode::kSalesInvoice, kInvoice}}));
    EXPECT_EQ(session_.Get().Faktury().ReadString(kInvoice, "Wyn", ""), "08;");
    // The invoice's own quantities stay 3 and 1. Saving the correction touches only its header,
    // and the difference can still be worked out later.
    EXPECT_EQ(session_.Get().Faktpoz().ReadString(kInvoice, "uz", ""),
              PackPositionQuantities({Currency::FromUnits(3), Currency::FromUnits(1)}));

    // Opened again, it is still measured against the invoice.
    commands_->CloseEditor();
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kCorrection, kCorrection, {}));
    ASSERT_NE(commands_->OpenEditor(), nullptr);
    // A different editor means the checks below read what was saved, not state left over in
    // memory.
    ASSERT_NE(commands_->OpenEditor(), editor);
    editor = commands_->OpenEditor();
    EXPECT_EQ(editor->Ogolne()->cbPrzyczyna()->Text(), "Zwrot towaru");
    EXPECT_EQ(editor->State().CorrectionBaseKind, SectionCode::kSalesInvoice);
    // Were the base lost on reopening, the amount would be the correction's own total of 92,25
    // instead of the difference.
    EXPECT_NE(AmountToPay(*editor).find("-12,30"), std::string::npos) << AmountToPay(*editor);
}

TEST_F(CorrectionEditorTest, ASecondCorrectionOfTheInvoiceIsToldAboutTheStock)
{
    ASSERT_TRUE(Correct());
    // The first correction gives no information about the stock; only a further one does.
    EXPECT_TRUE(prompts_.shown.empty());
    // Saved (its reason named): a correction left unsaved would go again
    // with its editor.
    commands_->OpenEditor()->Ogolne()->cbPrzyczyna()->SetWindowText("Pomyłka"_w);
    ASSERT_TRUE(commands_->OpenEditor()->Confirm());
    // Correcting works on whatever document is open, and that is now the correction, so the
    // invoice has to be opened again.
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kSalesInvoice, kInvoice, {}));
    ASSERT_TRUE(Correct());
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{FurtherCorrectionInformation()});
    // The second correction counts already, though it has only been opened and not confirmed: the
    // link is made on creation, not on saving.
    EXPECT_EQ(derived_->Register().ListDerived(SectionCode::kSalesInvoice, kInvoice, DerivedScope::kAll).size(), 2u);
    // Only invoices and bills are corrected, and only through "Koryguj".
    ASSERT_EQ(commands_->OpenEditor()->Kind(), SectionCode::kCorrection);
    // No answer waits for a number window here, so both calls must refuse before opening one; a
    // modal window would wait for a click that never comes.
    EXPECT_FALSE(commands_->CorrectOpenDocument({}));
    EXPECT_FALSE(commands_->NewDocument(SectionCode::kCorrection, app::DocumentCommands::RowChanged()));
}

}  // namespace
}  // namespace orv::trade::ui
