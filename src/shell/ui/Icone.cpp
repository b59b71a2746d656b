#include "shell/ui/Icone.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace custos::ui {

namespace {

// Hands every request to the icon `crea` makes, made on the first request that needs its pictures.
// Sizes are asked of the made icon at a device pixel ratio of 1, where QIcon passes them to its
// engine unchanged, so the answers are the made icon's own.
class MotoreDifferito final : public QIconEngine {
public:
    explicit MotoreDifferito(std::function<QIcon()> crea) : m_crea(std::move(crea)) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode modo, QIcon::State stato) override {
        Icona().paint(p, r, Qt::AlignCenter, modo, stato);
    }
    QSize actualSize(const QSize& lato, QIcon::Mode modo, QIcon::State stato) override {
        return Icona().pixmap(lato, 1.0, modo, stato).size();
    }
    QPixmap pixmap(const QSize& lato, QIcon::Mode modo, QIcon::State stato) override {
        return Icona().pixmap(lato, 1.0, modo, stato);
    }
    QPixmap scaledPixmap(const QSize& lato, QIcon::Mode modo, QIcon::State stato, qreal scala) override {
        // QIcon asks for `lato` = logical size x scale; the made icon is asked for the same pixels.
        return scala > 1.0 ? Icona().pixmap(lato / scala, scala, modo, stato) : pixmap(lato, modo, stato);
    }
    void addPixmap(const QPixmap& pm, QIcon::Mode modo, QIcon::State stato) override {
        Icona().addPixmap(pm, modo, stato);
    }
    void addFile(const QString& file, const QSize& lato, QIcon::Mode modo, QIcon::State stato) override {
        Icona().addFile(file, lato, modo, stato);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override {
        return Icona().availableSizes(modo, stato);
    }
    QString iconName() override { return Icona().name(); }
    // A button asks this while it measures itself; answering does not need the pictures.
    bool isNull() override { return m_icona && m_icona->isNull(); }
    QString key() const override { return QStringLiteral("custos-differita"); }
    QIconEngine* clone() const override { return new MotoreDifferito(*this); }

private:
    MotoreDifferito(const MotoreDifferito&) = default;

    QIcon& Icona() {
        if (!m_icona) {
            m_icona = m_crea();
        }
        return *m_icona;
    }

    std::function<QIcon()> m_crea;
    std::optional<QIcon> m_icona;
};

struct Disegno {
    QColor colore;
    QChar lettera;
};

// One colour and letter per kind of node, so the tree reads at a glance without image assets.
Disegno DisegnoPer(int indice) {
    switch (indice) {
    case 0:
        return {QColor(0x2e, 0x5c, 0x8a), QLatin1Char('P')};
    case 1:
        return {QColor(0x6b, 0x6b, 0x6b), QLatin1Char('D')};
    case 2:
        return {QColor(0x8a, 0x4b, 0x2e), QLatin1Char('A')};
    case 3:
        return {QColor(0x2e, 0x7d, 0x32), QLatin1Char('S')};
    case 4:
        return {QColor(0xb7, 0x1c, 0x1c), QLatin1Char('R')};
    case 13:
        return {QColor(0x5e, 0x35, 0xb1), QLatin1Char('I')};
    case 16:
        return {QColor(0x00, 0x69, 0x7c), QLatin1Char('B')};
    case 18:
        return {QColor(0xc6, 0x28, 0x28), QLatin1Char('G')};
    case 19:
        return {QColor(0x15, 0x65, 0xc0), QLatin1Char('W')};
    case 20:
        return {QColor(0x42, 0x42, 0x42), QLatin1Char('H')};
    // Today's data-protection branch in the European Union's blue, its nodes in shades around it.
    case 21:
        return {QColor(0x00, 0x33, 0x99), QLatin1Char('U')};
    case 22:
        return {QColor(0x1a, 0x4f, 0xa0), QLatin1Char('T')};
    case 23:
        return {QColor(0x00, 0x6d, 0x77), QLatin1Char('R')};
    case 24:
        return {QColor(0x6a, 0x3d, 0x9a), QLatin1Char('E')};
    case 25:
        return {QColor(0x2e, 0x6b, 0x30), QLatin1Char('A')};
    case 26:
        return {QColor(0xb7, 0x1c, 0x1c), QLatin1Char('V')};
    case 27:
        return {QColor(0x0d, 0x47, 0xa1), QLatin1Char('I')};
    case 28:
        return {QColor(0x37, 0x47, 0x4f), QLatin1Char('M')};
    default:
        return {QColor(0x78, 0x90, 0x9c), QLatin1Char('.')};
    }
}

QIcon Disegna(const QColor& colore, QChar lettera) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colore);
    p.setPen(colore.darker(130));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(lettera));
    return QIcon(pm);
}

// A sheet of paper with a folded corner, optionally with lines of text, on the 20-unit grid.
void Pagina(QPainter& p, bool righe) {
    QPainterPath foglio;
    foglio.moveTo(3.5, 1.5);
    foglio.lineTo(12.5, 1.5);
    foglio.lineTo(16.5, 5.5);
    foglio.lineTo(16.5, 18.5);
    foglio.lineTo(3.5, 18.5);
    foglio.closeSubpath();
    p.setPen(QPen(QColor(0x55, 0x5f, 0x6b), 1));
    p.setBrush(Qt::white);
    p.drawPath(foglio);
    p.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(12.5, 5.5), QPointF(16.5, 5.5));
    if (righe) {
        p.setPen(QPen(QColor(0x90, 0x9a, 0xa6), 1));
        for (const double y : {8.5, 11.0, 13.5}) {
            p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
        }
    }
}

void DisegnaPittogramma(QPainter& p, Pittogramma quale) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (quale) {
    case Pittogramma::Nuovo:
        Pagina(p, false);
        p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 11), QPointF(14, 19));
        p.drawLine(QPointF(10, 15), QPointF(18, 15));
        break;
    case Pittogramma::Videoscrittura:
        Pagina(p, true);
        // A pen writing across the page.
        p.setPen(QPen(QColor(0x8d, 0x5a, 0x2b), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(18.5, 8.5), QPointF(10, 17));
        p.setPen(QPen(QColor(0x21, 0x21, 0x21), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 17), QPointF(8.5, 18.5));
        break;
    case Pittogramma::CreaManuale:
        Pagina(p, true);
        // A star: something new comes out of the project.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xef, 0x8f, 0x00));
        {
            QPolygonF stella;
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 == 0 ? 5.5 : 2.3;
                const double a = -M_PI / 2 + i * M_PI / 5;
                stella << QPointF(14 + r * std::cos(a), 14 + r * std::sin(a));
            }
            p.drawPolygon(stella);
        }
        break;
    case Pittogramma::VediManuale:
        Pagina(p, true);
        p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 2));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(12.5, 12.5), 3.5, 3.5);
        p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.2, 15.2), QPointF(18.5, 18.5));
        break;
    case Pittogramma::Normativa: {
        // A bound book of laws with the section sign.
        p.setPen(QPen(QColor(0x5d, 0x1a, 0x1a), 1));
        p.setBrush(QColor(0x9c, 0x27, 0x27));
        p.drawRoundedRect(QRectF(4.5, 1.5, 12, 17), 1.5, 1.5);
        p.setBrush(QColor(0x5d, 0x1a, 0x1a));
        p.drawRect(QRectF(4.5, 1.5, 2.5, 17));
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(7, 1.5, 9.5, 17), Qt::AlignCenter, QString(QChar(0x00A7)));
        break;
    }
    }
}

} // namespace

QIcon IconaDifferita(std::function<QIcon()> crea) { return QIcon(new MotoreDifferito(std::move(crea))); }

namespace {

// The pictures Fusion reads for these icons when no desktop icon theme is set: a name and its sizes
// (the size in each file's name), the last only for screens that double the pixels when `grande`.
struct FileFusion {
    const char* nome = nullptr;
    std::array<int, 3> lati{};
    bool grande = false;
    // Each picture's height is its named side times altezza / larghezza.
    int altezza = 1;
    int larghezza = 1;
};

// Larger pictures than the toolbars' own sizes only serve screens that double the pixels.
bool PixelDoppi() { return qApp->devicePixelRatio() > 1.0; }

FileFusion FileDi(QStyle::StandardPixmap quale) {
    constexpr std::array<int, 3> kPulsanti{16, 32, 128};
    switch (quale) {
    case QStyle::SP_DialogOpenButton:
        return {"standardbutton-open", kPulsanti, true};
    case QStyle::SP_DialogSaveButton:
        return {"standardbutton-save", kPulsanti, true};
    case QStyle::SP_DialogHelpButton:
        return {"standardbutton-help", kPulsanti, true};
    case QStyle::SP_ArrowDown:
        return {"down", kPulsanti, true};
    case QStyle::SP_ArrowUp:
        return {"up", kPulsanti, true};
    case QStyle::SP_MediaSeekForward:
        return {"media-seek-forward", {16, 32, 0}, false};
    case QStyle::SP_MediaSeekBackward:
        return {"media-seek-backward", {16, 32, 0}, false};
    case QStyle::SP_ToolBarHorizontalExtensionButton:
        return {"toolbar-ext-h", {8, 16, 32}, false, 5, 8};
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return {"toolbar-ext-v", {5, 10, 20}, false, 8, 5};
    default:
        return {};
    }
}

// The style an application-wide proxy stands in front of.
const QStyle& StileBase() {
    const QStyle* stile = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(stile); proxy != nullptr && proxy->baseStyle() != nullptr) {
        stile = proxy->baseStyle();
    }
    return *stile;
}

QImage LeggiFusion(const char* nome, int lato) {
    // Named as PNG: left to guess, the reader loads every image plugin to ask it first.
    QImageReader lettore(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(QLatin1String(nome)).arg(lato),
        "png");
    lettore.setAutoDetectImageFormat(false);
    return lettore.read();
}

// One picture file per size, each read when a request first needs it: a toolbar's 24-pixel button
// draws from the 32-pixel picture and never needs the 16-pixel one. The file is chosen as Qt's
// own engine chooses among pictures of one mode (the smallest that covers the request, else the
// largest), and that file's icon answers, so the pixels are those of an icon holding all the files.
class MotoreLati final : public QIconEngine {
public:
    MotoreLati(QStyle::StandardPixmap quale, const char* nome, std::vector<int> lati, std::vector<QSize> misure)
        : m_quale(quale), m_nome(nome), m_lati(std::move(lati)), m_misure(std::move(misure)), m_icone(m_lati.size()) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode modo, QIcon::State stato) override {
        const qreal scala = p->device() != nullptr ? p->device()->devicePixelRatio() : 1.0;
        Per(r.size() * scala).paint(p, r, Qt::AlignCenter, modo, stato);
    }
    QSize actualSize(const QSize& lato, QIcon::Mode modo, QIcon::State stato) override {
        return Per(lato).actualSize(lato, modo, stato);
    }
    QPixmap pixmap(const QSize& lato, QIcon::Mode modo, QIcon::State stato) override {
        return Per(lato).pixmap(lato, 1.0, modo, stato);
    }
    QList<QSize> availableSizes(QIcon::Mode /*modo*/, QIcon::State /*stato*/) override {
        return QList<QSize>(m_misure.begin(), m_misure.end());
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("custos-lati"); }
    QIconEngine* clone() const override { return new MotoreLati(*this); }

private:
    MotoreLati(const MotoreLati&) = default;

    QIcon& Per(const QSize& richiesta) {
        if (m_stile) {
            return *m_stile;
        }
        const int area = richiesta.width() * richiesta.height();
        std::size_t scelto = 0;
        for (std::size_t i = 1; i < m_misure.size(); ++i) {
            const int a = m_misure[i].width() * m_misure[i].height();
            const int b = m_misure[scelto].width() * m_misure[scelto].height();
            const bool copreA = a >= area;
            const bool copreB = b >= area;
            if ((copreA && (!copreB || a < b)) || (!copreA && !copreB && a > b)) {
                scelto = i;
            }
        }
        if (!m_icone[scelto]) {
            const QImage immagine = LeggiFusion(m_nome, m_lati[scelto]);
            if (immagine.isNull()) {
                // A picture Qt no longer ships: the style's own icon, whole.
                m_stile = StileBase().standardIcon(m_quale);
                return *m_stile;
            }
            m_icone[scelto] = QIcon(QPixmap::fromImage(immagine));
        }
        return *m_icone[scelto];
    }

    QStyle::StandardPixmap m_quale;
    const char* m_nome;
    std::vector<int> m_lati;
    std::vector<QSize> m_misure;
    std::vector<std::optional<QIcon>> m_icone;
    std::optional<QIcon> m_stile;
};

QIcon FusionSenzaGrandi(const QStyle& stile, QStyle::StandardPixmap quale) {
    const FileFusion file = FileDi(quale);
    if (file.nome == nullptr || !QIcon::themeName().isEmpty() || QApplication::isRightToLeft() ||
        stile.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        return {};
    }
    // The style also decodes a 128-pixel picture of some, which cost more than the rest of the first
    // paint and is only ever chosen on such a screen.
    const bool grandi = PixelDoppi();
    std::vector<int> lati;
    std::vector<QSize> misure;
    for (std::size_t i = 0; i < file.lati.size(); ++i) {
        if (file.lati[i] != 0 && !(file.grande && i + 1 == file.lati.size() && !grandi)) {
            lati.push_back(file.lati[i]);
            misure.emplace_back(file.lati[i], file.lati[i] * file.altezza / file.larghezza);
        }
    }
    if (!grandi) {
        return QIcon(new MotoreLati(quale, file.nome, std::move(lati), std::move(misure)));
    }
    // Where pixels are doubled, requests come at several scales: Qt's own engine sorts them out.
    QIcon icona;
    for (const int lato : lati) {
        const QImage immagine = LeggiFusion(file.nome, lato);
        if (immagine.isNull()) {
            return {};
        }
        icona.addPixmap(QPixmap::fromImage(immagine));
    }
    return icona;
}

// Standard icons whose pictures a toolbar or menu bar asks for when it is built, though most are
// never drawn (the extension buttons show only when a bar overflows).
bool Differibile(QStyle::StandardPixmap quale) { return FileDi(quale).nome != nullptr; }

class StileDifferito final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap quale, const QStyleOption* opzione, const QWidget* widget) const override {
        // The option only carries the direction and palette these pictures do not depend on.
        if (Differibile(quale) &&
            (widget == nullptr ? !QApplication::isRightToLeft() : widget->layoutDirection() == Qt::LeftToRight)) {
            return IconaStile(quale);
        }
        return QProxyStyle::standardIcon(quale, opzione, widget);
    }
};

} // namespace

QIcon IconaStile(QStyle::StandardPixmap quale) {
    return IconaDifferita([quale] {
        const QStyle& stile = StileBase();
        QIcon icona = FusionSenzaGrandi(stile, quale);
        return icona.isNull() ? stile.standardIcon(quale) : icona;
    });
}

void ImpostaStileDifferito() {
    const QString nome = QApplication::style()->name();
    if (qobject_cast<const QProxyStyle*>(QApplication::style()) != nullptr || nome.isEmpty()) {
        return;
    }
    if (QStyle* base = QStyleFactory::create(nome)) {
        QApplication::setStyle(new StileDifferito(base));
    }
}

QIcon IconaComando(const QString& tema, Pittogramma riserva) {
    const QIcon propria = IconaDifferita([riserva] {
        QIcon icona;
        const bool grandi = PixelDoppi();
        for (const int lato : {20, 40}) {
            if (lato > 20 && !grandi) {
                continue;
            }
            QPixmap pm(lato, lato);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.scale(lato / 20.0, lato / 20.0);
            DisegnaPittogramma(p, riserva);
            p.end();
            icona.addPixmap(pm);
        }
        return icona;
    });
    return QIcon::fromTheme(tema, propria);
}

QIcon IconaNodo(int indice) {
    static QHash<int, QIcon> cache;
    auto it = cache.find(indice);
    if (it == cache.end()) {
        const auto d = DisegnoPer(indice);
        it = cache.insert(indice, Disegna(d.colore, d.lettera));
    }
    return *it;
}

QPixmap DisegnaIconaProgramma(int lato) {
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on the 256-unit grid of data/desktop/icone/custos.svg.
    p.scale(lato / 256.0, lato / 256.0);
    const QColor blu(0x1f, 0x3a, 0x5f);
    p.setPen(QPen(QColor(0x15, 0x28, 0x42), 6));
    p.setBrush(blu);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    QPainterPath scudo;
    scudo.moveTo(128, 36);
    scudo.lineTo(204, 64);
    scudo.lineTo(204, 124);
    scudo.cubicTo(204, 170, 172, 204, 128, 222);
    scudo.cubicTo(84, 204, 52, 170, 52, 124);
    scudo.lineTo(52, 64);
    scudo.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(scudo);
    p.setPen(QPen(blu, 22, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(89.5, 88, 80, 80), 48 * 16 + 8, 263 * 16);
    return pm;
}

QIcon IconaProgramma() {
    static const QIcon icona = IconaDifferita([] {
        QIcon i;
        for (const int lato : {16, 22, 24, 32, 48, 64, 128, 256}) {
            i.addPixmap(DisegnaIconaProgramma(lato));
        }
        return i;
    });
    return icona;
}

} // namespace custos::ui
