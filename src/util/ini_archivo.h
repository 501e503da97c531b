#pragma once
// The INI files that back the section-and-key settings: found by name in the
// current folder or the system's configuration folder, read only, never written.
#include <QString>
#include <optional>

namespace zarpel {

// The file name without folder and extension; either slash separates folders,
// since the names may come from a Windows workstation ("c:\x\RARUVO.INI" -> "RARUVO").
QString ini_base_name(const QString& archivo);

// `archivo` itself (a relative name counts from the current folder), else the file
// of that name in directorio_windows(); empty when neither exists. Letter case of
// the file name does not matter, as on the workstations the files come from.
QString find_ini_file(const QString& archivo);

// The value of `clave` in the file, looked for from the line after the first header
// "[seccion]" to the end of the file; no value when the header or the key is missing.
std::optional<QString> read_ini_value(const QString& path, const QString& seccion, const QString& clave);

}  // namespace zarpel
