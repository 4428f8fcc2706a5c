#pragma once

// TFindDialog: the small modeless "Znajdź" window that asks for a text to
// look for, with the switches "Uwzględniaj tylko całe wyrazy" and
// "Uwzględniaj wielkość liter".  "Znajdź następny" emits findRequested() and leaves
// the window open; "Anuluj" and Esc close it.

#include "controls/forms/my_form.h"

#include <functional>
#include <string>

class QLineEdit;

namespace orv::controls {

class TFitButton;
class TMyCheckBox;

struct TFindOptions {
    bool MatchCase = false;
    bool WholeWord = false;
};

// Whether the text holds the find text: ignoring letter case unless
// MatchCase; with WholeWord only an occurrence that touches no ASCII letter
// or digit on either side counts.
bool MatchesFindText(const std::string& text, const std::string& findText, TFindOptions options);

class TFindDialog : public TMyForm {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget* parent = nullptr);

    std::string FindText() const;
    void SetFindText(const std::string& text);
    TFindOptions Options() const;
    void SetOptions(TFindOptions options);

    // Shows the window (or brings it to the front) with its text selected.
    void Execute();

signals:
    void findRequested();

public:
    QLineEdit* Edit() const { return edit_; }
    TFitButton* FindButton() const { return find_; }

private:
    QLineEdit* edit_;
    TMyCheckBox* wholeWord_;
    TMyCheckBox* matchCase_;
    TFitButton* find_;
};

}  // namespace orv::controls
