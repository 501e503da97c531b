// The entry tab's speed buttons: each opens a master-data dialog.
#include "tab_ingreso.h"

void TabIngreso::conecto_botones() {}
