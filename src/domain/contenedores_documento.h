#pragma once
// The containers of one document as the document carries them. A save adds the
// containers the document does not have yet and leaves stored ones alone.
#include "imp_query.h"

#include <deque>

class TContenedor {
public:
    QString Numero;
    int Tamano = 0;
    QString Precinto1;
    QString Precinto2;
    int OrdinalSalida = 0;
    int IdMovimiento = 0;
};

class TContenedores {
public:
    TContenedor& add();
    TContenedor& Get_Item(int i) { return items_.at(static_cast<size_t>(i)); }
    const TContenedor& Get_Item(int i) const { return items_.at(static_cast<size_t>(i)); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

    // Adds the containers document `id` does not have yet; one that another
    // workstation adds at the same moment is stored once.
    void salvo(int id, TImpQuery& Cons);
    // Replaces the items with the document's stored containers, in key order.
    void cargo(int id, TImpQuery& Cons);

private:
    std::deque<TContenedor> items_;
};
