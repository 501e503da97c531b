#pragma once
// The remote data service: runs each request against the ODBC data source the
// sandbox was given, logging in with the request's user and password, and
// answers in the service's XML forms (login "Error", query "Fields"/"Data",
// statement "Error" with the rows it touched). Every request opens its own
// connection, as a stateless web service would.
#include "data_request.h"
#include "sandbox_options.h"

#include <QByteArray>
#include <QString>

namespace httplib {
class Server;
}

namespace sandbox {

class DataService {
public:
    // `dsn` is the data source behind the service; requests must name it as their alias.
    explicit DataService(QString dsn) : dsn_(std::move(dsn)) {}

    // The answer document (UTF-16 text; the route sends it in the ANSI code page).
    QString answer(const DataRequest& request) const;

private:
    QString dsn_;
};

void add_data_service(httplib::Server& server, const Options& options);

}  // namespace sandbox
