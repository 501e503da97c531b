/*
 * Fills trucks, documents, movements and containers through insert_rows, each table before the
 * ones that refer to it, with links worked out from the row number instead of read back, so the
 * formulas of the four inserts must change together.
 */
#pragma once
// The rows of the movement-list benchmarks: 10,000 movements (or as many as asked) in
// March 2024, four to a document, in every state but "FIN", each with a tractor of 500
// and two containers.
#include "database_bench.h"

namespace zb {

constexpr int kMovements = 10000;
constexpr int kMovementsPerDocument = 4;
constexpr int kTrucks = 500;

inline void insert_movement_rows(TImpQuery& q, int movements = kMovements) {
    insert_rows(q, "insert into camiones (id, matricula, activo)", kTrucks,
                [](int i) { return QString("(%1, 'SAB %1', 1)").arg(i); });
    insert_rows(q, "insert into documentos (id, numero, tipo, ano, numeroDeViaje)", movements / kMovementsPerDocument,
                [](int i) { return QString("(%1, '%2', 19, 2024, 'V%1')").arg(i).arg(i, 6, 10, QChar('0')); });
    const char* estados[] = {"PEN", "ING", "VER", "ADM", "SAL"};
    insert_rows(q,
                "insert into movimientos (id, IdDocumento, ordinalDNA, matriculaCamion, matriculaZorra, "
                "fechaentrada, horaentrada, estado)",
                movements, [&](int i) {
                    // Row numbers are taken to start at 1. Movement 5 gets document 2, ordinal 1,
                    // truck 6, day 06 and state "PEN"; the day stays within 01 to 28, and the
                    // truck within the ids 1 to kTrucks inserted above.
                    return QString("(%1, %2, %3, %4, 0, '202403%5', '08:00:00', '%6')")
                        .arg(i)
                        .arg((i - 1) / kMovementsPerDocument + 1)
                        .arg((i - 1) % kMovementsPerDocument + 1)
                        .arg(i % kTrucks + 1)
                        .arg(i % 28 + 1, 2, 10, QChar('0'))
                        .arg(estados[i % 5]);
                });
    // Rows 2m-1 and 2m belong to movement m: containers 9 and 10 both give mov 5, hence document
    // 2, the same one that movement 5 carries.
    insert_rows(q, "insert into contenedores (id, dua, numero, tamano, idMovimiento)", 2 * movements, [](int i) {
        const int mov = (i + 1) / 2;
        return QString("(%1, %2, 'ABCD-%3-%4', 20, %5)")
            .arg(i)
            .arg((mov - 1) / kMovementsPerDocument + 1)
            .arg(i, 6, 10, QChar('0'))
            .arg(i % 10)
            .arg(mov);
    });
}

}  // namespace zb
