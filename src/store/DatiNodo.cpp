#include "store/DatiNodo.h"

#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace custos {

TDatiNodo TDatiNodo::DaTesto(std::string_view testo) {
    TDatiNodo d;
    d.m_righe = DividiRighe(testo);
    d.m_unite = false;
    return d;
}

std::string TDatiNodo::Testo() const {
    // The joined text was encoded from Windows-1252, so it decodes back whole.
    return m_unite ? Cp1252DaUtf8Sostituendo(Unito()) : UnisciRighe(m_righe);
}

std::string TDatiNodo::TestoUtf8() const {
    std::string out;
    TestoUtf8(out);
    return out;
}

void TDatiNodo::TestoUtf8(std::string& out) const {
    out.clear();
    if (m_unite) {
        out.append(Unito());
        return;
    }
    for (const auto& r : m_righe) {
        AccodaUtf8DaCp1252(out, r);
        out += "\r\n";
    }
}

std::string_view TDatiNodo::VistaUtf8(std::string& appoggio) const {
    if (m_unite) {
        return Unito();
    }
    TestoUtf8(appoggio);
    return appoggio;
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
    m_righe.reserve(m_righeUnite);
    for (std::size_t i = 0; i < m_righeUnite; ++i) {
        const std::size_t fine = (i + 1 < m_righeUnite ? m_inizi[i + 1] : m_lunghezza) - 2;
        m_righe.push_back(Cp1252DaUtf8Sostituendo(std::string_view(m_testo).substr(m_inizi[i], fine - m_inizi[i])));
    }
    m_unite = false;
    m_testo = std::string();
    m_lunghezza = 0;
    m_inizi = std::vector<std::size_t>();
    m_righeUnite = 0;
}

void TDatiNodo::Svuota() {
    m_righe.clear();
    m_testo.clear();
    m_lunghezza = 0;
    m_righeUnite = 0;
    m_unite = true;
    m_indice.clear();
    m_modificabile = false;
}

char* TDatiNodo::Cresci(std::size_t n) {
    // The text grows by doubling and lines are copied in place: std::string's own appends cost more per
    // line than the copying itself.
    if (m_testo.empty() && m_righeUnite == 0) {
        if (Scorta* s = ScortaDelThread(); s != nullptr) {
            m_testo.swap(s->testo);
            m_inizi.swap(s->inizi);
        }
    }
    const std::size_t serve = m_lunghezza + n;
    if (m_testo.size() < serve) {
        m_testo.resize(std::max<std::size_t>({2 * m_testo.size(), serve, 256}));
    }
    return m_testo.data() + m_lunghezza;
}

namespace {

constexpr uint64_t kAlti64 = 0x8080808080808080ULL;
constexpr uint32_t kAlti32 = 0x80808080U;

template <typename T>
T Carica(const char* p) {
    T w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

template <typename T>
void Salva(char* q, T w) {
    std::memcpy(q, &w, sizeof w);
}

// Copies n bytes, at most 32, to q in whole words, overlapping rather than writing past their end.
[[gnu::always_inline]] inline char* CopiaCorta(char* q, const char* p, std::size_t n) {
    if (n > 16) {
        Salva(q, Carica<uint64_t>(p));
        Salva(q + 8, Carica<uint64_t>(p + 8));
        Salva(q + n - 16, Carica<uint64_t>(p + n - 16));
        Salva(q + n - 8, Carica<uint64_t>(p + n - 8));
    } else if (n >= 8) {
        Salva(q, Carica<uint64_t>(p));
        Salva(q + n - 8, Carica<uint64_t>(p + n - 8));
    } else if (n >= 4) {
        Salva(q, Carica<uint32_t>(p));
        Salva(q + n - 4, Carica<uint32_t>(p + n - 4));
    } else if (n > 0) {
        q[0] = p[0];
        q[n / 2] = p[n / 2];
        q[n - 1] = p[n - 1];
    }
    return q + n;
}

[[gnu::always_inline]] inline char* Copia(char* q, const char* p, std::size_t n) {
    if (n > 32) {
        std::memcpy(q, p, n);
        return q + n;
    }
    return CopiaCorta(q, p, n);
}

// Copies `s` to q in whole words, overlapping rather than writing past its end; whether it is ASCII, whose
// UTF-8 form is itself (else the caller writes it again, encoded).
[[gnu::always_inline]] inline bool CopiaAscii(char* q, std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n > 16) {
        uint64_t alti = 0;
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) {
            const auto a = Carica<uint64_t>(p + i);
            const auto b = Carica<uint64_t>(p + i + 8);
            alti |= a | b;
            Salva(q + i, a);
            Salva(q + i + 8, b);
        }
        // The last 16 bytes, overlapping what was copied.
        const auto a = Carica<uint64_t>(p + n - 16);
        const auto b = Carica<uint64_t>(p + n - 8);
        Salva(q + n - 16, a);
        Salva(q + n - 8, b);
        return ((alti | a | b) & kAlti64) == 0;
    }
    if (n >= 8) {
        const auto a = Carica<uint64_t>(p);
        const auto b = Carica<uint64_t>(p + n - 8);
        Salva(q, a);
        Salva(q + n - 8, b);
        return ((a | b) & kAlti64) == 0;
    }
    if (n >= 4) {
        const auto a = Carica<uint32_t>(p);
        const auto b = Carica<uint32_t>(p + n - 4);
        Salva(q, a);
        Salva(q + n - 4, b);
        return ((a | b) & kAlti32) == 0;
    }
    if (n == 0) {
        return true;
    }
    const char a = p[0];
    const char b = p[n / 2];
    const char c = p[n - 1];
    q[0] = a;
    q[n / 2] = b;
    q[n - 1] = c;
    return ((static_cast<unsigned char>(a) | static_cast<unsigned char>(b) | static_cast<unsigned char>(c)) & 0x80) == 0;
}

// `s` in UTF-8 at q, which has room for 3 bytes per byte of it.
[[gnu::always_inline]] inline char* Scrivi(char* q, std::string_view s) {
    return CopiaAscii(q, s) ? q + s.size() : ScriviUtf8DaCp1252(q, s);
}

[[gnu::always_inline]] inline char* FineRiga(char* q) {
    q[0] = '\r';
    q[1] = '\n';
    return q + 2;
}

// Room for `n` bytes of Windows-1252 text written as UTF-8.
constexpr std::size_t Utf8Massimo(std::size_t n) { return 3 * n; }

// One row of a family at q: for each name its name line (the name's part before the number, which ends
// at fineNome[k] in `nomi`, then `numero`) and the line of its value. Nothing the row reads can change
// under its stores, which the restrict qualifiers tell the compiler, so that it keeps the inputs in
// registers instead of loading them again after every store.
char* ScriviRigaFamiglia(char* __restrict q, std::size_t* __restrict inizi, const char* testo,
                         const char* __restrict nomi, const std::size_t* __restrict fineNome, std::size_t nNomi,
                         const char* __restrict numero, std::size_t nNumero, const std::string* __restrict valori) {
    std::size_t inizio = 0;
    for (std::size_t k = 0; k < nNomi; ++k) {
        *inizi++ = static_cast<std::size_t>(q - testo);
        const std::size_t fine = fineNome[k];
        q = CopiaCorta(Copia(q, nomi + inizio, fine - inizio), numero, nNumero);
        inizio = fine;
        *inizi++ = static_cast<std::size_t>(q - testo);
        q = FineRiga(Scrivi(q, std::string_view(valori[k].data(), valori[k].size())));
    }
    return q;
}

} // namespace

char* TDatiNodo::ScriviRiga(char* q, std::string_view riga) {
    SegnaInizio(static_cast<std::size_t>(q - m_testo.data()));
    return FineRiga(Scrivi(q, riga));
}

void TDatiNodo::Accoda(std::string_view riga) {
    if (!m_unite) {
        if (!m_indice.empty()) {
            m_indice.try_emplace(Maiuscole(riga), static_cast<int>(m_righe.size()));
        }
        m_righe.emplace_back(riga);
        return;
    }
    Chiudi(ScriviRiga(Riserva(Utf8Massimo(riga.size()) + 2), riga));
}

void TDatiNodo::AccodaRighe(std::span<const std::string> righe) {
    if (!m_unite) {
        for (const auto& r : righe) {
            Accoda(r);
        }
        return;
    }
    std::size_t n = 0;
    for (const auto& r : righe) {
        n += Utf8Massimo(r.size()) + 2;
    }
    char* q = Riserva(n);
    std::size_t* inizi = PostiInizi(righe.size());
    m_righeUnite += righe.size();
    const char* const testo = m_testo.data();
    for (const auto& r : righe) {
        *inizi++ = static_cast<std::size_t>(q - testo);
        q = FineRiga(Scrivi(q, r));
    }
    Chiudi(q);
}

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
    char* q = Riserva(Utf8Massimo(n) + 2);
    SegnaInizio(m_lunghezza);
    for (const auto p : parti) {
        q = Scrivi(q, p);
    }
    Chiudi(FineRiga(q));
}

void TDatiNodo::AccodaValore(std::string_view nome, std::string_view suffisso, std::string_view valore) {
    if (!m_unite) {
        Accoda({"#", nome, suffisso});
        Accoda(valore);
        return;
    }
    char* q = Riserva(Utf8Massimo(1 + nome.size() + suffisso.size() + valore.size()) + 4);
    SegnaInizio(m_lunghezza);
    *q++ = '#';
    q = FineRiga(Scrivi(Scrivi(q, nome), suffisso));
    Chiudi(ScriviRiga(q, valore));
}

void TDatiNodo::AccodaValoriN(std::span<const std::string_view> nomi, std::span<const std::vector<std::string>> righe,
                              std::size_t primaColonna) {
    for (const auto& riga : righe) {
        if (riga.size() < primaColonna + nomi.size()) {
            throw std::out_of_range("TDatiNodo::AccodaValoriN: riga senza le colonne dei nomi");
        }
    }
    if (!m_unite) {
        for (std::size_t i = 0; i < righe.size(); ++i) {
            for (std::size_t k = 0; k < nomi.size(); ++k) {
                ScriviValoreN(*this, nomi[k], static_cast<int>(i), righe[i][primaColonna + k]);
            }
        }
        return;
    }
    // The name lines' fixed parts, "#" and the name in UTF-8, are encoded once for every row.
    std::string nomiUtf8;
    std::vector<std::size_t> fineNome;
    fineNome.reserve(nomi.size());
    for (const auto nome : nomi) {
        nomiUtf8 += '#';
        AccodaUtf8DaCp1252(nomiUtf8, nome);
        fineNome.push_back(nomiUtf8.size());
    }
    if (m_testo.empty()) {
        // Takes over the thread's spare storage now, before the line starts below are counted.
        Cresci(0);
    }
    const std::size_t nInizi = 2 * nomi.size() * righe.size();
    std::size_t* inizi = PostiInizi(nInizi);
    m_righeUnite += nInizi;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        // The row's number with the name line's end.
        char numero[32];
        const std::size_t nNumero =
            static_cast<std::size_t>(FineRiga(std::to_chars(numero, numero + 24, i).ptr) - numero);
        const std::string* valori = righe[i].data() + primaColonna;
        std::size_t n = nomiUtf8.size() + nomi.size() * (nNumero + 2);
        for (std::size_t k = 0; k < nomi.size(); ++k) {
            n += Utf8Massimo(valori[k].size());
        }
        char* q = Riserva(n);
        Chiudi(ScriviRigaFamiglia(q, inizi, m_testo.data(), nomiUtf8.data(), fineNome.data(), nomi.size(), numero,
                                  nNumero, valori));
        inizi += 2 * nomi.size();
    }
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
