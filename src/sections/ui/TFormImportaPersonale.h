#pragma once

#include <QDialog>

#include <filesystem>
#include <memory>

class QComboBox;
class QLabel;
class QTreeWidget;

namespace custos {
class ImportaPersonale;
class SezAnagrafica;
class TabellaNodi;
} // namespace custos

namespace custos::ui {

// The staff import: the staff in active service not yet among the persons in charge, ticked, each with
// the place where the person works.
class TFormImportaPersonale final : public QDialog {
    Q_OBJECT
public:
    TFormImportaPersonale(SezAnagrafica& anagrafica, TabellaNodi& tabella, std::filesystem::path panagral,
                std::filesystem::path pservizi, QWidget* parent = nullptr);
    ~TFormImportaPersonale() override;

    // Reads the two files into the list; false after a read error or with nothing to import, when
    // the dialog closes. Runs once, when the dialog is first shown.
    bool Prepara();
    const ImportaPersonale* Importazione() const { return m_importa.get(); }
    void Conferma();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Riempi();

    SezAnagrafica& m_anagrafica;
    TabellaNodi& m_tabella;
    std::filesystem::path m_panagral;
    std::filesystem::path m_pservizi;
    std::unique_ptr<ImportaPersonale> m_importa;
    bool m_preparato = false;
    QTreeWidget* m_elenco;
    // How the two files were read (their encodings), once they are.
    QLabel* m_codifica;
    QComboBox* m_luoghi;
};

} // namespace custos::ui
