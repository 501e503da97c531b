#pragma once
// Every modal dialog of the window opens through one runner. The window's
// runner is QDialog::exec(); a test installs one that fills the dialog's
// fields by control name, presses its buttons and returns, so no test ever
// waits on a real modal loop. Nested dialogs (the vehicle dialog's own "add"
// buttons) go through the same runner.
#include <QDialog>
#include <functional>

namespace zarpel {

// Shows the dialog modally and answers its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog& dialogo)>;

// An empty runner puts back QDialog::exec().
void set_dialog_runner(DialogRunner runner);

// True when the dialog closed with its OK button (its handler let it close).
bool run_dialog(QDialog& dialogo);

}  // namespace zarpel
