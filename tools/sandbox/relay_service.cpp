/*
 * Turns an upload into an answer: the ZIP is opened, its message parsed, then the signature and
 * the structure are checked, and the first failure becomes a rejection with a code from 0001 to
 * 0005. A message that passes is accepted, and VIAJES also receives a movement number. The
 * handlers of all the relay routes share one RelayService, so the numbering runs across them.
 */
#include "relay_service.h"

#include "codepage.h"
#include "message_check.h"
#include "relay_paths.h"
#include "signature_verifier.h"
#include "zip_entry_reader.h"
#include "route_pattern.h"

#include <QDomDocument>
#include <httplib.h>
#include <memory>

namespace sandbox {
namespace {

// The bytes the XML parser should read: a message without declaration was
// written in the ANSI code page, and a parser without one reads UTF-8.
QByteArray parserBytes(const QByteArray& entry) {
    // Trimming serves the test only; the bytes are returned with their leading blanks.
    if (entry.trimmed().startsWith("<?xml")) return entry;
    return zarpel::from_ansi(entry).toUtf8();
}

}  // namespace

std::optional<Answer> RelayService::contentProblem(const QString& code, const QByteArray& upload) const {
    const auto entry = only_zip_entry(upload);
    if (!entry) return rechazo("0002", QStringLiteral("El archivo enviado no es un ZIP con un unico mensaje"));
    // The comparison ignores the case of the entry's name but not a folder: "viajes.xml" passes
    // for VIAJES, "x/viajes.xml" does not.
    if (entry->name.toUpper() != code + QStringLiteral(".XML"))
        return rechazo("0002", QStringLiteral("No se encontro el mensaje ") + code +
                                   QStringLiteral(".xml en el archivo enviado"));
    // The parser and the signature check get the same bytes, so both judge the same text.
    const QByteArray document = parserBytes(entry->content);
    QDomDocument message;
    // The true turns on namespace processing, which fills the local names that message_problem
    // compares.
    if (!message.setContent(document, true))
        return rechazo("0003", QStringLiteral("El mensaje no es un XML valido"));
    if (!signature_valid(document, trustedCa_))
        return rechazo("0004", QStringLiteral("Firma digital invalida"),
                       QStringLiteral("El mensaje fue alterado o el certificado no es de una autoridad reconocida"));
    const QString problem = message_problem(message, code);
    if (!problem.isEmpty()) return rechazo("0005", problem);
    return std::nullopt;
}

Answer RelayService::acceptance(const QString& code) {
    if (code != QLatin1String("VIAJES")) return Answer{"N", "0000", QStringLiteral("Mensaje recibido"), {}, 0};
    // The first trip accepted gets 4501 and the next 4502; the counter is atomic because the HTTP
    // server runs handlers on several threads.
    return Answer{"N", "7700", QStringLiteral("Viaje registrado"), {}, nextMovement_++};
}

Answer RelayService::answer(const QString& code, const std::optional<QByteArray>& upload) {
    if (!upload) return rechazo("0001", QStringLiteral("No se encontro el archivo userfile en el envio"));
    if (auto problem = contentProblem(code, *upload)) return *problem;
    return acceptance(code);
}

void add_relay_service(httplib::Server& server, const Options& options) {
    // Each handler holds a copy of this pointer, which keeps the service alive after this function
    // returns.
    auto relay = std::make_shared<RelayService>(options.trustedCa);
    for (const QString& code : zarpel::relay_codes()) {
        const httplib::Server::Handler handler = [relay, code](const httplib::Request& req, httplib::Response& res) {
            std::optional<QByteArray> upload;
            // A missing part stays empty and yields 0001, while a part with no bytes goes on and
            // fails as a ZIP with 0002.
            if (req.has_file("userfile")) upload = QByteArray::fromStdString(req.get_file_value("userfile").content);
            res.set_content(dae_respuesta(relay->answer(code, upload)).toStdString(), "text/xml; charset=windows-1252");
        };
        const std::string path = routePattern(zarpel::relay_path(code));
        server.Post(path, handler);
        server.Post(path + "/desa", handler);
    }
}

}  // namespace sandbox
