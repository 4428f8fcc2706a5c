#pragma once

// What a scene needs to walk the program's own road, as its user does: a
// private home for the length of the scene, the folder the program runs
// from (its factory data), keys typed into fields, buttons clicked, and a
// hand that answers the windows the program opens modally, in order.  A
// window no answer was left for is noted and closed, so a scene never hangs.

#include <QPointer>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace orv::gallery {

// HOME in the folder given and the XDG folders unset, so that every folder
// of the program lies under it; the old values come back with the object.
class PrivateHome {
public:
    explicit PrivateHome(const std::string& home);
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The folder the program runs from in the build tree (build/<preset>/src,
// its factory data beside it) or in an installation; empty when neither
// holds the factory databases.
std::filesystem::path ProgramFolder();

// Lets the controls' short timers run: rounds of the event loop at least a
// millisecond apart.
void Settle(int rounds = 20);
// Types the text as key presses into the widget (Polish letters one by
// one, as the keyboard sends them).
void TypeText(QWidget* widget, const QString& text);
// Types into the window's field of this object name (into the memo of a
// field of the control kit; an edit line's text is replaced); false: no
// such field.
bool TypeInto(QWidget* window, const char* objectName, const QString& text);
// Clicks the window's visible button whose caption, without its '&',
// starts with the text; false: none.
bool ClickButton(QWidget* window, const QString& caption);
// The texts of a window's visible labels, one a line.
std::string WindowText(QWidget* window);

// Answers the modal windows the program opens while a step runs.
class ModalHand {
public:
    using Answer = std::function<void(QWidget* window)>;
    ModalHand();
    ModalHand(const ModalHand&) = delete;
    ModalHand& operator=(const ModalHand&) = delete;

    // The next modal window gets this answer.
    void Then(Answer answer);
    // Every modal window of this object name gets this answer, before the
    // answers given in order.
    void Always(const QString& objectName, Answer answer);
    bool AllUsed() const { return answers_.empty(); }
    // The windows that came without an answer (closed), "title: text".
    const std::vector<std::string>& Unexpected() const { return unexpected_; }

private:
    void Look();

    std::vector<Answer> answers_;
    std::vector<std::pair<QString, Answer>> standing_;
    std::vector<std::string> unexpected_;
    // A window gone and a new one made at its address are two windows.
    QPointer<QWidget> last_;
    QPointer<QWidget> closing_;
    QTimer timer_;
};

}  // namespace orv::gallery
