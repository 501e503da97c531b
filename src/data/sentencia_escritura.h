#pragma once
// What a write statement of the program touches, read from its text: the kind, the
// table, the condition that picks its rows, and the key of a row an insert adds. The
// statements are the program's own (one clause per line, literals spliced in), so a
// small reader that knows quotes and parentheses finds them; a statement it cannot
// read is no write it audits. Every write the program makes passes through here, so
// the reader makes one pass over the text and copies only the parts it keeps.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

enum class TipoEscritura { Insercion, Modificacion, Baja, Otra };

struct Escritura {
    TipoEscritura tipo = TipoEscritura::Otra;
    QString tabla;      // as written
    QString condicion;  // after the statement's own WHERE; empty for an insert
    QStringList columnas;  // of an insert, or the columns an update sets
    QStringList valores;   // of an insert's first row, or what an update sets them to, as written
};

[[nodiscard]] Escritura leo_escritura(const QString& sql);

// Whether the text is a plain literal: a quoted text, NULL or a number.
[[nodiscard]] bool es_literal(QStringView texto);

// The value a literal stands for: a quoted text unquoted, NULL as none, a number as written.
[[nodiscard]] std::optional<QString> valor_de_literal(QStringView literal);

// One term of a condition: the column (lower case) equals one of the values (a NULL
// among them matches nothing, as in SQL).
struct Igualdad {
    QString columna;
    std::vector<std::optional<QString>> valores;
};

// A condition made only of "column = literal" and "column in (literals)" joined by AND,
// term by term; none when it has any other form (OR, a function, a sub-select...).
[[nodiscard]] std::optional<std::vector<Igualdad>> igualdades(const QString& condicion);
