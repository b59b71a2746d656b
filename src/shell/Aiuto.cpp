/*
 * Reads help topics out of the help data text, holds the regulations viewer's two fixed lists and
 * splits a command line into words without a shell. TestoAiuto scans the text line by line for a
 * topic's start marker, then gathers lines up to its end marker. Each list is a function-local
 * static built on first call and returned by reference. DividiComando walks the command one
 * character at a time, keeping track of open quotes and of whether a word is in progress.
 */
#include "shell/Aiuto.h"

#include "store/Testo.h"

namespace custos {

// The start marker is compared after trimming, so "@70" never matches topic 7, and only the first
// match opens the topic. For lines "@7", "Testo", "[FINE]", topic 7 gives CR LF followed by
// "Testo" and CR LF.
std::optional<std::string> TestoAiuto(std::string_view contenuto, int argomento) {
    const std::string inizio = "@" + std::to_string(argomento);
    bool dentro = false;
    std::string testo;
    for (const auto& riga : DividiRighe(contenuto)) {
        if (!dentro) {
            if (Trim(riga) == inizio) {
                dentro = true;
                testo = "\r\n";
            }
            continue;
        }
        // The end marker is compared after upper-casing, so "[fine]" also ends a topic. Gathered
        // lines keep their own blanks.
        if (MaiuscoleAZ(Trim(riga)) == "[FINE]") {
            return testo;
        }
        testo += riga + "\r\n";
    }
    return std::nullopt;
}

const std::vector<TipoNorme>& ElencoNormativa() {
    // Built once on first call; the returned reference stays valid for the rest of the run. Each
    // entry's third field is empty.
    static const std::vector<TipoNorme> elenco = {
        {"Def.rtf", "Definizioni generali", ""},
        {"DL300603.rtf", "TESTO UNICO IN MATERIA DI TRATTAMENTO DI DATI PERSONALI", ""},
        {"DL190204.rtf",
         "Definizione delle norme generali relative alla scuola dell'infanzia e al primo ciclo dell'istruzione, a "
         "norma dell'articolo 1 della legge 28 marzo 2003, n. 53",
         ""},
        {"CM260705.rtf", "Portfolio: garanzie nei processi formativi degli alunni - 26 luglio 2005", ""},
        {"Aut0104.rtf", "Autorizzazione n. 1/2004 al trattamento dei dati sensibili nei rapporti di lavoro", ""},
        {"Aut0204.rtf",
         "Autorizzazione n. 2/2004 al trattamento dei dati idonei a rivelare lo stato di salute e la vita sessuale",
         ""},
        {"Aut0304.rtf",
         "Autorizzazione n. 3/2004 al trattamento dei dati sensibili da parte degli organismi di tipo associativo e "
         "delle fondazioni",
         ""},
        {"Aut0704.rtf",
         "Autorizzazione n. 7/2004 al trattamento dei dati a carattere giudiziario da parte di privati, di enti "
         "pubblici economici e di soggetti pubblici",
         ""},
        {"DP310398.rtf", "D.P.R. 31 marzo 1998, n. 501", ""},
        {"DR151297.rtf", "Direttiva 97/66/CE del Parlamento Europeo e del Consiglio del 15 dicembre 1997", ""},
        {"DR9546CE.rtf", "Direttiva 95/46/CE del Parlamento Europeo e del Consiglio", ""},
        {"Le061098.rtf", "Legge n. 344 del 6 ottobre 1998", ""},
        {"Le210289.rtf", "Convenzione di Strasburgo n. 108/81 Legge 21 febbraio 1989, n. 98", ""},
        {"Le240301.rtf", "Legge 24 marzo 2001, n. 127", ""},
        {"PR301299.rtf", "Provvedimento n. 1/P/2000 del 30 dicembre 1999 - 13 gennaio 2000", ""},
        {"RA0100.rtf", "Raccomandazione 1/2000", ""},
        {"RE280600.rtf", "Regolamento n. 1 del 28 giugno 2000", ""},
    };
    return elenco;
}

const std::vector<TipoNorme>& ElencoVademecum() {
    static const std::vector<TipoNorme> elenco = {
        {"Vadmec1.rtf", "A Gestione del fascicolo cartaceo dei docenti e del personale ATA", ""},
        {"Vadmec2.rtf", "B Prescrizioni corretto trasferimento fascicolo cartaceo Docenti e Ata", ""},
        {"Vadmec3.rtf", "C Prescrizioni per la corretta gestione del Portfolio", ""},
    };
    return elenco;
}

std::vector<std::string> DividiComando(std::string_view comando) {
    std::vector<std::string> parole;
    std::string parola;
    bool inParola = false;
    char virgolette = 0;
    for (std::size_t i = 0; i < comando.size(); ++i) {
        const char c = comando[i];
        if (virgolette != 0) {
            if (c == virgolette) {
                virgolette = 0;
            } else {
                parola += c;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            virgolette = c;
            inParola = true;
        } else if (c == '\\' && i + 1 < comando.size()) {
            parola += comando[++i];
            inParola = true;
        } else if (c == ' ' || c == '\t') {
            if (inParola) {
                parole.push_back(std::move(parola));
                parola.clear();
                inParola = false;
            }
        } else {
            parola += c;
            inParola = true;
        }
    }
    if (inParola) {
        parole.push_back(std::move(parola));
    }
    return parole;
}

} // namespace custos
