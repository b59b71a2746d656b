#pragma once

#include "store/Interazione.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace custos::ui {

class TFormAttesa;

// The desktop side of the core's questions: message boxes, file dialogs, the progress window and
// the desktop's programs. Without windows (the smoke run) messages go to standard error and
// questions get the careful answer.
class InterazioneQt final : public Interazione {
public:
    explicit InterazioneQt(bool senzaFinestre = false);
    ~InterazioneQt() override;

    void ImpostaFinestra(QWidget* finestra) { m_finestra = finestra; }
    // The configured word-processor command, read at each use.
    std::function<std::string()> videoscrittura;

    void Informazione(const std::string& testo) override;
    void Errore(const std::string& testo) override;
    bool DomandaSiNo(const std::string& testo) override;
    Risposta DomandaSiNoAnnulla(const std::string& testo) override;
    std::optional<std::string> FileDaSalvare(const DialogoFile& dialogo) override;
    std::optional<std::string> FileDaAprire(const DialogoFile& dialogo) override;
    void AvviaAttesa(const std::string& titolo, bool conAnnulla) override;
    void AggiornaAttesa(const std::string& testo, int percento) override;
    void ChiudiAttesa() override;
    bool AnnullaOperazione() override;
    bool Apri(const std::string& percorso) override;
    bool ApriCon(const std::string& documento, const std::vector<Comando>& candidati) override;

    // "Desc|*.a|Desc2|*.b" as a Qt file-dialog filter.
    static QString FiltroQt(const std::string& filtro);

    // Starts a program detached; true when it started. Replaced by the tests, which must never start
    // the machine's word processor. An empty function restores the real start.
    using Avvio = std::function<bool(const QString& programma, const QStringList& argomenti)>;
    static void ImpostaAvvio(Avvio avvio);

private:
    bool m_senzaFinestre;
    QPointer<QWidget> m_finestra;
    TFormAttesa* m_attesa = nullptr;
    bool m_clessidra = false;
};

} // namespace custos::ui
