#include "consultas_entidad.h"

#include "folders.h"

namespace zarpel::entidad {

void preparo(TImpQuery& cons, const QStringList& lineas) {
    cons.Close();
    cons.SQL() = lineas;
}

bool abro(TImpQuery& cons, const QStringList& lineas) {
    preparo(cons, lineas);
    cons.Open();
    return !cons.Eof();
}

bool hay_filas(TImpQuery& cons, const QStringList& lineas) {
    const bool hay = abro(cons, lineas);
    cons.Close();
    return hay;
}

bool ejecuto(TImpQuery& cons, const QStringList& lineas) {
    preparo(cons, lineas);
    try {
        cons.ExecSQL();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

int primer_entero(TImpQuery& cons, const QStringList& lineas) {
    const int valor = abro(cons, lineas) ? cons.Fields(0).AsInteger() : 0;
    cons.Close();
    return valor;
}

double primer_real(TImpQuery& cons, const QStringList& lineas) {
    const double valor = abro(cons, lineas) ? cons.Fields(0).AsFloat() : 0;
    cons.Close();
    return valor;
}

void lleno_lista(TImpQuery& cons, const QStringList& lineas, const QString& columnaTexto, PickList& combo) {
    combo.clear();
    abro(cons, lineas);
    while (!cons.Eof()) {
        combo.addItem(cons.FieldByName(columnaTexto).AsString(), cons.FieldByName("id").AsInteger());
        cons.Next();
    }
    cons.Close();
}

bool inserto_clave_nueva(TImpQuery& cons, const QString& tabla, int& cod) {
    try {
        cod = cons.ProximoCodigo(tabla, 0, "id");
        return true;
    } catch (const std::runtime_error&) {
        cons.Close();
        cod = 0;
        return false;
    }
}

bool guardo_registro(TImpQuery& cons, const QString& tabla, int& cod,
                     const std::function<QStringList()>& lineasUpdate) {
    bool resultado = false;
    if (cod == 0) {
        if (!inserto_clave_nueva(cons, tabla, cod)) return false;
        resultado = true;
    }
    if (ejecuto(cons, lineasUpdate())) resultado = true;
    return resultado;
}

void trazo_sentencia(const QString& archivo, const TImpQuery& cons) {
    if (trace_switch_on()) write_trace_file(archivo, cons.statementText());
}

}  // namespace zarpel::entidad
