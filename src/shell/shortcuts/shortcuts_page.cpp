/*
 * Keeps the shortcut widgets in step with a ShortcutEditor, which holds the rows and accepts or
 * refuses a change. ShowRows fills the list, and selecting a row loads the field and the label
 * through RowSelected. A typed key, the ticked box and ApplyKey all end in Changed, which asks the
 * editor first and redraws afterwards. The code writes to the same widgets as the user, so
 * loading_ is raised around such writes to keep their signals from being taken for input. The
 * editor is held by reference and must outlive the page's use of it.
 */
#include "shell/shortcuts/shortcuts_page.h"

#include "app/shortcuts/shortcut_keys.h"
#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;

namespace {

const QColor kConflictColour(0xC0, 0x00, 0x00);

class PolishKeyPrompt : public QObject {
public:
    explicit PolishKeyPrompt(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static const QString prompt = ToQString("Naciśnij skrót klawiszowy"_w);
        auto* line = qobject_cast<QLineEdit*>(watched);
        // The filter runs before the line edit handles the event, and the base class lets the
        // event pass on, so the painting under way already shows the new prompt.
        if (event->type() == QEvent::Paint && line && line->placeholderText() != prompt)
            line->setPlaceholderText(prompt);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

TShortcutsPage::TShortcutsPage(ShortcutEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName("ShortcutsPage");
    lxSkroty_ = new QTreeWidget(this);
    lxSkroty_->setObjectName("lxSkroty");
    lxSkroty_->setColumnCount(2);
    lxSkroty_->setHeaderLabels({QStringLiteral("Funkcja"), ToQString("Skrót klawiszowy"_w)});
    lxSkroty_->setRootIsDecorated(false);
    lxSkroty_->setMinimumSize(420, 220);
    // A tree view stretches its last section by default, which would override the fit to contents
    // of column 1, so that is switched off below and column 0 takes the spare width.
    lxSkroty_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lxSkroty_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lxSkroty_->header()->setStretchLastSection(false);
    // Room for the accents of the captions above the header's line height.
    lxSkroty_->header()->setMinimumHeight(
        std::max(lxSkroty_->header()->sizeHint().height(), controls::CenteredLineHeight(lxSkroty_->font()) + 8));

    lbSkrot_ = new QLabel(this);
    lbSkrot_->setObjectName("lbSkrot");
    edSkrot_ = new QKeySequenceEdit(this);
    edSkrot_->setObjectName("edSkrot");
    // The field puts back its own prompt whenever it is cleared, in English
    // unless Qt's translations are loaded: the prompt is made Polish before
    // each painting.
    if (auto* line = edSkrot_->findChild<QLineEdit*>())
        line->installEventFilter(new PolishKeyPrompt(line));
    // The label's text carries an & mnemonic; with the buddy set, that key moves the focus to the
    // field.
    lbSkrot_->setBuddy(edSkrot_);
    cxUsunSkrot_ = new QCheckBox(ToQString("&Usuń ten skrót"_w), this);
    cxUsunSkrot_->setObjectName("cxUsunSkrot");
    lbKonflikt_ = new QLabel(this);
    lbKonflikt_->setObjectName("lbKonflikt");
    lbKonflikt_->setWordWrap(true);
    QPalette palette = lbKonflikt_->palette();
    palette.setColor(QPalette::WindowText, kConflictColour);
    lbKonflikt_->setPalette(palette);
    lbKonflikt_->hide();
    auto* btnDrukuj = new controls::TFitButton("Drukuj skrót&y"_w, this);
    btnDrukuj->setObjectName("btnDrukujSkroty");
    btnDrukuj->Fit(true, 24);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(edSkrot_, 1);
    fieldRow->addWidget(cxUsunSkrot_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbKonflikt_, 1);
    bottom->addWidget(btnDrukuj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lxSkroty_, 1);
    layout->addWidget(lbSkrot_);
    layout->addLayout(fieldRow);
    layout->addLayout(bottom);

    connect(lxSkroty_, &QTreeWidget::currentItemChanged, this, [this] { RowSelected(); });
    connect(edSkrot_, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& sequence) {
        if (loading_)
            return;
        // An empty field means 0, no shortcut. Only the first combination counts: "Ctrl+K, Ctrl+C"
        // is applied as Ctrl+K, and Changed then rewrites the field to match.
        ApplyKey(sequence.isEmpty() ? 0 : KeyToShortCut(sequence[0]));
    });
    // Only ticking acts; unticking does not bring the removed shortcut back. Passing true leaves
    // the box ticked after the change.
    connect(cxUsunSkrot_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!loading_ && checked)
            Changed(0, true);
    });
    connect(btnDrukuj, &QPushButton::clicked, this, [this] {
        if (onPrint_)
            onPrint_();
    });
}

void TShortcutsPage::ShowRows()
{
    lxSkroty_->clear();
    // Items are added in the editor's order, so an item's index in the list is its row in the
    // editor. Sorting the list would break every lookup by row.
    for (int row = 0; row < static_cast<int>(editor_.Rows().size()); ++row) {
        auto* item = new QTreeWidgetItem(lxSkroty_);
        item->setText(0, ToQString(editor_.Rows()[row].Text));
        item->setText(1, ToQString(ShortCutToText(editor_.ShortCutOf(row))));
    }
    PaintRows();
    SelectRow(0);
}

void TShortcutsPage::SelectRow(int row)
{
    if (row >= 0 && row < lxSkroty_->topLevelItemCount())
        lxSkroty_->setCurrentItem(lxSkroty_->topLevelItem(row));
}

// Gives -1 when no item is current, which the callers test before they use the row.
int TShortcutsPage::SelectedRow() const { return lxSkroty_->indexOfTopLevelItem(lxSkroty_->currentItem()); }

void TShortcutsPage::RowSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::string text = "&Naciśnij tutaj nowy skrót dla funkcji „%s”:"_w;
    const QString caption = ToQString(text);
    const QString name = ToQString(editor_.Rows()[row].Text).trimmed();
    const QFontMetrics metrics(lbSkrot_->font());
    // The name gets what the caption leaves of the list's width, but at least 80 pixels: a list of
    // 420 with a caption of 300 leaves 120, with a caption of 400 it gets 80.
    const int room = std::max(80, lxSkroty_->width() - metrics.horizontalAdvance(caption));
    lbSkrot_->setText(QString(caption).replace(QStringLiteral("%s"), metrics.elidedText(name, Qt::ElideRight, room)));
    controls::KeepTextRoom(lbSkrot_);
    ShowRowShortcut(row);
    loading_ = true;
    cxUsunSkrot_->setChecked(false);
    loading_ = false;
    UpdateConflict();
}

void TShortcutsPage::ShowRowShortcut(int row)
{
    // Setting the sequence emits keySequenceChanged; without the flag, merely showing a row would
    // be applied as a change to it. A shortcut with no matching key leaves the field empty.
    loading_ = true;
    const auto key = TryShortCutToKey(editor_.ShortCutOf(row));
    edSkrot_->setKeySequence(key ? QKeySequence(*key) : QKeySequence());
    loading_ = false;
}

void TShortcutsPage::ApplyKey(std::uint16_t shortCut) { Changed(shortCut, false); }

void TShortcutsPage::Changed(std::uint16_t shortCut, bool fromRemove)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // On refusal the field goes back to the shortcut the editor still holds, and the list text and
    // colours stay as they were.
    if (!editor_.TryChange(row, shortCut)) {
        ShowRowShortcut(row);
        return;
    }
    ShowRowShortcut(row);
    lxSkroty_->topLevelItem(row)->setText(1, ToQString(ShortCutToText(shortCut)));
    if (!fromRemove) {
        loading_ = true;
        cxUsunSkrot_->setChecked(false);
        loading_ = false;
    }
    UpdateConflict();
    // All rows are repainted, as one change can start or end a conflict on another row.
    PaintRows();
}

void TShortcutsPage::UpdateConflict()
{
    const int row = SelectedRow();
    const auto conflict = row >= 0 ? editor_.ConflictOf(row) : std::nullopt;
    if (conflict) {
        lbKonflikt_->setText(ToQString("Podany skrót jest już używany przez funkcję „"_w + *conflict + "”."_w));
        controls::KeepTextRoom(lbKonflikt_);
    }
    lbKonflikt_->setVisible(conflict.has_value());
}

void TShortcutsPage::PaintRows()
{
    for (int row = 0; row < lxSkroty_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lxSkroty_->topLevelItem(row);
        // The empty brush takes the row back to the default text colour when its conflict is gone.
        const QBrush brush = editor_.InConflict(row) ? QBrush(kConflictColour) : QBrush();
        item->setForeground(0, brush);
        item->setForeground(1, brush);
    }
}

}  // namespace orv::shell
