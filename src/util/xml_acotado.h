#pragma once
// Answers that come from the network are built into a DOM tree only when they are no
// larger and no deeper than any real answer can be: a broken or hostile peer must not
// make the workstation build a tree of gigabytes or nest without end. The depth is
// measured on a stream reader, which builds nothing, before the tree is built.
#include <QDomDocument>
#include <QString>

struct LimitesXml {
    qsizetype maxCaracteres;
    int maxProfundidad;  // element nesting, the root being 1
};

// Real answers nest a handful of elements; this leaves room for any envelope around them.
inline constexpr int kMaxProfundidadRespuesta = 32;

struct [[nodiscard]] LecturaXml {
    enum Estado { Leido, NoEsXml, Excede };
    Estado estado = NoEsXml;
    QString motivo;  // Excede: what the answer went beyond, naming `fuente`, for the operator
};

// Reads `texto` into `doc` when it keeps within `limites`; `fuente` names the answer
// ("La respuesta del servicio de DUA") in the reason of a refusal.
LecturaXml leo_xml_acotado(QDomDocument& doc, const QString& texto, const LimitesXml& limites,
                           const QString& fuente);
