#pragma once

#include "sections/SezResponsabiliEsterni.h"
#include "sections/ui/CampiGdpr.h"

#include <QDialog>
#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace custos {
class Applicazione;
class TabellaNodi;
} // namespace custos

namespace custos::ui {

// The processors (art. 28 GDPR): a list with its toolbar and context menu, and the starting rows that the
// project's external installers and managers offer.
class TFrameResponsabiliEsterni final : public QWidget, public SelezioneVoce {
    Q_OBJECT
public:
    TFrameResponsabiliEsterni(SezResponsabiliEsterni& sezione, Applicazione& app, QWidget* parent = nullptr);

    // Shows the section after the node change loaded it.
    void Carica();
    void Inserisci();
    void Modifica();
    void Elimina();
    // Offers the project's external parties not yet in the list; the ticked ones become rows.
    void Proposte();
    bool SelezionaVoce(std::string_view nome) override;

    QTreeWidget* Elenco() const { return m_elenco; }

private:
    void Apri(bool modifica);

    SezResponsabiliEsterni& m_sezione;
    TabellaNodi& m_tabella;
    QTreeWidget* m_elenco;
    QMenu* m_menu;
};

// The processor's row dialog.
class TFormResponsabileInsMod final : public QDialog {
    Q_OBJECT
public:
    // `banche`: the project's data banks, offered as a ticked list with the ones `voce` names.
    TFormResponsabileInsMod(const ResponsabileEsterno& voce, const std::vector<std::string>& banche, bool modifica,
                            Interazione& interazione, QWidget* parent = nullptr);

    // The row as confirmed.
    const ResponsabileEsterno& Voce() const { return m_voce; }
    // Checks and takes the fields; false (after telling the user) when a field cannot be stored.
    bool Conferma();

    // A name that another row already has is refused.
    std::vector<std::string> altriNomi;

private:
    ResponsabileEsterno m_voce;
    Interazione& m_interazione;
    std::vector<std::pair<QLineEdit*, std::string ResponsabileEsterno::*>> m_caselle;
    QLineEdit* m_nome;
    QLineEdit* m_data;
    QTreeWidget* m_banche;
    ElencoSpuntato m_elencoBanche;
    QCheckBox* m_sub;
};

// The starting rows: the project's external parties with a tick each.
class TFormProposteResponsabili final : public QDialog {
    Q_OBJECT
public:
    TFormProposteResponsabili(const std::vector<std::string>& proposte, QWidget* parent = nullptr);
    std::vector<std::string> Scelte() const;

private:
    std::vector<std::string> m_proposte;
    QTreeWidget* m_lista;
};

} // namespace custos::ui
