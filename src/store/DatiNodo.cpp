#include "store/DatiNodo.h"

#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>

namespace custos {

TDatiNodo TDatiNodo::DaTesto(std::string_view testo) {
    TDatiNodo d;
    d.m_righe = DividiRighe(testo);
    return d;
}

std::string TDatiNodo::Testo() const { return UnisciRighe(m_righe); }

namespace {
constexpr std::size_t kRigheSenzaIndice = 64;
}

void TDatiNodo::Svuota() {
    m_righe.clear();
    m_indice.clear();
    m_modificabile = false;
}

void TDatiNodo::Accoda(std::string riga) {
    if (!m_indice.empty()) {
        m_indice.try_emplace(Maiuscole(riga), static_cast<int>(m_righe.size()));
    }
    m_righe.push_back(std::move(riga));
}

int TDatiNodo::Cerca(std::string_view riga) const {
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
    lista.Accoda("#" + std::string(nome));
    lista.Accoda(std::string(valore));
}

void ScriviValoreN(TDatiNodo& lista, std::string_view nome, int i, std::string_view valore) {
    lista.Accoda("#" + std::string(nome) + std::to_string(i));
    lista.Accoda(std::string(valore));
}

void ScriviMemo(TDatiNodo& lista, std::string_view nome, std::string_view testo) {
    lista.Accoda("#" + std::string(nome));
    lista.Accoda(std::string(kInizioMemo));
    for (auto& riga : DividiRighe(Trim(testo))) {
        lista.Accoda(std::move(riga));
    }
    lista.Accoda(std::string(kFineMemo));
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
