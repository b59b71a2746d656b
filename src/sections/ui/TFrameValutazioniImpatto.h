#pragma once

// moc cannot parse the C++20 library headers the model brings in; the classes need none of it to be read.
#ifndef Q_MOC_RUN
#include "sections/SezValutazioniImpatto.h"
#endif
#include "sections/ui/CampiGdpr.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QTreeWidget;

namespace custos {
class Applicazione;
class TabellaNodi;
} // namespace custos

namespace custos::ui {

// The impact assessments (art. 35 GDPR): the list, the editor, the "is one needed?" checklist and the
// exchange with the CNIL's PIA tool.
class TFrameValutazioniImpatto final : public QWidget {
    Q_OBJECT
public:
    TFrameValutazioniImpatto(SezValutazioniImpatto& sezione, Applicazione& app, QWidget* parent = nullptr);

    void Carica();
    void Inserisci();
    void Modifica();
    void Elimina();
    void ServeValutazione();
    // Writes the selected assessment for the PIA tool; false when nothing was written.
    bool EsportaPia();
    // Adds the assessment of a PIA file as a new entry; a malformed file changes nothing.
    bool ImportaPia();

    QTreeWidget* Elenco() const { return m_elenco; }

private:
    std::optional<std::size_t> Scelta();

    SezValutazioniImpatto& m_sezione;
    Applicazione& m_app;
    QTreeWidget* m_elenco;
    QMenu* m_menu;
};

// One assessment on four tabs: the processing, the three risks, the measures, the DPO's opinion and the decision.
class TFormValutazioneImpattoInsMod final : public QDialog {
    Q_OBJECT
public:
    TFormValutazioneImpattoInsMod(const ValutazioneImpatto& voce, const std::vector<std::string>& banche,
                                  bool modifica, Interazione& interazione, QWidget* parent = nullptr);

    const ValutazioneImpatto& Voce() const { return m_voce; }
    bool Conferma();

private:
    struct CampiRischio {
        std::array<QPlainTextEdit*, 4> testi{}; // impatti, minacce, fonti, misure
        QComboBox* gravita = nullptr;
        QLineEdit* motivoGravita = nullptr;
        QComboBox* probabilita = nullptr;
        QLineEdit* motivoProbabilita = nullptr;
    };

    ValutazioneImpatto m_voce;
    Interazione& m_interazione;
    std::vector<std::pair<QLineEdit*, std::string ValutazioneImpatto::*>> m_caselle;
    std::vector<std::pair<QPlainTextEdit*, std::string ValutazioneImpatto::*>> m_testi;
    QComboBox* m_banca;
    std::array<CampiRischio, 3> m_rischi;
    QTableWidget* m_misure;
    QCheckBox* m_favorevole;
    QComboBox* m_decisione;
    QLineEdit* m_titolo;
};

// "Serve una valutazione d'impatto?": the criteria with the project's pre-answers and their reasons, the ticks
// editable, and the answer kept up to date.
class TFormServeValutazione final : public QDialog {
    Q_OBJECT
public:
    TFormServeValutazione(std::vector<CriterioImpatto> criteri, QWidget* parent = nullptr);

    QTreeWidget* Criteri() const { return m_lista; }
    QLabel* Esito() const { return m_esito; }

private:
    void Aggiorna();

    std::vector<CriterioImpatto> m_criteri;
    QTreeWidget* m_lista;
    QLabel* m_esito;
};

} // namespace custos::ui
