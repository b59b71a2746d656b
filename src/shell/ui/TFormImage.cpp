#include "shell/ui/TFormImage.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace custos::ui {

namespace {

struct ErroreJpeg {
    jpeg_error_mgr base;
    std::jmp_buf salto;
};

[[noreturn]] void AbbandonaJpeg(j_common_ptr c) { std::longjmp(reinterpret_cast<ErroreJpeg*>(c->err)->salto, 1); }

// A JPEG straight into a 32-bit image; a null image when the file is not one libjpeg can turn into
// RGB (the caller then asks Qt's readers).
QImage DecodificaJpeg(const QString& file) {
    std::FILE* f = std::fopen(QFile::encodeName(file).constData(), "rb");
    if (f == nullptr) {
        return {};
    }
    jpeg_decompress_struct d{};
    ErroreJpeg errore{};
    d.err = jpeg_std_error(&errore.base);
    errore.base.error_exit = AbbandonaJpeg;
    errore.base.output_message = [](j_common_ptr) {}; // a cut-short file is shown as far as it goes
    // Heap-held, so that nothing with a destructor lives in this frame across the longjmp.
    auto* immagine = new QImage;
    if (setjmp(errore.salto) != 0) {
        jpeg_destroy_decompress(&d);
        std::fclose(f);
        delete immagine;
        return {};
    }
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_EXT_BGRX; // QImage::Format_RGB32's byte order in memory
    jpeg_start_decompress(&d);
    *immagine = QImage(static_cast<int>(d.output_width), static_cast<int>(d.output_height), QImage::Format_RGB32);
    if (immagine->isNull()) {
        errore.base.error_exit(reinterpret_cast<j_common_ptr>(&d));
    }
    while (d.output_scanline < d.output_height) {
        JSAMPROW riga = immagine->scanLine(static_cast<int>(d.output_scanline));
        jpeg_read_scanlines(&d, &riga, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    QImage out = std::move(*immagine);
    delete immagine;
    return out;
}

} // namespace

TFormImage::TFormImage(const QString& immagine) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TFormImage"));
    setFixedSize(458, 321);
    if (QFileInfo::exists(immagine)) {
        QImage decodificata = DecodificaJpeg(immagine);
        if (decodificata.isNull()) {
            m_immagine.load(immagine);
        } else {
            m_immagine = QPixmap::fromImage(std::move(decodificata));
        }
    }
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->geometry().center() - rect().center());
    }
}

void TFormImage::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!m_immagine.isNull()) {
        p.drawPixmap(0, 0, m_immagine);
    }
}

} // namespace custos::ui
