/*
 * Turns the camera's readings into a proposal for the chosen exit: containers to tick, one truck
 * plate and notices for the operator. Containers are settled one at a time as they come, while
 * plates are gathered and settled together at the end, because only one can be proposed. Both are
 * compared with the exit's planned values through cotejo, and what cannot be settled becomes a
 * notice.
 */
#include "propuesta_camara.h"

#include "expectativa.h"
#include "matricula.h"

namespace zarpel::vision {
namespace {

// Three values give "A, B y C", two give "A y B", and one comes back as it is.
QString lista_y(const QStringList& valores) {
    if (valores.size() < 2) return valores.join(QString());
    return valores.mid(0, valores.size() - 1).join(", ") + " y " + valores.last();
}

void propongo_contenedor(const Lectura& l, const SalidaElegida& salida, PropuestaCamara& p) {
    const int ordinal = salida.ordinal;
    if (ordinal == 0) {
        p.avisos << (l.dudosa ? aviso_dudoso(l)
                              : QString("Se leyo el contenedor %1: elija la salida del DUA para marcarlo").arg(l.texto));
        return;
    }
    const Cotejo c = cotejo(l, salida.contenedores);
    if (c.encaje == Encaje::Uno) {
        // The planned number is proposed, not the text read, so a doubtful reading that fits
        // exactly one container still ticks the right spelling. Two readings of the same container
        // tick it once.
        const QString propio = salida.contenedores[c.indices.front()];
        if (!p.contenedores.contains(propio)) p.contenedores << propio;
        return;
    }
    if (c.encaje == Encaje::Varios) {
        QStringList valores;
        for (int i : c.indices) valores << salida.contenedores[i];
        p.avisos << QString("%1 puede ser %2: revise el numero en la puerta")
                        .arg(l.dudosa ? texto_dudoso(l) : l.texto, lista_y(valores));
        return;
    }
    // A doubtful number is never shown whole, nor ticked: one of its characters is wrong.
    if (l.dudosa) {
        p.avisos << aviso_dudoso(l);
        return;
    }
    p.avisos << (ordinal == kDocumentoSinSalidas
                     ? QString("%1 no esta en la lista de contenedores: agreguelo con + si viaja en este camion")
                           .arg(l.texto)
                     : QString("%1 no esta en la salida %2 del DUA").arg(l.texto).arg(ordinal));
}

// A plate counts as the semi's only when it fits the semi and has no fit at all with the truck's
// planned plate. One that could be either stays a candidate for the truck.
bool es_del_semi(const Lectura& l, const SalidaElegida& salida) {
    return !salida.semi.isEmpty() && cotejo(l, {salida.semi}).encaje == Encaje::Uno &&
           (salida.matricula.isEmpty() || cotejo(l, {salida.matricula}).encaje == Encaje::Ninguno);
}

// The plate that fits the exit's wins over a surer-looking one: the others are named.
void propongo_matriculas(const std::vector<const Lectura*>& placas, const SalidaElegida& salida, PropuestaCamara& p) {
    const Lectura* elegida = nullptr;
    if (!salida.matricula.isEmpty())
        for (const Lectura* l : placas)
            if (cotejo(*l, {salida.matricula}).encaje == Encaje::Uno) {
                elegida = l;
                p.matricula = zarpel::normalizo_matricula(salida.matricula);
                p.matriculaEsperada = true;
                break;
            }
    // A doubtful plate that fits no plan is never proposed: only what is sure of it is said.
    std::vector<const Lectura*> seguras;
    for (const Lectura* l : placas) {
        // The plate matched to the plan is kept even when doubtful, because the plan supplies its
        // text.
        if (l == elegida || !l->dudosa) seguras.push_back(l);
        else p.avisos << aviso_dudoso(*l);
    }
    if (!elegida && !seguras.empty()) {
        // Without a match to the plan the first sure reading is taken, and matriculaEsperada is
        // left unset.
        elegida = seguras.front();
        p.matricula = zarpel::normalizo_matricula(elegida->texto);
        if (!salida.matricula.isEmpty() && salida.ordinal > 0)
            p.avisos << QString("La salida %1 planea %2; la camara lee %3")
                            .arg(salida.ordinal)
                            .arg(zarpel::normalizo_matricula(salida.matricula), p.matricula);
    }
    // When seguras has an entry, elegida is set, by the match or by the fallback above, so it can
    // be dereferenced here. The duplicate check looks for the exact notice text, so its wording
    // must change together with the notice below.
    for (const Lectura* l : seguras)
        // The readings come surest first: a second plate is a truck behind, or a
        // misreading, and the operator decides.
        if (l != elegida && l->texto != elegida->texto && !p.avisos.contains("Tambien se leyo la matricula " + l->texto))
            p.avisos << QString("Tambien se leyo la matricula %1").arg(l->texto);
}

}  // namespace

// The text comes from texto_dudoso rather than from the reading's own texto, which keeps a
// doubtful value from being shown as if it were sure.
QString aviso_dudoso(const Lectura& lectura) {
    if (lectura.clase == ClaseLectura::Matricula)
        return QString("%1: matricula dudosa; revise la matricula del camion").arg(texto_dudoso(lectura));
    return QString("%1: digito de control dudoso; revise el numero en la puerta").arg(texto_dudoso(lectura));
}

PropuestaCamara propongo(const std::vector<Lectura>& lecturas, const SalidaElegida& salida) {
    PropuestaCamara p;
    // These point into lecturas, which outlives them within this call.
    std::vector<const Lectura*> placas;
    for (const Lectura& l : lecturas) {
        if (l.clase == ClaseLectura::Contenedor)
            propongo_contenedor(l, salida, p);
        else if (es_del_semi(l, salida))
            p.avisos << QString("%1 es la matricula del semi o zorra, no la del camion").arg(l.texto);
        else
            placas.push_back(&l);
    }
    propongo_matriculas(placas, salida, p);
    if (lecturas.empty()) p.avisos << QString("La camara no leyo matricula ni contenedores");
    return p;
}

}  // namespace zarpel::vision
