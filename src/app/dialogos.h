#pragma once
// The real dialogs behind util's seams: error and information boxes, the
// yes/no question, the error-report window, the busy pointer, the certificate
// password and the print dialog and preview. Tests install answers instead.
class QWidget;

void instalo_dialogos(QWidget* ventana);
