#pragma once

// The hand that walks a road through the program as its user does: a
// private home of a new machine, keys typed into fields found by name,
// buttons clicked, and the windows the program opens modally answered in
// order.  It knows no test framework: what goes wrong comes back as a
// returned value or through a callback, and the road tests
// (tests/road/road_support.h) and the gallery report it their own way.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTimer;
class QWidget;

namespace orv::test {
class TempHome;
}

namespace orv::road {

// Types text into a widget as key presses.  QTest::keyClicks aborts on
// characters outside ASCII, so Polish letters are sent one by one as
// Qt::Key_unknown events carrying the character.
void TypeText(QWidget* widget, const QString& text);

// Lets the controls' short timers (a few milliseconds, and chains of them)
// run: rounds of the event loop at least a millisecond apart.  Rounds
// rather than a fixed wait, because a loaded machine may not schedule the
// caller for longer than a timer's delay, and a plain wait then ends before
// the timer that fell due was ever handled.
void Settle(int rounds = 20);

// A home of a new machine for the object's life: HOME in a new temporary
// folder, the XDG folders unset but a private runtime folder, the Polish
// locale; the old environment comes back with the object.
class RoadHome {
public:
    RoadHome();
    ~RoadHome();
    RoadHome(const RoadHome&) = delete;
    RoadHome& operator=(const RoadHome&) = delete;

    const std::filesystem::path& Path() const;
    // The program's base folder in the home.
    std::filesystem::path BaseFolder() const;
    // The environment the program's own binary is started with.
    QStringList ProcessEnvironment() const;

private:
    std::unique_ptr<test::TempHome> home_;
};

// Answers the modal windows the program opens while a step runs: each
// answer takes the next modal window that appears, in order.  A window no
// answer was left for is reported and closed, so a road never hangs; a
// window that refuses to close, or unexpected windows that keep coming,
// end the process with what they showed.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget* window)>;
    // Told "title: text" of each window that came without an answer.
    using Report = std::function<void(const std::string& window)>;
    explicit ModalAnswers(Report unexpected);
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The next modal window gets this answer; `what` names it for a reader.
    void Then(Answer answer, std::string what = {});
    // Every modal window of this object name gets this answer, whenever it
    // comes, before the answers given in order; a later standing answer
    // for the same name replaces this one.
    void Always(QString objectName, Answer answer);
    // The texts of the modal windows seen, in order ("title: text").
    const std::vector<std::string>& Seen() const { return seen_; }
    // All answers were used.
    bool AllUsed() const { return answers_.empty(); }

private:
    void Look();

    struct Pending {
        Answer answer;
        std::string what;
    };
    Report unexpected_;
    std::vector<Pending> answers_;
    std::vector<std::pair<QString, Answer>> standing_;
    std::vector<std::string> seen_;
    // The windows seen that are still shown (a window gone and a new one
    // made at its address are two windows), and the unexpected window
    // being closed.
    std::vector<QPointer<QWidget>> open_;
    QPointer<QWidget> closing_;
    // Rounds the unexpected window has refused to close, and how many
    // unexpected windows came.
    int refused_ = 0;
    int unexpectedCount_ = 0;
    std::unique_ptr<QTimer> timer_;
};

// The texts of a window's visible labels, joined by new lines.
std::string WindowText(QWidget* window);
// Clicks the window's visible button whose caption, without its '&',
// starts with the text; false: there is none.
[[nodiscard]] bool ClickButton(QWidget* window, const QString& caption);

struct TypeOptions {
    // The text typed replaces an edit line's text (else it is typed where
    // the cursor stands).
    bool replace = false;
    // Rounds of the event loop let run after the text (Settle).
    int settleRounds = 20;
};
// Types text into the window's field of this object name (into the edit
// line or memo inside it), as the user does after clicking it; false:
// there is no such field.
[[nodiscard]] bool TypeInto(QWidget* window, const char* objectName, const QString& text, TypeOptions options = {});

// The own company's data as its user types them in the window "Moja firma"
// (UTF-8).
struct OwnCompany {
    const char* Name;
    const char* Street;
    const char* PostalCode;
    const char* City;
    const char* Nip;
    const char* Regon;
    const char* Account;
};
// Types the own company into its window and closes it with "Zamknij"; the
// problems met ("no field cbNIP in Moja firma"), none when all went well.
std::vector<std::string> TypeOwnCompany(QWidget* window, const OwnCompany& company);

}  // namespace orv::road
