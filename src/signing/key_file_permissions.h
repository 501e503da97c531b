#pragma once
// Private key files must be private: like ssh, a key file that another user
// could read is refused rather than used.
#include <QString>

namespace zarpel {

// Empty when the file may be used as a key file; else the message that says why not.
QString key_file_permission_problem(const QString& path);

}  // namespace zarpel
