#pragma once
// The movement list read off the window's thread, on a gate connection of its own: the
// window keeps painting and takes clicks while the rows come, and each block of rows
// reaches the list as soon as it is read.
#include "lista_movimientos.h"

#include <QObject>
#include <atomic>
#include <exception>
#include <memory>

class ModeloMovimientos;
class QThread;

namespace zarpel::odbc {
class Connection;
}

class CargaMovimientos : public QObject {
    Q_OBJECT
public:
    // `gate` is the window's gate connection, whose data source the reading opens again.
    CargaMovimientos(const zarpel::odbc::Connection& gate, ModeloMovimientos& modelo, QObject* parent = nullptr);
    // Stops a reading under way and waits for its thread.
    ~CargaMovimientos() override;

    // Empties the list and reads it again; a reading still under way is dropped.
    void busco(const PedidoLista& pedido);
    bool cargando() const { return cargando_; }

signals:
    // Rows in the list so far, of how many the filter chose.
    void avance(int hechas, int total);
    // The reading ended; `fallo` holds what stopped it, if anything did.
    void terminada(std::exception_ptr fallo);

private:
    struct Lector;
    void recibo(int turno, std::vector<FilaMovimiento>&& filas, int total);
    void termino(int turno, std::exception_ptr fallo);

    ModeloMovimientos& modelo_;
    std::unique_ptr<Lector> lector_;  // lives on hilo_
    QThread* hilo_ = nullptr;
    std::shared_ptr<std::atomic<int>> turno_;  // the reading whose rows the list takes
    bool cargando_ = false;
    int total_ = 0;
};
