#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QWidget;

namespace custos {
class Applicazione;
}

namespace custos::ui {

// Building blocks of the data-protection frames.

// A one-line box with the object name `nome`; its label (Etichetta) gives it its accessible name.
QLineEdit* NuovaCasella(QWidget* parent, const char* nome);

// A date box: digits and '/' only, "gg/mm/aaaa" as placeholder; empty means "not yet".
QLineEdit* NuovaCasellaData(QWidget* parent, const char* nome);
// A date box's text once the user leaves it: a valid date written "dd/mm/yyyy", anything else as typed,
// the box marked when the text is not a date.
QString DataNormalizzata(QLineEdit* casella);

// A bold heading over a group of fields.
QLabel* TitoloGruppo(QWidget* parent, const QString& testo, const char* nome);

// A small editable table whose cells are edited in place (F2, typing or a double click), its columns
// stretched to the width it has.
QTableWidget* NuovaTabella(QWidget* parent, const char* nome, const QString& accessibile, const QStringList& colonne);

// The frame's "?" button showing help topic `argomento`; F1 anywhere in `frame` presses it once
// AttivaAiuto has been called after the frame's controls exist.
QToolButton* NuovoAiuto(QWidget* frame, Applicazione& app, int argomento);
void AttivaAiuto(QToolButton* aiuto, QWidget* frame);

// The entry to select in a frame that holds several (a data bank, a processor, a person).
class SelezioneVoce {
public:
    virtual ~SelezioneVoce() = default;
    // True when an entry of that name (compared ignoring case) is now the current one.
    virtual bool SelezionaVoce(std::string_view nome) = 0;
};

} // namespace custos::ui
