// The plate test of a vehicle dialog: another active vehicle with the plate is a
// duplicate, the vehicle itself and deactivated vehicles are not.
#include "domain_fixture.h"
#include "pt_camiones.h"

namespace {

class MatriculaPropia : public DomainTest {};

TEST_P(MatriculaPropia, OnlyAnotherActiveVehicleHoldsThePlate) {
    exec("insert into camiones (id, matricula, activo) values (1, 'STP1001', 1)");
    exec("insert into camiones (id, matricula, activo) values (2, 'STP1002', 1)");
    exec("insert into camiones (id, matricula, activo) values (3, 'BAJ0001', 0)");
    Camiones c(gate.get());
    struct Caso {
        const char* matricula;
        int excepto;
        bool existe;
    } casos[] = {
        {"STP1001", 0, true},   // a new vehicle: every active vehicle counts
        {"STP1001", 1, false},  // the vehicle keeps its own plate
        {"STP1001", 2, true},   // another vehicle renamed onto it
        {"BAJ0001", 0, false},  // deactivated vehicles free their plate
        {"NUE0001", 0, false},
        {"O'NEIL", 0, false},   // quoted like every text
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(c.existeMatricula(caso.matricula, caso.excepto), caso.existe) << caso.matricula << " " << caso.excepto;
}

ZT_DOMAIN_ENGINES(MatriculaPropia);

}  // namespace
