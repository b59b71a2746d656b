#pragma once

#include "store/TabellaNodi.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTreeView;

namespace custos {
class Applicazione;
}

namespace custos::ui {

class ModelloNodi;
class TFrameDescrizione;
class TFramePagina;

// The project tree navigator: the tree with its toolbar and context menu on the left, the caption
// bar and the frame of the focused node on the right.
class TFrameNavigatore final : public QWidget {
    Q_OBJECT
public:
    TFrameNavigatore(Applicazione& app, QWidget* parent = nullptr);

    // A frame of the right-hand side for one node kind, with the load it runs on a node change. The load
    // runs first and `frame` hands out the frame after it, so a frame can be built when first shown.
    void RegistraFrame(int tiposin, std::function<QWidget*()> frame, std::function<void(const TNodo&)> carica);
    // Puts a frame on the right-hand side; one frame may serve several kinds and sits there once.
    void AggiungiFrame(QWidget* frame);

    // Stops the tree from following the table while an operation rewrites it; not counted.
    void SospendiNavigatore();
    // Reloads the tree from the table and follows node changes again.
    void RiprendiNavigatore();

    // Makes a node current, loading its frame.
    void RendiCorrente(int32_t codice);
    // Makes a node current without reloading its frame.
    void RitrovaNodo(int32_t codice);
    std::optional<TNodo> NodoCorrente() const;

    void InserisciNodo(int32_t icona, int32_t tipo, int32_t gruppo);
    void EliminaNodo();
    void DuplicaNodo();
    void SpostaNodo(bool giu);

    // Shows the right items of the context menu for the focused node; false when the tree is empty.
    bool AggiornaMenuContestuale();

    void ImpostaLarghezzaAlbero(int larghezza);
    QTreeView* Albero() const { return m_albero; }
    ModelloNodi* Modello() const { return m_modello; }
    QMenu* MenuContestuale() const { return m_menu; }
    TFrameDescrizione* Descrizione() const { return m_descrizione; }
    TFramePagina* Pagina() const { return m_pagina; }

signals:
    // The focused node's name, for the main window's status bar.
    void nodoCambiato(const QString& nome);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ApplicaLarghezzaAlbero();
    void CambioNodo(const QModelIndex& indice);
    void AggiornaSpostamento(const TNodo& nodo);
    void Rilascio(int32_t codice, int32_t destinazione, bool copia);
    QAction* Azione(const QString& nome, const QString& testo, const QIcon& icona);

    Applicazione& m_app;
    ModelloNodi* m_modello;
    QTreeView* m_albero;
    QWidget* m_sinistra;
    int m_larghezzaAlbero = 0; // waiting for a layout wide enough to hold it
    QLabel* m_testata;
    QStackedWidget* m_frames;
    TFrameDescrizione* m_descrizione;
    TFramePagina* m_pagina;
    QMenu* m_menu;
    QAction* m_giu = nullptr;
    QAction* m_su = nullptr;
    QAction* m_inserisci = nullptr;
    QAction* m_modifica = nullptr;
    QAction* m_elimina = nullptr;
    QAction* m_duplica = nullptr;
    bool m_sospeso = false;
    std::set<int32_t> m_espansi;
    std::map<int, std::pair<std::function<QWidget*()>, std::function<void(const TNodo&)>>> m_registrati;
};

} // namespace custos::ui
