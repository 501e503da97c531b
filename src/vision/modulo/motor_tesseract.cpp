// The reading module: Tesseract's recognition of printed text (its line model, the
// English data: capital letters and digits are all a gate needs) and Leptonica's skew
// search, behind the interface the program loads at its first reading.
#include "motor_lectura.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <omp.h>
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


constexpr int kPlazoMiradaMs = 1000;

class MotorTesseract final : public MotorLectura {
public:
    MotorTesseract() : api_(std::make_unique<tesseract::TessBaseAPI>()) {
        if (api_->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &kVariablesInicio, &kValoresInicio,
                       false) != 0) {
            error_ = QString("No se puede iniciar el reconocimiento de texto: faltan sus datos en ingles "
                             "(paquete tesseract-ocr-eng)");
            api_.reset();
            return;
        }
        api_->SetVariable("tessedit_char_whitelist", kCaracteres);
        // Its notes ("Empty page", resolution estimates) are not the operator's business, nor
        // are the image library's complaints about a box its layout analysis clipped.
        api_->SetVariable("debug_file", "/dev/null");
        setMsgSeverity(L_SEVERITY_NONE);
    }
    ~MotorTesseract() override {
        if (api_) api_->End();
    }

    QString error() const override { return error_; }
    std::vector<Palabra> palabras(const QImage& gris, Corte corte) override;
    double giro(const QImage& trazos) override;

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
    QString error_;
};

tesseract::PageSegMode modo(Corte corte) {
    switch (corte) {
    case Corte::Paginas: return tesseract::PSM_AUTO;
    case Corte::Bloque: return tesseract::PSM_SINGLE_BLOCK;
    case Corte::Disperso: return tesseract::PSM_SPARSE_TEXT;
    case Corte::Linea: return tesseract::PSM_SINGLE_LINE;
    }
    return tesseract::PSM_AUTO;
}

std::vector<Palabra> MotorTesseract::palabras(const QImage& gris, Corte corte) {
    std::vector<Palabra> encontradas;
    if (!api_ || gris.isNull()) return encontradas;
    // One recognition thread: Qt loads the thread pool's library with the program, before
    // any limit of ours could be read from the environment, and the recognition's loops
    // ask for ten threads each, which spend twice the processor for nothing while the
    // window and the database wait. With no parallel level active the loops run on the
    // calling thread alone (its own setting: each reading thread makes it).
    omp_set_max_active_levels(0);
    api_->SetPageSegMode(modo(corte));
    api_->SetImage(gris.constBits(), gris.width(), gris.height(), 1, int(gris.bytesPerLine()));
    // A camera still carries no resolution; text size is what the recognition needs.
    api_->SetSourceResolution(300);
    // A picture full of grain gives the layout analysis thousands of blots to sort, and a
    // look at it could take a minute: past its time a look gives what it read so far.
    tesseract::ETEXT_DESC monitor;
    monitor.set_deadline_msecs(kPlazoMiradaMs);
    if (api_->Recognize(&monitor) != 0) return encontradas;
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


// The angle of the strokes' lines, by Leptonica's sweep and search; the recognition
// follows a line turned a few degrees, but loses its last characters when the line
// climbs or falls by more than a character's height over its length.
constexpr float kGiroMaximo = 8.0f;
constexpr float kConfianzaGiroMinima = 1.0f;

double MotorTesseract::giro(const QImage& trazos) {
    if (trazos.isNull()) return 0.0;
    PIX* pix = pixCreate(trazos.width(), trazos.height(), 1);
    l_uint32* datos = pixGetData(pix);
    const int palabras_por_linea = pixGetWpl(pix);
    for (int y = 0; y < trazos.height(); ++y) {
        const uchar* t = trazos.constScanLine(y);
        l_uint32* linea = datos + size_t(y) * size_t(palabras_por_linea);
        for (int x = 0; x < trazos.width(); ++x)
            if (t[x] == 0) SET_DATA_BIT(linea, x);
    }
    l_float32 angulo = 0, confianza = 0;
    const bool hallado = pixFindSkewSweepAndSearch(pix, &angulo, &confianza, 4, 2, kGiroMaximo, 0.5f, 0.05f) == 0;
    pixDestroy(&pix);
    return hallado && confianza >= kConfianzaGiroMinima ? double(angulo) : 0.0;
}

}  // namespace
}  // namespace zarpel::vision

extern "C" __attribute__((visibility("default"))) zarpel::vision::MotorLectura* zarpel_motor_lectura_nuevo() {
    return new zarpel::vision::MotorTesseract();
}
