/*
 * Turns a report template into an RTF document. ElaboraModello opens the template through
 * LettoreModello and sets up the writer and the run's batch of files with PreparaScrittura. It
 * then hands them to an Interprete, which reads one line at a time and sends text and directives
 * to Report. Report maps each directive to a writer call, looks up &name& variables in the
 * project's node table, and answers the template's conditions, some of them from the annexes
 * ticked in StatoDocumenti. After the run the whole batch is either confirmed or abandoned, and
 * the user is told what was written.
 */
#include "report/Report.h"

#include "documents/GeneraDocumento.h"
#include "rtf/Costruttore.h"
#include "shell/Installazione.h"
#include "store/DatiNodo.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/Record.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace custos {

namespace fs = std::filesystem;

// The directive is compared exactly, brackets and case included, and the text is trimmed first. An
// empty directive falls to the last branch, so plain text becomes a paragraph, and a call with
// both arguments empty hands the writer an empty paragraph, which the interpreter uses as a blank
// line.
void Report::EseguiDirettiva(std::string_view testo, std::string_view direttiva) {
    const std::string t = Trim(testo);
    if (direttiva == "[TITOLO]") {
        m_rtf.Titolo(t);
    } else if (direttiva == "[SOTTOTITOLO]") {
        m_rtf.Sottotitolo(t);
    } else if (direttiva == "[SEZIONE]") {
        m_rtf.Sezione(t);
    } else if (direttiva == "[SOTTOSEZIONE]") {
        m_rtf.Sottosezione(t);
    } else if (direttiva == "[PARAGRAFO]") {
        m_rtf.Paragrafo(t);
    } else if (direttiva == "[GRASSETTO]") {
        m_rtf.Grassetto(t);
    } else if (direttiva == "[CAPITOLO]") {
        m_rtf.Capitolo(t);
    } else if (direttiva == "[SOTTOCAPITOLO]" || direttiva == "[SOTTOPARAGRAFO]") {
        m_rtf.Sottocapitolo(t);
    } else if (direttiva == "[TABELLA]") {
        m_rtf.Tabella();
    } else if (direttiva == "[SALTO PAGINA]" || direttiva == "[SALTOPAGINA]") {
        m_rtf.SaltoPagina();
    } else if (direttiva == "[RIGAVUOTA]" || direttiva == "[RIGA]") {
        m_rtf.RigaVuota();
    } else if (direttiva == "[RIGARTF]") {
        m_rtf.RigaRTF(t);
    } else if (direttiva == "[LANDSCAPE]") {
        m_rtf.Landscape();
    } else if (testo != "[FINE]") {
        m_rtf.Paragrafo(t);
    }
}

std::string Report::ValoreVariabile(std::string_view nome) {
    struct Variabile {
        std::string_view nome, nodo, chiave;
        bool memo;
    };
    // Each entry gives the template name, the node holding the value, the key with its leading
    // '#', and whether the value is a multi-line memo. Names match case-sensitively and the first
    // match answers.
    static constexpr Variabile kVariabili[] = {
        {"Ditta", "Dati generali", "#Ditta", false},
        {"Indirizzo", "Dati generali", "#Indirizzo", false},
        {"Telefono", "Dati generali", "#Telefono", false},
        {"NumLavoratori", "Dati generali", "#NumLavoratori", false},
        {"DataInizio", "Dati generali", "#DataInizio", false},
        {"Attivita", "Dati generali", "#Attivita", true},
        {"Processo", "Dati generali", "#Processo", true},
        {"Note", "Dati generali", "#Note", true},
        {"DatoreLavoro", "Anagrafica", "#DatoreLavoro", false},
        {"Rappresentante", "Anagrafica", "#Rappresentante", false},
        {"RappresentanteSicurezza", "Anagrafica", "#RappresentanteSicurezza", false},
        {"ResponsabileSPP", "Anagrafica", "#ResponsabileSPP", false},
        {"Medico", "Anagrafica", "#Medico", false},
    };
    for (const auto& v : kVariabili) {
        if (v.nome != nome) {
            continue;
        }
        const auto d = m_amb.TabellaLavoro.DatiPerNome(v.nodo);
        if (!d) {
            return {};
        }
        // Memo keys are read with the '#' kept; plain keys lose the '#' and are trimmed, so Ditta
        // reads key Ditta from the node 'Dati generali'. A missing node gives an empty value, just
        // as an unknown name does.
        return v.memo ? LeggiMemoRighe(*d, v.chiave) : Trim(LeggiValore(*d, v.chiave.substr(1)));
    }
    return {};
}

bool Report::VerificaCondizione(std::string_view nome) {
    // Reads an Anagrafica key and returns nullopt when the node is missing or the key, looked up
    // with a leading '#', is absent, so callers can tell an absent key from an empty value.
    auto valore = [&](std::string_view chiave) -> std::optional<std::string> {
        const auto d = m_amb.TabellaLavoro.DatiPerNome("Anagrafica");
        if (!d || d->Cerca("#" + std::string(chiave)) < 0) {
            return std::nullopt;
        }
        return LeggiValore(*d, chiave);
    };
    // Exact match: a missing key, an empty value or "true" in another case all make these false.
    if (nome == "SPPSvoltoDatore") return valore("SPPDatore") == "TRUE";
    if (nome == "SPPSvoltoInterno") return valore("SPPInterno") == "TRUE";
    if (nome == "SPPSvoltoEsterno") return valore("SPPEsterno") == "TRUE";
    if (nome == "DatoreLavoro") {
        const auto v = valore("DatoreLavoro");
        // Both the key and a non-empty value are needed.
        return v && !v->empty();
    }
    if (nome == "ConclusioniGenerali") {
        const auto nodo = m_amb.TabellaLavoro.NodoPerNome("Valutazione del rischio");
        // True when the risk assessment node exists and has a description.
        return nodo && !nodo->descrizione.empty();
    }
    if (nome == "BDInformatizzate" || nome == "BDNonInformatizzate") {
        const bool informatizzate = nome == "BDInformatizzate";
        const auto bd = m_amb.TabellaLavoro.NodoPerNome("Banche dati personali trattate");
        if (!bd) {
            return false;
        }
        // Each child of the data-bank node is parsed and tested. The first that fits answers true,
        // and a node with no children gives false.
        for (const auto& figlio : m_amb.TabellaLavoro.Figli(bd->codice)) {
            const TDatiNodo d = TDatiNodo::DaTesto(figlio.dati);
            if (informatizzate ? BancaDatiInformatizzata(d) : BancaDatiNonInformatizzata(d)) {
                return true;
            }
        }
        return false;
    }
    // The annex's lists chapter holds the activity notes and the lists that no chosen sheet has
    // printed already; without any, its heading would stand over nothing.
    if (nome == "ElenchiAllegati") {
        // Each MAS name resolves through the annex index below. This is true when any of those
        // three annexes is unticked, when no computerised bank exists, or when activity data is
        // present.
        return !VerificaCondizione("MAS0203") || !VerificaCondizione("MAS0201") ||
               !VerificaCondizione("MAS0202") || !VerificaCondizione("BDInformatizzate") || HaDatiAttivita();
    }
    // Any other name is looked up as an annex and its tick from the print options decides; a name
    // that is neither gives false.
    if (const auto i = IndiceAllegato(nome)) {
        return m_stato.AllegatiSelezionati[*i];
    }
    return false;
}

namespace {

// Reads a template line by line; loops rewind it, so it is never held in memory.
class LettoreModello {
public:
    // Binary mode keeps the '\r' of CRLF files at the end of each line; Leggi strips it, so both
    // line endings read alike.
    explicit LettoreModello(const fs::path& file) : m_in(file, std::ios::binary) {}
    bool Aperto() const { return m_in.is_open(); }
    bool Leggi(std::string& riga) {
        if (!std::getline(m_in, riga)) {
            return false;
        }
        if (!riga.empty() && riga.back() == '\r') {
            riga.pop_back();
        }
        return true;
    }
    std::streampos Posizione() { return m_in.tellg(); }
    // The stream is cleared before seeking because a read that hit the end of the file leaves it
    // failed, and a seek on a failed stream does nothing. Without this, a loop whose end is the
    // last line could not go back.
    void Vai(std::streampos p) {
        m_in.clear();
        m_in.seekg(p);
    }

private:
    std::ifstream m_in;
};

bool Contiene(std::string_view testo, std::string_view cerca) { return testo.find(cerca) != std::string_view::npos; }

// The text between the first and last character of a trimmed argument line.
std::string Interno(std::string_view riga) {
    const std::string t = Trim(riga);
    // "[Nome]" gives Nome; a line shorter than two characters gives an empty name.
    return t.size() < 2 ? std::string() : t.substr(1, t.size() - 2);
}

// Replaces every "&name&" pair by the variable's value, made safe for RTF; a lone "&" is dropped.
std::string SostituisciVariabili(Report& r, std::string_view riga) {
    // Text outside the pairs is copied as it is, and only variable values are protected. "a
    // &Ditta& b" becomes "a ", then the protected company name, then " b". "&&" names the empty
    // variable, whose value is empty, so it vanishes.
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const auto a = riga.find('&', pos);
        if (a == std::string_view::npos) {
            out.append(riga.substr(pos));
            break;
        }
        out.append(riga.substr(pos, a - pos));
        const auto b = riga.find('&', a + 1);
        if (b == std::string_view::npos) {
            // With no closing '&', the rest of the line is kept without the opening one.
            out.append(riga.substr(a + 1));
            break;
        }
        out += ProteggiRTF(r.ValoreVariabile(riga.substr(a + 1, b - a - 1)));
        pos = b + 1;
    }
    return out;
}

// The run's grammar over one template.
class Interprete {
public:
    Interprete(Report& r, LettoreModello& in, Interazione& inter) : m_r(r), m_in(in), m_inter(inter) {}

    // Cancellation is checked before each line, so a cancelled run stops between lines. The run
    // ends at a line that trims to exactly [FINE], at the end of the file, or when a skip runs off
    // the end.
    void Esegui() {
        std::string grezza;
        while (!m_inter.AnnullaOperazione() && m_in.Leggi(grezza)) {
            const std::string riga = Trim(grezza);
            if (riga == "[FINE]") {
                return;
            }
            if (!Riga(riga)) {
                return;
            }
        }
    }

private:
    // Skips lines up to and including the first that satisfies the test; false at the end of the file.
    template <typename F>
    bool SaltaFino(F fine) {
        // Lines are tested as read, untrimmed and in their own case.
        std::string r;
        while (m_in.Leggi(r)) {
            if (fine(r)) {
                return true;
            }
        }
        return false;
    }

    // A directive takes its argument from the next line, whatever that line holds; at the end of
    // the file the argument is empty.
    std::string Argomento() {
        std::string a;
        m_in.Leggi(a);
        return a;
    }

    // The tests run in order: comments, ELSE, ENDIF, variables, directives, text. An ELSE met
    // while running means a true branch has just ended, so the else branch is skipped. Because the
    // '&' test comes before the '[' test, a line holding '&' is written as text even when it
    // starts with '['. Returns false only when a skip reaches the end of the file.
    bool Riga(const std::string& riga) {
        if (riga.starts_with("//")) {
            return true;
        }
        const std::string su = MaiuscoleAZ(riga);
        if (Contiene(su, "ELSE")) {
            // The label is the line's second character: "[A ELSE]" gives "A", and lines are
            // skipped up to one whose upper-cased text holds "A ENDIF".
            const std::string fine = std::string(riga.size() > 1 ? riga.substr(1, 1) : "") + " ENDIF";
            return SaltaFino([&](const std::string& r) { return Contiene(MaiuscoleAZ(r), fine); });
        }
        // An ENDIF reached while running closes its branch and writes nothing.
        if (Contiene(su, "ENDIF")) {
            return true;
        }
        if (Contiene(riga, "&")) {
            m_r.EseguiDirettiva(SostituisciVariabili(m_r, riga), {});
            return true;
        }
        if (riga.starts_with("[")) {
            return Direttiva(riga, su);
        }
        // Blank lines write nothing. Other text goes to the writer unprotected, so template text
        // may carry RTF.
        if (!riga.empty()) {
            m_r.EseguiDirettiva(riga, {});
        }
        return true;
    }

    // Matching is by substring of the upper-cased line, in the order below, so the first directive
    // listed that is found wins. An unrecognised bracketed line writes nothing and leaves the next
    // line to be read normally.
    bool Direttiva(const std::string& riga, const std::string& su) {
        if (Contiene(su, "[SEZIONE]")) {
            const std::string arg = Argomento();
            // Only the part before the first comma is passed: "[SEZIONE],x" gives "[SEZIONE]".
            m_r.EseguiDirettiva(arg, riga.substr(0, riga.find(',')));
        } else if (Contiene(su, "[SOTTOSEZIONE]") || Contiene(su, "[GRASSETTO]") || Contiene(su, "[TITOLO]") ||
                   Contiene(su, "[SOTTOTITOLO]") || Contiene(su, "[CAPITOLO]") || Contiene(su, "[SOTTOCAPITOLO]") ||
                   Contiene(su, "[PARAGRAFO]") || Contiene(su, "[SOTTOPARAGRAFO]")) {
            const std::string arg = Argomento();
            // The whole original line is passed, and EseguiDirettiva compares exactly. A line with
            // more text, or in another case, therefore writes its argument as a plain paragraph.
            m_r.EseguiDirettiva(arg, riga);
        } else if (Contiene(su, "[MEMO]")) {
            std::string arg = Argomento();
            // The argument loses its first and last characters without being trimmed, unlike with
            // Interno. Each line of the value is protected and written as a paragraph, and an
            // empty paragraph follows.
            const std::string nome = arg.size() < 2 ? std::string() : arg.substr(1, arg.size() - 2);
            for (const auto& r : DividiRighe(m_r.ValoreVariabile(nome))) {
                m_r.EseguiDirettiva(ProteggiRTF(r), {});
            }
            m_r.EseguiDirettiva({}, {});
        } else if (Contiene(su, "[EVIDENZIATO]")) {
            const std::string arg = Argomento();
            // EseguiDirettiva has no branch for this directive, so the argument is written as a
            // paragraph.
            m_r.EseguiDirettiva(arg, riga);
        } else if (Contiene(su, "[CONDIZIONE]")) {
            return Condizione(riga);
        } else if (Contiene(su, "[CICLOFINE]")) {
            return FineCiclo();
        } else if (Contiene(su, "[CICLOINIZIO]")) {
            return InizioCiclo();
        } else if (Contiene(su, "[FRAMMENTO]")) {
            m_r.GeneraFrammento(Interno(Argomento()));
        } else if (Contiene(su, "[TABELLA]")) {
            m_r.GeneraTabella(Interno(Argomento()));
        } else if (Contiene(su, "[IMMAGINE]")) {
            // The argument line is consumed so that it is not printed; nothing is written.
            Argomento();
        } else if (su == "[RIGA]" || su == "[RIGAVUOTA]" || su == "[LANDSCAPE]") {
            m_r.EseguiDirettiva({}, riga);
        } else if (Contiene(su, "[SALTO PAGINA]") || Contiene(su, "[SALTOPAGINA]")) {
            // An empty paragraph comes before the page break.
            m_r.EseguiDirettiva({}, {});
            m_r.EseguiDirettiva({}, riga);
        }
        return true;
    }

    bool Condizione(const std::string& riga) {
        // The condition name follows the first comma: "[CONDIZIONE],DatoreLavoro" asks
        // DatoreLavoro, and without a comma the test is false. The argument line is read even when
        // the test is true, so the label line is never printed.
        const auto virgola = riga.find(',');
        const bool vera = virgola != std::string::npos && m_r.VerificaCondizione(riga.substr(virgola + 1));
        const std::string etichetta = Trim(Argomento());
        // The label is the trimmed argument's second character: "[B]" gives "B". When the test is
        // false, lines are skipped up to one holding "B ELSE" or "B ENDIF". Stopping at an ELSE
        // runs the else branch, whose ENDIF line then writes nothing.
        const std::string lab = etichetta.size() > 1 ? etichetta.substr(1, 1) : std::string();
        if (vera) {
            return true;
        }
        return SaltaFino([&](const std::string& r) {
            const std::string su = MaiuscoleAZ(r);
            return Contiene(su, lab + " ELSE") || Contiene(su, lab + " ENDIF");
        });
    }

    bool InizioCiclo() {
        m_r.EseguiDirettiva({}, {});
        // The argument "[Name]" names a variable whose value is the number of passes.
        const int conteggio = InteroDaTesto(m_r.ValoreVariabile(Interno(Argomento())), m_inter);
        // A count of 3 gives 2, so passes 0 to 2 run. A count of 0 or less skips the body up to
        // the first line that trims to exactly [CICLOFINE].
        m_ultimoGiro = conteggio - 1;
        if (m_ultimoGiro >= 0) {
            Argomento(); // the marker line, where the body begins
            // The saved position is just after the marker line, where each later pass resumes.
            m_dopoSegnaposto = m_in.Posizione();
            m_contatore = 0;
            return true;
        }
        return SaltaFino([](const std::string& r) { return Trim(r) == "[CICLOFINE]"; });
    }

    bool FineCiclo() {
        // With a count of 3, the first two [CICLOFINE] lines go back to the body. The third, with
        // the counter at 3, passes on, so the body runs three times. Two empty paragraphs separate
        // the passes.
        ++m_contatore;
        if (m_contatore > m_ultimoGiro) {
            return true;
        }
        m_r.EseguiDirettiva({}, {});
        m_r.EseguiDirettiva({}, {});
        // Straight back to the body: equal to rewinding and reading up to the marker when the marker
        // occurs nowhere earlier, and a marker repeated above the loop start cannot restart the loop
        // for ever.
        m_in.Vai(m_dopoSegnaposto);
        return true;
    }

    Report& m_r;
    LettoreModello& m_in;
    Interazione& m_inter;
    // One set of loop fields serves the whole template, so a [CICLOINIZIO] inside a loop body
    // takes over the outer loop's position and counter. The starting -1 lets a stray [CICLOFINE]
    // pass at once, as its counter of 1 already exceeds it.
    int m_contatore = 0;
    int m_ultimoGiro = -1;
    std::streampos m_dopoSegnaposto = 0;
};

} // namespace

// The writer keeps a pointer into the batch, so the batch must outlive the writer's use. An output
// named Allegati.rtf gets the title Allegati.
void PreparaScrittura(TSalvaRTF& rtf, const Ambiente& amb, LottoDocumenti& lotto, const fs::path& uscita) {
    rtf.Lotto = &lotto.File();
    rtf.MargineSinistro = amb.parametri.MargineSinistro;
    rtf.MargineDestro = amb.parametri.MargineDestro;
    rtf.MargineSuperiore = amb.parametri.MargineSuperiore;
    rtf.MargineInferiore = amb.parametri.MargineInferiore;
    rtf.Intestazione = {amb.parametri.IntestazioneScuola, amb.parametri.NomeScuola, amb.parametri.CittaScuola};
    rtf.TitoloDocumento = Cp1252DaUtf8Sostituendo(uscita.stem().string());
}

bool ElaboraModello(const Ambiente& amb, StatoDocumenti& stato, const fs::path& uscita, const fs::path& modello,
                    bool attesaAperta) {
    Interazione& inter = amb.interazione;
    // The progress window is opened and closed here only when the caller does not already show
    // one.
    if (!attesaAperta) {
        inter.AvviaAttesa("Operazione in corso...", true);
    }
    LettoreModello in(modello);
    if (!in.Aperto()) {
        // Named, so that the user knows which of the installation's templates is missing.
        inter.Informazione(std::string(kMessaggioFile) + "\r\n\r\nNome file: " +
                           Cp1252DaUtf8Sostituendo(modello.string()));
        if (!attesaAperta) {
            inter.ChiudiAttesa();
        }
        return false;
    }
    // The report and the documents it writes on the way are put in place together at the end, or
    // none of them: a cancelled or failed run leaves every earlier file as it was.
    // Documents of the same command written before this run (the manual before its annexes) stand.
    const std::size_t prodottiPrima = stato.prodotti.size();
    LottoDocumenti lotto(amb, stato, true);
    TSalvaRTF rtf;
    PreparaScrittura(rtf, amb, lotto, uscita);
    Report report(amb, stato, rtf);
    std::optional<std::string> guasto;
    bool annullato = false;
    try {
        rtf.Apri(uscita);
        Interprete(report, in, inter).Esegui();
        // Cancellation is read once the interpreter stops. A cancelled run's document is
        // abandoned; a finished one is closed and recorded as produced.
        annullato = inter.AnnullaOperazione();
        if (annullato) {
            rtf.Abbandona();
        } else {
            rtf.Chiudi();
            stato.prodotti.push_back(uscita);
        }
    } catch (const Errore& e) {
        // The first failure stops the run: on a full disk every further document would fail alike.
        rtf.Abbandona();
        guasto = e.what();
    } catch (const std::exception& e) {
        rtf.Abbandona();
        // Only a library exception's text is converted from UTF-8 before it is shown.
        guasto = Cp1252DaUtf8Sostituendo(e.what());
    }
    // The count of files in place before confirming lets a confirmation that placed nothing be
    // told apart from a partial one.
    const std::size_t inPosto = lotto.File().InPosto();
    std::size_t giaScritti = prodottiPrima + inPosto;
    std::string mancanti;
    if (annullato || guasto) {
        // Abandoning returns the count of this run's files that stand; added to the earlier
        // documents, it gives the number reported as written.
        giaScritti = prodottiPrima + lotto.Abbandona();
    } else if (const auto errori = lotto.Conferma(); !errori.empty()) {
        // An unchanged count means nothing went in place. With three errors, the message is the
        // first error followed by " (e altri 2 file)".
        if (lotto.File().InPosto() == inPosto) {
            // A failed flush: none of the run's documents went in place.
            guasto = std::string(errori.front().what()) +
                     (errori.size() > 1 ? " (e altri " + std::to_string(errori.size() - 1) + " file)" : "");
        } else {
            // Names that could not be replaced (a folder in the way): the rest of the run stands.
            for (const auto& e : errori) {
                // Each name that could not be put in place is listed with its cause.
                mancanti += "\r\nNome file: " + Cp1252DaUtf8Sostituendo(e.Percorso().string()) + " (" +
                            CausaIO(e.Codice()) + ")";
            }
        }
    }
    if (!attesaAperta) {
        inter.ChiudiAttesa();
    }
    // Only one message is shown: a failure outranks a cancellation, which outranks missing names.
    if (guasto) {
        inter.Informazione(MessaggioInterrotta(*guasto, giaScritti));
    } else if (annullato) {
        inter.Informazione(MessaggioAnnullataSenzaScrivere(giaScritti));
    } else if (!mancanti.empty()) {
        inter.Informazione("Alcuni documenti non sono stati creati:" + mancanti);
    }
    // True only when the run neither failed nor was cancelled and this output is among the
    // produced documents.
    return !guasto && !annullato &&
           std::find(stato.prodotti.begin(), stato.prodotti.end(), uscita) != stato.prodotti.end();
}

} // namespace custos
