#include "carga_movimientos.h"

#include "modelo_movimientos.h"
#include "odbc.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Rows read meanwhile go to the list together at most this often, so that the window
// lays the list out and paints a handful of times a second, not once per block.
constexpr int kEntregaMs = 50;

}  // namespace

// The reading's side: its connection and the list query, used only on the reading's thread.
struct CargaMovimientos::Lector : QObject {
    std::unique_ptr<zarpel::odbc::Connection> db;
    std::unique_ptr<ListaMovimientos> lista;
};

CargaMovimientos::CargaMovimientos(const zarpel::odbc::Connection& gate, ModeloMovimientos& modelo, QObject* parent)
    : QObject(parent), modelo_(modelo), lector_(std::make_unique<Lector>()), hilo_(new QThread(this)),
      turno_(std::make_shared<std::atomic<int>>(0)) {
    lector_->db = gate.streamingTwin();
    lector_->lista = std::make_unique<ListaMovimientos>(*lector_->db);
    hilo_->setObjectName(QStringLiteral("lista de movimientos"));
    lector_->moveToThread(hilo_);
    hilo_->start();
}

CargaMovimientos::~CargaMovimientos() {
    ++*turno_;
    hilo_->quit();
    hilo_->wait();
}

void CargaMovimientos::busco(const PedidoLista& pedido) {
    const int turno = ++*turno_;
    cargando_ = true;
    total_ = 0;
    modelo_.vacio();
    Lector* lector = lector_.get();
    const auto vigente = turno_;
    QMetaObject::invokeMethod(lector, [this, lector, vigente, turno, pedido] {
        if (*vigente != turno) return;  // another search came meanwhile
        // Sends what was read to the window's thread, where the list lives.
        const auto entrego = [this, turno](std::vector<FilaMovimiento>&& filas, int total) {
            auto paquete = std::make_shared<std::vector<FilaMovimiento>>(std::move(filas));
            QMetaObject::invokeMethod(
                this, [this, turno, paquete, total] { recibo(turno, std::move(*paquete), total); }, Qt::QueuedConnection);
        };
        try {
            if (!lector->db->isOpen()) lector->db->open();
            std::vector<FilaMovimiento> juntas;
            int total = 0;
            QElapsedTimer reloj;
            bool primera = true;
            lector->lista->listo(pedido, [&](std::vector<FilaMovimiento>&& filas, int cuantas) {
                if (*vigente != turno) return false;
                total = cuantas;
                if (juntas.empty()) juntas = std::move(filas);
                else juntas.insert(juntas.end(), std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
                // The first screenful goes at once; the rest in a few large steps.
                if (primera || reloj.elapsed() >= kEntregaMs) {
                    entrego(std::move(juntas), total);
                    juntas = {};
                    reloj.start();
                    primera = false;
                }
                return true;
            });
            entrego(std::move(juntas), total);
            QMetaObject::invokeMethod(this, [this, turno] { termino(turno, nullptr); }, Qt::QueuedConnection);
        } catch (...) {
            QMetaObject::invokeMethod(
                this, [this, turno, fallo = std::current_exception()] { termino(turno, fallo); }, Qt::QueuedConnection);
        }
    });
}

void CargaMovimientos::recibo(int turno, std::vector<FilaMovimiento>&& filas, int total) {
    if (turno != *turno_) return;
    if (total_ == 0 && total > 0) modelo_.reservo(total);
    total_ = total;
    modelo_.agrego(std::move(filas));
    emit avance(modelo_.rowCount(), total_);
}

void CargaMovimientos::termino(int turno, std::exception_ptr fallo) {
    if (turno != *turno_) return;
    cargando_ = false;
    emit terminada(fallo);
}
