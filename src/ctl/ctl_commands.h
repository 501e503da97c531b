#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace ctl {
struct Command {
    std::function<int(const QStringList&)> run;
    const char* help;
};
// Every command of zarpelctl; each lives in a file of its own.
std::map<QString, Command> commands();
}  // namespace ctl
