#pragma once

#include "sections/VerificaAdempimenti.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace custos {
class Applicazione;
class TabellaNodi;
} // namespace custos

namespace custos::ui {

// "Verifica adempimenti": what the school still lacks for today's documents. Enter, a double click or "Vai"
// hides the window and hands the finding to `vai`, which brings its node and entry forward; "Aggiorna"
// checks again.
class TFormVerificaAdempimenti final : public QDialog {
    Q_OBJECT
public:
    TFormVerificaAdempimenti(Applicazione& app, std::function<void(const Mancanza&)> vai, QWidget* parent = nullptr);

    // Checks the project again and shows the findings.
    void Aggiorna();
    // Goes to the current finding.
    void Vai();

    const std::vector<Mancanza>& Mancanze() const { return m_mancanze; }
    QListWidget* Elenco() const { return m_elenco; }

private:
    TabellaNodi& m_tabella;
    std::function<void(const Mancanza&)> m_vai;
    std::vector<Mancanza> m_mancanze;
    QLabel* m_riepilogo;
    QListWidget* m_elenco;
    QPushButton* m_bVai;
};

} // namespace custos::ui
