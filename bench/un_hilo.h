#pragma once
// The reading's figures are for one core. The recognition's thread pool reads its limit
// when the program loads, before main: without the limit set, the program starts again
// with it (and the offscreen platform the painted pictures need).
#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <unistd.h>

inline void leo_en_un_hilo(char** argv) {
    if (!std::getenv("OMP_THREAD_LIMIT")) {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv("/proc/self/exe", argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}
