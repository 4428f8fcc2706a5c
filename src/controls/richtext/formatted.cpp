/*
 * Keeps a toolbar and a rich-text editor in step, in both directions. Cursor and format signals
 * from the editor run RefreshToolbar, which shows the format at the cursor; signals from the
 * toolbar run ToolbarChange, which sends editor commands. Both hold updating_ while they work, so
 * the signals one sets off do not start the other. loading_ silences changed() while a note is
 * being put in, and changed_ records use of the toolbar since the last load. A keyboard hook turns
 * Enter into a line break.
 */
#include "controls/richtext/formatted.h"
#include "controls/log_category.h"
#include "platform/win1250.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/forms/wait_cursor.h"
#include "controls/hooks/hooks.h"
#include "controls/labels/my_label.h"
#include "controls/richtext/formatted_edit.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/small_conversions.h"
#include "util/amounts/amounts.h"
#include "util/lists/string_list.h"
#include "util/text/formatted_html.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orv::controls {

namespace {

constexpr int kToolbarHeight = 23;

// Joins the lines with CR LF between them and none at the end, so that two lists can be compared
// as one text.
std::string TextOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

}  // namespace

TFormatted::TFormatted(TFormattedFonts& fonts, QWidget* parent) : QWidget(parent), fonts_(fonts)
{
    setObjectName("Formatted");
    fontLabel_ = new TMyLabel("Czcionka:", this);
    fontLabel_->setObjectName("lbCzcionka");
    fontField_ = new TPullMemo3(this);
    fontField_->setObjectName("cbCzcionka");
    sizeLabel_ = new TMyLabel("Rozmiar:", this);
    sizeLabel_->setObjectName("lbRozmiar");
    sizeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeField_ = new TPullMemo3(this);
    sizeField_->setObjectName("cbRozmiar");
    boldBox_ = new TMyCheckBox(this);
    boldBox_->setObjectName("cxPogrubiona");
    boldBox_->SetCaption("Pogrubiona");
    pictureButton_ = new TFitButton("Obraz", this);
    pictureButton_->setObjectName("btnObraz");
    fontLabel_->SetFocusControl(fontField_);
    sizeLabel_->SetFocusControl(sizeField_);
    for (TPullMemo3* field : {fontField_, sizeField_}) {
        field->SetWordWrap(false);
        field->SetUpperCaseFirst(false);
    }
    // The fields and the check box report under their own sender, so a change in one applies that
    // setting alone.
    connect(fontField_, &TPullMemo3::fieldChanged, this, [this] { ToolbarChange(ToolbarSender::FontField); });
    connect(sizeField_, &TPullMemo3::fieldChanged, this, [this] { ToolbarChange(ToolbarSender::SizeField); });
    connect(boldBox_, &QAbstractButton::clicked, this, [this] { ToolbarChange(ToolbarSender::BoldBox); });
    connect(fontField_, &TPullMemo3::exited, this, [this] { ToolbarExit(); });
    connect(sizeField_, &TPullMemo3::exited, this, [this] { ToolbarExit(); });
    // The check box reaches ToolbarExit through eventFilter when it loses the focus; the two
    // fields get there through their exited signal.
    boldBox_->installEventFilter(this);
    applyTimer_.setSingleShot(true);
    // One millisecond puts the work off to the event loop, after the focus change that started the
    // timer has been handled.
    applyTimer_.setInterval(1);
    connect(&applyTimer_, &QTimer::timeout, this, [this] {
        applyTimer_.stop();
        ToolbarChange(ToolbarSender::Timer);
    });

    {
        WaitCursor wait;
        editor_ = new TFormattedEdit(this);
    }
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { RefreshToolbar(); });
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { RefreshToolbar(); });
    connect(editor_, &QTextEdit::textChanged, this, [this] {
        // Replacing the document also fires textChanged; only changes outside LoadHtml are passed
        // on.
        if (!loading_)
            emit changed();
    });
    connect(pictureButton_, &QPushButton::clicked, this, [this] { editor_->Exec(TEditCommand::InsertImage); });

    setTabOrder(fontField_, sizeField_);
    setTabOrder(sizeField_, boldBox_);
    setTabOrder(boldBox_, pictureButton_);
    setTabOrder(pictureButton_, editor_);

    hook_ = std::make_unique<TKeyboardHook>();
    hook_->OnHookProc = [this](TBaseHook&, const THookMessage& message) {
        return EnterHook(message.Receiver, message.Event);
    };
    hook_->SetHooked(true);
    Arrange();
}

TFormatted::~TFormatted()
{
    // The hook's callback captures this, so the hook is released before anything else is torn
    // down.
    hook_.reset();
    applyTimer_.stop();
}

int TFormatted::EnterHook(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return 0;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return 0;
    // Enter with Shift or Ctrl is left alone. This also lets through the Shift+Enter sent below,
    // which would otherwise be turned into another one without end.
    if (QApplication::focusWidget() != editor_ || (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return 0;
    if (event->type() == QEvent::KeyPress) {
        QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
        QApplication::sendEvent(editor_, &shifted);
    }
    // Press and release both answer 1, but only the press sends a line break, so one keystroke
    // makes one break.
    return 1;
}

void TFormatted::Arrange()
{
    // Least places from the toolbar's design; each control as wide and high
    // as its text needs.
    fontLabel_->adjustSize();
    sizeLabel_->adjustSize();
    boldBox_->adjustSize();
    pictureButton_->adjustSize();
    const int fieldHeight = std::max({kToolbarHeight, fontField_->height(), sizeField_->height()});
    int left = 0;
    // Each place is the larger of the designed one and what the controls before it need. A font
    // label of 60 pixels gets 83, so its field starts at 83 and the size field at 325; a label of
    // 100 gets 104, and with a size label at its least width of 79 the size field moves to 104 +
    // 154 + 79 + 4 = 341.
    const int fontLabelWidth = std::max(83, fontLabel_->width() + 4);
    fontLabel_->setGeometry(left, std::max(0, (fieldHeight - fontLabel_->height()) / 2), fontLabelWidth,
                            fontLabel_->height());
    left += fontLabelWidth;
    fontField_->setGeometry(left, 0, 154, fontField_->height());
    left += 154;
    const int sizeLabelWidth = std::max(79, sizeLabel_->width() + 4);
    sizeLabel_->setGeometry(left, std::max(0, (fieldHeight - sizeLabel_->height()) / 2), sizeLabelWidth,
                            sizeLabel_->height());
    left = std::max(325, left + sizeLabelWidth + 4);
    sizeField_->setGeometry(left, 0, 70, sizeField_->height());
    left = std::max(401, left + 76);
    boldBox_->setGeometry(left, std::max(0, (fieldHeight - boldBox_->height()) / 2),
                          std::max(110, boldBox_->sizeHint().width()), boldBox_->height());
    // QRect::right() is the last pixel inside, so a box at 401 that is 110 wide ends at 510 and
    // the button starts at 517.
    left = std::max(517, boldBox_->geometry().right() + 7);
    const int buttonHeight = std::max(21, pictureButton_->sizeHint().height());
    pictureButton_->setGeometry(left, 1, std::max(pictureButton_->width(), pictureButton_->sizeHint().width()),
                                buttonHeight);
    // The editor starts below the taller of the fields and the button, which itself stands one
    // pixel down; its height stops at 0 in a very low window.
    const int top = std::max(fieldHeight, buttonHeight + 1);
    editor_->setGeometry(0, top, width(), std::max(0, height() - top));
    setMinimumWidth(pictureButton_->geometry().right() + 1);
}

bool TFormatted::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == boldBox_ && event->type() == QEvent::FocusOut)
        ToolbarExit();
    return QWidget::eventFilter(watched, event);
}

void TFormatted::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void TFormatted::LoadHtml(const std::string& html)
{
    loading_ = true;
    // Loading may move the focus, so the widget that had it gets it back. The QPointer turns null
    // if that widget is deleted meanwhile.
    QPointer<QWidget> active = QApplication::focusWidget();
    const util::EditorDocument doc = util::BuildEditorDocument(html, fonts_.LastFontName, fonts_.LastFontSize);
    defaultParagraph_ = doc.DefaultParagraph;
    editor_->SetDocumentHTML(doc.Document);
    if (active && QApplication::focusWidget() != active)
        active->setFocus();
    if (!defaultParagraph_.empty()) {
        // The refresh fills the lists and shows the format at the cursor; the last chosen font and
        // size then replace those texts. With updating_ set, this is not taken for a choice by the
        // user.
        RefreshToolbar();
        updating_ = true;
        fontField_->SetText(fonts_.LastFontName);
        sizeField_->SetText(fonts_.LastFontSize);
        updating_ = false;
    }
    // While the document counts as unmodified, DocumentHTML returns the text it was given, so
    // loading alone does not rewrite a note.
    editor_->document()->setModified(false);
    loading_ = false;
    changed_ = false;
}

std::string TFormatted::GetHtml() const { return util::CleanBodyHtml(editor_->DocumentHTML(), defaultParagraph_); }

void TFormatted::RefreshToolbar()
{
    if (updating_)
        return;
    updating_ = true;
    // The font names are fetched once, on the first refresh, and kept in the field.
    if (fontField_->GetItems().Count() == 0) {
        util::TStringList names;
        for (const std::string& name : GetFontNames())
            names.Add(name);
        fontField_->SetItems(names);
    }
    const std::vector<std::string> fonts = fontField_->GetItems().ToVector();
    // A font that is not in the list leaves the field's text as it was.
    if (const int index = editor_->FontNameIndex(fonts); index >= 0)
        fontField_->SetText(fonts[static_cast<size_t>(index)]);

    const auto [sizeIndex, sizeText] = editor_->FontSizeQuery();
    std::vector<std::string> sizes = util::ParseSizeList(sizeText);
    double points = 0;
    // An index of -1, for a size outside the editor's list, leaves the size field unchanged.
    if (sizeIndex >= 0 && sizeIndex < static_cast<int>(sizes.size()) &&
        util::TryParseNumber(sizes[static_cast<size_t>(sizeIndex)], points))
        sizeField_->SetText(util::FormatAmount(orv::Currency::FromDouble(points),
                                               {.WholeIfInteger = true, .BlankZero = true, .TrimZero = true}));
    // The FontSize command takes only 1 to 7, so no more entries are offered.
    if (sizes.size() > 7)
        sizes.resize(7);
    // The list is replaced only when its text differs, since this runs at each cursor move.
    if (util::Trim(TextOf(sizeField_->GetItems().ToVector())) != util::Trim(TextOf(sizes))) {
        util::TStringList entries;
        for (const std::string& s : sizes)
            entries.Add(s);
        sizeField_->SetItems(entries);
    }
    // setChecked does not emit clicked, the signal the box is connected by, so this does not come
    // back as a toolbar change.
    boldBox_->setChecked((editor_->QueryStatus(TEditCommand::Bold) & TFormattedEdit::kLatched) != 0);
    updating_ = false;
}

// Applies one setting, or all three when the timer sends it. A command goes out only where the
// toolbar and the format at the cursor disagree. The font and size are remembered in fonts_ even
// when no command follows.
void TFormatted::ToolbarChange(ToolbarSender sender)
{
    if (updating_)
        return;
    updating_ = true;
    const bool timer = sender == ToolbarSender::Timer;
    if (sender == ToolbarSender::FontField || timer) {
        const std::string name = util::Trim(fontField_->GetText());
        fonts_.LastFontName = name;
        const std::vector<std::string> fonts = fontField_->GetItems().ToVector();
        const auto it = std::find(fonts.begin(), fonts.end(), fontField_->GetText());
        if (it != fonts.end() && static_cast<int>(it - fonts.begin()) != editor_->FontNameIndex(fonts))
            editor_->Exec(TEditCommand::FontName, fontField_->GetText());
    }
    if (sender == ToolbarSender::SizeField || timer) {
        const std::string text = util::Trim(sizeField_->GetText());
        fonts_.LastFontSize = text;
        // Text that is empty, not all digits or longer than eight characters counts as 12; the
        // length limit keeps std::stoi from overflowing.
        int size = 12;
        if (!text.empty() && text.size() < 9 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            size = std::stoi(text);
        const std::vector<std::string> entries = sizeField_->GetItems().ToVector();
        std::vector<int> values;
        try {
            values = StringsToIntArray(entries);
        } catch (const std::exception& error) {
            qCWarning(controls::Log) << "reading formatted text values:"
                                     << platform::Win1250ToUtf8(error.what()).c_str();
            // Entries that cannot be read as numbers leave no values, and the size command is then
            // skipped.
            values.clear();
        }
        if (!values.empty()) {
            const int nearest = NearestValueInList(size, values, true);
            // The command counts sizes from 1: if the nearest value is 14, at index 3, the
            // argument is "4".
            const int index = static_cast<int>(std::find(values.begin(), values.end(), nearest) - values.begin());
            if (index != editor_->FontSizeQuery().first)
                editor_->Exec(TEditCommand::FontSize, std::to_string(index + 1));
        }
    }
    if (sender == ToolbarSender::BoldBox || timer) {
        const bool latched = (editor_->QueryStatus(TEditCommand::Bold) & TFormattedEdit::kLatched) != 0;
        // Bold is a toggle, so sending it when both sides already agree would switch it the wrong
        // way.
        if (boldBox_->isChecked() != latched)
            editor_->Exec(TEditCommand::Bold);
    }
    // Set even if no command was sent; typing in the editor does not set it.
    changed_ = true;
    updating_ = false;
}

// Starts the timer, which applies all three settings again, once the focus has left the toolbar
// and the note is still empty. Moving between font, size and bold does not count as leaving, and
// without a toolbar change since loading nothing happens.
void TFormatted::ToolbarExit()
{
    const bool toolbarFocused = fontField_->IsMemoFocused() || sizeField_->IsMemoFocused() || boldBox_->hasFocus();
    if (GetHtml().empty() && changed_ && !toolbarFocused)
        applyTimer_.start();
}

void ShowFormattedEditor(TFormatted*& editor, QWidget* parent, TFormattedFonts& fonts, std::function<void()> onChange,
                         const std::string& html, int helpContext)
{
    WaitCursor wait;
    // Only the call that makes the editor uses fonts, onChange and helpContext; later calls just
    // load the note.
    if (!editor) {
        editor = new TFormatted(fonts, parent);
        if (onChange)
            QObject::connect(editor, &TFormatted::changed, parent, std::move(onChange));
        editor->SetHelpContext(helpContext);
        auto* layout = parent->layout();
        if (!layout) {
            layout = new QVBoxLayout(parent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(editor);
        editor->show();
    }
    editor->LoadHtml(html);
}

void HideFormattedEditor(TFormatted*& editor)
{
    if (!editor)
        return;
    WaitCursor wait;
    QWidget* window = editor->window();
    // Only direct children of the window are tried; if none can take the focus, the editor is
    // deleted all the same.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != editor && child->focusPolicy() != Qt::NoFocus && child->isEnabled() && child->isVisible()) {
            child->setFocus();
            break;
        }
    }
    delete editor;
    // The caller's pointer is cleared before events are processed, so a handler that runs then
    // finds nullptr and not a deleted editor.
    editor = nullptr;
    QApplication::processEvents();
}

}  // namespace orv::controls
