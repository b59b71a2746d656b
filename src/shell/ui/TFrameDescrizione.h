#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace custos::ui {

// The description frame: a node's description, and the button that inserts a personal database.
class TFrameDescrizione final : public QWidget {
    Q_OBJECT
public:
    explicit TFrameDescrizione(QWidget* parent = nullptr);
    void Mostra(const QString& descrizione, bool modificabile, bool conPulsante);
    QPushButton* PulsanteInserisci() const { return m_inserisci; }

private:
    QPlainTextEdit* m_descrizione;
    QLabel* m_immagine;
    QPushButton* m_inserisci;
};

} // namespace custos::ui
