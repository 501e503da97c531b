#pragma once
// zarpelctl on a gate whose DUA service holds DUA 000123/2026 with one container, the
// sandbox running and the test's databases listed under the names the command opens.
#include "ctl_run.h"
#include "gate_test.h"

class CtlGateTest : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DuaXml dua;
        dua.contenedores.push_back({"CSQU3054383", "ML1", "20", "2"});
        serveDua("000123", 2026, dua);
        startSandbox();
        zt::list_gate_databases_for_zarpelctl(*env);
    }
};
