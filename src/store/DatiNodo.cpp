#include "store/DatiNodo.h"

#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace custos {

TDatiNodo TDatiNodo::DaTesto(std::string_view testo) {
    TDatiNodo d;
    d.m_righe = DividiRighe(testo);
    d.m_unite = false;
    return d;
}

std::string TDatiNodo::Testo() const {
    return m_unite ? std::string(Unito()) : UnisciRighe(m_righe);
}

std::string TDatiNodo::TestoUtf8() const {
    std::string out;
    TestoUtf8(out);
    return out;
}

void TDatiNodo::TestoUtf8(std::string& out) const {
    out.clear();
    if (m_unite) {
        AccodaUtf8DaCp1252(out, Unito());
        return;
    }
    for (const auto& r : m_righe) {
        AccodaUtf8DaCp1252(out, r);
        out += "\r\n";
    }
}

namespace {

// Storage of the last list built on this thread, kept for the next one: a section's save builds a
// list of some hundred kilobytes each time, and allocating that afresh lets the C library hand the
// pages back and fault them in again at every save.
struct Scorta {
    std::string testo;
    std::vector<std::size_t> inizi;
    ~Scorta();
};
// Trivially destructible, so it stays readable after the thread's other objects are gone.
thread_local bool t_scortaFinita = false;

Scorta::~Scorta() { t_scortaFinita = true; }

Scorta* ScortaDelThread() {
    thread_local Scorta scorta;
    return t_scortaFinita ? nullptr : &scorta;
}

constexpr std::size_t kScortaMassima = std::size_t{16} << 20;

} // namespace

TDatiNodo::~TDatiNodo() {
    if (!m_unite || m_testo.empty() || m_testo.size() > kScortaMassima) {
        return;
    }
    Scorta* s = ScortaDelThread();
    if (s != nullptr && s->testo.size() < m_testo.size()) {
        s->testo.swap(m_testo);
        s->inizi.swap(m_inizi);
        s->inizi.clear();
    }
}

namespace {
constexpr std::size_t kRigheSenzaIndice = 64;
}

void TDatiNodo::Separa() const {
    if (!m_unite) {
        return;
    }
    m_righe.clear();
    m_righe.reserve(m_inizi.size());
    for (std::size_t i = 0; i < m_inizi.size(); ++i) {
        const std::size_t fine = (i + 1 < m_inizi.size() ? m_inizi[i + 1] : m_lunghezza) - 2;
        m_righe.emplace_back(m_testo, m_inizi[i], fine - m_inizi[i]);
    }
    m_unite = false;
    m_testo = std::string();
    m_lunghezza = 0;
    m_inizi = std::vector<std::size_t>();
}

void TDatiNodo::Svuota() {
    m_righe.clear();
    m_testo.clear();
    m_lunghezza = 0;
    m_inizi.clear();
    m_unite = true;
    m_indice.clear();
    m_modificabile = false;
}

void TDatiNodo::Accoda(std::string_view riga) {
    if (m_unite) {
        Accoda({riga});
        return;
    }
    if (!m_indice.empty()) {
        m_indice.try_emplace(Maiuscole(riga), static_cast<int>(m_righe.size()));
    }
    m_righe.emplace_back(riga);
}

char* TDatiNodo::Spazio(std::size_t n) {
    // The text grows by doubling and lines are copied in place: std::string's own appends cost more per
    // line than the copying itself.
    const std::size_t inizio = m_lunghezza;
    if (m_testo.empty()) {
        if (Scorta* s = ScortaDelThread(); s != nullptr) {
            m_testo.swap(s->testo);
            m_inizi.swap(s->inizi);
            m_inizi.clear();
        }
    }
    if (m_testo.size() < inizio + n) {
        m_testo.resize(std::max<std::size_t>({2 * m_testo.size(), inizio + n, 256}));
    }
    m_lunghezza = inizio + n;
    return m_testo.data() + inizio;
}

namespace {

char* Copia(char* q, std::string_view parte) {
    if (!parte.empty()) {
        std::memcpy(q, parte.data(), parte.size());
    }
    return q + parte.size();
}

char* FineRiga(char* q) {
    q[0] = '\r';
    q[1] = '\n';
    return q + 2;
}

} // namespace

void TDatiNodo::Accoda(std::initializer_list<std::string_view> parti) {
    std::size_t n = 0;
    for (const auto p : parti) {
        n += p.size();
    }
    if (!m_unite) {
        std::string riga;
        riga.reserve(n);
        for (const auto p : parti) {
            riga += p;
        }
        Accoda(riga);
        return;
    }
    const std::size_t inizio = m_lunghezza;
    char* q = Spazio(n + 2);
    m_inizi.push_back(inizio);
    for (const auto p : parti) {
        q = Copia(q, p);
    }
    FineRiga(q);
}

void TDatiNodo::AccodaValore(std::string_view nome, std::string_view suffisso, std::string_view valore) {
    if (!m_unite) {
        Accoda({"#", nome, suffisso});
        Accoda(valore);
        return;
    }
    const std::size_t inizio = m_lunghezza;
    const std::size_t primaRiga = 1 + nome.size() + suffisso.size() + 2;
    char* q = Spazio(primaRiga + valore.size() + 2);
    *q++ = '#';
    q = FineRiga(Copia(Copia(q, nome), suffisso));
    FineRiga(Copia(q, valore));
    m_inizi.push_back(inizio);
    m_inizi.push_back(inizio + primaRiga);
}

int TDatiNodo::Cerca(std::string_view riga) const {
    Separa();
    if (!m_modificabile && m_righe.size() > kRigheSenzaIndice) {
        if (m_indice.empty()) {
            m_indice.reserve(m_righe.size());
            for (std::size_t i = 0; i < m_righe.size(); ++i) {
                m_indice.try_emplace(Maiuscole(m_righe[i]), static_cast<int>(i));
            }
        }
        const auto it = m_indice.find(Maiuscole(riga));
        return it == m_indice.end() ? -1 : it->second;
    }
    for (std::size_t i = 0; i < m_righe.size(); ++i) {
        if (UgualiSenzaMaiuscole(m_righe[i], riga)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ScriviValore(TDatiNodo& lista, std::string_view nome, std::string_view valore) {
    lista.AccodaValore(nome, {}, valore);
}

void ScriviValoreN(TDatiNodo& lista, std::string_view nome, int i, std::string_view valore) {
    char cifre[16];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, i).ptr;
    lista.AccodaValore(nome, std::string_view(cifre, static_cast<std::size_t>(fine - cifre)), valore);
}

void ScriviMemo(TDatiNodo& lista, std::string_view nome, std::string_view testo) {
    lista.Accoda({"#", nome});
    lista.Accoda(kInizioMemo);
    for (const auto& riga : DividiRighe(Trim(testo))) {
        lista.Accoda(riga);
    }
    lista.Accoda(kFineMemo);
}

std::string LeggiValore(const TDatiNodo& lista, std::string_view nome) {
    const int i = lista.Cerca("#" + std::string(nome));
    if (i < 0 || static_cast<std::size_t>(i) + 1 >= lista.Righe().size()) {
        return {};
    }
    return lista.Righe()[static_cast<std::size_t>(i) + 1];
}

std::string LeggiValoreN(const TDatiNodo& lista, std::string_view nome, int i) {
    return LeggiValore(lista, std::string(nome) + std::to_string(i));
}

namespace {

// Collects the trimmed lines after the name line up to "[Fine Memo]", skipping "[Inizio Memo]".
std::vector<std::string> RigheMemo(const TDatiNodo& lista, std::size_t dopo) {
    std::vector<std::string> out;
    const auto& righe = lista.Righe();
    for (std::size_t k = dopo; k < righe.size(); ++k) {
        std::string r = Trim(righe[k]);
        if (r == kFineMemo) {
            break;
        }
        if (r == kInizioMemo) {
            continue;
        }
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

std::string LeggiMemo(const TDatiNodo& lista, std::string_view nome) {
    const int i = lista.Cerca("#" + std::string(nome));
    if (i < 0) {
        return {};
    }
    const auto& righe = lista.Righe();
    const auto dopo = static_cast<std::size_t>(i) + 1;
    if (dopo >= righe.size()) {
        return {};
    }
    if (Trim(righe[dopo]) != kInizioMemo) {
        return Trim(righe[dopo]);
    }
    std::string out;
    bool primo = true;
    for (const auto& r : RigheMemo(lista, dopo)) {
        if (!primo) {
            out += "\r\n";
        }
        out += r;
        primo = false;
    }
    return Trim(out);
}

std::string LeggiMemoRighe(const TDatiNodo& lista, std::string_view nomeCompleto) {
    const int i = lista.Cerca(nomeCompleto);
    if (i < 0) {
        return {};
    }
    std::string out;
    for (const auto& r : RigheMemo(lista, static_cast<std::size_t>(i) + 1)) {
        out += r;
        out += " \r\n";
    }
    return out;
}

int32_t ConteggioListaMuto(const TDatiNodo& lista, std::string_view nome) {
    const auto n = InteroValido(LeggiValore(lista, nome));
    if (!n || *n <= 0) {
        return 0;
    }
    return static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(*n), lista.Righe().size()));
}

int32_t ConteggioLista(const TDatiNodo& lista, std::string_view nome, Interazione& interazione) {
    const std::string testo = LeggiValore(lista, nome);
    const int32_t n = InteroDaTesto(testo, interazione);
    if (n > 0 && static_cast<std::size_t>(n) > lista.Righe().size()) {
        // A count no list of this size can hold would only stall the reader and exhaust memory.
        interazione.Errore("'" + testo + "' non \xE8 un valore intero valido");
        return static_cast<int32_t>(lista.Righe().size());
    }
    return n;
}

} // namespace custos
