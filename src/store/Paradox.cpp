/*
 * Reads Paradox data tables and their ".mb" blob files entirely into memory and turns the bytes
 * into typed records. Apri or DaMemoria stores the bytes, then LeggiIntestazione checks the header
 * and builds the code-page converter, and LeggiCampi reads the field descriptors and names.
 * Records are decoded only when PerOgniRecord walks the chain of data blocks; each field goes
 * through Valore, and blobs too large for the record go through DatiBlob into the ".mb" bytes.
 * Header integers are little-endian, while field values are big-endian with the sign bit flipped.
 * Every inconsistency ends in ErroreTabella, mostly through Danneggiata.
 */
#include "store/Paradox.h"

#include "store/Errori.h"
#include "store/File.h"
#include "store/Testo.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <fstream>
#include <iconv.h>
#include <system_error>

namespace custos {
namespace fs = std::filesystem;

namespace {

// Size of the unit in which ".mb" blocks declare their length.
constexpr std::size_t kBloccoMb = 4096;
// Entries in a sub-allocated ".mb" block; the 12 + 5 × 64 = 332 bytes below are its header, and no
// blob data may start inside them.
constexpr std::size_t kVociSottoAllocate = 64;
constexpr std::size_t kIntestazioneSottoAllocata = 12 + kVociSottoAllocate * 5;
// Far beyond any project or archive; keeps a hostile size from exhausting memory.
constexpr uintmax_t kDimensioneMassima = uintmax_t{1} << 30;
// When an extended header holds this value at 0x25, the encryption word is read again at 0x5C
// instead.
constexpr uint32_t kSenzaCifratura = 0xFF00FF00;

// The readers below take little-endian integers and do no bounds checks, so every caller must
// first make sure the bytes are there.
uint8_t U8(std::string_view s, std::size_t i) { return static_cast<uint8_t>(s[i]); }
uint16_t U16(std::string_view s, std::size_t i) { return static_cast<uint16_t>(U8(s, i) | (U8(s, i + 1) << 8)); }
uint32_t U32(std::string_view s, std::size_t i) {
    return uint32_t{U16(s, i)} | (uint32_t{U16(s, i + 2)} << 16);
}

// An all-zero field is how a blank value is stored for most fixed-size types.
bool TuttiZero(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '\0'; });
}

// Paradox numbers are big-endian with the sign bit flipped, so that they sort as bytes.
uint64_t BigEndianSenzaSegno(std::string_view s) {
    // Only called on slices of at most 8 bytes, so nothing is shifted out of the 64 bits.
    uint64_t v = 0;
    for (const char c : s) {
        v = (v << 8) | static_cast<uint8_t>(c);
    }
    return v;
}

std::vector<uint8_t> Byte(std::string_view s) { return {s.begin(), s.end()}; }

// Bytes the field takes in the record; 0 for a type we do not know.
std::size_t Larghezza(TipoCampoParadox tipo, uint8_t dimensione) {
    switch (tipo) {
    case TipoCampoParadox::Alfa:
    case TipoCampoParadox::Byte:
        return dimensione;
    case TipoCampoParadox::Breve:
        return dimensione == 2 ? 2 : 0;
    case TipoCampoParadox::Data:
    case TipoCampoParadox::Lungo:
    case TipoCampoParadox::Ora:
    case TipoCampoParadox::Autoincremento:
        return dimensione == 4 ? 4 : 0;
    case TipoCampoParadox::Valuta:
    case TipoCampoParadox::Numero:
    case TipoCampoParadox::DataOra:
        return dimensione == 8 ? 8 : 0;
    case TipoCampoParadox::Logico:
        return dimensione == 1 ? 1 : 0;
    case TipoCampoParadox::Memo:
    case TipoCampoParadox::Binario:
    case TipoCampoParadox::MemoFormattato:
    case TipoCampoParadox::Ole:
    case TipoCampoParadox::Grafico:
        // Blob fields end in a 10-byte reference, so anything shorter cannot hold one.
        return dimensione >= 10 ? dimensione : 0;
    case TipoCampoParadox::Bcd:
        // The declared size is the number of decimals; the value always takes 17 bytes.
        return 17;
    }
    return 0;
}

// Only these multiples of 1024 bytes are accepted as block sizes.
bool DimensioneBloccoValida(uint8_t k) { return k == 1 || k == 2 || k == 4 || k == 8 || k == 16 || k == 32; }

// Converted so that a file name can be put into the Windows-1252 messages.
std::string NomeFile(const fs::path& p) { return Cp1252DaUtf8Sostituendo(p.filename().string()); }

// A file shorter than n gives a shorter string; RiconosciByte then rejects anything under 0x58
// bytes.
std::string LeggiInizio(const fs::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return s;
}

// When the size cannot be read, the check is skipped and LeggiFile alone decides what happens.
std::string LeggiLimitato(const fs::path& file) {
    std::error_code ec;
    const auto dimensione = fs::file_size(file, ec);
    if (!ec && dimensione > kDimensioneMassima) {
        throw ErroreTabella("Il file " + NomeFile(file) + " \xE8 troppo grande per essere una tabella del programma");
    }
    return LeggiFile(file);
}

// The ".mb" file of a table: same base name, extension in any letter case.
std::optional<fs::path> FileMemo(const fs::path& tabella) {
    const std::string base = BaseFino1Punto(tabella.filename().string());
    fs::path cartella = tabella.parent_path();
    // A bare file name has an empty parent, which directory_iterator would not accept as the
    // current directory.
    if (cartella.empty()) {
        cartella = ".";
    }
    std::error_code ec;
    for (const auto& voce : fs::directory_iterator(cartella, ec)) {
        const std::string nome = voce.path().filename().string();
        std::error_code ec2;
        if (BaseFino1Punto(nome) == base && MaiuscoleAZ(EstensioneDal1Punto(nome)) == ".MB" &&
            voce.is_regular_file(ec2)) {
            return voce.path();
        }
    }
    return std::nullopt;
}

} // namespace

// Text of the table's code page to Windows-1252, through UTF-8; what Windows-1252 cannot hold, and
// bytes of a code page the system does not know, become '?'.
struct TabellaParadox::Convertitore {
    // For code page 1252 the bytes already have the target encoding. A code page of 0 or less, or
    // one iconv_open rejects (it returns the same -1 handle as kNessuno), leaves no handle and
    // falls back to replacing high bytes with '?'.
    explicit Convertitore(int codicePagina) : m_identita(codicePagina == 1252) {
        if (!m_identita && codicePagina > 0) {
            m_h = iconv_open("UTF-8", ("CP" + std::to_string(codicePagina)).c_str());
        }
    }
    ~Convertitore() {
        if (m_h != kNessuno) {
            iconv_close(m_h);
        }
    }
    Convertitore(const Convertitore&) = delete;
    Convertitore& operator=(const Convertitore&) = delete;

    // Pure ASCII is returned unchanged whatever the code page, skipping iconv.
    std::string operator()(std::string_view s) {
        if (m_identita || std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; })) {
            return std::string(s);
        }
        if (m_h == kNessuno) {
            std::string out(s);
            std::replace_if(out.begin(), out.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; }, '?');
            return out;
        }
        // The conversion state is reset so that nothing left over from the previous call shapes
        // this one.
        iconv(m_h, nullptr, nullptr, nullptr, nullptr);
        // Four bytes of UTF-8 per input byte cover any character, and the extra 16 bytes are spare
        // room.
        std::string utf8(s.size() * 4 + 16, '\0');
        // iconv's signature takes a non-const char**, hence the cast; the input is only read.
        char* in = const_cast<char*>(s.data());
        std::size_t restano = s.size();
        char* out = utf8.data();
        std::size_t spazio = utf8.size();
        while (restano > 0) {
            // A return other than -1 means all remaining input was converted.
            if (iconv(m_h, &in, &restano, &out, &spazio) != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG || spazio == 0) {
                break; // cannot happen: four bytes per input byte always suffice
            }
            *out++ = '?';
            --spazio;
            ++in;
            --restano;
            iconv(m_h, nullptr, nullptr, nullptr, nullptr);
        }
        // The unused tail of the buffer is cut off before the final UTF-8 to Windows-1252 step.
        utf8.resize(utf8.size() - spazio);
        return Cp1252DaUtf8Sostituendo(utf8);
    }

private:
    // Same value that iconv_open returns on failure, so one test covers both "never opened" and
    // "failed to open".
    static inline const iconv_t kNessuno = reinterpret_cast<iconv_t>(-1);
    bool m_identita;
    iconv_t m_h = kNessuno;
};

// Defined here because the unique_ptr member needs Convertitore to be a complete type where it is
// destroyed or moved.
TabellaParadox::TabellaParadox() = default;
TabellaParadox::~TabellaParadox() = default;
TabellaParadox::TabellaParadox(TabellaParadox&&) noexcept = default;
TabellaParadox& TabellaParadox::operator=(TabellaParadox&&) noexcept = default;

// Applies the same header checks as LeggiIntestazione except the encryption word, so encrypted
// tables are recognised too. The field count at 0x21 is read as signed, so a value of 0x8000 or
// more counts as non-positive.
bool TabellaParadox::RiconosciByte(std::string_view s) {
    if (s.size() < 0x58) {
        return false;
    }
    const uint8_t versione = U8(s, 0x39);
    const uint8_t tipo = U8(s, 0x04);
    const auto campi = static_cast<int16_t>(U16(s, 0x21));
    return versione >= 3 && versione <= 12 && (tipo == 0 || tipo == 2) && U16(s, 0) > 0 && U16(s, 2) >= 0x58 &&
           DimensioneBloccoValida(U8(s, 5)) && campi > 0;
}

bool TabellaParadox::RiconosciFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && RiconosciByte(LeggiInizio(file, 0x80));
}

// A missing ".mb" file is not an error here; only a blob that needs it fails later, in DatiBlob.
TabellaParadox TabellaParadox::Apri(const fs::path& file) {
    std::string db = LeggiLimitato(file);
    std::optional<std::string> mb;
    if (const auto f = FileMemo(file)) {
        mb = LeggiLimitato(*f);
    }
    return DaMemoria(std::move(db), std::move(mb), NomeFile(file));
}

TabellaParadox TabellaParadox::DaMemoria(std::string db, std::optional<std::string> mb, std::string nome) {
    TabellaParadox t;
    t.m_nome = std::move(nome);
    t.m_db = std::move(db);
    t.m_mb = std::move(mb);
    t.LeggiIntestazione();
    return t;
}

void TabellaParadox::Danneggiata(const std::string& motivo) const {
    throw ErroreTabella("La tabella " + m_nome + " \xE8 danneggiata e non pu\xF2 essere letta: " + motivo + ".");
}

// Each offset read below has been covered by one of the length checks before it.
void TabellaParadox::LeggiIntestazione() {
    const std::string_view d = m_db;
    if (d.size() < 0x58) {
        Danneggiata("il file \xE8 troppo corto per contenerne l'intestazione");
    }
    m_versione = U8(d, 0x39);
    if (m_versione < 3 || m_versione > 12) {
        throw ErroreTabella("La tabella " + m_nome + " non \xE8 una tabella Paradox di una versione conosciuta "
                            "(codice di versione " + std::to_string(m_versione) + ").");
    }
    const uint8_t tipoFile = U8(d, 0x04);
    if (tipoFile != 0 && tipoFile != 2) {
        throw ErroreTabella("Il file " + m_nome + " non \xE8 una tabella di dati Paradox (forse \xE8 un suo indice).");
    }
    // From version 5 on, the header is longer: the field descriptors start at 0x78, and a code
    // page is stored at 0x6A. Older tables are taken as code page 437.
    const bool estesa = m_versione >= 5;
    const std::size_t inizioDescrittori = estesa ? 0x78 : 0x58;
    if (d.size() < inizioDescrittori) {
        Danneggiata("il file \xE8 troppo corto per contenerne l'intestazione");
    }
    uint32_t cifratura = U32(d, 0x25);
    if (estesa && cifratura == kSenzaCifratura) {
        cifratura = U32(d, 0x5C);
    }
    if (cifratura != 0) {
        throw ErroreTabella("Impossibile leggere " + m_nome + ": tabella protetta da password.\r\n"
                            "Togliere la password con il programma che l'ha creata e riprovare.");
    }

    // Type 0 is the keyed table; type 2 has no key.
    m_conChiave = tipoFile == 0;
    m_dimensioneRecord = U16(d, 0x00);
    m_dimensioneIntestazione = U16(d, 0x02);
    m_dimensioneBlocco = std::size_t{U8(d, 0x05)} * 1024;
    m_numeroRecord = U32(d, 0x06);
    m_primoBlocco = U16(d, 0x0E);
    m_codicePagina = estesa ? U16(d, 0x6A) : 437;

    if (m_dimensioneRecord == 0) {
        Danneggiata("la dimensione dei record \xE8 zero");
    }
    if (!DimensioneBloccoValida(U8(d, 0x05))) {
        Danneggiata("la dimensione dei blocchi non \xE8 valida");
    }
    // Each block starts with a 6-byte header, so a block must hold at least one record after it.
    if (m_dimensioneRecord + 6 > m_dimensioneBlocco) {
        Danneggiata("i record non entrano nei blocchi");
    }
    // The upper bound keeps PerOgniRecord's block count from underflowing and lets LeggiCampi take
    // the header as a view.
    if (m_dimensioneIntestazione < inizioDescrittori || m_dimensioneIntestazione > d.size()) {
        Danneggiata("la dimensione dell'intestazione non \xE8 valida");
    }
    if (m_numeroRecord > 0 && m_primoBlocco == 0) {
        Danneggiata("i record non hanno un primo blocco");
    }
    // Must come before LeggiCampi, which converts the field names through Testo.
    m_convertitore = std::make_unique<Convertitore>(m_codicePagina);
    LeggiCampi(inizioDescrittori);
}

void TabellaParadox::LeggiCampi(std::size_t inizio) {
    // The view stops at the declared header size, so a field name with no terminator inside the
    // header is caught as damage instead of running into the data.
    const std::string_view d(m_db.data(), m_dimensioneIntestazione);
    const auto numero = static_cast<int16_t>(U16(d, 0x21));
    if (numero <= 0 || numero > 255) {
        Danneggiata("il numero dei campi non \xE8 valido");
    }
    const auto n = static_cast<std::size_t>(numero);
    const std::size_t nomeTabella = m_versione == 12 ? 261 : 79;
    // The field names follow the 2-byte descriptors, 4 bytes, 4 bytes per field and the table
    // name. Example: 3 fields, version below 12, descriptors at 0x78 give p = 120 + 6 + 4 + 12 +
    // 79 = 221.
    std::size_t p = inizio + 2 * n + 4 + 4 * n + nomeTabella;
    if (p > d.size()) {
        Danneggiata("i descrittori dei campi escono dall'intestazione");
    }
    std::size_t posizione = 0;
    m_campi.clear();
    for (std::size_t i = 0; i < n; ++i) {
        CampoParadox c;
        c.tipo = static_cast<TipoCampoParadox>(U8(d, inizio + 2 * i));
        c.dimensione = U8(d, inizio + 2 * i + 1);
        c.larghezza = Larghezza(c.tipo, c.dimensione);
        if (c.larghezza == 0) {
            Danneggiata("il campo " + std::to_string(i + 1) + " ha un tipo o una dimensione non validi");
        }
        c.posizione = posizione;
        posizione += c.larghezza;
        const auto fine = d.find('\0', p);
        if (fine == std::string_view::npos) {
            Danneggiata("i nomi dei campi escono dall'intestazione");
        }
        c.nome = Testo(d.substr(p, fine - p));
        p = fine + 1;
        m_campi.push_back(std::move(c));
    }
    // The field widths, added up in order, must fill the record exactly, so every field slice
    // taken in PerOgniRecord lies inside the record.
    if (posizione != m_dimensioneRecord) {
        Danneggiata("i campi non corrispondono alla dimensione dei record");
    }
}

// First match wins when two names differ only in case.
std::optional<std::size_t> TabellaParadox::IndiceCampo(std::string_view nome) const {
    for (std::size_t i = 0; i < m_campi.size(); ++i) {
        if (UgualiSenzaMaiuscole(m_campi[i].nome, nome)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string TabellaParadox::Testo(std::string_view byte) const { return (*m_convertitore)(byte); }

void TabellaParadox::PerOgniRecord(const std::function<void(const RecordParadox&)>& azione) const {
    const std::string_view d = m_db;
    // Blocks are numbered from 1 after the header, and only whole blocks count, so any block that
    // passes the range check is full length.
    const std::size_t blocchi = (d.size() - m_dimensioneIntestazione) / m_dimensioneBlocco;
    std::vector<bool> visitato(blocchi + 1, false);
    uint32_t letti = 0;
    // One record object is reused for every row: the reference handed to azione is only valid
    // during that call.
    RecordParadox record(m_campi.size());
    // A next-block number of 0 ends the chain; visitato stops a chain that loops back.
    for (std::size_t b = m_primoBlocco; b != 0;) {
        if (b > blocchi) {
            Danneggiata("il blocco " + std::to_string(b) + " \xE8 fuori dal file (file troncato?)");
        }
        if (visitato[b]) {
            Danneggiata("la catena dei blocchi torna sul blocco " + std::to_string(b));
        }
        visitato[b] = true;
        const std::size_t inizio = m_dimensioneIntestazione + (b - 1) * m_dimensioneBlocco;
        const std::string_view blocco = d.substr(inizio, m_dimensioneBlocco);
        // The word at offset 4 is the byte offset of the last record in the block, and a negative
        // value means an empty block. Example: record size 20 and offset 40 give 40 / 20 + 1 = 3
        // records.
        const auto aggiunti = static_cast<int16_t>(U16(blocco, 4));
        std::size_t quanti = 0;
        if (aggiunti >= 0) {
            const auto a = static_cast<std::size_t>(aggiunti);
            if (a % m_dimensioneRecord != 0 || a + m_dimensioneRecord + 6 > m_dimensioneBlocco) {
                Danneggiata("il blocco " + std::to_string(b) + " dichiara un numero di record non valido");
            }
            quanti = a / m_dimensioneRecord + 1;
        }
        for (std::size_t r = 0; r < quanti; ++r) {
            // Checked before decoding, so a chain holding more rows than the header declares stops
            // before the extra ones reach azione.
            if (++letti > m_numeroRecord) {
                Danneggiata("i blocchi contengono pi\xF9 record di quelli dichiarati");
            }
            const std::string_view byte = blocco.substr(6 + r * m_dimensioneRecord, m_dimensioneRecord);
            for (std::size_t i = 0; i < m_campi.size(); ++i) {
                const auto& c = m_campi[i];
                record[i] = Valore(c, byte.substr(c.posizione, c.larghezza));
            }
            azione(record);
        }
        b = U16(blocco, 0);
    }
    // Only after the whole chain is done can too few rows be detected, so azione may already have
    // received every row that was read.
    if (letti != m_numeroRecord) {
        Danneggiata("i blocchi contengono meno record di quelli dichiarati");
    }
}

std::vector<RecordParadox> TabellaParadox::Record() const {
    std::vector<RecordParadox> out;
    // The header's count is capped by what the bytes could hold, so a hostile count cannot force a
    // huge reservation.
    out.reserve(std::min<std::size_t>(m_numeroRecord, m_db.size() / m_dimensioneRecord));
    PerOgniRecord([&](const RecordParadox& r) { out.push_back(r); });
    return out;
}

ValoreParadox TabellaParadox::Valore(const CampoParadox& c, std::string_view byte) const {
    switch (c.tipo) {
    case TipoCampoParadox::Alfa: {
        const std::string_view s = byte.substr(0, byte.find('\0'));
        if (s.empty()) {
            return {};
        }
        return Testo(s);
    }
    case TipoCampoParadox::Breve:
        if (TuttiZero(byte)) {
            return {};
        }
        // Example: bytes 80 05 give 0x8005 ^ 0x8000 = 5; bytes 7F FF give 0xFFFF, which becomes -1
        // as int16_t.
        return int64_t{static_cast<int16_t>(BigEndianSenzaSegno(byte) ^ 0x8000U)};
    case TipoCampoParadox::Data:
    case TipoCampoParadox::Lungo:
    case TipoCampoParadox::Ora:
    case TipoCampoParadox::Autoincremento:
        if (TuttiZero(byte)) {
            return {};
        }
        return int64_t{static_cast<int32_t>(BigEndianSenzaSegno(byte) ^ 0x80000000U)};
    case TipoCampoParadox::Valuta:
    case TipoCampoParadox::Numero:
    case TipoCampoParadox::DataOra: {
        if (TuttiZero(byte)) {
            return {};
        }
        // Positive values have the sign bit set; negative ones are stored with every bit inverted.
        uint64_t v = BigEndianSenzaSegno(byte);
        // Example: 1.0 is stored as 0xBFF0…, which has the top bit set; clearing it gives 0x3FF0…,
        // which is 1.0.
        v = (v & (uint64_t{1} << 63)) != 0 ? v ^ (uint64_t{1} << 63) : ~v;
        return std::bit_cast<double>(v);
    }
    case TipoCampoParadox::Logico:
        // A zero byte is blank; otherwise the value is true unless the byte is exactly 0x80.
        if (byte[0] == '\0') {
            return {};
        }
        return (U8(byte, 0) ^ 0x80) != 0;
    case TipoCampoParadox::Bcd:
        if (TuttiZero(byte)) {
            return {};
        }
        return Byte(byte);
    case TipoCampoParadox::Byte:
        return Byte(byte);
    case TipoCampoParadox::Memo:
    case TipoCampoParadox::Binario:
    case TipoCampoParadox::MemoFormattato:
    case TipoCampoParadox::Ole:
    case TipoCampoParadox::Grafico:
        return Blob(c, byte);
    }
    return {};
}

ValoreParadox TabellaParadox::Blob(const CampoParadox& c, std::string_view byte) const {
    // The last 10 bytes of a blob field hold the pointer (4 bytes), the length (4 bytes) and 2
    // bytes that are not read. The bytes before them are the in-record part.
    const std::size_t nelRecord = c.larghezza - 10;
    const uint32_t puntatore = U32(byte, nelRecord);
    const uint32_t lunghezza = U32(byte, nelRecord + 4);
    if (lunghezza == 0) {
        return {};
    }
    std::string_view dati =
        lunghezza <= nelRecord ? byte.substr(0, lunghezza) : DatiBlob(puntatore, lunghezza);
    if (c.tipo == TipoCampoParadox::Memo) {
        return Testo(dati);
    }
    // The 8-byte prefix is stripped only when its own length word matches the remaining size
    // exactly; otherwise the bytes are returned whole.
    if ((c.tipo == TipoCampoParadox::Grafico || c.tipo == TipoCampoParadox::Ole) && dati.size() >= 8 &&
        U8(dati, 0) == 1 && U8(dati, 1) == 0 && U8(dati, 2) == 0 && (U8(dati, 3) == 1 || U8(dati, 3) == 2) &&
        U32(dati, 4) == dati.size() - 8) {
        dati.remove_prefix(8);
    }
    return Byte(dati);
}

std::string_view TabellaParadox::DatiBlob(uint32_t puntatore, uint32_t lunghezza) const {
    if (!m_mb) {
        throw ErroreTabella("Impossibile leggere " + m_nome + ": manca il file dei memo (.mb) che ne contiene i testi "
                            "e le immagini.");
    }
    const std::string_view mb = *m_mb;
    // The low byte of the pointer selects an entry, and the rest is the block's offset in the
    // ".mb" file, so block offsets are multiples of 256.
    const std::size_t inizio = puntatore & 0xFFFFFF00U;
    const std::size_t indice = puntatore & 0xFFU;
    // Nine bytes cover the block header fields read below; offset 0 is rejected.
    if (inizio == 0 || inizio + 9 > mb.size()) {
        Danneggiata("un memo rimanda fuori dal file .mb");
    }
    // Blocks declare their length in 4096-byte units, and the whole block must be present.
    const std::size_t unita = U16(mb, inizio + 1);
    if (unita == 0 || inizio + unita * kBloccoMb > mb.size()) {
        Danneggiata("un blocco del file .mb \xE8 troncato");
    }
    const std::string_view blocco = mb.substr(inizio, unita * kBloccoMb);
    switch (U8(blocco, 0)) {
    case 2:
        // Type 2 holds a single blob at offset 9, with its length repeated at offset 3 and an
        // entry byte of 0xFF.
        if (indice != 0xFF || U32(blocco, 3) != lunghezza || std::size_t{lunghezza} > blocco.size() - 9) {
            Danneggiata("un memo non corrisponde al suo blocco nel file .mb");
        }
        return blocco.substr(9, lunghezza);
    case 3: {
        if (indice >= kVociSottoAllocate) {
            Danneggiata("un memo non corrisponde al suo blocco nel file .mb");
        }
        const std::size_t voce = 12 + 5 * indice;
        // Each 5-byte entry of a type 3 block gives the start in 16-byte units, the number of
        // 16-byte pieces, and the bytes used in the last piece. Example: 3 pieces with 5 used make
        // (3 − 1) × 16 + 5 = 37 bytes.
        const std::size_t posizione = std::size_t{U8(blocco, voce)} * 16;
        const std::size_t pezzi = U8(blocco, voce + 1);
        const std::size_t ultimo = U8(blocco, voce + 4);
        if (pezzi == 0 || ultimo == 0 || ultimo > 16 || (pezzi - 1) * 16 + ultimo != lunghezza ||
            posizione < kIntestazioneSottoAllocata || posizione + lunghezza > blocco.size()) {
            Danneggiata("un memo non corrisponde al suo blocco nel file .mb");
        }
        return blocco.substr(posizione, lunghezza);
    }
    default:
        // Danneggiata is [[noreturn]], so no value is needed after the switch.
        Danneggiata("un memo rimanda a un blocco del file .mb che non contiene memo");
    }
}

} // namespace custos
