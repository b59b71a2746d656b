#pragma once

#include <optional>
#include <string>
#include <vector>

namespace custos {

// Everything the core asks of the user or of the desktop goes through this interface, so that every
// flow runs the same under the GUI, the command line and the tests. Texts are Windows-1252.
class Interazione {
public:
    enum class Risposta { Si, No, Annulla };

    struct DialogoFile {
        std::string titolo;
        std::string filtro;          // "Descrizione|*.ext|..." pairs
        std::string estensione;      // default extension without the dot
        std::string nomeFile;        // proposed name
        std::string cartella;        // initial folder
        bool confermaSovrascrittura = false;
        bool deveEsistere = false;
    };

    // A program and its arguments, started without a shell.
    struct Comando {
        std::string programma;
        std::vector<std::string> argomenti;
    };

    virtual ~Interazione() = default;

    virtual void Informazione(const std::string& testo) = 0;
    virtual void Errore(const std::string& testo) = 0;
    virtual bool DomandaSiNo(const std::string& testo) = 0;
    virtual Risposta DomandaSiNoAnnulla(const std::string& testo) = 0;

    // Empty when the user cancels.
    virtual std::optional<std::string> FileDaSalvare(const DialogoFile& dialogo) = 0;
    virtual std::optional<std::string> FileDaAprire(const DialogoFile& dialogo) = 0;

    // The progress window: shown by long operations, polled for the user's cancel request.
    virtual void AvviaAttesa(const std::string& titolo, bool conAnnulla) = 0;
    virtual void AggiornaAttesa(const std::string& testo, int percento) = 0;
    virtual void ChiudiAttesa() = 0;
    virtual bool AnnullaOperazione() = 0;

    // Opens a file with its associated program, or the word processor for an empty path.
    // Returns false when the desktop reports a failure.
    virtual bool Apri(const std::string& percorso) = 0;

    // Opens `documento` (empty: the word processor alone) with the first of `candidati` that starts,
    // the document being their last argument. False when none starts.
    virtual bool ApriCon(const std::string& documento, const std::vector<Comando>& candidati) {
        (void)candidati;
        return Apri(documento);
    }

    // Whether Apri and ApriCon hand the file to another program, which must find it on disk.
    virtual bool AperturaEsterna() const { return true; }
};

// Answers from a script and records what was shown: for the command line and for the tests.
class InterazioneScriptata : public Interazione {
public:
    struct Voce {
        std::string tipo; // "informazione", "errore", "domanda", "salva", "apri", "attesa", "documento"
        std::string testo;
    };

    // Answers consumed in order by questions and file dialogs; when none is left, questions
    // get `risposta_predefinita` and file dialogs are cancelled.
    std::vector<std::string> risposte;
    Risposta rispostaPredefinita = Risposta::No;
    std::vector<Voce> registro;
    bool annulla = false;
    bool aperturaRiesce = true;
    // When set, messages are also written to standard error.
    bool eco = false;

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
    // Records the document as opened, whatever the machine has installed.
    bool ApriCon(const std::string& documento, const std::vector<Comando>& candidati) override;
    bool AperturaEsterna() const override { return false; }

    // Texts shown of one kind, in order.
    std::vector<std::string> Mostrati(const std::string& tipo) const;

private:
    std::optional<std::string> ProssimaRisposta();
    void Registra(std::string tipo, const std::string& testo);
};

} // namespace custos
