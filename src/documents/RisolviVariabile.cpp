/*
 * Resolves each template tag name to its RTF text. operator() compares the name with each tag and
 * sends it to a plain lookup in the project's "Dati generali" and "Anagrafica" nodes, to the entry
 * picked in the document choice held by the shared state, or to a builder of lists, tables and
 * tick boxes. Node data come through NodoCondiviso, which keeps each node's list by name for the
 * resolver's lifetime, and the databases' children come through BancheDati, loaded on first use.
 * User text goes through ProteggiRTF, while the fragments built here are emitted as RTF. The
 * grants index lives in the shared state, so later resolvers reuse it while the appointments list
 * stays the same object.
 */
#include "documents/RisolviVariabile.h"

#include "documents/SceltaDocumento.h"
#include "risk/Questionario.h"
#include "rtf/Costruttore.h"
#include "rtf/SalvaRTF.h"
#include "shell/Installazione.h"
#include "store/Interazione.h"
#include "store/Record.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"
#include "store/Vocabolari.h"

namespace custos {

namespace {

// Each item closes the group the previous one (or the template) opened and opens its own; the box
// is a character of the text, so that every reader shows whether the item is ticked.
constexpr std::string_view kCm2000Si =
    R"(\par }\pard \ql \fi-360\li720\ri0\widctlpar\intbl\tx720\pvpara\phmrg\posy113\dxfrtext141\dfrmtxtx141\dfrmtxty0\faauto\rin0\lin720 {\f32 \u9746\'3f\tab )";
constexpr std::string_view kCm2000No =
    R"(\par }\pard \ql \fi-360\li720\ri0\widctlpar\intbl\tx720\pvpara\phmrg\posy113\dxfrtext141\dfrmtxtx141\dfrmtxty0\faauto\rin0\lin720 {\f32 \u9744\'3f\tab )";
// The Office 97 form of the same item, used by Destinatari when only that variant is set. It
// selects font 20 where the 2000 form selects font 32, and it places the frame with \posx instead
// of the 2000 positioning controls.
constexpr std::string_view kCm97Si =
    R"(\par }\pard \fi-360\li720\widctlpar\intbl\tx720\posx69\adjustright {\f20 \u9746\'3f\tab )";
constexpr std::string_view kCm97No =
    R"(\par }\pard \fi-360\li720\widctlpar\intbl\tx720\posx69\adjustright {\f20 \u9744\'3f\tab )";
// The measure items use a smaller indent and a font size instead of a font switch. Like the
// recipients' items, each one closes the group opened before it and leaves its own group open for
// the next item or the template.
constexpr std::string_view kMisuraSi =
    R"(\par }\pard \ql \fi-360\li360\ri0\widctlpar\intbl\tx20\pvpara\phmrg\posy113\dxfrtext141\dfrmtxtx141\dfrmtxty0\faauto\rin0\lin360 {\fs20 \u9746\'3f\tab )";
constexpr std::string_view kMisuraNo =
    R"(\par }\pard \ql \fi-360\li360\ri0\widctlpar\intbl\tx20\pvpara\phmrg\posy113\dxfrtext141\dfrmtxtx141\dfrmtxty0\faauto\rin0\lin360 {\fs20 \u9744\'3f\tab )";

// Filler for the signatures sheet: FoglioFirme appends this row until 25 rows stand.
constexpr std::string_view kRigaFirmaVuota =
    "cognome e nome:......................... firma: ..........................\\par ";

// A table row of list items; each cell: text, list number, ticked.
struct CellaLista {
    std::string_view testo;
    int lista;
    bool spuntata;
    // Right edge of the cell in twips, given to \cellx; the callers pass growing values from the
    // first cell to the last, as RTF expects for cells read left to right.
    int bordo;
};

// Builds one RTF table row: the row definition with one \cellx per cell, then each cell's
// paragraph with its box ticked or empty, then \row. With `bordi` every row and cell edge gets a
// single 15-twip line, and `centrata` centres the cells' text. The row begins with \par and ends
// with an open \pard, so the template text after the tag goes on as a plain paragraph.
std::string RigaLista(const std::vector<CellaLista>& celle, bool bordi, bool centrata) {
    std::string s = "\\par \\trowd \\trgaph70\\trleft-70";
    if (bordi) {
        s += "\\trbrdrt\\brdrs\\brdrw15\\trbrdrl\\brdrs\\brdrw15\\trbrdrb\\brdrs\\brdrw15\\trbrdrr\\brdrs\\brdrw15"
             "\\trbrdrh\\brdrs\\brdrw15\\trbrdrv\\brdrs\\brdrw15";
    }
    for (const auto& c : celle) {
        if (bordi) {
            s += "\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15";
        }
        s += "\\cellx" + std::to_string(c.bordo);
    }
    s += "\r\n";
    for (const auto& c : celle) {
        // c.testo is inserted without ProteggiRTF; every caller in this file passes fixed literal
        // texts.
        s += std::string("\\pard ") + (centrata ? "\\qc" : "\\ql") + "\\fi-360\\li360\\widctlpar\\intbl\\tx360 " +
             (c.spuntata ? "\\u9746\\'3f" : "\\u9744\\'3f") + "\\tab " + std::string(c.testo) + "\\cell\r\n";
    }
    s += "\\pard \\widctlpar\\intbl \\row\r\n\\pard ";
    return s;
}

} // namespace

// Fetches a node from the work table at most once per resolver. A null result is stored as well,
// so a missing node is not searched for again. The returned reference stays valid because std::map
// does not move its elements when others are inserted.
const std::shared_ptr<const TDatiNodo>& RisolviVariabile::NodoCondiviso(std::string_view nome) {
    auto it = m_nodi.find(nome);
    if (it == m_nodi.end()) {
        it = m_nodi.emplace(std::string(nome), m_amb.TabellaLavoro.DatiPerNome(nome)).first;
    }
    return it->second;
}

const TDatiNodo* RisolviVariabile::Nodo(std::string_view nome) { return NodoCondiviso(nome).get(); }

// Loads the children of the databases node on the first call only. Without that node the cached
// list is empty, and the node's code, or nullopt, is recorded next to it.
const std::vector<TNodo>& RisolviVariabile::BancheDati() {
    if (!m_bancheDati) {
        const auto n = m_amb.TabellaLavoro.NodoPerNome("Banche dati personali trattate");
        m_codiceBancheDati = n ? std::optional(n->codice) : std::nullopt;
        m_bancheDati = n ? m_amb.TabellaLavoro.Figli(n->codice) : std::vector<TNodo>();
    }
    return *m_bancheDati;
}

// Empty when the node is missing; otherwise the result is whatever LeggiValore gives for the key.
std::string RisolviVariabile::Valore(std::string_view nodo, std::string_view chiave) {
    const auto& d = Nodo(nodo);
    return d ? LeggiValore(*d, chiave) : std::string();
}

int RisolviVariabile::Conteggio(const TDatiNodo& d, std::string_view chiave) {
    return ConteggioLista(d, chiave, m_amb.interazione);
}

bool RisolviVariabile::Variante2000() const { return m_amb.parametri.NotificaOffice2000; }

// The two variants exclude each other: when both parameters are set, only the 2000 form is used.
bool RisolviVariabile::Variante97() const { return !m_amb.parametri.NotificaOffice2000 && m_amb.parametri.NotificaOffice97; }

// Returns one person's rendered grants. For each block of six values in the appointments node, the
// SI flags among columns 2 to 5 are named in the order Inserimento, Modifica, Cancellazione,
// Vis./Stampa, joined by " - ", or "nessuna" when none is SI. The resulting line is stored under
// the block's code in column 0, after the text in column 1. Each appointment then adds its code's
// text to the person it names.
std::string RisolviVariabile::Diritti(const std::string& persona) {
    static constexpr const char* kDiritti[] = {"Inserimento", "Modifica", "Cancellazione", "Vis./Stampa"};
    // A shared pointer rather than Nodo's raw one, so the check below can tell whether the list is
    // the very object the index was built from.
    const auto d = NodoCondiviso("Incarichi");
    if (!d) {
        return {};
    }
    // The index belongs to the list it was built from: a list read afresh after a write is another
    // object, and the index holds the old one so its address cannot be reused meanwhile.
    if (!m_stato.diritti || m_stato.diritti->da != d) {
        auto indice = std::make_shared<IndiceDiritti>();
        indice->da = d;
        std::unordered_map<std::string, std::string> perCodice;
        for (const auto& c : Blocchi(*d, "NumIncarichiEstensione", 6, m_amb.interazione)) {
            std::string diritti;
            for (int q = 0; q < 4; ++q) {
                if (c[static_cast<std::size_t>(2 + q)] == "SI") {
                    Accoda(diritti, " - ", kDiritti[q]);
                }
            }
            // += lets a code with several blocks list them all, one after another.
            perCodice[c[0]] +=
                ProteggiRTF(c[1]) + "\\par Autorizzazioni: " + (diritti.empty() ? "nessuna" : diritti) + "\\par \\par ";
        }
        const int n = Conteggio(*d, "NumIncarichi");
        for (int i = 0; i < n; ++i) {
            // operator[] creates the person's entry even when the code has no blocks, so that
            // person resolves to an empty text. Two appointments of one person add their texts one
            // after the other.
            std::string& out = indice->testo[LeggiValoreN(*d, "IncarichiPersona", i)];
            if (const auto it = perCodice.find(LeggiValoreN(*d, "IncarichiCodCol", i)); it != perCodice.end()) {
                out += it->second;
            }
        }
        m_stato.diritti = std::move(indice);
    }
    // An unknown person gives an empty string.
    const auto it = m_stato.diritti->testo.find(persona);
    return it != m_stato.diritti->testo.end() ? it->second : std::string();
}

// Joins the counted entries as "surname name", trimmed and protected for RTF, with ", " between
// them. An entry whose parts are both empty still takes its place and keeps its separator.
std::string RisolviVariabile::TuttiINomi(std::string_view nodo, std::string_view conteggio, std::string_view cognome,
                                         std::string_view nomeChiave) {
    const auto& d = Nodo(nodo);
    if (!d) {
        return {};
    }
    std::string out;
    const int n = Conteggio(*d, conteggio);
    for (int i = 0; i < n; ++i) {
        const std::string nome =
            Trim(Trim(LeggiValoreN(*d, cognome, i)) + " " + Trim(LeggiValoreN(*d, nomeChiave, i)));
        if (i > 0) {
            out += ", ";
        }
        out += ProteggiRTF(nome);
    }
    return out;
}

// Writes one signature row per internal manager, then empty rows until there are 25. With 25 or
// more managers no empty row is added. The managers' rows are skipped when the node lacks the
// count key.
std::string RisolviVariabile::FoglioFirme() {
    const auto& a = Nodo("Anagrafica");
    if (!a) {
        return {};
    }
    std::string out;
    int righe = 0;
    if (a->Cerca("#NumRespInterno") >= 0) {
        const int n = Conteggio(*a, "NumRespInterno");
        for (int i = 0; i < n; ++i, ++righe) {
            out += "cognome e nome: " + ProteggiRTF(LeggiValoreN(*a, "RespInternoCognome", i)) + " " +
                   ProteggiRTF(LeggiValoreN(*a, "RespInternoNome", i)) + "   firma: ...............\\par ";
        }
    }
    for (; righe < 25; ++righe) {
        out += kRigaFirmaVuota;
    }
    return out;
}

// The address lines of place i without its "Presso" line; both lists of places share them.
std::string RisolviVariabile::Luogo(const TDatiNodo& a, int i) {
    auto v = [&](std::string_view chiave) { return ProteggiRTF(LeggiValoreN(a, chiave, i)); };
    return "Via/Piazza o altro: " + v("LuoghiIndirizzo") + "\\par C.a.p.: " + v("LuoghiCap") + " - Comune: " +
           v("LuoghiComune") + " - Provincia: " + v("LuoghiProvincia");
}

std::string RisolviVariabile::LuoghiTutti() {
    const auto& a = Nodo("Anagrafica");
    if (!a) {
        return {};
    }
    std::string out;
    // Only the first two places go here and LuoghiOltre2 writes the rest. For example, with 5
    // places, places 0 and 1 go here and places 2 to 4 go there.
    const int n = std::min(Conteggio(*a, "NumLuoghi"), 2);
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            out += "\\par \\par ";
        }
        out += "Presso: " + ProteggiRTF(LeggiValoreN(*a, "LuoghiPresso", i)) + "\\par " + Luogo(*a, i);
    }
    return out;
}

// The places after the second continue the list of LUOGHI_TUTTI: a page with its own heading block
// for each left the security programme with a nearly empty page per place.
std::string RisolviVariabile::LuoghiOltre2() {
    const auto& a = Nodo("Anagrafica");
    if (!a) {
        return {};
    }
    std::string out;
    const int n = Conteggio(*a, "NumLuoghi");
    // Starts at index 2, so with two places or fewer the result is empty. Each place is preceded
    // by a blank line, so it continues the first list.
    for (int i = 2; i < n; ++i) {
        out += "\\par \\par Presso: " + ProteggiRTF(LeggiValoreN(*a, "LuoghiPresso", i)) + "\\par " + Luogo(*a, i);
    }
    return out;
}

// Ticks each recipient item that any database ticks. It then writes items 0 to 17 (primi) or 18 to
// 35, each in the selected variant's box form and followed by its text from
// ComunicazioneDiffusione. Nothing is written when neither variant is set.
std::string RisolviVariabile::Destinatari(bool primi) {
    if (!Variante2000() && !Variante97()) {
        return {};
    }
    const auto& voci = ComunicazioneDiffusione();
    std::vector<bool> spuntata(voci.size(), false);
    for (const auto& bd : BancheDati()) {
        // A database without the count key contributes no ticks.
        const TDatiNodo d = TDatiNodo::DaTesto(bd.dati);
        if (d.Cerca("#NumComunicazioneDiffusione") < 0) {
            continue;
        }
        // Bounded by the 36 recipients: entries may be sparse, so the count is not held to the lines.
        const int fine =
            primi ? 18 : std::min(InteroDaTesto(LeggiValore(d, "NumComunicazioneDiffusione"), m_amb.interazione), 36);
        for (int i = primi ? 0 : 18; i < fine; ++i) {
            if (BoolDaTesto(LeggiValoreN(d, "ComunicazioneDiffusioneChecked", i))) {
                spuntata[static_cast<std::size_t>(i)] = true;
            }
        }
    }
    std::string out;
    // Also stops at the end of the item list, so a shorter list writes fewer boxes.
    for (std::size_t i = primi ? 0 : 18; i < (primi ? 18u : 36u) && i < voci.size(); ++i) {
        if (Variante2000()) {
            out += spuntata[i] ? kCm2000Si : kCm2000No;
        } else {
            out += spuntata[i] ? kCm97Si : kCm97No;
        }
        out += voci[i];
    }
    return out;
}

// Builds one bordered row of three boxes: "nazionale" is always ticked, "Unione europea" is ticked
// when any database sets DiffusioneEstero, and "altri Paesi" is never ticked. The trailing group
// opens italic small text in the variant's font and is left for the template to close.
std::string RisolviVariabile::AmbitoGeografico() {
    if (!Nodo("Banche dati personali trattate") || (!Variante2000() && !Variante97())) {
        return {};
    }
    bool estero = false;
    for (const auto& bd : BancheDati()) {
        if (BoolDaTesto(LeggiValore(TDatiNodo::DaTesto(bd.dati), "DiffusioneEstero"))) {
            estero = true;
        }
    }
    std::vector<CellaLista> celle;
    if (Variante2000()) {
        celle = {{"nazionale", 52, true, 2880},
                 {"Unione europea", estero ? 53 : 11, estero, 5940},
                 {"altri Paesi", 11, false, 8460}};
    } else {
        celle = {{"nazionale", 52, true, 2880},
                 {"Unione europea", estero ? 56 : 55, estero, 5940},
                 {"altri Paesi", 54, false, 8460}};
    }
    return RigaLista(celle, true, false) + "\\par {\\i\\f" + (Variante2000() ? "28" : "16") + "\\fs16 ";
}

// Builds two unbordered rows. The first holds the automated and non-automated boxes, each ticked
// when some database qualifies; the second is a centred row whose box is always ticked. Without
// the databases node both boxes of the first row stay empty.
std::string RisolviVariabile::TabellaModalita() {
    // A database may be processed both ways: each box looks at its own flag.
    bool aut = false, man = false;
    if (Nodo("Banche dati personali trattate")) {
        for (const auto& bd : BancheDati()) {
            const TDatiNodo d = TDatiNodo::DaTesto(bd.dati);
            aut = aut || BancaDatiInformatizzata(d);
            man = man || BancaDatiNonInformatizzata(d);
        }
    }
    return RigaLista({{"trattamento automatizzato", aut ? 32 : 13, aut, 4819},
                      {"trattamento non automatizzato", man ? 32 : 13, man, 9000}},
                     false, false) +
           RigaLista({{"le misure adottate sono graduate per classi di dati", 37, true, 9000}}, false, true);
}

// Chooses the derivation by tag: MisureOrganizzative for ANORG, MisureFisiche for ANFIS, and
// MisureLogiche for any other name. An empty optional gives an empty text; otherwise each
// measure's text follows its box as it comes.
std::string RisolviVariabile::Misure(std::string_view nome) {
    Interazione& inter = m_amb.interazione;
    std::optional<std::vector<MisuraDerivata>> misure;
    if (nome == "ANORG") {
        misure = MisureOrganizzative(m_amb.TabellaLavoro, inter);
    } else if (nome == "ANFIS") {
        misure = MisureFisiche(m_amb.TabellaLavoro, inter);
    } else {
        misure = MisureLogiche(m_amb.TabellaLavoro, inter);
    }
    std::string out;
    if (misure) {
        for (const auto& m : *misure) {
            out += m.spuntata ? kMisuraSi : kMisuraNo;
            out += m.testo;
        }
    }
    return out;
}

// Compares the name with each tag in turn and returns at the first match; a tag not listed gives
// an empty string.
std::string RisolviVariabile::operator()(std::string_view nome) {
    const SceltaDocumento& s = m_stato.scelta;
    const TParam& p = m_amb.parametri;
    // dg and an read single keys of the two nodes and protect them for RTF; t protects a text
    // already composed here.
    auto dg = [&](std::string_view k) { return ProteggiRTF(Valore("Dati generali", k)); };
    auto an = [&](std::string_view k) { return ProteggiRTF(Valore("Anagrafica", k)); };
    auto t = [](const std::string& v) { return ProteggiRTF(v); };

    if (nome == "DATA") return dg("ScuolaDataInizio");
    if (nome == "SCUOLA_NOME") return t(p.IntestazioneScuola + " - " + p.NomeScuola);
    if (nome == "SCUOLA_INDIRIZZO") return dg("ScuolaIndirizzo");
    if (nome == "SCUOLA_CAP") return dg("ScuolaCap");
    if (nome == "SCUOLA_PROVINCIA") return dg("ScuolaProvincia");
    if (nome == "SCUOLA_COMUNE") return dg("ScuolaComune");
    if (nome == "REV") return dg("ScuolaNumRevisione");
    if (nome == "TITOLARE_NOME") return an("TitolareNome");
    if (nome == "TITOLARE_PROTEMPORE") return an("TitolareProtempore");
    if (nome == "TITOLARE_INDIRIZZO") return an("TitolareIndirizzo");
    if (nome == "TITOLARE_COMUNE") return an("TitolareComune");
    if (nome == "TITOLARE_CAP") return an("TitolareCap");
    if (nome == "TITOLARE_PROVINCIA") return an("TitolareProvincia");
    // Joins surname and name from the old single keys. When both are empty, the system
    // administrators' list is used instead, as "surname name" entries joined by ", ".
    if (nome == "AMMINISTRATORE_NOMINATIVO") {
        const std::string cognome = Valore("Anagrafica", "AmministratoreCognome");
        const std::string n = Valore("Anagrafica", "AmministratoreNome");
        if (cognome.empty() && n.empty()) {
            // Current projects keep the system administrators as a list, not under the old single key.
            std::string tutti;
            if (const auto& a = Nodo("Anagrafica")) {
                const int quanti = Conteggio(*a, "NumRespSistema");
                for (int i = 0; i < quanti; ++i) {
                    const std::string c = LeggiValoreN(*a, "RespSistemaCognome", i);
                    const std::string nn = LeggiValoreN(*a, "RespSistemaNome", i);
                    Accoda(tutti, ", ", t(nn.empty() ? c : c + " " + nn));
                }
            }
            return tutti;
        }
        return t(n.empty() ? cognome : cognome + " " + n);
    }
    if (nome == "AMMINISTRATORE_PROFILO") return an("AmministratoreProfilo");

    if (nome == "INSTALLATORE_NOME") return s.InstallatoriEsterni.Scelto() ? t(s.InstallatoriEsterni.Scelto()->Nome) : "";
    if (nome == "INSTALLATORE_PROTEMPORE")
        return s.InstallatoriEsterni.Scelto() ? t(s.InstallatoriEsterni.Scelto()->Protempore) : "";
    if (nome == "INSTALLATORE_DISP_DES")
        return s.InstallatoriEsterni.Scelto() ? t(s.InstallatoriEsterni.Scelto()->DispDes) : "";
    // All four tags need the chosen external manager, and each is empty without one. The database
    // tag lists, joined by ", ", the databases marked RespEsterno whose RespNominativo equals the
    // manager's name exactly.
    if (const TRespEsterni* e = s.ResponsabiliEsterni.Scelto();
        nome == "RESPESTERNO_RESPONSABILE_SCELTA" || nome == "RESPESTERNO_CONTRATTO_SCELTA" ||
        nome == "RESPESTERNO_FINALITA_SCELTA" || nome == "RESPESTERNO_BANCADATI_SCELTA") {
        if (!e) return {};
        if (nome == "RESPESTERNO_RESPONSABILE_SCELTA") return t(e->Responsabile);
        if (nome == "RESPESTERNO_CONTRATTO_SCELTA") return t(e->Contratto);
        if (nome == "RESPESTERNO_FINALITA_SCELTA") return t(e->Finalita);
        std::string out;
        for (const auto& bd : BancheDati()) {
            const TDatiNodo d = TDatiNodo::DaTesto(bd.dati);
            if (BoolDaTesto(LeggiValore(d, "RespEsterno")) && d.Cerca("#RespNominativo") >= 0 &&
                LeggiValore(d, "RespNominativo") == e->Responsabile) {
                if (!out.empty()) out += ", ";
                out += t(bd.nome);
            }
        }
        return out;
    }
    if (const TRespInterno* r = s.ResponsabiliInterni.Scelto(); nome == "RESPINTERNO_NOMINATIVO_SCELTA")
        return r ? t(r->Cognome + " " + r->Nome) : "";
    if (const TRespInterno* r = s.ResponsabiliInterni.Scelto(); nome == "RESPINTERNO_PROFILO_SCELTA")
        return r ? t(r->Profilo) : "";
    if (const TPersona* r = s.AmministratoriSistema.Scelto(); nome == "RESPSISTEMA_NOME")
        return r ? t(Trim(r->Cognome + " " + r->Nome)) : "";
    if (const TPersona* r = s.AmministratoriSistema.Scelto(); nome == "RESPSISTEMA_PROFILO")
        return r ? t(r->Profilo) : "";
    if (const TPersona* r = s.CustodiPassword.Scelto(); nome == "RESPPASSWORD_NOME")
        return r ? t(Trim(r->Cognome + " " + r->Nome)) : "";
    if (const TPersona* r = s.CustodiPassword.Scelto(); nome == "RESPPASSWORD_PROFILO") return r ? t(r->Profilo) : "";
    if (nome == "INCARICATITRATTAMENTO_NOMINATIVO_SCELTA" || nome == "INCARICATITRATTAMENTO_PROFILO_SCELTA")
        return s.Incaricati.Scelto() ? t(s.Incaricati.Scelto()->Persona) : "";
    if (nome == "INCARICATITRATTAMENTODOCENTI_COGNOME_SCELTA") return s.Docenti.Scelto() ? t(s.Docenti.Scelto()->Cognome) : "";
    if (nome == "INCARICATITRATTAMENTODOCENTI_NOME_SCELTA") return s.Docenti.Scelto() ? t(s.Docenti.Scelto()->Nome) : "";
    if (const auto* c = s.Collaboratori.Scelto(); nome == "INCARICATICOLLABORATORI_NOMINATIVO_SCELTA")
        return c ? t(c->Cognome + " " + c->Nome) : "";
    if (const TRespAccesso* r = s.ResponsabiliAccesso.Scelto(); nome == "RESPACCESSO_NOMINATIVO_SCELTA")
        return r ? t(r->Cognome + " " + r->Nome) : "";
    if (const TRespAccesso* r = s.ResponsabiliAccesso.Scelto(); nome == "RESPACCESSO_LOCALI_SCELTA")
        return r ? t(r->Presso) : "";
    if (const TRespAccesso* r = s.ResponsabiliAccesso.Scelto(); nome == "RESPACCESSO_PROFILO_SCELTA")
        return r ? t(r->Cognome + " " + r->Profilo) : "";
    if (const TRespAccesso* r = s.ResponsabiliAccesso.Scelto(); nome == "RESPACCESSO_QUALIFICA_SCELTA")
        return r ? t(r->Profilo) : "";
    // Grants are looked up by the appointee's person name. The collaborators' tag below looks them
    // up by "surname name", so it finds them only when the appointments list stores the person
    // that way.
    if (nome == "MAS03_03_BD_DIRITTI_INCARICATO") return s.Incaricati.Scelto() ? Diritti(s.Incaricati.Scelto()->Persona) : "";
    if (const auto* c = s.Collaboratori.Scelto(); nome == "MAS03_05_BD_DIRITTI_INCARICATO") {
        // The letter's heading over this list stands in any case: an empty list is said to be empty.
        const std::string d = c ? Diritti(c->Cognome + " " + c->Nome) : "";
        return d.empty() ? "nessuna" : d;
    }

    if (nome == "RESPINTERNO_NOMINATIVO_TUTTI")
        return TuttiINomi("Anagrafica", "NumRespInterno", "RespInternoCognome", "RespInternoNome");
    // Everyone designated to a role, named where the documents list who holds it.
    if (nome == "RESPSISTEMA_TUTTI") return TuttiINomi("Anagrafica", "NumRespSistema", "RespSistemaCognome", "RespSistemaNome");
    if (nome == "RESPPASSWORD_TUTTI")
        return TuttiINomi("Anagrafica", "NumRespPassword", "RespPasswordCognome", "RespPasswordNome");
    if (nome == "RESPACCESSO_TUTTI") return TuttiINomi("Anagrafica", "NumRespAccesso", "RespAccessoCognome", "RespAccessoNome");
    if (nome == "GRUPPO_PRIVACY")
        return TuttiINomi("Gruppo privacy", "NumGruppoPrivacy", "GruppoPrivacyCognome", "GruppoPrivacyNome");
    // The first internal manager's profile, or empty when there is none.
    if (nome == "QF_RI_PROFILO1") {
        const auto& a = Nodo("Anagrafica");
        return a && Conteggio(*a, "NumRespInterno") > 0 ? t(LeggiValoreN(*a, "RespInternoProfilo", 0)) : "";
    }
    if (nome == "QH_RI_TUTTI") return FoglioFirme();
    if (nome == "LUOGHI_TUTTI") return LuoghiTutti();
    if (nome == "LUOGHI_MAG2") return LuoghiOltre2();
    if (nome == "CM1") return Destinatari(true);
    if (nome == "CM2") return Destinatari(false);
    // Looks only at the database named "Banca dati alunni". FinalitaTrattamento2 is tested last,
    // so "4" wins when both flags are set; the result is empty when neither is set.
    if (nome == "CA") {
        std::string out;
        for (const auto& bd : BancheDati()) {
            if (bd.nome != "Banca dati alunni") continue;
            const TDatiNodo d = TDatiNodo::DaTesto(bd.dati);
            if (BoolDaTesto(LeggiValore(d, "FinalitaTrattamento1"))) out = "7";
            if (BoolDaTesto(LeggiValore(d, "FinalitaTrattamento2"))) out = "4";
        }
        return out;
    }
    // QD_1 looks for a computerised database and QD_2 for a non-computerised one. The first
    // database that qualifies decides the value, and the fallback applies when none does or the
    // databases node is missing.
    if (nome == "QD_1" || nome == "QD_2") {
        const bool informatizzati = nome == "QD_1";
        for (const auto& bd : BancheDati()) {
            const TDatiNodo d = TDatiNodo::DaTesto(bd.dati);
            if (informatizzati ? BancaDatiInformatizzata(d) : BancaDatiNonInformatizzata(d)) {
                return informatizzati ? "46" : "47";
            }
        }
        return informatizzati ? "45" : "46";
    }
    if (nome == "QC1") return AmbitoGeografico();
    if (nome == "QD_TAB1") return TabellaModalita();
    if (nome == "ANORG" || nome == "ANFIS" || nome == "ANLOG") return Misure(nome);
    return {};
}

} // namespace custos
