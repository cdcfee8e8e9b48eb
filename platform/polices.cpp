#include "platform/polices.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace cadastra {

namespace {

struct Lecture {
    std::mutex verrou;
    std::thread fil;
    // A program that ends before its first text still waits for the thread.
    ~Lecture() {
        if (fil.joinable()) fil.join();
    }
};

Lecture& lecture() {
    static Lecture l;
    return l;
}

}  // namespace

void preparerPolicesEnAvance() {
    Lecture& l = lecture();
    std::lock_guard<std::mutex> garde(l.verrou);
    if (!l.fil.joinable()) l.fil = std::thread([] { FcInit(); });
}

void attendrePolices() {
    Lecture& l = lecture();
    std::lock_guard<std::mutex> garde(l.verrou);
    if (l.fil.joinable()) l.fil.join();
}

}  // namespace cadastra
