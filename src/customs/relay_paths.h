#pragma once
// Where the maker's relay takes each kind of customs exchange.
#include <QString>
#include <QStringList>

namespace zarpel {

// The relay path of an exchange code (compared upper-cased); empty for an unknown code.
QString relay_path(const QString& codigo);
// Every exchange code the relay knows, in table order.
QStringList relay_codes();
// The relay's base address: the setting "RELAYHOST", plain HTTP when it names no scheme.
QString relay_host();
// Base address, path of the code and, in development, "/desa"; empty for an unknown code.
QString relay_address(const QString& codigo, bool desarrollo);

}  // namespace zarpel
