#pragma once

#include "documents/SceltaDocumento.h"

#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace custos {
class Applicazione;
struct Mancanza;
} // namespace custos

namespace custos::ui {

class RegistroFrame;
class TFormVerificaAdempimenti;
class TFrameNavigatore;

// The main window: menus, toolbar, status bar, the navigator, and the open project's lifecycle.
class TFormMasterCustos final : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMasterCustos(Applicazione& app, QWidget* parent = nullptr);

    // Steps of the first showing: folders, archive, parameters, recent list, frames, leftovers.
    // False after the fatal error box: the program must end.
    bool PrimaVisualizzazione();
    // The one-shot start timer's work.
    void AllaScadenzaTimer();

    void NuovoProgetto();
    void ApriProgettoDialogo();
    void ApriProgetto(const std::string& percorso);
    void Salva();
    void SalvaConNome();
    void AggiornaMenuRecenti();
    void MostraOpzioni();
    void MostraNormativa();
    void MostraVersione();
    // "&Documenti": the print options, and each numbered document after its data choice.
    void CreaRelazione();
    void ComandoDocumento(const char* codice);
    // "Documenti GDPR": the document or series of that code, the one file to read opened.
    void ComandoGdpr(const char* codice);
    // "Verifica adempimenti": the findings' window, opened or checked again; nullptr without a project.
    TFormVerificaAdempimenti* VerificaAdempimenti();
    // Brings forward the node of a finding, with its entry selected in the node's frame.
    void VaiA(const Mancanza& mancanza);
    // "Visualizza relazione": a produced document chosen from disk, shown in the preview.
    void VisualizzaRelazione();
    void AnteprimaUltimi();
    // The documents in the open project's folder, the newest first.
    std::vector<std::filesystem::path> DocumentiNellaCartella() const;
    StatoDocumenti& Documenti() { return m_documenti; }

    TFrameNavigatore* Navigatore() const { return m_navigatore; }
    RegistroFrame* Registro() const { return m_registro; }
    QMenu* MenuDocumenti() const { return m_menuDocumenti; }
    QAction* Azione(const char* nome) const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    mutable QHash<QByteArray, QPointer<QAction>> m_azioni;
    void CreaMenu();
    void CreaBarra();
    void DopoApertura(const std::string& titolo);
    void AggiornaComandi();
    // The breaches whose 72 hours run: the status-bar banner, and with `annuncia` one message too.
    void AvvisaViolazioni(bool annuncia);
    void ApriFile(const std::filesystem::path& file, const char* messaggio, bool errore);
    // Runs a command; a failure that reaches here shows its own message.
    void Esegui(const std::function<void()>& comando);
    // Runs document production with the tree detached, then puts the current node back.
    void ConNavigatoreSospeso(const std::function<void()>& lavoro);

    Applicazione& m_app;
    TFrameNavigatore* m_navigatore;
    RegistroFrame* m_registro;
    QLabel* m_stato;
    QLabel* m_avvisoViolazioni;
    QMenu* m_menuDocumenti = nullptr;
    QPointer<TFormVerificaAdempimenti> m_verifica;
    std::array<QAction*, 4> m_recenti{};
    QAction* m_sepRecenti = nullptr;
    StatoDocumenti m_documenti;
    bool m_documentiNellaCartella = false;
};

} // namespace custos::ui
