#pragma once

#include "sections/Elenco.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace custos {
class Applicazione;
class Interazione;
} // namespace custos

// Building blocks shared by the inventory, registry and appointment frames: the lists, the buttons
// and the guard that turns a failed save into its message.
namespace custos::ui {

// Runs a change of a section. A failed save shows its message; the working copy, and so the screen,
// keeps what the user typed, and the next save writes it. False when the change failed.
bool EseguiModifica(Interazione& interazione, const std::function<void()>& modifica);

// A command of a frame's toolbar and context menu; an empty text leaves it out of that one.
struct Comando {
    const char* nome;
    QString barra;
    QString menu;
    std::function<void()> azione;
};
QWidget* NuovaBarra(QWidget* parent, QMenu* menu, const std::vector<Comando>& comandi);
// The list's double click modifies; its context menu is `menu`.
void CollegaElenco(QTreeWidget* vista, QMenu* menu, const std::function<void()>& modifica);

// A report-style list: whole rows selected, the selection visible without focus; a width of 0 hides
// the column.
QTreeWidget* NuovoElenco(QWidget* parent, const char* nome, std::initializer_list<std::pair<QString, int>> colonne);
// Shows the rows of `elenco` (the first `colonne` cells of each) with the model's selection.
void MostraRighe(QTreeWidget* vista, const Elenco& elenco, const QIcon& icona);
// Widens the first column (icon and row number or code) to its widest text, so no row reads "...".
void AllargaPrimaColonna(QTreeWidget* vista);
// Keeps the model's selection in step with the view's.
void SeguiSelezione(QTreeWidget* vista, Elenco& elenco);

// A list of entries with a check box each.
QTreeWidget* NuovoSpuntato(QWidget* parent, const char* nome, std::initializer_list<std::pair<QString, int>> colonne);
void MostraSpuntato(QTreeWidget* vista, const ElencoSpuntato& elenco);
// The ticks of the view, in entry order.
std::vector<bool> Spunte(const QTreeWidget* vista);

// A box's text for the core; none (after telling the user) when it holds characters that the
// program cannot store.
std::optional<std::string> TestoCp(const QString& testo, Interazione& interazione);

// Drop-down filled with entries; `libero` allows free text.
QComboBox* NuovaTendina(QWidget* parent, const char* nome, const std::vector<std::string>& voci, bool libero);
// Selects the entry with that text, or shows it as free text; none when it is empty and pick-only.
void ImpostaTendina(QComboBox* tendina, const std::string& testo);

// Digits and control keys only.
void FiltroCifre(QLineEdit* casella);

// Tab into an exclusive group of radio buttons lands on the checked one, as arrows and Space then
// change it; without a checked one, on the one Tab reached.
void FuocoSulScelto(QButtonGroup* gruppo);

// The "Aiuto contestuale" button of a help topic.
QPushButton* PulsanteAiuto(QWidget* parent, Applicazione& app, int argomento, const char* nome);

// A label that names its buddy for screen readers.
QLabel* Etichetta(QWidget* parent, const QString& testo, QWidget* compagno);

// Sets the global flag while a dialog reads other nodes, so node changes show nothing meanwhile.
class BloccoNodo final {
public:
    explicit BloccoNodo(Applicazione& app);
    ~BloccoNodo();
    BloccoNodo(const BloccoNodo&) = delete;
    BloccoNodo& operator=(const BloccoNodo&) = delete;

private:
    Applicazione& m_app;
    bool m_era;
};

// A frame of one list whose toolbar and context menu offer "Inserisci", "Modifica", "Elimina" and
// "Elimina tutti"; double click modifies. The row dialog is the subclass's.
class FrameElenco : public QWidget {
    Q_OBJECT
public:
    // Shows the section after the node change loaded it.
    void Carica();
    void Inserisci();
    void Modifica();
    void Elimina();
    void EliminaTutti();

    QTreeWidget* Elenco() const { return m_elenco; }
    QMenu* Menu() const { return m_menu; }

protected:
    // `sezione` offers PuoModificare, Elimina and EliminaTutti over the rows `righe`.
    template <typename S>
    FrameElenco(S& sezione, custos::Elenco& righe, Applicazione& app, QTreeWidget* elenco, int icona, QWidget* parent)
        : FrameElenco(righe, app, elenco, icona, parent, [&sezione] { return sezione.PuoModificare(); },
                      [&sezione] { sezione.Elimina(); }, [&sezione] { sezione.EliminaTutti(); }) {}

    // Opens the row dialog; the list is shown again afterwards.
    virtual void Apri(bool modifica) = 0;

    Applicazione& m_app;

private:
    FrameElenco(custos::Elenco& righe, Applicazione& app, QTreeWidget* elenco, int icona, QWidget* parent,
                std::function<bool()> puoModificare, std::function<void()> elimina, std::function<void()> eliminaTutti);

    custos::Elenco& m_righe;
    QTreeWidget* m_elenco;
    QMenu* m_menu;
    int m_icona;
    std::function<bool()> m_puoModificare;
    std::function<void()> m_elimina;
    std::function<void()> m_eliminaTutti;
};

// Appends a right-aligned row of "&OK" (default) and "&Annulla" (rejects the dialog) to `layout`;
// returns "&OK", whose action is the caller's.
QPushButton* AggiungiOkAnnulla(QBoxLayout* layout, QDialog* dialogo);

// The modal list dialogs: "&OK" (default), "&Annulla" (also Escape) and, in insert mode,
// "&Inserimento multiplo...". A dialog without a window border to drag is not resizable.
class DialogoElenco : public QDialog {
    Q_OBJECT
public:
    DialogoElenco(QWidget* parent, const char* nome, const QString& titolo);

    QPushButton* Ok() const { return m_ok; }
    QPushButton* Annulla() const { return m_annulla; }
    QPushButton* Multiplo() const { return m_multiplo; }

protected:
    // Appends the button row under `layout`.
    void AggiungiPulsanti(QBoxLayout* layout, bool multiploVisibile);
    // Runs when "&OK" (false) or "&Inserimento multiplo..." (true) is pressed.
    virtual void Conferma(bool multiplo) = 0;

private:
    QPushButton* m_ok;
    QPushButton* m_annulla;
    QPushButton* m_multiplo;
};

} // namespace custos::ui
