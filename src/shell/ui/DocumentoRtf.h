#pragma once

#include "shell/LettoreRtf.h"

#include <QString>

class QTextDocument;

namespace custos::ui {

// Lays out the RTF reader's structure in a rich-text document.
void RiempiDocumento(QTextDocument& documento, const rtf::Documento& rtf);
// Reads an RTF file into the document; false when the file cannot be read.
bool CaricaRtf(QTextDocument& documento, const QString& file);

} // namespace custos::ui
