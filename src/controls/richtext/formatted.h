#pragma once

// TFormatted: the formatted-text editor of notes: a one-line toolbar (font,
// size, bold, insert picture) above the editing control.  It loads and
// gives back the stored form of a note (a body fragment, see
// util/text/formatted_html.h) and emits changed() when the user edits.
//
// Enter in the editing control makes a line break inside the paragraph
// (as Shift+Enter does), not a new paragraph.
//
// The font and size last chosen on any toolbar (TFormattedFonts) style the
// empty paragraph of a new note; the organizer keeps them in its settings.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace orv::controls {

class TFitButton;
class TFormattedEdit;
class TKeyboardHook;
class TMyCheckBox;
class TMyLabel;
class TPullMemo3;

// The font and size last chosen on a formatted-text toolbar.
struct TFormattedFonts {
    std::string LastFontName = "Times New Roman";
    std::string LastFontSize = "12";
};

class TFormatted : public QWidget {
    Q_OBJECT

public:
    TFormatted(TFormattedFonts& fonts, QWidget* parent = nullptr);
    ~TFormatted() override;

    // Replaces the document by the stored note (empty for a new note).
    void LoadHtml(const std::string& html);
    // The document as a stored note.
    std::string GetHtml() const;

signals:
    // Called when the user changes the document.
    void changed();

public:
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

    bool Loading() const { return loading_; }
    bool Changed() const { return changed_; }
    const std::string& DefaultParagraph() const { return defaultParagraph_; }

    TPullMemo3* FontField() const { return fontField_; }
    TPullMemo3* SizeField() const { return sizeField_; }
    TMyCheckBox* BoldBox() const { return boldBox_; }
    TFitButton* PictureButton() const { return pictureButton_; }
    TFormattedEdit* Editor() const { return editor_; }

    // The toolbar shows the selection's font, size and bold.
    void RefreshToolbar();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class ToolbarSender { FontField, SizeField, BoldBox, Timer };
    void ToolbarChange(ToolbarSender sender);
    void ToolbarExit();
    void Arrange();
    int EnterHook(QObject* receiver, QEvent* event);

    TFormattedFonts& fonts_;
    TPullMemo3* fontField_;
    TMyLabel* fontLabel_;
    TMyLabel* sizeLabel_;
    TPullMemo3* sizeField_;
    TMyCheckBox* boldBox_;
    TFitButton* pictureButton_;
    QTimer applyTimer_;
    TFormattedEdit* editor_;
    bool updating_ = false;
    bool loading_ = false;
    bool changed_ = false;
    std::string defaultParagraph_;
    std::unique_ptr<TKeyboardHook> hook_;
    int helpContext_ = 0;
};

// Shows the editor filling parent (made on the first call and kept in
// editor) with the note; a later call loads the note into the same editor.
// onChange (may be empty) is connected to the new editor's changed() with
// parent as its context.
void ShowFormattedEditor(TFormatted*& editor, QWidget* parent, TFormattedFonts& fonts, std::function<void()> onChange,
                         const std::string& html, int helpContext);
// Frees the editor (the focus goes to the first control of its window
// first); editor becomes nullptr.
void HideFormattedEditor(TFormatted*& editor);

}  // namespace orv::controls
