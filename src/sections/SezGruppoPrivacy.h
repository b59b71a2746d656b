#pragma once

#include "sections/ElenchiScelta.h"
#include "sections/Sezione.h"

#include <string>
#include <vector>

namespace custos {

// The privacy group (frame TFrameGruppoPrivacy): position, surname, name, profile.
class SezGruppoPrivacy final : public ModelloSezione {
public:
    explicit SezGruppoPrivacy(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezGruppoPrivacy; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    Elenco xGruppoPrivacy{4};

    bool PuoModificare();
    void Elimina();
    void EliminaTutti();
    // Same surname and same name, exactly.
    bool Presente(const std::string& cognome, const std::string& nome) const;
    void Aggiungi(const std::string& cognome, const std::string& nome, const std::string& profilo);
};

// The member dialog TFormMembroInsMod.
class DialogoGruppoPrivacy final {
public:
    enum class Modo { Inserimento, Modifica };
    enum class Esito { Resta, Chiudi };

    DialogoGruppoPrivacy(SezGruppoPrivacy& sezione, Modo modo);
    std::string Titolo() const;
    bool MultiploVisibile() const { return m_modo == Modo::Inserimento; }
    const std::string& Fuoco() const { return m_fuoco; }

    std::string xCognome, xNome, xProfilo;
    Esito Conferma(bool multiplo);

private:
    SezGruppoPrivacy& m_sezione;
    Modo m_modo;
    std::string m_fuoco = "xCognome";
};

// The person picker TFormElencoPersone ("Elenco persone"): all rows unticked at the start.
class SceltaPersone final {
public:
    SceltaPersone(SezGruppoPrivacy& sezione, std::vector<PersonaScelta> persone);

    std::vector<PersonaScelta> persone;
    std::vector<bool> spunte;

    // "&OK": adds every ticked person who is not yet a member, saves, and the picker closes.
    void Conferma();

private:
    SezGruppoPrivacy& m_sezione;
};

} // namespace custos
