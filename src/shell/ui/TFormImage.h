#pragma once

#include <QPixmap>
#include <QWidget>

namespace custos::ui {

// The splash window: borderless, 458 x 321, the picture at its natural size from the top-left.
class TFormImage final : public QWidget {
    Q_OBJECT
public:
    explicit TFormImage(const QString& immagine);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_immagine;
};

} // namespace custos::ui
