#pragma once
// The reading's figures are for one core: the reading module limits the recognition to
// one thread when it loads (as in the product). The painted pictures need a platform.
#include <QByteArray>
#include <QtGlobal>

inline void leo_en_un_hilo(char**) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}
