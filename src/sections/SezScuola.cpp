/*
 * Keeps the school's section of the general data. CaricaSezione fills the public fields from a
 * stored node list, and SalvaSezione writes them back under the same keys plus a computed
 * "ScuolaNome". ClicPrimaRevisione changes the revision state and saves at once. Two free
 * functions filter the keys typed into text boxes.
 */
#include "sections/SezScuola.h"

#include "store/Record.h"
#include "store/Utilita.h"

namespace custos {

// xScuolaDataInizio starts at the default date, so it holds a value before any load.
SezScuola::SezScuola(Interazione& interazione, const TParam& param, TData dataPredefinita)
    : ModelloSezione(interazione), xScuolaDataInizio(dataPredefinita), m_param(param),
      m_dataPredefinita(dataPredefinita) {}

// Built on every call from the parameters. SalvaSezione stores it under "ScuolaNome", but
// CaricaSezione never reads that key.
std::string SezScuola::xScuolaNome() const { return m_param.IntestazioneScuola + " - " + m_param.NomeScuola; }

void SezScuola::CaricaSezione(const TDatiNodo& lista) {
    xScuolaIndirizzo = LeggiValore(lista, "ScuolaIndirizzo");
    xScuolaCap = LeggiValore(lista, "ScuolaCap");
    xScuolaProvincia = LeggiValore(lista, "ScuolaProvincia");
    xScuolaComune = LeggiValore(lista, "ScuolaComune");
    // A missing or unreadable stored date falls back to the constructor's default, so no date from
    // an earlier load survives.
    xScuolaDataInizio = DataDaTesto(LeggiValore(lista, "ScuolaDataInizio")).value_or(m_dataPredefinita);
    xScuolaNuovaRevisione = BoolDaTesto(LeggiValore(lista, "ScuolaNuovaRevisione"));
    xScuolaNumRevisione = LeggiValore(lista, "ScuolaNumRevisione");
    xScuolaNote = LeggiMemo(lista, "ScuolaNote");
}

TDatiNodo SezScuola::SalvaSezione() const {
    TDatiNodo d;
    ScriviValore(d, "ScuolaNome", xScuolaNome());
    ScriviValore(d, "ScuolaIndirizzo", xScuolaIndirizzo);
    ScriviValore(d, "ScuolaCap", xScuolaCap);
    ScriviValore(d, "ScuolaProvincia", xScuolaProvincia);
    ScriviValore(d, "ScuolaComune", xScuolaComune);
    ScriviValore(d, "ScuolaDataInizio", TestoData(xScuolaDataInizio));
    ScriviValore(d, "ScuolaNuovaRevisione", ValoreBool(xScuolaNuovaRevisione));
    ScriviValore(d, "ScuolaNumRevisione", xScuolaNumRevisione);
    ScriviMemo(d, "ScuolaNote", xScuolaNote);
    return d;
}

void SezScuola::ClicPrimaRevisione(bool spuntata) {
    xScuolaNuovaRevisione = spuntata;
    // The number is reset to "00" whether the box was checked or cleared, and Salva persists the
    // change immediately.
    xScuolaNumRevisione = "00";
    Salva();
}

std::optional<char> FiltroNumerico(std::string_view testo, char tasto) {
    const auto c = static_cast<unsigned char>(tasto);
    // Characters below 32, such as backspace (8), pass unchanged so that editing keys keep working
    // in the box.
    if (c < 32 || (tasto >= '0' && tasto <= '9')) {
        return tasto;
    }
    // Only one separator is allowed. With testo "12" a ',' becomes '.', but with testo "1.2" a
    // further '.' or ',' is dropped.
    if ((tasto == '.' || tasto == ',') && testo.find('.') == std::string_view::npos &&
        testo.find(',') == std::string_view::npos) {
        return '.';
    }
    return std::nullopt;
}

std::optional<char> FiltroCifre(char tasto) {
    const auto c = static_cast<unsigned char>(tasto);
    if (c < 32 || (tasto >= '0' && tasto <= '9')) {
        return tasto;
    }
    return std::nullopt;
}

} // namespace custos
