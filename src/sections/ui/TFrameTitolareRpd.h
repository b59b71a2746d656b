#pragma once

#include "sections/ui/FrameSezione.h"

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;

namespace custos {
class Applicazione;
class SezTitolareRpd;
} // namespace custos

namespace custos::ui {

// The controller's contacts that today's law asks for, its data protection officer and who sends the
// officer's contacts to the Garante, inside one scroll box.
class TFrameTitolareRpd final : public FrameSezione {
    Q_OBJECT
public:
    TFrameTitolareRpd(SezTitolareRpd& modello, Applicazione& app, QWidget* parent = nullptr);

protected:
    void Riempi() override;

private:
    void Testo(QLineEdit* casella, std::string& campo);
    void Data(QLineEdit* casella, std::string& campo);
    void Scelta(QRadioButton* si, QRadioButton* no, bool& campo);
    void AbilitaReferente();

    SezTitolareRpd& m_sezione;
    QScrollArea* m_scroll;
    QRadioButton* m_interno;
    QRadioButton* m_esterno;
    QRadioButton* m_persona;
    QRadioButton* m_societa;
    QLabel* m_etichettaNome;
    QLineEdit* m_referente;
    QCheckBox* m_delega;
    // Each box with the model's field it shows.
    std::vector<std::pair<QLineEdit*, std::string*>> m_caselle;
};

} // namespace custos::ui
