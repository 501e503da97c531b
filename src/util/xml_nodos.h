#pragma once
// Readers of values from XML answers: child lookup that ignores namespace
// prefixes and letter case, with number and date conversion after clean-up.
#include "fecha.h"

#include <QDomNode>
#include <QString>

QString nombre_local(const QString& nombre);
QDomNode busco_nodo(const QDomNode& nodo, const QString& nombre);
QString doy_texto_nodo(const QDomNode& nodo, const QString& nombre);
int doy_entero_nodo(const QDomNode& nodo, const QString& nombre);
double doy_real_nodo(const QDomNode& nodo, const QString& nombre);
TDateTime doy_fecha_nodo(const QDomNode& nodo, const QString& nombre, const QString& formato);
