#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Reader of Paradox tables (versions 3.0 to 7.x) with their ".mb" blob file, for the project and
// archive files of earlier installations. Every byte is treated as hostile: a damaged, truncated or
// encrypted table raises ErroreTabella or ErroreDati with a message for the user, never more.
namespace custos {

enum class TipoCampoParadox : uint8_t {
    Alfa = 0x01,
    Data = 0x02,
    Breve = 0x03,
    Lungo = 0x04,
    Valuta = 0x05,
    Numero = 0x06,
    Logico = 0x09,
    Memo = 0x0C,
    Binario = 0x0D,
    MemoFormattato = 0x0E,
    Ole = 0x0F,
    Grafico = 0x10,
    Ora = 0x14,
    DataOra = 0x15,
    Autoincremento = 0x16,
    Bcd = 0x17,
    Byte = 0x18,
};

struct CampoParadox {
    std::string nome;         // Windows-1252
    TipoCampoParadox tipo{};
    uint8_t dimensione = 0;   // as declared; for blobs the in-record part + 10
    std::size_t larghezza = 0; // bytes taken in the record
    std::size_t posizione = 0; // offset in the record
};

// A field's value. Blank fields are std::monostate. Integers (short, long, autoincrement) and the
// counts of date (days from 1 January of year 1), time (milliseconds from midnight) are int64_t;
// number, currency and timestamp (milliseconds from 1 January of year 1) are double; logical is
// bool; alpha and memo are Windows-1252 text; the other blobs, bytes and BCD are raw bytes (graphic
// and OLE blobs without their 8-byte prefix).
using ValoreParadox = std::variant<std::monostate, int64_t, double, bool, std::string, std::vector<uint8_t>>;
using RecordParadox = std::vector<ValoreParadox>;

class TabellaParadox final {
public:
    TabellaParadox();
    ~TabellaParadox();
    TabellaParadox(TabellaParadox&&) noexcept;
    TabellaParadox& operator=(TabellaParadox&&) noexcept;

    // Reads the table and, when there is one, its ".mb" file (same base name, extension in any case).
    // The header and the field descriptors are checked here; records and blobs when they are read.
    static TabellaParadox Apri(const std::filesystem::path& file);
    // The same from bytes in memory; `nome` only names the table in messages.
    static TabellaParadox DaMemoria(std::string db, std::optional<std::string> mb, std::string nome);

    // Whether the start of a file looks like a Paradox data table (encrypted ones included).
    static bool RiconosciByte(std::string_view inizio);
    static bool RiconosciFile(const std::filesystem::path& file);

    const std::vector<CampoParadox>& Campi() const { return m_campi; }
    // Index of the field whose name equals `nome` ignoring case.
    std::optional<std::size_t> IndiceCampo(std::string_view nome) const;

    int Versione() const { return m_versione; }  // the header's version byte (3 to 12)
    int CodicePagina() const { return m_codicePagina; }
    bool ConChiave() const { return m_conChiave; }
    uint32_t NumeroRecord() const { return m_numeroRecord; }

    // Every record in the order of the data-block chain (key order for a keyed table). Raises on the
    // first damaged block or blob; nothing is delivered past it.
    void PerOgniRecord(const std::function<void(const RecordParadox&)>& azione) const;
    std::vector<RecordParadox> Record() const;

private:
    struct Convertitore;

    void LeggiIntestazione();
    void LeggiCampi(std::size_t inizioDescrittori);
    ValoreParadox Valore(const CampoParadox& c, std::string_view byte) const;
    ValoreParadox Blob(const CampoParadox& c, std::string_view byte) const;
    std::string_view DatiBlob(uint32_t puntatore, uint32_t lunghezza) const;
    std::string Testo(std::string_view byte) const;
    [[noreturn]] void Danneggiata(const std::string& motivo) const;

    std::string m_nome;
    std::string m_db;
    std::optional<std::string> m_mb;
    std::vector<CampoParadox> m_campi;
    std::unique_ptr<Convertitore> m_convertitore;
    int m_versione = 0;
    int m_codicePagina = 0;
    bool m_conChiave = false;
    std::size_t m_dimensioneRecord = 0;
    std::size_t m_dimensioneIntestazione = 0;
    std::size_t m_dimensioneBlocco = 0;
    uint32_t m_numeroRecord = 0;
    uint16_t m_primoBlocco = 0;
};

} // namespace custos
