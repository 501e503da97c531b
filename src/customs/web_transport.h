#pragma once
// Sends the remote data requests of the data layer over this layer's transport.
namespace zarpel {

// Installs the poster of the remote data requests: one transport, made now
// (it reads the proxy settings once), carries every request of the run.
// The program and its command-line companion call it at start.
void install_web_transport();

}  // namespace zarpel
