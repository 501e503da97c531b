/*
 * Keeps a label's text in one of two shades, chosen by how light its window colour is, and chooses
 * again when the palette changes. The filter is a child of the label, so it dies with it and needs
 * no owner.
 */
#include "tinta.h"

#include <QEvent>
#include <QLabel>

namespace zarpel {
namespace {

class Tinta : public QObject {
public:
    Tinta(QLabel* etiqueta, const QColor& claro, const QColor& oscuro)
        : QObject(etiqueta), etiqueta_(etiqueta), claro_(claro), oscuro_(oscuro) {
        pinto();
        etiqueta->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == etiqueta_ && !pintando_ &&
            (evento->type() == QEvent::PaletteChange || evento->type() == QEvent::ApplicationPaletteChange))
            pinto();
        return QObject::eventFilter(objeto, evento);
    }

private:
    void pinto() {
        // setPalette sends the label a PaletteChange of its own; the flag stops eventFilter from
        // calling pinto again without end.
        pintando_ = true;
        QPalette p = etiqueta_->palette();
        const bool oscuro = p.color(QPalette::Window).lightness() < 128;
        p.setColor(QPalette::WindowText, oscuro ? oscuro_ : claro_);
        etiqueta_->setPalette(p);
        pintando_ = false;
    }

    QLabel* etiqueta_;
    QColor claro_, oscuro_;
    bool pintando_ = false;
};

}  // namespace

void tinta_legible(QLabel* etiqueta, const QColor& sobreClaro, const QColor& sobreOscuro) {
    new Tinta(etiqueta, sobreClaro, sobreOscuro);
}

}  // namespace zarpel
