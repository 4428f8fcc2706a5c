#pragma once

// What a road through the program needs: a private home in which the
// program starts as on a new machine, the program's own folder, and a hand
// that answers the windows the program opens modally, as the user would.

#include "road_hand.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <memory>
#include <string>

class QWidget;

namespace orv::shell {
class Program;
}

namespace orv::test {

// The program's binary (the road tests' environment names it).
std::filesystem::path ProgramBinary();
// The folder the program runs from: its factory data lie beside it.
std::filesystem::path ProgramFolder();

// A home of a new machine: no data, the runtime folder private.
using RoadHome = road::RoadHome;

// Answers the modal windows the program opens while a step runs: each
// answer takes the next modal window that appears, in order.  A window no
// answer was left for fails the test and is closed, so a road never hangs.
class ModalAnswers : public road::ModalAnswers {
public:
    ModalAnswers();
};

// The own company of the roads, as its user types it in the window
// "Moja firma" at the program's first start.
struct OwnCompanyOfTheRoads {
    static constexpr const char* Name = "Pracownia Stolarska Dąb";
    static constexpr const char* Street = "ul. Św. Filipa 17";
    static constexpr const char* PostalCode = "31150";
    static constexpr const char* City = "Kraków";
    static constexpr const char* Nip = "6762468549";
    static constexpr const char* Regon = "351558390";
    static constexpr const char* Account = "61109010140000071219812874";
};
// Types the own company into its window and closes it with "Zamknij".
void TypeOwnCompany(QWidget* window);

// Types text into the window's field of this object name (into the edit
// line or memo inside it), as the user does after clicking it.
void TypeInto(QWidget* window, const char* objectName, const QString& text);

// A road on a new machine: a private home, the modal windows answered (the
// own company's window at the first start is filled in as its user does),
// and the program started through its own composition.
class RoadTest : public ::testing::Test {
protected:
    RoadTest();
    // The program as main() starts it; null when start-up stopped.
    std::unique_ptr<orv::shell::Program> StartProgram();
    // Started, its main window shown and exposed, and the own company's
    // data typed in when the window asked for them.
    std::unique_ptr<orv::shell::Program> StartAndShow();

    RoadHome home;
    ModalAnswers answers;
};

// The texts of a window's labels, joined by new lines (for messages).
using road::WindowText;
// Clicks the window's button whose caption, without its '&', starts with
// the text; fails the test when there is none.
void ClickButton(QWidget* window, const QString& caption);

}  // namespace orv::test
