/*
 * Converts an impact assessment to and from the JSON file of an external assessment tool.
 * EsportaPia writes the header fields under "pia", the text and risk answers under "answers" keyed
 * by the tool's question numbers, and the measures; ImportaPia reads the same shape back, checks
 * each field's type and refuses the whole file with ErroreDati at the first mismatch. Text leaves
 * as UTF-8 HTML, with line ends turned into breaks, and comes back as plain Windows-1252 with
 * breaks turned into line ends.
 */
#include "sections/PiaCnil.h"

#include "store/Errori.h"
#include "store/Testo.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace custos {

using json = nlohmann::ordered_json;

namespace {

constexpr std::size_t kMassimo = 32u << 20; // far beyond any real assessment

// The tool keeps rich text as HTML: line ends become breaks, the rest is escaped.
std::string Html(std::string_view cp1252) {
    std::string out;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A CR LF pair, a lone CR or a lone LF each gives one break: "a", CR, LF, "b" becomes
        // "a<br />b".
        case '\r':
            if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') {
                ++i;
            }
            out += "<br />";
            break;
        case '\n': out += "<br />"; break;
        default: out += c;
        }
    }
    // Escaping works on the Windows-1252 bytes before conversion; the characters it replaces are
    // the same in both encodings.
    return Utf8DaCp1252(out);
}

// Plain text of the tool's HTML: breaks, paragraph and list ends become line ends, other tags go, the common
// entities are read.
std::string Testo(const std::string& html) {
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            // A '<' without a closing '>' is not a tag: the rest of the text is kept as it stands.
            const std::size_t fine = html.find('>', i);
            if (fine == std::string::npos) {
                out += html.substr(i);
                break;
            }
            std::string tag = html.substr(i + 1, fine - i - 1);
            for (auto& ch : tag) {
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            // Tags are compared lower-cased; starts_with catches "br", "br/" and "br /" alike, and
            // every other tag, opening ones included, is dropped.
            if (tag.starts_with("br") || tag == "/p" || tag == "/div" || tag == "/li") {
                out += "\r\n";
            }
            i = fine + 1;
            continue;
        }
        if (html[i] == '&') {
            static constexpr std::pair<std::string_view, std::string_view> kEntita[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
            // Only these six entities are read and any other '&' is copied as it is. The text was
            // already converted to Windows-1252 by Stringa, so &nbsp; becomes a plain space.
            bool letto = false;
            for (const auto& [e, c] : kEntita) {
                if (std::string_view(html).substr(i).starts_with(e)) {
                    out += c;
                    i += e.size();
                    letto = true;
                    break;
                }
            }
            if (letto) {
                continue;
            }
        }
        out += html[i++];
    }
    // Trailing breaks of the editor's last paragraph are not content.
    while (out.ends_with("\r\n")) {
        out.resize(out.size() - 2);
    }
    return out;
}

// The message says nothing was imported: ImportaPia builds its result locally and returns it only
// after every check has passed.
[[noreturn]] void Rifiuta(const std::string& motivo) {
    throw ErroreDati("Il file non \xE8 una valutazione d'impatto che il programma sappia leggere: " + motivo +
                     ".\r\nNulla \xE8 stato importato.");
}

std::string Cp(const std::string& utf8, std::string_view campo) {
    try {
        return Cp1252DaUtf8(utf8);
    } catch (const ErroreDati& e) {
        Rifiuta("il campo " + std::string(campo) + " contiene " + e.what());
    }
}

// A missing or null field reads as empty text; any other value that is not a string refuses the
// file.
std::string Stringa(const json& oggetto, const char* campo) {
    const auto it = oggetto.find(campo);
    if (it == oggetto.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        Rifiuta(std::string("il campo \"") + campo + "\" non \xE8 un testo");
    }
    return Cp(it->get<std::string>(), campo);
}

// Expects "dd/mm/yyyy" by position only: characters 7 to 10, 4 to 5 and 1 to 2 are rearranged into
// year-month-day at midnight UTC. Any other length gives empty text, and the digits are not
// checked.
std::string DataIso(const std::string& ddmmyyyy) {
    if (ddmmyyyy.size() != 10) {
        return {};
    }
    return ddmmyyyy.substr(6, 4) + "-" + ddmmyyyy.substr(3, 2) + "-" + ddmmyyyy.substr(0, 2) + "T00:00:00.000Z";
}

// Reads the first three numbers of an ISO timestamp and ignores the time; the month must be 1 to
// 12 and the day 1 to 31, while the year is not checked and is padded to four digits.
std::string DataDaIso(const std::string& iso) {
    int a = 0, m = 0, g = 0;
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2d", &a, &m, &g) != 3 || m < 1 || m > 12 || g < 1 || g > 31) {
        return {};
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", g, m, a);
    return buf;
}

// The level is the code's second character: "M3" or "P3" give 3, while empty text, another length
// or a digit outside 1 to 4 give 0, which ImportaPia reads back as no level.
int Gauge(const std::string& codice) {
    return codice.size() == 2 && codice[1] >= '1' && codice[1] <= '4' ? codice[1] - '0' : 0;
}

json Risposta(int riferimento, const std::string& testo) {
    return {{"reference_to", riferimento}, {"data", {{"text", Html(testo)}, {"gauge", 0}, {"list", json::array()}}}};
}

// One UTF-8 item for each line that is not blank, with text and gauge left null.
json Lista(int riferimento, const std::string& righe) {
    json lista = json::array();
    for (const auto& r : DividiRighe(righe)) {
        if (!Trim(r).empty()) {
            lista.push_back(Utf8DaCp1252(r));
        }
    }
    return {{"reference_to", riferimento}, {"data", {{"text", nullptr}, {"gauge", nullptr}, {"list", lista}}}};
}

json Misura(int riferimento, const std::string& motivo, const std::string& codice) {
    return {{"reference_to", riferimento},
            {"data", {{"text", Html(motivo)}, {"gauge", Gauge(codice)}, {"list", json::array()}}}};
}

} // namespace

std::string EsportaPia(const ValutazioneImpatto& v) {
    json pia = {
        {"name", Utf8DaCp1252(v.titolo)},
        {"category", Utf8DaCp1252(v.banca)},
        {"author_name", Utf8DaCp1252(v.autore)},
        {"evaluator_name", Utf8DaCp1252(v.valutatore)},
        {"validator_name", Utf8DaCp1252(v.validatore)},
        {"dpos_names", Utf8DaCp1252(v.nomeRpd)},
        {"dpo_status", v.parereRpdFavorevole ? 1 : 0},
        {"dpo_opinion", Html(v.parereRpd)},
        {"concerned_people_opinion", ""},
        {"concerned_people_status", 0},
        {"concerned_people_searched_opinion", false},
        {"concerned_people_searched_content", ""},
        {"people_names", ""},
        // The tool's states: 0 being written, 1 refused, 2 validated.
        {"status", v.decisione == DecisioneImpatto::Respinta ? 1 : v.decisione == DecisioneImpatto::Approvata ? 2 : 0},
        {"rejection_reason", v.decisione == DecisioneImpatto::Respinta ? Html(v.motivoDecisione) : ""},
        {"applied_adjustments", v.decisione != DecisioneImpatto::Respinta ? Html(v.motivoDecisione) : ""},
        {"created_at", DataIso(v.creata)},
        {"updated_at", DataIso(v.aggiornata)},
    };
    // The question numbers of the free-text answers; 214 is not written, and on import it falls
    // outside the risk range and is skipped.
    json risposte = json::array({Risposta(111, v.descrizione), Risposta(211, v.finalita), Risposta(212, v.baseGiuridica),
                                 Risposta(213, v.necessita), Risposta(215, v.conservazione)});
    for (std::size_t r = 0; r < v.rischi.size(); ++r) {
        // Each risk takes a block of ten numbers: risk 0 uses 321 to 326, risk 1 uses 331 to 336,
        // risk 2 uses 341 to 346. The last digit picks impacts, threats, sources, measures,
        // severity and likelihood, in that order.
        const int base = 320 + 10 * static_cast<int>(r);
        const RischioImpatto& k = v.rischi[r];
        risposte.push_back(Lista(base + 1, k.impatti));
        risposte.push_back(Lista(base + 2, k.minacce));
        risposte.push_back(Lista(base + 3, k.fonti));
        risposte.push_back(Lista(base + 4, k.misure));
        risposte.push_back(Misura(base + 5, k.motivoGravita, k.gravita));
        risposte.push_back(Misura(base + 6, k.motivoProbabilita, k.probabilita));
    }
    json misure = json::array();
    for (const auto& m : v.misure) {
        misure.push_back({{"title", Utf8DaCp1252(m.titolo)}, {"content", Html(m.descrizione)}});
    }
    const json tutto = {{"pia", pia}, {"answers", risposte}, {"measures", misure}, {"evaluations", json::array()}};
    return tutto.dump(2);
}

ValutazioneImpatto ImportaPia(std::string_view testo) {
    if (testo.size() > kMassimo) {
        Rifiuta("\xE8 troppo grande");
    }
    // Parsed without exceptions: a syntax error gives a discarded value, refused just below, so
    // every failure reaches the user as ErroreDati.
    json j = json::parse(testo, nullptr, false);
    if (j.is_discarded()) {
        Rifiuta("non \xE8 JSON valido");
    }
    if (!j.is_object() || !j.contains("pia") || !j["pia"].is_object()) {
        Rifiuta("manca la parte \"pia\"");
    }
    const json& pia = j["pia"];
    ValutazioneImpatto v;
    v.titolo = Stringa(pia, "name");
    if (Trim(v.titolo).empty()) {
        Rifiuta("la valutazione non ha un nome");
    }
    v.banca = Stringa(pia, "category");
    v.autore = Stringa(pia, "author_name");
    v.valutatore = Stringa(pia, "evaluator_name");
    v.validatore = Stringa(pia, "validator_name");
    v.nomeRpd = Stringa(pia, "dpos_names");
    v.parereRpd = Testo(Stringa(pia, "dpo_opinion"));
    if (pia.contains("dpo_status") && !pia["dpo_status"].is_null()) {
        if (!pia["dpo_status"].is_number_integer()) {
            Rifiuta("il campo \"dpo_status\" non \xE8 un numero");
        }
        // Only 1 counts as a favourable opinion; a missing or null field leaves the default.
        v.parereRpdFavorevole = pia["dpo_status"].get<long long>() == 1;
    }
    long long stato = 0;
    if (pia.contains("status") && !pia["status"].is_null()) {
        if (!pia["status"].is_number_integer()) {
            Rifiuta("il campo \"status\" non \xE8 un numero");
        }
        stato = pia["status"].get<long long>();
    }
    // Refused; validated, with or without signature, or archived after validation.
    v.decisione = stato == 1 ? DecisioneImpatto::Respinta : stato >= 2 ? DecisioneImpatto::Approvata : DecisioneImpatto::InCorso;
    // The reason is read from whichever field matches the decision, the same choice EsportaPia
    // makes when writing it.
    v.motivoDecisione = Testo(Stringa(pia, v.decisione == DecisioneImpatto::Respinta ? "rejection_reason" : "applied_adjustments"));
    v.creata = DataDaIso(Stringa(pia, "created_at"));
    v.aggiornata = DataDaIso(Stringa(pia, "updated_at"));

    if (j.contains("answers")) {
        if (!j["answers"].is_array()) {
            Rifiuta("\"answers\" non \xE8 un elenco");
        }
        // Each answer must be an object with an integer reference_to and an object data; its text,
        // gauge and list are read before its number decides where they go.
        for (const json& a : j["answers"]) {
            if (!a.is_object() || !a.contains("reference_to") || !a["reference_to"].is_number_integer() ||
                !a.contains("data") || !a["data"].is_object()) {
                Rifiuta("una risposta non ha \"reference_to\" numerico e \"data\"");
            }
            const long long rif = a["reference_to"].get<long long>();
            const json& d = a["data"];
            const std::string testoRisposta = Testo(Stringa(d, "text"));
            int gauge = 0;
            if (d.contains("gauge") && !d["gauge"].is_null()) {
                if (!d["gauge"].is_number_integer() || d["gauge"].get<long long>() < 0 || d["gauge"].get<long long>() > 4) {
                    Rifiuta("una misura di gravit\xE0 o probabilit\xE0 non \xE8 tra 0 e 4");
                }
                gauge = static_cast<int>(d["gauge"].get<long long>());
            }
            std::string righe;
            if (d.contains("list") && !d["list"].is_null()) {
                if (!d["list"].is_array()) {
                    Rifiuta("\"list\" di una risposta non \xE8 un elenco");
                }
                for (const json& voce : d["list"]) {
                    if (!voce.is_string()) {
                        Rifiuta("un elemento di \"list\" non \xE8 un testo");
                    }
                    // List items are joined with CR LF, the reverse of Lista, which drops blank
                    // lines on export.
                    righe += (righe.empty() ? "" : "\r\n") + Cp(voce.get<std::string>(), "list");
                }
            }
            switch (rif) {
            // continue inside this switch moves on to the next answer and skips the risk handling.
            case 111: v.descrizione = testoRisposta; continue;
            case 211: v.finalita = testoRisposta; continue;
            case 212: v.baseGiuridica = testoRisposta; continue;
            case 213: v.necessita = testoRisposta; continue;
            case 215: v.conservazione = testoRisposta; continue;
            default: break;
            }
            // Only 321 to 346 with a last digit from 1 to 6 are risk answers; rif / 10 - 32 then
            // gives a risk index from 0 to 2, so 335 is the severity of risk 1.
            if (rif < 321 || rif > 346 || rif % 10 < 1 || rif % 10 > 6) {
                continue; // questions of the tool this program does not keep
            }
            RischioImpatto& k = v.rischi[static_cast<std::size_t>(rif / 10 - 32)];
            // Gauge 0 means no level, so the code stays empty; otherwise the letter M or P goes
            // back before the digit, so gauge 3 on 326 gives probabilita "P3".
            const std::string codice = gauge == 0 ? "" : std::to_string(gauge);
            switch (rif % 10) {
            case 1: k.impatti = righe; break;
            case 2: k.minacce = righe; break;
            case 3: k.fonti = righe; break;
            case 4: k.misure = righe; break;
            case 5: k.gravita = codice.empty() ? "" : "M" + codice, k.motivoGravita = testoRisposta; break;
            case 6: k.probabilita = codice.empty() ? "" : "P" + codice, k.motivoProbabilita = testoRisposta; break;
            default: break;
            }
        }
    }
    if (j.contains("measures")) {
        if (!j["measures"].is_array()) {
            Rifiuta("\"measures\" non \xE8 un elenco");
        }
        for (const json& m : j["measures"]) {
            if (!m.is_object()) {
                Rifiuta("una misura non \xE8 un oggetto");
            }
            // Each measure must be an object; a missing title or content reads as empty text.
            v.misure.push_back({Stringa(m, "title"), Testo(Stringa(m, "content"))});
        }
    }
    return v;
}

} // namespace custos
