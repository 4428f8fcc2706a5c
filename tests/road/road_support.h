#pragma once

// What a road through the program needs: a private home in which the
// program starts as on a new machine, the program's own folder, and a hand
// that answers the windows the program opens modally, as the user would.

#include "test_env.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace orv::test {

// The program's binary (the road tests' environment names it).
std::filesystem::path ProgramBinary();
// The folder the program runs from: its factory data lie beside it.
std::filesystem::path ProgramFolder();

// A home of a new machine: no data, the runtime folder private.
class RoadHome {
public:
    RoadHome();
    const std::filesystem::path& Path() const { return home_.Path(); }
    // The program's base folder in the home.
    std::filesystem::path BaseFolder() const;
    // The environment the program's own binary is started with.
    QStringList ProcessEnvironment() const;

private:
    TempHome home_;
};

// Answers the modal windows the program opens while a step runs: each
// answer takes the next modal window that appears, in order.  A window no
// answer was left for fails the test and is closed, so a road never hangs.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget* window)>;
    ModalAnswers();
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The next modal window gets this answer.
    void Then(Answer answer, std::string what);
    // The texts of the modal windows seen, in order.
    const std::vector<std::string>& Seen() const { return seen_; }
    // All answers were used.
    bool AllUsed() const { return answers_.empty(); }

private:
    void Look();

    struct Pending {
        Answer answer;
        std::string what;
    };
    std::vector<Pending> answers_;
    std::vector<std::string> seen_;
    QWidget* last_ = nullptr;
    std::unique_ptr<QTimer> timer_;
};

// The texts of a window's labels, joined by new lines (for messages).
std::string WindowText(QWidget* window);
// Clicks the window's button whose caption, without its '&', starts with
// the text; fails the test when there is none.
void ClickButton(QWidget* window, const QString& caption);

}  // namespace orv::test
