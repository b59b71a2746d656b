#pragma once

#include "report/EsportaPdf.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

namespace custos {
class Applicazione;
class Interazione;
} // namespace custos

namespace custos::ui {

// Turns a document into PDF with LibreOffice run headless in the background, under a time limit and
// with its own profile, so that a LibreOffice already open on the desktop does not block it.
class ConvertitorePdf final {
public:
    // The LibreOffice program found on the system, empty when none is installed.
    static QString ProgrammaPredefinito();

    QString programma = ProgrammaPredefinito();
    int limiteSecondi = 120;
    // The program's own conversion (headings repeated, rows whole) run by `python`; empty, or without
    // the UNO bridge on the system, LibreOffice converts the document as it reads it.
    QString script;
    QString python = QString::fromLatin1(kPythonUno);

    bool Disponibile() const;
    // The PDF written into `cartella`; empty after a failure or a cancel, which are told to the user.
    std::optional<QString> Converti(const QString& documento, const QString& cartella, Interazione& inter);

private:
    // The exit status of the conversion, -1 when stopped or cancelled (already told).
    int Esegui(const QStringList& argomenti, const QString& nome, const QString& pdf, Interazione& inter,
               bool& annullato);
    QTemporaryDir m_profilo;
};

// The preview of produced documents inside the program: pages, zoom, export to PDF and the word
// processor at hand.
class TFormAnteprima final : public QDialog {
    Q_OBJECT
public:
    TFormAnteprima(Applicazione& app, std::vector<std::filesystem::path> documenti, QWidget* parent = nullptr);
    ~TFormAnteprima() override;

    ConvertitorePdf& Convertitore() { return m_convertitore; }

    // Converts (once) and shows one of the documents; false when it cannot be shown.
    bool Mostra(std::size_t indice);
    int Pagine() const;
    int PaginaCorrente() const;
    void VaiPagina(int pagina);
    void Zoom(double fattore);
    // The scale the pages are shown at, also while they are fitted to the width.
    double ZoomEffettivo() const;
    // "Esporta PDF...": the shown document's PDF where the user chooses.
    bool Esporta();

private:
    void AggiornaPagina();
    void RestaSullaPagina(int pagina);

    Applicazione& m_app;
    std::vector<std::filesystem::path> m_documenti;
    std::map<std::size_t, QString> m_pdf;
    std::optional<std::size_t> m_corrente;
    ConvertitorePdf m_convertitore;
    QTemporaryDir m_cartella;
    QPdfDocument* m_doc;
    QPdfView* m_vista;
    QComboBox* m_scelta;
    QLabel* m_pagina;
    QPushButton* m_esporta;
    QPushButton* m_videoscrittura;
};

// Shows documents in the preview, or, without LibreOffice, offers the word processor instead. PDF files
// are shown as they are, LibreOffice or not.
void AnteprimaDocumenti(Applicazione& app, const std::vector<std::filesystem::path>& documenti, QWidget* parent,
                        const QString& programma = ConvertitorePdf::ProgrammaPredefinito());

} // namespace custos::ui
