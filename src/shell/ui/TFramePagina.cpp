/*
 * Shows an RTF file as a read-only page in a borderless text browser with a permanent vertical
 * scroll bar. Carica empties the view first, so a file that fails to load leaves it blank. A
 * loaded file has its paragraph margins widened, and the view returns to the top.
 */
#include "shell/ui/TFramePagina.h"

#include "shell/ui/DocumentoRtf.h"
#include "shell/ui/TestoQt.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace custos::ui {

TFramePagina::TFramePagina(QWidget* parent) : QWidget(parent), m_testo(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("TFramePagina"));
    m_testo->setObjectName(QStringLiteral("xPagina"));
    m_testo->setFrameShape(QFrame::NoFrame);
    FuocoVisibile(*m_testo);
    m_testo->setReadOnly(true);
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_testo);
}

void TFramePagina::Carica(const QString& fileRtf) {
    m_testo->clear();
    if (!CaricaRtf(*m_testo->document(), fileRtf)) {
        return;
    }
    // Every paragraph gets 10 points more on its first line, its left and its right.
    QTextCursor c(m_testo->document());
    // Each block's format is read, adjusted and written back through the cursor, so the file's own
    // indents are kept and grow by 10. For example, a left margin of 20 becomes 30.
    for (QTextBlock b = m_testo->document()->begin(); b.isValid(); b = b.next()) {
        c.setPosition(b.position());
        QTextBlockFormat f = b.blockFormat();
        f.setLeftMargin(f.leftMargin() + 10);
        f.setRightMargin(f.rightMargin() + 10);
        f.setTextIndent(f.textIndent() + 10);
        c.setBlockFormat(f);
    }
    m_testo->moveCursor(QTextCursor::Start);
}

} // namespace custos::ui
