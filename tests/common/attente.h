// Processes the events of a test's own loop until a condition holds, at most
// so many milliseconds.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace cadastra::test {

inline bool attendre(const std::function<bool()>& condition, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace cadastra::test
