#pragma once

#include "sections/SezRegistroTrattamenti.h"
#include "sections/ui/CampiGdpr.h"
#include "sections/ui/FrameSezione.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace custos {
class Applicazione;
class TabellaNodi;
} // namespace custos

namespace custos::ui {

// The record of processing: a data bank chosen at the top, its entry below. A bank without an entry shows
// the defaults of a state school; the first change (or "Conferma i valori proposti") stores them.
class TFrameRegistroTrattamenti final : public FrameSezione, public SelezioneVoce {
    Q_OBJECT
public:
    TFrameRegistroTrattamenti(SezRegistroTrattamenti& modello, Applicazione& app, QWidget* parent = nullptr);

    bool SelezionaVoce(std::string_view banca) override;
    // The entry shown, as stored or as proposed.
    const Trattamento& Voce() const { return m_voce; }
    bool VoceRegistrata() const;

protected:
    void Riempi() override;

private:
    void MostraVoce();
    void MostraTabelle();
    void MostraStato();
    // Stores the entry shown (dated today) and shows what was stored.
    void Registra();
    void TestoRiga(QLineEdit* casella, std::string Trattamento::*campo);
    void DaTabelle();
    void AggiungiRiga(QTableWidget* tabella);
    void EliminaRiga(QTableWidget* tabella);
    std::string Misure() const;

    SezRegistroTrattamenti& m_registro;
    TabellaNodi& m_tabella;
    std::vector<BancaDatiProgetto> m_banche;
    std::string m_banca; // the bank shown, kept across reloads
    Trattamento m_voce;
    QComboBox* m_scelta;
    QLabel* m_stato;
    QPushButton* m_conferma;
    QTableWidget* m_basi;
    QTableWidget* m_conservazione;
    QLineEdit* m_destinatari;
    QCheckBox* m_trasferimento;
    QLineEdit* m_paesi;
    QLineEdit* m_garanzie;
    QPlainTextEdit* m_misure;
    QPushButton* m_proposte;
    QWidget* m_corpo;
};

} // namespace custos::ui
