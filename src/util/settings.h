#pragma once
// Per-program settings of the workstation: plain values under
// "Software\Velmora\<program>", section-and-key values under "...\Ini\<section>"
// with INI files as a read-only fallback. Stored in the registry stand-in (registry.h).
#include "registry.h"

#include <QString>

namespace zarpel {
// The program name the settings are kept under (default: the executable's base name,
// "zarpel" when there is no application object). An empty name restores the default.
QString program_name();
void set_program_name(const QString& name);
// "Software\Velmora\" + program name, with the QUENDA rule of the plain values.
QString program_key();
// "Software\Velmora\" + program name, for the settings the sibling programs do not share.
QString program_own_key();
}  // namespace zarpel

// The writers answer why nothing was stored, for whoever can tell the technician.
zarpel::RegistryWrite salvo_registro(const QString& nombre, const QString& valor);
zarpel::RegistryWrite salvo_registro_entero(const QString& nombre, int valor);
QString leo_registro(const QString& nombre);      // throws zarpel::RegistryError on a non-text value
QString leo_registro_texto(const QString& nombre);  // empty when missing or not a text, as for an unset one
int leo_registro_entero(const QString& nombre);   // 0 on any failure
bool es_desarrollo();
QString leo_ini(const QString& archivo, const QString& seccion, const QString& clave);
zarpel::RegistryWrite salvo_ini(const QString& archivo, const QString& seccion, const QString& clave,
                                const QString& valor);
