#pragma once
// Filling the tags of the voucher template. A tag is "[" + name + "]" on one line;
// the value takes at most the tag's width (brackets and inner blanks included), and
// a tag without a value becomes blanks of that width. Lines keep the template's own
// bytes (Windows-1252 RTF), so nothing outside the tags changes.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// What a voucher shows of one movement; an empty optional leaves its tags blank.
struct VoucherDatos {
    int idMovimiento = 0;
    QDateTime ahora;                       // FECHA and HORA
    std::optional<QDateTime> llegada;      // FLLEGADA and HLLEGADA
    std::optional<QString> documento;      // description of the document's type
    std::optional<int> idDocumento;
    std::optional<QString> numero;
    std::optional<int> ano;
    struct Contenedor {
        QString numero;
        std::optional<QString> precinto;
        std::optional<int> tamano;
    };
    QList<Contenedor> contenedores;        // in the order the movement lists them
    std::optional<QString> empresaTransporte;
    std::optional<QString> verificador;
    std::optional<QString> camion;
    std::optional<QString> chofer;
    std::optional<QString> codDespachante;
    std::optional<QString> nombreDespachante;
};

// A movement's voucher as generated: the filled file beside its template, and what
// the template's check found (leftover tags a word processor broke; empty when
// nothing). The voucher prints all the same: the warning is the deposit's to mend,
// and whoever prints the voucher shows it.
struct [[nodiscard]] VoucherGenerado {
    QString archivo;
    QString plantilla;
    QString aviso;
};

// The template's file name in the voucher folder, and its path there.
inline const QString kPlantillaVoucher = QStringLiteral("voucherzarpel.rtf");
QString ruta_plantilla_voucher(const QString& directorio);

// The tags the voucher fills; CODIGO is the movement's code (and barcode).
const QStringList& nombres_de_tags();

// A bracketed span of one line: from its "[" to one past the next "]".
struct SpanDeTag {
    qsizetype inicio;
    qsizetype fin;
};
std::optional<SpanDeTag> proximo_tag(const QByteArray& linea, qsizetype desde);
// The upper-cased name between the brackets, blanks trimmed.
QString nombre_de_tag(const QByteArray& span);
// Whether a span holds RTF group braces: a word processor split the tag into runs, or
// formatted part of it. Such a span is never replaced: blanking it would unbalance the groups.
bool tiene_llaves_rtf(const QByteArray& span);

// The upper-cased names of the tags a template holds.
QSet<QString> tags_de_plantilla(const QList<QByteArray>& lineas);

// The value of one tag (before cutting to the width); nullopt when unknown or missing.
std::optional<QString> valor_de_tag(const QString& nombre, int ancho, const VoucherDatos& datos);

// One template line with every tag replaced. Inserted values are never searched for
// tags again, and a "[" without a "]" after it, or a span holding RTF braces, is left
// as it stands. A backslash, "{" or "}" in a value is escaped, so it prints as itself
// instead of changing the RTF.
QByteArray lleno_linea(const QByteArray& linea, const VoucherDatos& datos);
