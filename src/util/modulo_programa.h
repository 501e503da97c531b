#pragma once
// The program's own modules (the HTTP client, the video camera, the text recognition):
// libraries of ours that the programs load at their first use instead of at start, so
// that the window opens without the libraries they pull in. They stand in lib/zarpel
// beside the program's bin folder, in the build as installed.
#include <QString>

#include <memory>

class QLibrary;

namespace zarpel {

// Where the module `archivo` ("libzarpel_http.so") goes with the running program.
QString ruta_modulo(const QString& archivo);

struct ModuloCargado {
    std::unique_ptr<QLibrary> biblioteca;  // kept for the whole run: what it made points into it
    void (*simbolo)() = nullptr;           // the entry `entrada` names; null with `error`
    QString error;                         // why it is not there, for the operator ("... (reinstale el paquete zarpel)")
};

// Loads the module and looks its entry up. `que` names it in the messages ("de comunicaciones").
ModuloCargado cargo_modulo(const QString& archivo, const char* entrada, const QString& que);

}  // namespace zarpel
