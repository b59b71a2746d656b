#pragma once

#include <QWidget>

class QTextBrowser;

namespace custos::ui {

// The page frame: a read-only rich-text page (the definitions page of the regulations folder).
class TFramePagina final : public QWidget {
    Q_OBJECT
public:
    explicit TFramePagina(QWidget* parent = nullptr);
    void Carica(const QString& fileRtf);
    QTextBrowser* Testo() const { return m_testo; }

private:
    QTextBrowser* m_testo;
};

} // namespace custos::ui
