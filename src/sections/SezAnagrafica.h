#pragma once

#include "sections/Sezione.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace custos {

class SezScuola;

// One list of the controller and persons frame, with what its row dialog shows and tests.
struct FamigliaAnagrafica {
    enum class Pagina { Persone, Indirizzo, Installatore };
    int codice;                              // the list code of toolbars and dialog
    std::string_view lista;                  // the view's control name
    std::string_view chiaveConteggio;
    std::vector<std::string_view> chiavi;    // row keys in stored order, columns 1..n after the position
    Pagina pagina;
    std::string_view titolo;                 // after "Inserimento " / "Modifica "
    std::string_view primoCampo;             // the dialog's first focus
};

// The eight families in stored order.
const std::vector<FamigliaAnagrafica>& FamiglieAnagrafica();
const FamigliaAnagrafica& FamigliaDaCodice(int codice);

// The data controller and the eight lists of "Anagrafica" (frame TFrameAnagrafica).
class SezAnagrafica final : public ModelloSezione {
public:
    explicit SezAnagrafica(Interazione& interazione);

    Sezione Tipo() const override { return Sezione::sezAnagrafica; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    std::string xTitolareNome, xTitolareProtempore, xTitolareIndirizzo, xTitolareComune, xTitolareCap,
        xTitolareProvincia;

    // By list code 1 to 8.
    Elenco& Lista(int codice);
    const Elenco& Lista(int codice) const;
    Elenco& xLuoghi() { return Lista(1); }
    Elenco& xRespInterno() { return Lista(2); }
    Elenco& xRespEsterno() { return Lista(3); }
    Elenco& xRespAccesso() { return Lista(4); }
    Elenco& xIncaricatiTrattamento() { return Lista(5); }
    Elenco& xInstEsterno() { return Lista(6); }
    Elenco& xRespSistema() { return Lista(7); }
    Elenco& xRespPassword() { return Lista(8); }

    // "Copia dati istituto": the school's name, address, town, postal code and province.
    void CopiaDatiIstituto(const SezScuola& scuola);
    // With the selected row confirmed: deletes it, renumbers, saves.
    void Elimina(int codice);
    void EliminaTutti(int codice);
    // Header click or "Ordina elenco": first sub-item, letter case ignored; does not save.
    void Ordina(int codice);
    // "Modifica" needs a selected row; false after telling the user.
    bool PuoModificare(int codice);

private:
    std::array<Elenco, 8> m_liste; // in stored order
};

// The row dialog TFormAnagraficaInsMod: one page per list code, insert or modify.
class DialogoAnagrafica final {
public:
    enum class Modo { Inserimento, Modifica };
    enum class Esito { Resta, Chiudi };

    // `luoghi`: the presso of every stored place, trimmed (codes 2, 4, 5, 7 and 8 show them).
    DialogoAnagrafica(SezAnagrafica& sezione, Modo modo, int codice, std::vector<std::string> luoghi = {});

    std::string Titolo() const;
    bool MultiploVisibile() const { return m_modo == Modo::Inserimento; }
    const FamigliaAnagrafica& Famiglia() const { return m_famiglia; }
    // The control that has the focus (its view name).
    const std::string& Fuoco() const { return m_fuoco; }

    // Persons page.
    std::string xCognome, xNome, xProfilo, xPresso1, xArea;
    std::vector<std::string> xLuoghi;
    // Address page.
    std::string xResponsabile, xPresso2, xIndirizzo, xComune, xCap, xProvincia, xContratto, xFinalita;
    bool xEsterno = false;
    // Installer page.
    std::string xInstallatoreNome, xInstallatoreProtempore, xInstallatoreIndirizzo, xInstallatoreComune,
        xInstallatoreCap, xInstallatoreProvincia, xInstallatoreDispDes;

    // The drop-down entries of "Profilo professionale" and, for external managers, "Finalità".
    static const std::vector<std::string>& Profili();
    const std::vector<std::string>& Finalita() const;

    // A place chosen from "Elenco luoghi" joins the presso box.
    void ScegliLuogo(const std::string& luogo);
    // "&OK" (`multiplo` false) or "&Inserimento multiplo...".
    Esito Conferma(bool multiplo);

private:
    std::vector<std::string> Campi() const;
    void ImpostaCampi(const std::vector<std::string>& campi);
    bool Duplicato() const;

    SezAnagrafica& m_sezione;
    Modo m_modo;
    const FamigliaAnagrafica& m_famiglia;
    std::string m_fuoco;
};

} // namespace custos
