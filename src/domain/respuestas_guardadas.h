#pragma once
// The relay's answer to a trip, kept durably before it is applied, so that an
// acceptance whose writing fails is not lost: the next try applies the kept answer
// and sends nothing. It is kept in the trip's row, committed on its own; when the
// database refuses even that, in a file of the program's folder ("respuestas_dna",
// one per movement), which only this workstation reads.
#include <QString>
#include <optional>

class EnviosDna;

class RespuestasGuardadas {
public:
    // `carpeta` empty: the program's folder.
    explicit RespuestasGuardadas(EnviosDna& envios, QString carpeta = {});

    // Keeps `texto` as the answer of the movement's trip. False when neither the row
    // nor the file could hold it; `error` then says why.
    [[nodiscard]] bool guardo(int idMovimiento, const QString& texto, QString& error);
    // The answer kept and not applied yet, from the row or else the file.
    [[nodiscard]] std::optional<QString> pendiente(int idMovimiento);
    // The answer was applied and committed: the file, if any, goes.
    void aplicada(int idMovimiento);

private:
    QString archivo(int idMovimiento) const;

    EnviosDna& envios_;
    QString carpeta_;
};
