#pragma once

// Answers a modal window of the test: `answer` runs on the window as soon
// as it is the active modal window (the call that shows it does not return
// before).

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace orv::trade::test {

template <typename Window> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Window&)> answer) : answer_(std::move(answer))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
                timer_.stop();
                seen = true;
                answer_(*window);
            }
        });
        timer_.start(5);
    }
    bool seen = false;

private:
    std::function<void(Window&)> answer_;
    QTimer timer_;
};

}  // namespace orv::trade::test
