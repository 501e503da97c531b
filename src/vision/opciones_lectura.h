#pragma once
// The workstation's reading options, from its settings.
#include "lectura.h"

#include <QString>

namespace zarpel::vision {

// The setting with the plate forms, separated by commas ("AAA9999,AAA9A99"); empty
// gives the default forms.
inline constexpr const char* kSettingFormasMatricula = "FORMAS_MATRICULA";

struct OpcionesLeidas {
    OpcionesLectura opciones;
    QString error;  // a form that is not letters "A" and digits "9"; the defaults stand
};

OpcionesLeidas formas_matricula(const QString& texto);
OpcionesLeidas opciones_configuradas();

}  // namespace zarpel::vision
