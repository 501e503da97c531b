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
    do {
        Palabra p;
        p.texto = texto_de(*it);
        if (p.texto.isEmpty()) continue;
        int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
        if (!it->BoundingBox(tesseract::RIL_WORD, &izquierda, &arriba, &derecha, &abajo)) continue;
        p.caja = QRect(QPoint(izquierda, arriba), QPoint(derecha - 1, abajo - 1));
        p.confianza = int(it->Confidence(tesseract::RIL_WORD) + 0.5f);
        encontradas.push_back(p);
    } while (it->Next(tesseract::RIL_WORD));
    api_->Clear();
    return encontradas;
}

}  // namespace zarpel::vision
