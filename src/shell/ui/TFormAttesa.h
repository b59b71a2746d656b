#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace custos::ui {

// The progress window of long operations, with its cancel flag.
class TFormAttesa final : public QDialog {
    Q_OBJECT
public:
    explicit TFormAttesa(QWidget* parent);
    void Avvia(const QString& titolo, bool conAnnulla);
    void Aggiorna(const QString& testo, int percento);
    bool Annullata() const { return m_annullata; }

protected:
    // Escape and the title bar's close button ask to cancel, as "Annulla" does; the work closes the window.
    void reject() override;

private:
    void Annulla();

    QLabel* m_testo;
    QProgressBar* m_barra;
    QPushButton* m_annulla;
    bool m_annullata = false;
};

} // namespace custos::ui
