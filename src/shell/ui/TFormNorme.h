#pragma once

#include "shell/Aiuto.h"

#include <QDialog>

#include <filesystem>
#include <optional>

class QLabel;
class QLineEdit;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace custos {
class Applicazione;
}

namespace custos::ui {

// The regulations viewer: the laws and guides of the regulations folder in two trees, with search.
class TFormNorme final : public QDialog {
    Q_OBJECT
public:
    TFormNorme(Applicazione& app, QWidget* parent = nullptr);

    void Seleziona(QTreeWidgetItem* voce);
    void Trova();
    void TrovaSuccessivo();
    void ApriConVideoscrittura();
    void Copia();

    QTextEdit* Testo() const { return m_testo; }

    // Files larger than this are opened in the word processor instead of the viewer.
    static constexpr qint64 kMassimo = 32 * 1024 * 1024;

private:
    QTreeWidget* Albero(const std::vector<TipoNorme>& elenco, const QString& radice, const char* nome);
    std::optional<TipoNorme> VoceAttiva() const;
    void Cerca(std::size_t da);

    Applicazione& m_app;
    std::filesystem::path m_cartella;
    QTabWidget* m_schede;
    QTreeWidget* m_normativa;
    QTreeWidget* m_vademecum;
    QLabel* m_testata;
    QLineEdit* m_ricerca;
    QTextEdit* m_testo;
    QStatusBar* m_stato;
    QString m_cercato;
};

} // namespace custos::ui
