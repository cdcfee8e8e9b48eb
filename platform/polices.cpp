#include "platform/polices.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace cadastra {

namespace {

struct Lecture {
    std::mutex verrou;
    std::thread fil;
    bool lancee = false;
    // A program that ends before its first text still waits for the thread.
    ~Lecture() {
        if (fil.joinable()) fil.join();
    }
};

Lecture& lecture() {
    static Lecture l;
    return l;
}

void lire() {
    // The application object sets the program's locale meanwhile; the
    // configuration's numbers ("0.2") are read in the C locale whatever the
    // player's is (a comma for the decimal point in French).
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c) uselocale(c);
    FcInit();
    if (c) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(c);
    }
}

}  // namespace

void preparerPolicesEnAvance(MomentPolices moment) {
    if (moment == MomentPolices::AvantApplication &&
        (std::getenv("DESKTOP_STARTUP_ID") || std::getenv("XDG_ACTIVATION_TOKEN")))
        return;
    Lecture& l = lecture();
    std::lock_guard<std::mutex> garde(l.verrou);
    if (l.lancee) return;
    l.lancee = true;
    try {
        l.fil = std::thread(lire);
    } catch (const std::system_error&) {
        // No thread to be had: the toolkit reads it when it needs it.
    }
}

void attendrePolices() {
    Lecture& l = lecture();
    std::lock_guard<std::mutex> garde(l.verrou);
    if (l.fil.joinable()) l.fil.join();
}

}  // namespace cadastra
