/*
 * Lays out the RTF reader's Documento in a QTextDocument. Paragraphs become text blocks, with
 * lengths converted from twips to points. Fragments become text runs whose format uses the
 * document's colour and font tables. Tables become QTextTables whose cells hold their own
 * paragraphs. CaricaRtf reads a file's bytes and passes them through LeggiRtf, then
 * RiempiDocumento.
 */
#include "shell/ui/DocumentoRtf.h"

#include <QColor>
#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTextTable>
#include <QTextTableFormat>

#include <algorithm>

namespace custos::ui {

namespace {

// Twips to points: 720 twips give 36 points.
double Punti(int twip) { return twip / 20.0; }

QTextBlockFormat FormatoBlocco(const rtf::Paragrafo& p) {
    QTextBlockFormat f;
    switch (p.allineamento) {
    case rtf::Allineamento::Centro:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case rtf::Allineamento::Destra:
        f.setAlignment(Qt::AlignRight);
        break;
    case rtf::Allineamento::Giustificato:
        f.setAlignment(Qt::AlignJustify);
        break;
    case rtf::Allineamento::Sinistra:
        f.setAlignment(Qt::AlignLeft);
        break;
    }
    f.setLeftMargin(Punti(p.rientroSinistro));
    f.setRightMargin(Punti(p.rientroDestro));
    f.setTextIndent(Punti(p.rientroPrimaRiga));
    // Example: left indent 360 and first line -360 give an 18-point margin, a -18-point first-line
    // indent and a tab stop at 18 points. The text after a bullet's tab then starts at the left
    // margin.
    if (p.rientroPrimaRiga < 0) {
        // Hanging indent (bullets, numbered items): the first tab reaches the left indent;
        // Qt measures tab stops from the start of the first line.
        f.setTabPositions({QTextOption::Tab(Punti(-p.rientroPrimaRiga), QTextOption::LeftTab)});
    }
    f.setTopMargin(Punti(p.spazioPrima));
    f.setBottomMargin(Punti(p.spazioDopo));
    if (p.nuovaPagina) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    return f;
}

QTextCharFormat FormatoCarattere(const rtf::Carattere& c, const rtf::Documento& d) {
    QTextCharFormat f;
    f.setFontWeight(c.grassetto ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.corsivo);
    f.setFontUnderline(c.sottolineato);
    // Half-points to points: 24 gives 12. Zero or negative sizes are clamped to 1, which gives 0.5
    // points.
    f.setFontPointSize(std::max(1, c.mezziPunti) / 2.0);
    // Index 0, an index beyond the table and an automatic entry all leave the foreground unset, so
    // the widget's own text colour applies.
    if (c.colore > 0 && static_cast<std::size_t>(c.colore) < d.colori.size()) {
        const auto& col = d.colori[static_cast<std::size_t>(c.colore)];
        if (!col.automatico) {
            f.setForeground(QColor(col.rosso, col.verde, col.blu));
        }
    }
    // An empty name leaves the family unset, so the document's default font applies.
    const std::string font = d.NomeFont(c.font);
    if (!font.empty()) {
        f.setFontFamilies({QString::fromStdString(font)});
    }
    return f;
}

void ScriviFrammenti(QTextCursor& cur, const rtf::Paragrafo& p, const rtf::Documento& d) {
    for (const auto& fr : p.frammenti) {
        QString t = QString::fromStdString(fr.testo);
        // A line separator keeps the break inside the same block, so the paragraph's spacing is
        // not repeated. Tabs pass through unchanged.
        t.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        cur.insertText(t, FormatoCarattere(fr.formato, d));
    }
}

} // namespace

void RiempiDocumento(QTextDocument& documento, const rtf::Documento& d) {
    // A cleared document still holds one empty block. The first paragraph takes that block's
    // format instead of adding a block, so no blank line leads the text.
    documento.clear();
    QTextCursor cur(&documento);
    bool primo = true;
    for (const auto& b : d.blocchi) {
        if (const auto* p = std::get_if<rtf::Paragrafo>(&b)) {
            if (primo) {
                cur.setBlockFormat(FormatoBlocco(*p));
            } else {
                cur.insertBlock(FormatoBlocco(*p));
            }
            primo = false;
            ScriviFrammenti(cur, *p, d);
            continue;
        }
        const auto& tab = std::get<rtf::Tabella>(b);
        // The widest row sets the column count, with at least one column; shorter rows leave their
        // trailing cells empty.
        std::size_t colonne = 1;
        for (const auto& r : tab.righe) {
            colonne = std::max(colonne, r.celle.size());
        }
        QTextTableFormat ft;
        ft.setBorder(0.5);
        ft.setCellPadding(3);
        ft.setCellSpacing(0);
        ft.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        QTextTable* t = cur.insertTable(static_cast<int>(tab.righe.size()), static_cast<int>(colonne), ft);
        for (std::size_t r = 0; r < tab.righe.size(); ++r) {
            for (std::size_t c = 0; c < tab.righe[r].celle.size(); ++c) {
                // Each cell also starts with one empty block, handled as the document's first
                // block is.
                QTextCursor cc = t->cellAt(static_cast<int>(r), static_cast<int>(c)).firstCursorPosition();
                bool primoCella = true;
                for (const auto& p : tab.righe[r].celle[c].paragrafi) {
                    if (primoCella) {
                        cc.setBlockFormat(FormatoBlocco(p));
                    } else {
                        cc.insertBlock(FormatoBlocco(p));
                    }
                    primoCella = false;
                    ScriviFrammenti(cc, p, d);
                }
            }
        }
        // Moves past the table to the document's end, so the next paragraph follows the table
        // rather than landing in its last cell.
        cur.movePosition(QTextCursor::End);
        primo = false;
    }
}

// Gives false only when the file cannot be opened; malformed content still fills the document,
// since LeggiRtf never throws.
bool CaricaRtf(QTextDocument& documento, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray dati = f.readAll();
    RiempiDocumento(documento, rtf::LeggiRtf(std::string_view(dati.constData(), static_cast<std::size_t>(dati.size()))));
    return true;
}

} // namespace custos::ui
