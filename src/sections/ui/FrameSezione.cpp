/*
 * Implements the base of the section frames and the helpers they share. Mostra raises a loading
 * flag around the subclass's Riempi, and Cambia refuses changes while the flag is up, so signals
 * fired while controls are being filled never save. Outside loading, Cambia applies the change to
 * the model and saves the whole section through Tenta, which turns exceptions into messages. The
 * remaining functions build controls: a key filter installed on a text box, captions that name
 * their control, the help button, and report lists filled from an Elenco.
 */
#include "sections/ui/FrameSezione.h"

#include "sections/Elenco.h"
#include "sections/Sezione.h"
#include "sections/ui/VisteSezione.h"
#include "shell/ui/TestoQt.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace custos::ui {

FrameSezione::FrameSezione(ModelloSezione& modello, QWidget* parent) : QWidget(parent), m_modello(modello) {}

void FrameSezione::Mostra() {
    // The previous value is restored rather than cleared, so a Mostra nested inside another fill
    // leaves the outer fill still loading.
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
        // During a fill the change is not applied at all, and the result is the same false a
        // failed save gives.
        return false;
    }
    cambio();
    // A failed save does not undo cambio: the model keeps the change.
    return SalvaSezione(m_modello);
}

bool SalvaSezione(ModelloSezione& modello) {
    return Tenta(modello.interazione(), [&modello] { modello.Salva(); });
}

// Errore is caught first, so its text is shown unconverted. The text of any other std::exception
// is converted from UTF-8, with replacements, and other thrown types propagate.
bool Tenta(Interazione& interazione, const std::function<void()>& comando) {
    try {
        comando();
        return true;
    } catch (const Errore& e) {
        interazione.Errore(e.what());
    } catch (const std::exception& e) {
        interazione.Errore(Cp1252DaUtf8Sostituendo(e.what()));
    }
    return false;
}

// When the text cannot be converted, destinazione is left untouched.
bool TestoCp(const QString& testo, std::string& destinazione, Interazione& interazione) {
    const auto cp = Cp(testo);
    if (!cp) {
        interazione.Informazione("Il testo contiene caratteri che il programma non pu\xF2 memorizzare.");
        return false;
    }
    destinazione = *cp;
    return true;
}

namespace {

class FiltroEventi final : public QObject {
public:
    // Parented to the box, so the filter is destroyed with it.
    FiltroEventi(QLineEdit* casella, FiltroTasto filtro) : QObject(casella), m_casella(casella), m_filtro(std::move(filtro)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only key presses on its own box are filtered; every other event goes on normally.
        if (o != m_casella || e->type() != QEvent::KeyPress) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.size() != 1 || t.at(0).unicode() < 32 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            return false; // control keys and shortcuts pass
        }
        // The filter sees the box's text before the key is applied. If the text or the key cannot
        // be converted, the key is swallowed.
        const auto cp = Cp(m_casella->text());
        const auto tasto = Cp(t);
        if (!cp || !tasto || tasto->size() != 1) {
            return true;
        }
        const auto esito = m_filtro(*cp, (*tasto)[0]);
        // When the filter returns no character, the key is dropped.
        if (!esito) {
            return true;
        }
        if (*esito != (*tasto)[0]) {
            // The filter turned the key into another character (a comma into a point).
            QKeyEvent altro(QEvent::KeyPress, k->key(), k->modifiers(), Q(std::string(1, *esito)));
            // The replacement is sent to the same box and so passes through this filter again; if
            // the filter rejects its own output, the key is lost.
            QCoreApplication::sendEvent(m_casella, &altro);
            return true;
        }
        // The character is unchanged, so the original event reaches the box.
        return false;
    }

private:
    QLineEdit* m_casella;
    FiltroTasto m_filtro;
};

// Example: "&Nome: " loses the '&', is trimmed to "Nome:", then loses the colon, giving "Nome".
QString SenzaAcceleratori(QString testo) {
    testo.remove(QLatin1Char('&'));
    testo = testo.trimmed();
    if (testo.endsWith(QLatin1Char(':'))) {
        testo.chop(1);
    }
    return testo.trimmed();
}

} // namespace

void ApplicaFiltro(QLineEdit* casella, FiltroTasto filtro) {
    casella->installEventFilter(new FiltroEventi(casella, std::move(filtro)));
}

QLabel* Etichetta(const QString& testo, QWidget* controllo, QWidget* parent) {
    auto* l = new QLabel(testo, parent);
    if (controllo != nullptr) {
        l->setBuddy(controllo);
        controllo->setAccessibleName(SenzaAcceleratori(testo));
    }
    return l;
}

QToolButton* BottoneAiuto(QWidget* parent, const QString& nome) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Aiuto contestuale"));
    b->setAccessibleName(QStringLiteral("Aiuto contestuale"));
    b->setAutoRaise(true);
    // Reached with F1 or the context menu of the box beside it (AiutoDaTastiera), not with Tab.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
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
    v->header()->setStretchLastSection(true); // the last column takes the room left, so it is never cut
    // Never narrower than the caption: the layout's widths were measured with a smaller font.
    for (int c = 0; c < larghezze.size() && c < colonne.size(); ++c) {
        // Example: a stored width of 40 under a caption that needs 60 gives 60. Widths beyond the
        // number of columns are ignored.
        v->setColumnWidth(c, std::max(larghezze[c], v->header()->sectionSizeHint(c)));
    }
    return v;
}

void RiempiLista(QTreeWidget* vista, const Elenco& elenco, const QIcon& icona) {
    // The list's signals are blocked while it is cleared and refilled, including during the final
    // setCurrentItem, so listeners see neither the empty list nor the selection set here.
    const QSignalBlocker blocco(vista);
    vista->clear();
    QList<QTreeWidgetItem*> voci;
    voci.reserve(static_cast<qsizetype>(elenco.Conta()));
    for (const auto& riga : elenco.Righe()) {
        QStringList testi;
        for (const auto& cella : riga) {
            testi << Q(cella);
        }
        auto* voce = new QTreeWidgetItem(testi);
        if (!icona.isNull()) {
            voce->setIcon(0, icona);
        }
        voci << voce;
    }
    vista->addTopLevelItems(voci);
    AllargaPrimaColonna(vista);
    // A selected index past the last row is ignored, and the list is then left with no current
    // row.
    if (const auto s = elenco.Selezionata(); s && *s < static_cast<std::size_t>(voci.size())) {
        vista->setCurrentItem(voci[static_cast<qsizetype>(*s)]);
    }
}

} // namespace custos::ui
