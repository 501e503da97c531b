#pragma once
// A port on 127.0.0.1 with nothing listening on it (bound and released at once):
// a service that cannot be reached, or a free port for a helper server.
namespace zt {
int closed_port();
}  // namespace zt
