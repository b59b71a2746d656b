#pragma once

// moc cannot parse the C++20 library headers the model brings in; the classes need none of it to be read.
#ifndef Q_MOC_RUN
#include "sections/Elenco.h"
#include "sections/SezViolazioni.h"
#endif
#include "sections/ui/CampiGdpr.h"

#include <QDialog>
#include <QWidget>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QTreeWidget;

namespace custos {
class Applicazione;
class TabellaNodi;
} // namespace custos

namespace custos::ui {

// The breach register (art. 33(5) GDPR): the list with the time left to notify each open entry, refreshed
// each minute; entries are closed or marked as deleted, never removed.
class TFrameViolazioni final : public QWidget {
    Q_OBJECT
public:
    TFrameViolazioni(SezViolazioni& sezione, Applicazione& app, QWidget* parent = nullptr);

    void Carica();
    void Inserisci();
    void Modifica();
    void Chiudi();
    void Elimina();
    // Redraws the time-left column; tests move the clock.
    void AggiornaTempi();

    QTreeWidget* Elenco() const { return m_elenco; }
    // The clock of the time left; the system's unless a test sets another.
    std::function<std::time_t()> orologio;

signals:
    // After each change of an entry, so the main window's warning follows at once.
    void registroCambiato();

private:
    std::optional<std::size_t> Scelta();
    TDataOra Adesso() const;

    SezViolazioni& m_sezione;
    TabellaNodi& m_tabella;
    QTreeWidget* m_elenco;
    QMenu* m_menu;
    QTimer* m_minuto;
};

// The entry dialog: every field of the register's entry on four tabs, the history read-only.
class TFormViolazioneInsMod final : public QDialog {
    Q_OBJECT
public:
    TFormViolazioneInsMod(const Violazione& voce, const std::vector<std::string>& banche, bool modifica,
                          Interazione& interazione, QWidget* parent = nullptr);

    const Violazione& Voce() const { return m_voce; }
    // Checks and takes the fields; false (after telling the user) when one cannot be stored.
    bool Conferma();

private:
    Violazione m_voce;
    Interazione& m_interazione;
    std::vector<std::pair<QLineEdit*, std::string Violazione::*>> m_caselle;
    std::vector<std::pair<QPlainTextEdit*, std::string Violazione::*>> m_testi;
    std::vector<std::pair<QCheckBox*, bool Violazione::*>> m_spunte;
    QLineEdit* m_data;
    QLineEdit* m_scoperta;
    QLineEdit* m_notifica;
    QLineEdit* m_chiusura;
    QTreeWidget* m_banche;
    ElencoSpuntato m_elencoBanche;
};

// Asks why an entry is deleted; the register keeps the reason in the entry's history.
class TFormMotivoEliminazione final : public QDialog {
    Q_OBJECT
public:
    explicit TFormMotivoEliminazione(const QString& voce, QWidget* parent = nullptr);
    QString Motivo() const;

private:
    QLineEdit* m_motivo;
};

} // namespace custos::ui
