#pragma once

#include "store/TabellaNodi.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace custos {
class Interazione;
} // namespace custos

namespace custos::ui {

// A thin tree model over the project table: siblings by name then key, the node name as the only
// column, icons by `imgindex`. It holds a snapshot that Ricarica() refreshes after the table changes.
class ModelloNodi final : public QAbstractItemModel {
    Q_OBJECT
public:
    ModelloNodi(TabellaNodi& tabella, Interazione& interazione, QObject* parent = nullptr);

    static constexpr int RuoloCodice = Qt::UserRole + 1;
    static constexpr int RuoloTipo = Qt::UserRole + 2;
    static inline const QString kMime = QStringLiteral("application/x-custos-nodo");

    // Reloads every node from the table (or empties the model when the table is closed).
    void Ricarica();
    QModelIndex IndicePer(int32_t codice) const;
    std::optional<int32_t> Codice(const QModelIndex& indice) const;

    // Called for a drop on a node: the node's key, the target's key, and whether to copy.
    std::function<void(int32_t, int32_t, bool)> allaRilascio;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    struct Voce {
        // In m_nodi, the reading the tree was made from (without data lists, which the tree never
        // shows), or in `rinominato` once renamed here: a large tree is not copied node by node.
        const TNodo* nodo = nullptr;
        std::unique_ptr<TNodo> rinominato;
        // As shown: a missing parent or one closing a loop is cut.
        std::optional<int32_t> parent;
        std::vector<int32_t> figli;
        int riga = 0;
    };
    const Voce* VocePer(const QModelIndex& indice) const;
    const std::vector<int32_t>& Figli(const QModelIndex& parent) const;
    void Ordina(std::vector<int32_t>& chiavi);
    static std::optional<int32_t> CodiceDa(const QMimeData* data);

    TabellaNodi& m_tabella;
    Interazione& m_interazione;
    std::shared_ptr<const std::vector<TNodo>> m_nodi;
    std::unordered_map<int32_t, Voce> m_voci;
    std::vector<int32_t> m_radici;
};

} // namespace custos::ui
