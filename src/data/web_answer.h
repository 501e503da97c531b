#pragma once
// Reading the answers of the remote data service into the shapes the query
// object and the connection use for every other kind.
#include "odbc.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <optional>

namespace zarpel::web {

// The root element of an answer; empty when the text is not well-formed XML;
// runtime_error when it is larger or deeper than any real answer (xml_acotado.h).
std::optional<QDomElement> root_of(QDomDocument& doc, const QString& answer);

// The service's refusal: a child "Error" whose integer value is not 0, with the
// text of "Message", the SQLSTATE of "SqlState" and the driver's code of
// "NativeError" when the service gives them.
// Nothing when "Error" is 0, empty or absent.
std::optional<odbc::OdbcError> error_of(const QDomElement& root);

// The root of an answer the service must give: runtime_error when there is no
// answer or it is not XML, the refusal (error_of) as an OdbcError.
QDomElement checked_root(QDomDocument& doc, const QString& answer);

// The column kind of a "FieldType" name. Names outside the service's set keep
// their values as text, so nothing the service sends is lost.
odbc::ColumnKind column_kind(const QString& fieldType);

// The columns of "Fields" and the rows of "Data". A value for a column that
// "Fields" does not define is left out; a row without a value for a column
// leaves it NULL.
odbc::ResultSet result_of(const QDomElement& root);

}  // namespace zarpel::web
