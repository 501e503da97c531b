#include "reconocedor_texto.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <string>

namespace zarpel::vision {
namespace {

// Numbers and plates are capitals and digits; the dash joins groups on some plates. The
// space must be allowed too: without it the line model runs the groups together and
// gives no confidence for them.
constexpr const char* kCaracteres = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789- ";

// Codes are not words: the dictionaries would only pull them towards English.
const std::vector<std::string> kVariablesInicio{"load_system_dawg", "load_freq_dawg"};
const std::vector<std::string> kValoresInicio{"0", "0"};

struct Simbolo {
    QString texto;
    QRect caja;
};

// A character at a word's end much taller than the word's others is the side of a
// plate's frame or a bar beside it, read as "I", "L" or "1".
constexpr double kMasAltoQueSusVecinos = 1.6;

// A word's text and box from its characters: the box is that of its letters and digits,
// so that a dash or a frame read beside them does not make the word taller than its line.
void completo(Palabra& p, std::vector<Simbolo> simbolos) {
    if (simbolos.size() >= 3) {
        std::vector<int> altos;
        for (const Simbolo& s : simbolos) altos.push_back(s.caja.height());
        std::nth_element(altos.begin(), altos.begin() + altos.size() / 2, altos.end());
        const double tope = altos[altos.size() / 2] * kMasAltoQueSusVecinos;
        while (simbolos.size() > 2 && simbolos.front().caja.height() > tope) simbolos.erase(simbolos.begin());
        while (simbolos.size() > 2 && simbolos.back().caja.height() > tope) simbolos.pop_back();
    }
    for (const Simbolo& s : simbolos) {
        p.texto += s.texto;
        if (s.texto.isEmpty() || !s.texto.at(0).isLetterOrNumber()) continue;
        p.caja = p.caja.isNull() ? s.caja : p.caja.united(s.caja);
    }
}

}  // namespace

ReconocedorTexto::ReconocedorTexto() : api_(std::make_unique<tesseract::TessBaseAPI>()) {
    if (api_->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &kVariablesInicio, &kValoresInicio,
                   false) != 0) {
        error_ = QString("No se puede iniciar el reconocimiento de texto: faltan sus datos en ingles "
                         "(paquete tesseract-ocr-eng)");
        return;
    }
    api_->SetVariable("tessedit_char_whitelist", kCaracteres);
    // Its notes ("Empty page", resolution estimates) are not the operator's business, nor
    // are the image library's complaints about a box its layout analysis clipped.
    api_->SetVariable("debug_file", "/dev/null");
    setMsgSeverity(L_SEVERITY_NONE);
}

ReconocedorTexto::~ReconocedorTexto() {
    if (api_) api_->End();
}

std::vector<Palabra> ReconocedorTexto::palabras(const QImage& gris, Corte corte) {
    std::vector<Palabra> encontradas;
    if (!error_.isEmpty() || gris.isNull()) return encontradas;
    api_->SetPageSegMode(corte == Corte::Paginas  ? tesseract::PSM_AUTO
                         : corte == Corte::Bloque ? tesseract::PSM_SINGLE_BLOCK
                                                  : tesseract::PSM_SPARSE_TEXT);
    api_->SetImage(gris.constBits(), gris.width(), gris.height(), 1, int(gris.bytesPerLine()));
    // A camera still carries no resolution; text size is what the recognition needs.
    api_->SetSourceResolution(300);
    if (api_->Recognize(nullptr) != 0) return encontradas;
    std::unique_ptr<tesseract::ResultIterator> it(api_->GetIterator());
    if (!it) return encontradas;
    std::vector<std::vector<Simbolo>> simbolos;
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_WORD)) {
            Palabra p;
            p.confianza = int(it->Confidence(tesseract::RIL_WORD) + 0.5f);
            encontradas.push_back(p);
            simbolos.emplace_back();
        }
        if (encontradas.empty()) continue;
        std::unique_ptr<char[]> t(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
        if (!t || !t[0] || !it->BoundingBox(tesseract::RIL_SYMBOL, &izquierda, &arriba, &derecha, &abajo)) continue;
        simbolos.back().push_back(
            {QString::fromUtf8(t.get()).trimmed(), QRect(QPoint(izquierda, arriba), QPoint(derecha - 1, abajo - 1))});
    } while (it->Next(tesseract::RIL_SYMBOL));
    for (size_t i = 0; i < encontradas.size(); ++i) completo(encontradas[i], simbolos[i]);
    std::erase_if(encontradas, [](const Palabra& p) { return p.texto.isEmpty() || p.caja.isNull(); });
    api_->Clear();
    return encontradas;
}

}  // namespace zarpel::vision
