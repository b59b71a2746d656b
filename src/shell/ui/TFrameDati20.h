#pragma once

#include <QWidget>

class QTextBrowser;

namespace custos::ui {

// The page frame: a read-only rich-text page (the definitions page of the regulations folder).
class TFrameDati20 final : public QWidget {
    Q_OBJECT
public:
    explicit TFrameDati20(QWidget* parent = nullptr);
    void Carica(const QString& fileRtf);
    QTextBrowser* Testo() const { return m_testo; }

private:
    QTextBrowser* m_testo;
};

} // namespace custos::ui
