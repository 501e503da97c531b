#pragma once
#include <QString>

// Access kinds of a connection, in their historical order.
enum TDBAccess { BDAdo, BDSqlConn, BDFireDac, BDParadox, BDBDE, BDUnDefined, BdWebData };

// Actions of a remote data request.
enum TDBAction { DbConnect, DbActive, DbExecSql };

// What the caller asks a connection to open.
struct TDBParameters {
    QString Alias;
    QString Username;  // empty: the configured database user ("sysdba" unless set)
    QString Password;  // empty: the configured database password
    TDBAccess Tipo = BDAdo;
    QString Server;
    QString Path;      // a database file instead of a data source
    bool UniDirectional = false;
};

// Column types of schema probing.
enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftDate, ftTime, ftCurrency, ftSmallint, ftWord };
