#pragma once
// The relay's answers, in the customs authority's "DAERespuesta" form.
#include <QByteArray>
#include <QString>

namespace sandbox {

struct Answer {
    QString tipo;            // "N" or "S"
    QString codigo;
    QString descripcion;
    QString ayuda;
    qint64 movimiento = 0;   // the authority's movement number; 0: no reference
};

// The document in the ANSI code page, with its declaration.
QByteArray dae_respuesta(const Answer& answer);

Answer rechazo(const QString& codigo, const QString& descripcion, const QString& ayuda = {});

}  // namespace sandbox
