#pragma once
// The real dialogs behind util's seams: error and information boxes, the
// yes/no question, the error-report window, the busy pointer, the certificate
// password and the print dialog and preview. Tests install answers instead.
// Installed before the main window exists, so that a failed start-up is shown;
// each dialog belongs to the window active when it opens.
void instalo_dialogos();
