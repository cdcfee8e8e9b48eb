// Shared by the start-up programs: the time since the launcher's clock reading
// in CADASTRA_T0 (nanoseconds, CLOCK_REALTIME) and the peak memory so far.
#pragma once

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace cadastra::bench {

inline long long maintenantNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline long picMemoireKo() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// Once the window has painted for the first time, prints
// "<milliseconds since launch> <peak kB>" and quits.
class PremierePeinture : public QObject {
public:
    explicit PremierePeinture(QWidget* fenetre) : fenetre_(fenetre) {
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet == fenetre_ && evenement->type() == QEvent::Paint && !vu_) {
            vu_ = true;
            // Handled right after this paint (the whole window's, flushed to
            // the screen), before anything the program queued for after it.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* evenement) override {
        if (evenement->type() == QEvent::User) {
            const char* t0 = std::getenv("CADASTRA_T0");
            const long long depart = t0 ? std::atoll(t0) : maintenantNs();
            std::printf("%.3f %ld\n", (maintenantNs() - depart) / 1e6, picMemoireKo());
            // With CADASTRA_SMAPS=<file>, where the memory lies at that moment.
            if (const char* chemin = std::getenv("CADASTRA_SMAPS")) {
                if (FILE* src = std::fopen("/proc/self/smaps", "r")) {
                    if (FILE* dst = std::fopen(chemin, "w")) {
                        char tampon[4096];
                        std::size_t n;
                        while ((n = std::fread(tampon, 1, sizeof tampon, src)) > 0)
                            std::fwrite(tampon, 1, n, dst);
                        std::fclose(dst);
                    }
                    std::fclose(src);
                }
            }
            std::fflush(stdout);
            // With CADASTRA_FIN_IMMEDIATE set, nothing runs after the first
            // paint: a profile of the run is the start-up's alone.
            if (std::getenv("CADASTRA_FIN_IMMEDIATE")) std::_Exit(0);
            QCoreApplication::exit(0);
            return true;
        }
        return QObject::event(evenement);
    }

private:
    QWidget* fenetre_;
    bool vu_ = false;
};

}  // namespace cadastra::bench
