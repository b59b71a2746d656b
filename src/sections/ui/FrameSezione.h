#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace custos {
class Elenco;
class Interazione;
class ModelloSezione;
} // namespace custos

namespace custos::ui {

// A section frame: shows the model that the last node change loaded and forwards the user's changes to it.
class FrameSezione : public QWidget {
    Q_OBJECT
public:
    FrameSezione(ModelloSezione& modello, QWidget* parent = nullptr);

    // Fills every control from the model; the controls' own signals save nothing meanwhile.
    void Mostra();
    ModelloSezione& Modello() const { return m_modello; }

protected:
    // The frame's own filling, called by Mostra.
    virtual void Riempi() = 0;
    // True while Riempi runs: change signals then come from the program, not from the user.
    bool InCaricamento() const { return m_caricamento; }
    // Applies a change to the model and saves the whole section (see SalvaSezione).
    bool Cambia(const std::function<void()>& cambio);

private:
    ModelloSezione& m_modello;
    bool m_caricamento = false;
};

// Saves the model's working copy into its node. A failure shows its message and returns false; the model,
// and so the frame, keeps what the user typed.
bool SalvaSezione(ModelloSezione& modello);

// Runs a model command that may save; a failure shows its message and returns false.
bool Tenta(Interazione& interazione, const std::function<void()>& comando);

// The Windows-1252 text of a box; false, after telling the user, when it holds a character the program
// cannot store.
bool TestoCp(const QString& testo, std::string& destinazione, Interazione& interazione);

// A key filter: given the box's text and the typed character, the character the box receives, or none.
using FiltroTasto = std::function<std::optional<char>(std::string_view testo, char tasto)>;
void ApplicaFiltro(QLineEdit* casella, FiltroTasto filtro);

// A caption bound to its control, which takes the caption (without '&' and ':') as its accessible name.
QLabel* Etichetta(const QString& testo, QWidget* controllo, QWidget* parent);
// The "Aiuto contestuale" button.
QToolButton* BottoneAiuto(QWidget* parent, const QString& nome);

// A report-style list with its column captions and widths, sortable by header click through the frame.
QTreeWidget* CreaLista(QWidget* parent, const QString& nome, const QStringList& colonne, const QList<int>& larghezze);
// Shows the rows of `elenco`; the model's selected row becomes the current row.
void RiempiLista(QTreeWidget* vista, const Elenco& elenco, const QIcon& icona = {});

} // namespace custos::ui
