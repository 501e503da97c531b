#include "reconocedor_texto.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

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

QString texto_de(tesseract::ResultIterator& it) {
    std::unique_ptr<char[]> t(it.GetUTF8Text(tesseract::RIL_WORD));
    return t ? QString::fromUtf8(t.get()).trimmed() : QString();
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
    // Its notes ("Empty page", resolution estimates) are not the operator's business.
    api_->SetVariable("debug_file", "/dev/null");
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
    // A word's box is that of its letters and digits: a plate's frame read as a dash
    // or a bar beside the characters would make the word taller than its line.
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_WORD)) {
            Palabra p;
            p.texto = texto_de(*it);
            p.confianza = int(it->Confidence(tesseract::RIL_WORD) + 0.5f);
            encontradas.push_back(p);
        }
        if (encontradas.empty()) continue;
        std::unique_ptr<char[]> t(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        const QChar c = t && t[0] ? QChar::fromLatin1(t[0]) : QChar();
        int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
        if (!c.isLetterOrNumber() || !it->BoundingBox(tesseract::RIL_SYMBOL, &izquierda, &arriba, &derecha, &abajo))
            continue;
        QRect& caja = encontradas.back().caja;
        const QRect simbolo(QPoint(izquierda, arriba), QPoint(derecha - 1, abajo - 1));
        caja = caja.isNull() ? simbolo : caja.united(simbolo);
    } while (it->Next(tesseract::RIL_SYMBOL));
    std::erase_if(encontradas, [](const Palabra& p) { return p.texto.isEmpty() || p.caja.isNull(); });
    api_->Clear();
    return encontradas;
}

}  // namespace zarpel::vision
