/*
 * Answers requests for a DUA from XML files in a folder. The route parses the body into a number
 * and a year, replies 400 when either is malformed, and otherwise sends the matching file
 * converted to the ANSI code page. Without a folder or a readable file, the reply is the document
 * with an empty trip number.
 */
#include "dua_service.h"

#include "codepage.h"
#include "element_text.h"

#include <QFile>
#include <QRegularExpression>
#include <httplib.h>
#include <memory>

namespace sandbox {
namespace {

QString zeroFilled(const QString& numero) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    // "777" becomes "000777"; numbers with letters or with six or more characters stay as they
    // are.
    return digits.match(numero).hasMatch() && numero.size() < 6 ? numero.rightJustified(6, QLatin1Char('0')) : numero;
}

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n";
// Uses kDeclaration, so it has to be defined after it: constants in one file are initialised in
// order.
const QByteArray kUnknownDua = kDeclaration + "<DatosDua><NroViaje></NroViaje></DatosDua>";

// The fixture's own declaration (it names UTF-8, if anything) gives way to the one of the answer.
QString withoutDeclaration(const QString& xml) {
    static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml[^>]*\\?>\\s*"));
    QString out = xml;
    return out.remove(declaration);
}

}  // namespace

std::optional<DuaRequest> parse_dua_request(const QByteArray& body) {
    // Neither slashes nor dots are allowed, because the number becomes part of a file path.
    static const QRegularExpression numberForm(QStringLiteral("^[0-9A-Za-z]{1,20}$"));
    static const QRegularExpression yearForm(QStringLiteral("^\\d{1,4}$"));
    const QString text = zarpel::from_ansi(body);
    // A missing element reads as empty text, which the patterns below refuse.
    const QString numero = element_text(text, QStringLiteral("Dua")).value_or(QString()).trimmed();
    const QString ano = element_text(text, QStringLiteral("Ano")).value_or(QString()).trimmed();
    if (!numberForm.match(numero).hasMatch() || !yearForm.match(ano).hasMatch()) return std::nullopt;
    return DuaRequest{zeroFilled(numero), ano.toInt()};
}

QString DuaService::fixturePath(const DuaRequest& request) const {
    // Number 000777 of 2026 is read from "000777-2026.xml". The year is an integer, so leading
    // zeros in the request do not reach the name.
    return folder_ + QLatin1Char('/') + request.numero + QLatin1Char('-') + QString::number(request.ano) +
           QStringLiteral(".xml");
}

// Fixtures are kept in UTF-8; the maker's service answers in the ANSI code page.
QByteArray DuaService::answer(const DuaRequest& request) const {
    // Without this check an empty folder would give a path starting at the root, such as
    // "/000777-2026.xml".
    if (folder_.isEmpty()) return kUnknownDua;
    QFile f(fixturePath(request));
    if (!f.open(QIODevice::ReadOnly)) return kUnknownDua;
    return kDeclaration + zarpel::to_ansi(withoutDeclaration(QString::fromUtf8(f.readAll())));
}

void add_dua_service(httplib::Server& server, const Options& options) {
    // The handler outlives this function, so it holds the service through a shared pointer.
    auto service = std::make_shared<DuaService>(options.duaDir);
    server.Post(R"(/ws/wszarpeldua\.exe/datosdua)", [service](const httplib::Request& req, httplib::Response& res) {
        const auto request = parse_dua_request(QByteArray::fromStdString(req.body));
        if (!request) {
            res.status = 400;
            res.set_content("Pedido de DUA no valido", "text/plain");
            return;
        }
        res.set_content(service->answer(*request).toStdString(), "text/xml; charset=windows-1252");
    });
}

}  // namespace sandbox
