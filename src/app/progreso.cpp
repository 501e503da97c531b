/*
 * Runs a slow step while the window keeps painting, behind a dialog that appears only after a
 * delay. corro_en_obrero moves the job to a worker thread and runs an event loop until it ends;
 * reintento_en_ventana repeats an attempt on the window's own thread and handles events between
 * tries. Both create a Vista, which joins dialog, input filter and refresh timer, and both give
 * the job the same Cancelado flag that the dialog sets. Called from another thread, they run the
 * job directly without a dialog.
 */
#include "progreso.h"

#include "espera.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace zarpel {
namespace {

// A wait shorter than this shows no dialog (it would only flicker); input is held off all the same.
constexpr int kMuestroDialogoMs = 250;
// A database lock usually passes in a moment: its dialog comes after a second.
constexpr int kMuestroBloqueoMs = 1000;
constexpr int kRefrescoMs = 200;

bool en_hilo_de_ventana() { return QThread::currentThread() == qApp->thread(); }

// Prefers the active modal dialog as parent, so that the progress dialog opens above it; null
// leaves the progress dialog without a parent.
QWidget* ventana_principal() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

class DialogoProgreso : public QDialog {
public:
    DialogoProgreso(const Espera& espera, Cancelado& cancelado)
        : QDialog(ventana_principal(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
          espera_(espera), cancelado_(cancelado) {
        setObjectName(QStringLiteral("DialogoProgreso"));
        setWindowTitle(QStringLiteral("Zarpel"));
        setWindowModality(Qt::ApplicationModal);
        auto* caja = new QVBoxLayout(this);
        paso_ = new QLabel(this);
        paso_->setObjectName(QStringLiteral("lblPaso"));
        paso_->setMinimumWidth(360);
        caja->addWidget(paso_);
        barra_ = new QProgressBar(this);
        barra_->setObjectName(QStringLiteral("barraEspera"));
        barra_->setTextVisible(false);
        // Without a limit the range is 0 to 0, which Qt shows as a busy indicator.
        barra_->setRange(0, espera.limiteMs > 0 ? espera.limiteMs : 0);
        caja->addWidget(barra_);
        if (espera.cancelable) {
            auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
            cancelar->setObjectName(QStringLiteral("btnCancelar"));
            connect(cancelar, &QPushButton::clicked, this, [this, cancelar] {
                // This only requests the cancellation: the dialog stays until the step itself
                // returns.
                cancelado_ = true;
                cancelar->setEnabled(false);
                paso_->setText(espera_.paso + QStringLiteral(": cancelando..."));
            });
            caja->addWidget(cancelar, 0, Qt::AlignRight);
        } else if (!espera.sinCancelar.isEmpty()) {
            auto* nota = new QLabel(espera.sinCancelar, this);
            nota->setObjectName(QStringLiteral("lblSinCancelar"));
            caja->addWidget(nota);
        }
        refresco();
    }

    void refresco() {
        const qint64 ms = reloj_.elapsed();
        // Once cancelled, the label is left alone so that the next tick does not overwrite the
        // "cancelando" text.
        if (!cancelado_) paso_->setText(linea_de_espera(espera_, ms));
        // QProgressBar ignores values outside its range, so the time is capped: with a limit of
        // 30000, 31000 ms shows as 30000.
        if (espera_.limiteMs > 0) barra_->setValue(static_cast<int>(std::min<qint64>(ms, espera_.limiteMs)));
    }
    qint64 esperado() const { return reloj_.elapsed(); }

protected:
    // Escape and the window's close button do what "Cancelar" does, or nothing.
    void reject() override {
        // QDialog::reject is not called, so the dialog stays open while the step still runs.
        if (espera_.cancelable) cancelado_ = true;
    }

private:
    Espera espera_;
    Cancelado& cancelado_;
    QLabel* paso_ = nullptr;
    QProgressBar* barra_ = nullptr;
    // Starts at construction, so the seconds shown include the time before the dialog became
    // visible.
    QElapsedTimer reloj_{[] { QElapsedTimer t; t.start(); return t; }()};
};

// While a step waits, input meant for anything but its dialog is dropped, and the
// windows cannot be closed.
class SinEntrada : public QObject {
public:
    explicit SinEntrada(QDialog& dialogo) : dialogo_(dialogo) { qApp->installEventFilter(this); }
    ~SinEntrada() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* destino, QEvent* e) override {
        if (!es_entrada(e->type())) return false;
        // Returning true drops the event; only the dialog and its children receive input.
        if (auto* w = qobject_cast<QWidget*>(destino)) return w != &dialogo_ && !dialogo_.isAncestorOf(w);
        // Input also arrives at the native window. Before the dialog is first shown its handle is
        // null, so every window is held off.
        if (auto* v = qobject_cast<QWindow*>(destino)) return v != dialogo_.windowHandle();
        return false;
    }

private:
    // Paint and timer events are not listed, so the windows go on drawing.
    static bool es_entrada(QEvent::Type t) {
        switch (t) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
        case QEvent::Wheel: case QEvent::ContextMenu: case QEvent::Close:
        case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
        case QEvent::TabletPress: case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }
    QDialog& dialogo_;
};

// The dialog and the input held off, for one step.
class Vista {
public:
    Vista(const Espera& espera, Cancelado& cancelado, int muestroTrasMs)
        : dialogo_(espera, cancelado), sinEntrada_(dialogo_), muestroTrasMs_(muestroTrasMs) {
        QObject::connect(&refresco_, &QTimer::timeout, &dialogo_, [this] { refresco(); });
        refresco_.start(kRefrescoMs);
    }
    ~Vista() { dialogo_.hide(); }
    void refresco() {
        // With ticks every 200 ms and a threshold of 250, the timer shows the dialog at the second
        // tick, about 400 ms in.
        if (!dialogo_.isVisible() && dialogo_.esperado() >= muestroTrasMs_) dialogo_.show();
        dialogo_.refresco();
    }

private:
    // The order matters: the filter refers to the dialog, so it is built after it and removed
    // before it is destroyed.
    DialogoProgreso dialogo_;
    SinEntrada sinEntrada_;
    int muestroTrasMs_;
    QTimer refresco_;
};

void corro_en_obrero(const Espera& espera, const Trabajo& trabajo) {
    Cancelado cancelado{false};
    if (!en_hilo_de_ventana()) {
        trabajo(cancelado);
        return;
    }
    const Vista vista(espera, cancelado, kMuestroDialogoMs);
    QEventLoop bucle;
    std::atomic<bool> listo{false};
    std::exception_ptr fallo;
    std::thread obrero([&] {
        try {
            trabajo(cancelado);
        } catch (...) {
            // An exception leaving a std::thread would end the program, so it is kept and rethrown
            // on the window's thread.
            fallo = std::current_exception();
        }
        listo = true;
        // Queued, because a direct quit before exec starts would be lost. If listo is already
        // true, exec is skipped.
        QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!listo) bucle.exec();
    // The join keeps bucle alive until the worker has finished using it, and makes fallo ready to
    // read.
    obrero.join();
    if (fallo) std::rethrow_exception(fallo);
}

void reintento_en_ventana(const Espera& espera, const Intento& intento) {
    Cancelado cancelado{false};
    if (!en_hilo_de_ventana()) {
        while (!intento(cancelado)) {
        }
        return;
    }
    Vista vista(espera, cancelado, kMuestroBloqueoMs);
    do {
        // Handles events for at most about 50 ms, then tries again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, kRefrescoMs / 4);
        vista.refresco();
    } while (!intento(cancelado));
}

}  // namespace

void instalo_progreso() { instalo_corredor(Corredor{&corro_en_obrero, &reintento_en_ventana}); }
void quito_progreso() { instalo_corredor({}); }

}  // namespace zarpel
