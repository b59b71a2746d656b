#pragma once

#include "report/OpzioniStampa.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace custos {
class Applicazione;
struct StatoDocumenti;
} // namespace custos

namespace custos::ui {

// "Opzioni di stampa": the manual, its annexes or both. "&OK" closes the dialog; the caller then
// runs `Produci` so that the documents are made with the dialog out of the way.
class TFormOpzioniStampa final : public QDialog {
    Q_OBJECT
public:
    TFormOpzioniStampa(Applicazione& app, StatoDocumenti& stato, QWidget* parent = nullptr);

    ModoStampa Modo() const;
    std::array<bool, kNumAllegati> Spunte() const;
    void SpuntaTutti(bool spunta);
    // The print options' "&OK" over the choices made; false when cancelled or failed.
    bool Produci();

    QGroupBox* Gruppo() const { return m_gruppo; }

private:
    void AggiornaGruppo();

    Applicazione& m_app;
    StatoDocumenti& m_stato;
    QRadioButton* m_con;
    QRadioButton* m_senza;
    QRadioButton* m_solo;
    QGroupBox* m_gruppo;
    std::array<QCheckBox*, kNumAllegati> m_caselle{};
};

// The "Crea relazione" command: the dialog, then the documents.
void CreaRelazione(Applicazione& app, StatoDocumenti& stato, QWidget* parent);

} // namespace custos::ui
