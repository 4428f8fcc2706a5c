// The main window's frame around the editor: the headline naming the open
// entry with its change marker, the editor buttons of the section ("Zmień
// nr", "Koryguj", "Duplikat", "Ceny", "Nowe ceny", "Kopiuj"), and the two timers that open by themselves (the single row
// of the fixed-assets and waste lists, the number of a repeated purchase).

#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/entry_list_box.h"
#include "shell/main_window/main_window.h"
#include "trade/entries/entry_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::shell {

using namespace orv::literals;
using model::SectionCode;

namespace {

// A purchase stored as a repetition waits for its own number.
bool IsRepeatedPurchase(SectionCode kind, const std::string& key)
{
    return kind == SectionCode::kPurchase && key.find("Powtórzenie\xA0"_w) != std::string::npos;
}

}  // namespace

void MainWindow::BuildEditorButtons(QWidget* right)
{
    pnlPrzyciski_ = new QWidget(right);
    pnlPrzyciski_->setObjectName("pnlPrzyciski");
    auto* row = new QHBoxLayout(pnlPrzyciski_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto make = [this, row](const char* name, const std::string& caption, const std::string& hint) {
        auto* button = new QPushButton(controls::ToQString(caption), pnlPrzyciski_);
        button->setObjectName(name);
        button->setToolTip(controls::ToQString(hint));
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        button->hide();
        return button;
    };
    btnZmienNr_ = make("btnZmienNr", "Zmień nr"_w, "Zmień numer tego dokumentu"_w);
    btnKorekta_ = make("btnKorekta", "Koryguj", "Wystaw fakturę korygującą"_w);
    btnDuplikat_ = make("btnDuplikat", "Duplikat", "Drukuj duplikat tego dokumentu");
    btnCeny_ = make("btnCeny", "Ceny", "Sposób wprowadzania i liczenia cen"_w);
    btnOdswiez_ = make("btnOdswiez", "Nowe ceny", "Wczytaj aktualne ceny towarów do pozycji"_w);
    // Purchase copy: "Kopiuj" of the open purchase.
    btnKopiuj_ = make("btnKopiuj", "Kopiuj", "Kopiuj ten dokument");
    connect(btnKopiuj_, &QPushButton::clicked, this, &MainWindow::btnKopiujClick);
    connect(btnZmienNr_, &QPushButton::clicked, this, &MainWindow::btnZmienNrClick);
    connect(btnKorekta_, &QPushButton::clicked, this, &MainWindow::btnKorektaClick);
    connect(btnDuplikat_, &QPushButton::clicked, this, &MainWindow::btnDuplikatClick);
    connect(btnCeny_, &QPushButton::clicked, this, &MainWindow::btnCenyClick);
    connect(btnOdswiez_, &QPushButton::clicked, this, &MainWindow::btnOdswiezClick);
    pnlPrzyciski_->hide();

    tm1Element_ = new QTimer(this);
    tm1Element_->setObjectName("tm1Element");
    tm1Element_->setSingleShot(true);
    tm1Element_->setInterval(500);
    connect(tm1Element_, &QTimer::timeout, this, &MainWindow::tm1ElementTimer);
    tmZmienNr_ = new QTimer(this);
    tmZmienNr_->setObjectName("tmZmienNr");
    tmZmienNr_->setSingleShot(true);
    tmZmienNr_->setInterval(500);
    connect(tmZmienNr_, &QTimer::timeout, this, &MainWindow::tmZmienNrTimer);
}

app::DocumentCommands::OpenEntryFacts MainWindow::OpenFacts() const
{
    return services_.Documents ? services_.Documents->OpenEntry() : app::DocumentCommands::OpenEntryFacts{};
}

void MainWindow::UpdateEditorFrame()
{
    const app::DocumentCommands::OpenEntryFacts facts = OpenFacts();
    const bool covered = layout_ && layout_->CoverCount() > 0;
    // A correction is open in its own section's sense: its buttons, its
    // headline.
    const SectionCode section = facts.Open && facts.Kind == SectionCode::kCorrection ? facts.Kind : CurrentSection();
    if (!covered) {
        if (facts.Open) {
            headline_->BeginUpdate();
            headline_->SetText(app::EditorHeadlineText(
                {.Kind = facts.Kind, .Key = facts.Key, .CollectiveOrder = facts.CollectiveOrder}));
            headline_->SetBaseColor(
                static_cast<controls::TColor>(company_.Lists().Colours.ColorOf(model::ToInt(section))));
            headline_->SetModified(facts.Changed);
            headline_->EndUpdate();
            headline_->show();
        } else {
            headline_->SetModified(false);
            headline_->SetText({});
        }
    }
    const app::EditorButtons buttons = app::EditorButtonsFor({.Section = section,
                                                              .EntryOpen = facts.Open && !ShowsEmptyPage(),
                                                              .OverlayView = covered,
                                                              .CollectiveOrder = facts.CollectiveOrder,
                                                              .OffersNewPrices = facts.OffersNewPrices});
    btnZmienNr_->setVisible(buttons.ZmienNr);
    btnKorekta_->setVisible(buttons.Korekta);
    btnDuplikat_->setVisible(buttons.Duplikat);
    btnCeny_->setVisible(buttons.Ceny);
    btnOdswiez_->setVisible(buttons.NoweCeny);
    btnKopiuj_->setVisible(buttons.Kopiuj);  // purchase copy
    pnlPrzyciski_->setVisible(buttons.ZmienNr || buttons.Korekta || buttons.Duplikat || buttons.Ceny ||
                              buttons.NoweCeny || buttons.Kopiuj);
    // The categories button stays with the entry's categories, except for
    // the collective order.
    if (look_ && look_->CategoryButton() && facts.CollectiveOrder)
        look_->CategoryButton()->hide();
}

void MainWindow::btnZmienNrClick()
{
    if (!services_.Documents || !btnZmienNr_->isVisible())
        return;
    const app::DocumentCommands::OpenEntryFacts before = OpenFacts();
    const int selected = listBox_->ItemIndex();
    const std::optional<std::string> number = services_.Documents->ChangeNumber();
    // A correction keeps its number in its own field; any other document's
    // row shows the new number at once, its counterparty kept.
    if (number && before.Kind != SectionCode::kCorrection && selected >= 0 && selected < listBox_->Items().Count()) {
        const std::string counterparty(trade::RowCounterparty(listBox_->Items()[selected]));
        listBox_->Items().SetStrings(selected, trade::MakeListRowText(*number, counterparty));
        listBox_->RefreshItems();
        if (listBox_->ItemIndex() < 0)
            listBox_->SetItemIndex(selected);
    }
    UpdateEditorFrame();
}

void MainWindow::btnKorektaClick()
{
    if (!services_.Documents || !btnKorekta_->isVisible())
        return;
    const int selected = listBox_->ItemIndex();
    const bool made = services_.Documents->CorrectOpenDocument(
        [this](SectionCode kind, const std::string& key) { ShowDocumentRow(kind, key); });
    // Cancelled: the document stays open on its row.
    if (!made && listBox_->ItemIndex() < 0 && selected >= 0 && selected < listBox_->GetCount())
        listBox_->SetItemIndex(selected);
    UpdateEditorFrame();
}

// Purchase copy: the open purchase is saved and its copy opens in its
// place; when nothing was made the purchase's row stays selected.
void MainWindow::btnKopiujClick()
{
    if (!services_.Documents || !btnKopiuj_->isVisible())
        return;
    const int selected = listBox_->ItemIndex();
    const bool made = services_.Documents->CopyOpenPurchase(
        [this](SectionCode kind, const std::string& key) { ShowDocumentRow(kind, key); });
    if (!made && listBox_->ItemIndex() < 0 && selected >= 0 && selected < listBox_->GetCount())
        listBox_->SetItemIndex(selected);
    UpdateEditorFrame();
}

void MainWindow::btnDuplikatClick()
{
    if (services_.Documents && btnDuplikat_->isVisible())
        services_.Documents->PrintDuplicate();
}

void MainWindow::btnCenyClick()
{
    if (!services_.Documents || !btnCeny_->isVisible())
        return;
    const QPoint below = btnCeny_->mapToGlobal(QPoint(0, btnCeny_->height()));
    services_.Documents->OpenPriceMenu(below.x(), below.y());
    UpdateEditorFrame();
}

void MainWindow::btnOdswiezClick()
{
    if (services_.Documents && btnOdswiez_->isVisible())
        services_.Documents->RenewPrices();
    UpdateEditorFrame();
}

void MainWindow::RestartOneElementTimer()
{
    tm1Element_->stop();
    tm1Element_->start();
}

void MainWindow::tm1ElementTimer()
{
    tm1Element_->stop();
    // The waste section's single row (the month) opens by itself; the
    // fixed assets wait for their register.
    if (CurrentSection() != SectionCode::kWaste || !ShowsEmptyPage() || OpenFacts().Open || !isVisible() ||
        switching_ || !listBox_->isEnabled() || listBox_->GetCount() == 0)
        return;
    listBox_->SetItemIndex(0);
    OpenSelectedEntry();
}

void MainWindow::tmZmienNrTimer()
{
    tmZmienNr_->stop();
    UpdateEditorFrame();
    if (btnZmienNr_->isVisibleTo(this))
        btnZmienNr_->click();
}

// The purchase just opened asks its number half a second later when it is
// stored as a repetition.
void MainWindow::StartNumberTimerFor(SectionCode kind, const std::string& key)
{
    if (IsRepeatedPurchase(kind, key))
        tmZmienNr_->start();
    else
        tmZmienNr_->stop();
}

}  // namespace orv::shell
