/*
 * Holds one replaceable runner, looked up again at each run_dialog call, with exec() used while it
 * is empty.
 */
#include "dialog_runner.h"

namespace zarpel {
namespace {
DialogRunner& runner() {
    static DialogRunner r;
    return r;
}
}  // namespace

void set_dialog_runner(DialogRunner r) { runner() = std::move(r); }

bool run_dialog(QDialog& dialogo) {
    const int resultado = runner() ? runner()(dialogo) : dialogo.exec();
    return resultado == QDialog::Accepted;
}

}  // namespace zarpel
