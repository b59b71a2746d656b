#include "sections/ui/FrameSezione.h"

#include "sections/Elenco.h"
#include "sections/Sezione.h"
#include "shell/ui/TestoQt.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace custos::ui {

FrameSezione::FrameSezione(ModelloSezione& modello, QWidget* parent) : QWidget(parent), m_modello(modello) {}

void FrameSezione::Mostra() {
    const bool era = m_caricamento;
    m_caricamento = true;
    try {
        Riempi();
    } catch (...) {
        m_caricamento = era;
        throw;
    }
    m_caricamento = era;
}

bool FrameSezione::Cambia(const std::function<void()>& cambio) {
    if (m_caricamento) {
        return false;
    }
    cambio();
    return SalvaSezione(m_modello);
}

bool SalvaSezione(ModelloSezione& modello) {
    try {
        modello.Salva();
        return true;
    } catch (const Errore& e) {
        modello.interazione().Errore(e.what());
    } catch (const std::exception& e) {
        modello.interazione().Errore(Cp1252DaUtf8Sostituendo(e.what()));
    }
    return false;
}

QTreeWidget* CreaLista(QWidget* parent, const QString& nome, const QStringList& colonne, const QList<int>& larghezze) {
    auto* v = new QTreeWidget(parent);
    v->setObjectName(nome);
    v->setAccessibleName(nome);
    v->setColumnCount(static_cast<int>(colonne.size()));
    v->setHeaderLabels(colonne);
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setAllColumnsShowFocus(true);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->header()->setSectionsClickable(true);
    v->header()->setStretchLastSection(false);
    for (int c = 0; c < larghezze.size() && c < colonne.size(); ++c) {
        v->setColumnWidth(c, larghezze[c]);
    }
    return v;
}

void RiempiLista(QTreeWidget* vista, const Elenco& elenco) {
    const QSignalBlocker blocco(vista);
    vista->clear();
    QList<QTreeWidgetItem*> voci;
    voci.reserve(static_cast<qsizetype>(elenco.Conta()));
    for (const auto& riga : elenco.Righe()) {
        QStringList testi;
        for (const auto& cella : riga) {
            testi << Q(cella);
        }
        voci << new QTreeWidgetItem(testi);
    }
    vista->addTopLevelItems(voci);
    if (const auto s = elenco.Selezionata(); s && *s < static_cast<std::size_t>(voci.size())) {
        vista->setCurrentItem(voci[static_cast<qsizetype>(*s)]);
    }
}

} // namespace custos::ui
