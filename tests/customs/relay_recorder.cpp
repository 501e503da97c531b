/*
 * Registers a POST route for paths under /soap/ and then starts the server, so base() works as
 * soon as the constructor returns; each request is kept as an Upload, its file fields empty
 * without a "userfile" part, under the lock that uploads() takes to copy.
 */
#include "relay_recorder.h"

namespace ct {

RelayRecorder::RelayRecorder(const std::string& answer, int status) {
    server_.server().Post("/soap/.*", [this, answer, status](const httplib::Request& req, httplib::Response& res) {
        Upload u{req.path, req.get_header_value("User-Agent"), {}, {}};
        if (req.has_file("userfile")) {
            const auto file = req.get_file_value("userfile");
            u.fileName = file.filename;
            u.file = QByteArray::fromStdString(file.content);
        }
        {
            std::lock_guard guard(lock_);
            uploads_.push_back(u);
        }
        res.status = status;
        res.set_content(answer, "text/xml");
    });
    server_.start();
}

std::vector<Upload> RelayRecorder::uploads() const {
    std::lock_guard guard(lock_);
    return uploads_;
}

}  // namespace ct
