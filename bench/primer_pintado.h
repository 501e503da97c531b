#pragma once
// The first paint of a window, timed from the moment the parent started the process:
// the parent puts its monotonic clock in ZARPEL_T0_NS, the child prints the
// milliseconds elapsed when the first paint event reaches the window and leaves.
// Library loading, Qt's start and the window's construction are all inside.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace zb {

inline long long monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

class PrimerPintado : public QObject {
public:
    explicit PrimerPintado(QWidget* ventana) : ventana_(ventana) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Paint && w && w->window() == ventana_ && !hecho_) {
            hecho_ = true;
            const long long t0 = qEnvironmentVariable("ZARPEL_T0_NS").toLongLong();
            std::printf("%.3f\n", static_cast<double>(monotonic_ns() - t0) / 1e6);
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* ventana_;
    bool hecho_ = false;
};

// Shows `ventana` and runs the event loop up to its first paint.
inline int muestro_hasta_primer_pintado(QApplication& app, QWidget& ventana) {
    PrimerPintado filtro(&ventana);
    app.installEventFilter(&filtro);
    ventana.show();
    return app.exec();
}

}  // namespace zb
