#pragma once

#include <QDialog>

class QButtonGroup;
class QPoint;
class QWidget;

namespace custos {
class EditorQuestionario;
}

namespace custos::ui {

// "Magnitudo / Probabilità": answers the selected question "SI" with both codes.
class TFormMagnitudoProbabilita final : public QDialog {
    Q_OBJECT
public:
    TFormMagnitudoProbabilita(EditorQuestionario& editor, QWidget* parent = nullptr);

    // Left edge on the list's, top just below the click, or bottom just above it when the screen is too short.
    void Posiziona(const QWidget* lista, const QPoint& clicGlobale);

    QButtonGroup* Magnitudo() const { return m_magnitudo; }
    QButtonGroup* Probabilita() const { return m_probabilita; }
    // "&OK": stays open after a validation message.
    void Conferma();

private:
    EditorQuestionario& m_editor;
    QButtonGroup* m_magnitudo;
    QButtonGroup* m_probabilita;
};

} // namespace custos::ui
