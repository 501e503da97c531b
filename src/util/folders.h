#pragma once
// Per-user folders of the workstation, from the XDG variables.
#include <QString>

namespace zarpel {

QString config_dir();    // $XDG_CONFIG_HOME/Velmora
QString data_dir();      // $XDG_DATA_HOME/Velmora
QString program_dir();   // $XDG_DATA_HOME/Velmora/zarpel (exchange copies live below it)
QString trace_dir();     // $XDG_CACHE_HOME/Velmora/temp, created with mode 0700

// The trace switch: on while the file "ws.dat" exists in the trace folder.
bool trace_switch_on();
// Writes a trace file into the trace folder, replacing it, in the ANSI code page with CR LF lines.
// Answers false when the file could not be written; a trace is for the technician, so a
// caller may go on without it.
bool write_trace_file(const QString& fileName, const QString& text);

}  // namespace zarpel

// The folder that the program treats as the system's configuration folder.
QString directorio_windows();
