// A voucher template's lines: the tags found, the review, and every line filled.
// Filling must keep the RTF's groups as balanced as the template had them.
#include "fuzz_input.h"
#include "voucher_plantilla.h"
#include "voucher_revision.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Group braces outside escapes ("\{", "\}" and "\\" are text).
int braceBalance(const QByteArray& rtf) {
    int balance = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf.at(i) == '\\') ++i;
        else if (rtf.at(i) == '{') ++balance;
        else if (rtf.at(i) == '}') --balance;
    }
    return balance;
}

VoucherDatos datos() {
    VoucherDatos d;
    d.idMovimiento = 123;
    d.ahora = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
    d.camion = QStringLiteral("A{b}\\c");
    d.chofer = QStringLiteral("Jos\u00e9 [CAMION]");
    d.contenedores = {{QStringLiteral("MSCU1234567"), QStringLiteral("PR-1"), 40}};
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> lines = fuzz::bytes(data, size).split('\n');
    (void)tags_de_plantilla(lines);
    (void)aviso_de_plantilla(QStringLiteral("fuzz.rtf"), reviso_plantilla(lines));
    static const VoucherDatos d = datos();
    for (const QByteArray& line : lines) {
        const QByteArray filled = lleno_linea(line, d);
        // A "\" that ends a line escapes whatever follows it in the template; the check starts after it.
        if (!line.endsWith('\\') && braceBalance(filled) != braceBalance(line)) {
            std::fprintf(stderr, "filling unbalanced the line:\n%s\n%s\n", line.constData(), filled.constData());
            std::abort();
        }
    }
    return 0;
}
