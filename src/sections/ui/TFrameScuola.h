/*
 * Declares the school data frame: a `FrameSezione` bound to `SezScuola`. Its private `Testo` ties
 * a line edit to a string field of the model, and its `Riempi` override copies the model into the
 * controls.
 */
#pragma once

#include "sections/ui/FrameSezione.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;

namespace custos {
class SezScuola;
}

namespace custos::ui {

// The school data of "Dati generali", inside its scroll box.
class TFrameScuola final : public FrameSezione {
    Q_OBJECT
public:
    TFrameScuola(SezScuola& modello, QWidget* parent = nullptr);

protected:
    void Riempi() override;

private:
    void Testo(QLineEdit* casella, std::string& campo);

    SezScuola& m_scuola;
    QScrollArea* m_scroll;
    QLineEdit* m_nome;
    QLineEdit* m_indirizzo;
    QLineEdit* m_comune;
    QLineEdit* m_cap;
    QLineEdit* m_provincia;
    QDateEdit* m_data;
    QCheckBox* m_nuova;
    QLineEdit* m_numero;
    QPlainTextEdit* m_note;
};

} // namespace custos::ui
