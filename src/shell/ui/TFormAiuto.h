#pragma once

#include <QDialog>

#include <filesystem>

class QTextEdit;

namespace custos {
class Applicazione;
class Interazione;
} // namespace custos

namespace custos::ui {

// The contextual help window: one numbered topic of the help data file.
class TFormAiuto final : public QDialog {
    Q_OBJECT
public:
    TFormAiuto(const std::filesystem::path& fileAiuto, int argomento, Interazione& interazione,
               QWidget* parent = nullptr);
    QTextEdit* Testo() const { return m_testo; }

    // The program-wide current topic, set by MostraAiuto.
    static int ArgomentoCorrente;

private:
    QTextEdit* m_testo;
};

// Sets the current topic and shows it modally.
void MostraAiuto(Applicazione& app, int argomento, QWidget* parent);

} // namespace custos::ui
