#pragma once
// The DUA service: answers each request for a DUA number and year with the
// fixture file "<number>-<year>.xml" of its folder (the number zero-filled to
// six digits), sent in the ANSI code page as the maker's service sends it.
// A DUA without a file answers with an empty "NroViaje", as the service does
// for a DUA it does not have.
#include "sandbox_options.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace httplib {
class Server;
}

namespace sandbox {

struct DuaRequest {
    QString numero;
    int ano = 0;
};

// Number and year of a request body; empty when the body is not a DUA request
// or the number is not one (digits and letters only, so it can name a file).
std::optional<DuaRequest> parse_dua_request(const QByteArray& body);

class DuaService {
public:
    explicit DuaService(QString folder) : folder_(std::move(folder)) {}

    // The answer document in the ANSI code page.
    QByteArray answer(const DuaRequest& request) const;
    QString fixturePath(const DuaRequest& request) const;

private:
    QString folder_;
};

void add_dua_service(httplib::Server& server, const Options& options);

}  // namespace sandbox
