#include "store/DatiNodo.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace custos;

TEST(DatiNodo, WritersAppendNameThenValueWithCrLf) {
    TDatiNodo d;
    ScriviValore(d, "ScuolaNome", "Liceo");
    ScriviValoreN(d, "LuoghiNome", 3, "Segreteria");
    ScriviMemo(d, "Note", "  \r\nprima\r\n\r\nseconda \n ");
    EXPECT_EQ(d.Testo(), "#ScuolaNome\r\nLiceo\r\n#LuoghiNome3\r\nSegreteria\r\n#Note\r\n[Inizio Memo]\r\n"
                         "prima\r\n\r\nseconda\r\n[Fine Memo]\r\n");
}

TEST(DatiNodo, LookupTakesTheFirstMatchingLineIgnoringCase) {
    // The value of #A happens to equal the name #B: the search finds that value line first.
    const auto d = TDatiNodo::DaTesto("#A\r\n#B\r\nvalore di A come B\r\n#B\r\nvero B\r\n");
    EXPECT_EQ(LeggiValore(d, "B"), "valore di A come B");
    EXPECT_EQ(LeggiValore(d, "a"), "#B");
    const auto s = TDatiNodo::DaTesto("#ScuolaNome\nLiceo Galilei\r#NumLuoghi\r\n2\r\n#LuoghiNome1\r\nAula\r\n");
    EXPECT_EQ(LeggiValore(s, "scuolanome"), "Liceo Galilei");
    EXPECT_EQ(LeggiValoreN(s, "LuoghiNome", 1), "Aula");
    EXPECT_EQ(LeggiValore(s, "Assente"), "");
    EXPECT_EQ(LeggiValore(TDatiNodo::DaTesto("#Ultimo"), "Ultimo"), "");
}

TEST(DatiNodo, MemoKeepsInnerBlankLinesAndTrimsTheWhole) {
    const auto d = TDatiNodo::DaTesto("#Note\r\n[Inizio Memo]\r\n  uno  \r\n\r\n  due\r\n[Fine Memo]\r\n#Altro\r\nx\r\n");
    EXPECT_EQ(LeggiMemo(d, "Note"), "uno\r\n\r\ndue");
    EXPECT_EQ(LeggiMemoRighe(d, "#Note"), "uno \r\n \r\ndue \r\n");
}

TEST(DatiNodo, MemoEdgeCases) {
    // An old one-line value without markers.
    const auto vecchio = TDatiNodo::DaTesto("#Note\r\n  una riga  \r\n#Altro\r\nx\r\n");
    EXPECT_EQ(LeggiMemo(vecchio, "note"), "una riga");
    // Without "[Fine Memo]" the note runs to the end of the list.
    const auto aperto = TDatiNodo::DaTesto("#Note\r\n[Inizio Memo]\r\na\r\nb\r\n");
    EXPECT_EQ(LeggiMemo(aperto, "Note"), "a\r\nb");
    EXPECT_EQ(LeggiMemoRighe(aperto, "#Note"), "a \r\nb \r\n");
    // A value without markers yields the lines up to the next end marker for the report reader.
    const auto misto = TDatiNodo::DaTesto("#X\r\nuno\r\ndue\r\n[Fine Memo]\r\ntre\r\n");
    EXPECT_EQ(LeggiMemoRighe(misto, "#X"), "uno \r\ndue \r\n");
    EXPECT_EQ(LeggiMemo(misto, "Manca"), "");
    EXPECT_EQ(LeggiMemoRighe(misto, "#Manca"), "");
}

TEST(DatiNodo, MemoRoundTrip) {
    TDatiNodo d;
    const std::string testo = "Prima riga\r\n\r\n  rientrata\r\nultima";
    ScriviMemo(d, "Note", testo);
    ScriviValore(d, "Dopo", "v");
    const auto letta = TDatiNodo::DaTesto(d.Testo());
    EXPECT_EQ(LeggiMemo(letta, "Note"), "Prima riga\r\n\r\nrientrata\r\nultima");
    EXPECT_EQ(LeggiValore(letta, "Dopo"), "v");
}

TEST(DatiNodo, LongListsFindTheSameLinesAsShortOnes) {
    TDatiNodo d;
    for (int i = 0; i < 500; ++i) {
        ScriviValoreN(d, "Nome", i, i == 7 ? "#NOME9" : "v" + std::to_string(i));
    }
    // The value line "#NOME9" comes before the name line "#Nome9": the first one wins, ignoring case.
    EXPECT_EQ(LeggiValoreN(d, "nome", 9), "#Nome8");
    EXPECT_EQ(LeggiValoreN(d, "Nome", 499), "v499");
    ScriviValore(d, "Dopo", "aggiunto dopo la prima ricerca");
    EXPECT_EQ(LeggiValore(d, "DOPO"), "aggiunto dopo la prima ricerca");
    ScriviValoreN(d, "Nome", 3, "doppione");
    EXPECT_EQ(LeggiValoreN(d, "Nome", 3), "v3");
    // Lines changed in place are seen by later lookups.
    auto& righe = d.Righe();
    righe[0] = "#Cambiato";
    EXPECT_EQ(LeggiValore(d, "Cambiato"), "v0");
    EXPECT_EQ(d.Cerca("#Nome0"), -1);
}

TEST(DatiNodo, ABuiltListKeepsEveryLineAsAppended) {
    // Lines holding line ends of their own, empty lines and accented letters: the stored text joins them
    // as they are, and the lines read back from the list are the ones appended.
    const std::vector<std::string> righe = {"#Uno", "a\r\nb", "", "\r", "c\nd", "\xE8 pi\xF9", "#Due", ""};
    TDatiNodo d;
    for (const auto& r : righe) {
        d.Accoda(r);
    }
    d.Accoda({"#", "Tre", "7"});
    std::string atteso;
    for (const auto& r : righe) {
        atteso += r + "\r\n";
    }
    atteso += "#Tre7\r\n";
    EXPECT_EQ(d.Testo(), atteso);
    EXPECT_EQ(d.TestoUtf8(), Utf8DaCp1252(atteso));
    const TDatiNodo copia = d;
    auto tutte = righe;
    tutte.push_back("#Tre7");
    EXPECT_EQ(copia.Righe(), tutte);
    EXPECT_EQ(copia.Cerca("C\nD"), 4);
    // Appending after the lines were looked at goes on from them.
    d.Righe()[0] = "#Primo";
    d.Accoda("fine");
    tutte[0] = "#Primo";
    tutte.push_back("fine");
    EXPECT_EQ(d.Righe(), tutte);
    EXPECT_EQ(d.Testo(), "#Primo\r\n" + atteso.substr(6) + "fine\r\n");
    EXPECT_EQ(copia.Testo(), atteso);
    d.Svuota();
    EXPECT_TRUE(d.Vuota());
    EXPECT_EQ(d.Testo(), "");
    d.Accoda("x");
    EXPECT_EQ(d.Righe(), std::vector<std::string>{"x"});
    EXPECT_TRUE(TDatiNodo().Vuota());
    EXPECT_FALSE(TDatiNodo::DaTesto("x").Vuota());
}

TEST(DatiNodo, AListBuiltAfterAnotherHoldsOnlyItsOwnLines) {
    // A new list takes over the storage of one built before it: nothing of the old text may show.
    {
        TDatiNodo grande;
        for (int i = 0; i < 2000; ++i) {
            ScriviValoreN(grande, "Vecchio", i, "valore lungo di una lista precedente");
        }
        EXPECT_EQ(grande.Righe().size(), 4000U);
    }
    {
        TDatiNodo unita;
        for (int i = 0; i < 2000; ++i) {
            ScriviValoreN(unita, "Vecchio", i, "x");
        }
    }
    TDatiNodo d;
    EXPECT_TRUE(d.Vuota());
    ScriviValore(d, "Nuovo", "\xE8");
    EXPECT_EQ(d.Testo(), "#Nuovo\r\n\xE8\r\n");
    std::string utf8 = "resto di un testo precedente";
    d.TestoUtf8(utf8);
    EXPECT_EQ(utf8, "#Nuovo\r\n\xC3\xA8\r\n");
    EXPECT_EQ(d.Righe(), (std::vector<std::string>{"#Nuovo", "\xE8"}));
    EXPECT_EQ(TDatiNodo::DaTesto("a\r\n\xE8").TestoUtf8(), "a\r\n\xC3\xA8\r\n");
}

TEST(DatiNodo, BuiltListsWriteEveryValueAsTheLineByLineForm) {
    // Values of every length up to past the word-wise copies, ASCII or with an accented or undefined
    // byte at the start, middle or end: the joined text and the lines read back match a list that
    // holds its lines apart.
    std::vector<std::string> valori;
    for (std::size_t n = 0; n <= 40; ++n) {
        valori.emplace_back(n, 'v');
        for (const char alto : {'\xE8', '\x81', '\xFF'}) {
            for (const std::size_t dove : {std::size_t{0}, n / 2, n - 1}) {
                if (dove < n) {
                    std::string v(n, 'v');
                    v[dove] = alto;
                    valori.push_back(v);
                }
            }
        }
    }
    const std::vector<std::string_view> nomi = {"A", "NomeMoltoLungoDiUnaChiave", "Citt\xE0"};
    std::vector<std::vector<std::string>> righe;
    for (std::size_t i = 0; i < valori.size(); ++i) {
        righe.push_back({"riga", valori[i], valori[(i + 1) % valori.size()], valori[(i + 7) % valori.size()]});
    }
    TDatiNodo unita;
    unita.AccodaValoriN(nomi, righe, 1);
    for (const auto& r : righe) {
        unita.AccodaRighe(r);
    }
    unita.AccodaValore("Ultimo", "", valori.back());
    TDatiNodo separata;
    separata.Righe();
    for (std::size_t i = 0; i < righe.size(); ++i) {
        for (std::size_t k = 0; k < nomi.size(); ++k) {
            ScriviValoreN(separata, nomi[k], static_cast<int>(i), righe[i][k + 1]);
        }
    }
    for (const auto& r : righe) {
        for (const auto& v : r) {
            separata.Accoda(v);
        }
    }
    ScriviValore(separata, "Ultimo", valori.back());
    std::string appoggio;
    EXPECT_EQ(unita.VistaUtf8(appoggio), separata.TestoUtf8());
    EXPECT_EQ(separata.VistaUtf8(appoggio), separata.TestoUtf8());
    EXPECT_EQ(unita.Testo(), separata.Testo());
    EXPECT_EQ(unita.Righe(), separata.Righe());
    EXPECT_EQ(LeggiValoreN(unita, "NomeMoltoLungoDiUnaChiave", 5), righe[5][2]);
    // A row without the named columns stops the list before anything of it is written.
    TDatiNodo corta;
    EXPECT_THROW(corta.AccodaValoriN(nomi, std::vector<std::vector<std::string>>{{"riga", "a"}}, 1), std::out_of_range);
    EXPECT_TRUE(corta.Vuota());
}
