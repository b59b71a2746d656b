/*
 * Presents the node table as a one-column Qt tree. Ricarica takes a snapshot of all nodes without
 * their data, builds one Voce per key with its shown parent and children, and sorts every sibling
 * list, storing each node's row. Every model index carries its node key as the internal id, so
 * index, parent, data and flags all find their Voce by key through VocePer. A rename is written to
 * the table, then applied to a private copy of the node, and only its siblings are re-sorted. A
 * drag carries one key as text, and an accepted drop goes to the allaRilascio callback.
 */
#include "shell/ui/ModelloNodi.h"

#include "shell/Navigatore.h"
#include "shell/ui/Icone.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"

#include <QBrush>
#include <QDataStream>
#include <QFont>
#include <QMimeData>

#include <algorithm>

namespace custos::ui {

namespace {

// Names longer than this are shown whole in a tooltip.
constexpr std::size_t kNomeLungo = 30;

// Node types 5 to 9 inclusive are the personal databases: the only nodes flags makes editable and
// draggable, and the only ones a drop accepts.
bool BancaDati(const TNodo& n) { return n.tiposin >= 5 && n.tiposin <= 9; }

} // namespace

ModelloNodi::ModelloNodi(TabellaNodi& tabella, Interazione& interazione, QObject* parent)
    : QAbstractItemModel(parent), m_tabella(tabella), m_interazione(interazione) {}

// Sorts by OrdineAlbero on the nodes and writes each key's position back as its row, so IndicePer
// builds an index without searching the sibling list; every key must already be in m_voci, or at
// throws.
void ModelloNodi::Ordina(std::vector<int32_t>& chiavi) {
    std::sort(chiavi.begin(), chiavi.end(),
              [this](int32_t a, int32_t b) { return OrdineAlbero(*m_voci.at(a).nodo, *m_voci.at(b).nodo); });
    for (std::size_t i = 0; i < chiavi.size(); ++i) {
        m_voci.at(chiavi[i]).riga = static_cast<int>(i);
    }
}

void ModelloNodi::Ricarica() {
    // While the reset runs, views hold no index, so the maps can be rebuilt freely; m_voci is
    // cleared before m_nodi is released because its nodo pointers point into that snapshot.
    beginResetModel();
    m_voci.clear();
    m_radici.clear();
    m_nodi.reset();
    if (m_tabella.Aperta()) {
        // The shared pointer keeps the snapshot alive until the next Ricarica, since every Voce
        // points into it rather than copying its node.
        m_nodi = m_tabella.TuttiSenzaDati();
        m_voci.reserve(m_nodi->size());
        for (const auto& n : *m_nodi) {
            // operator[] creates the entry; if a key appeared twice, the last node read would
            // stay.
            Voce& v = m_voci[n.codice];
            v.nodo = &n;
            v.parent = n.parent;
        }
        // A loop of parent links is shown cut at its lowest key, so no walk of the view goes round.
        for (const auto& ciclo : *m_tabella.CicliSenzaDati()) {
            m_voci[ciclo.front()].parent.reset();
        }
        for (auto& [codice, voce] : m_voci) {
            // A node whose parent is missing is shown at the top rather than lost.
            const auto p = voce.parent;
            // A parent is kept only when it is in the snapshot and is not the node itself: a node
            // 12 with parent 12 becomes a root, like the start of a cut loop.
            if (p && m_voci.count(*p) != 0 && *p != codice) {
                m_voci.at(*p).figli.push_back(codice);
            } else {
                voce.parent.reset();
                m_radici.push_back(codice);
            }
        }
        // Sorting happens only after every child list is filled; otherwise the unordered_map's
        // iteration order would decide the rows.
        Ordina(m_radici);
        for (auto& [codice, voce] : m_voci) {
            Ordina(voce.figli);
        }
    }
    endResetModel();
}

// After a reload, an index whose key is gone yields null, which Figli and the Qt overrides treat
// as the invisible root.
const ModelloNodi::Voce* ModelloNodi::VocePer(const QModelIndex& indice) const {
    if (!indice.isValid()) {
        return nullptr;
    }
    const auto it = m_voci.find(static_cast<int32_t>(indice.internalId()));
    return it == m_voci.end() ? nullptr : &it->second;
}

const std::vector<int32_t>& ModelloNodi::Figli(const QModelIndex& parent) const {
    const Voce* v = VocePer(parent);
    return v == nullptr ? m_radici : v->figli;
}

QModelIndex ModelloNodi::IndicePer(int32_t codice) const {
    const auto it = m_voci.find(codice);
    // The row comes from riga as Ordina stored it, so it is correct only once the node's sibling
    // list has been sorted.
    return it == m_voci.end() ? QModelIndex() : createIndex(it->second.riga, 0, static_cast<quintptr>(codice));
}

std::optional<int32_t> ModelloNodi::Codice(const QModelIndex& indice) const {
    const Voce* v = VocePer(indice);
    return v == nullptr ? std::nullopt : std::optional<int32_t>(v->nodo->codice);
}

QModelIndex ModelloNodi::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists, and children hang only under column-0 indexes.
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0)) {
        return {};
    }
    const auto& figli = Figli(parent);
    if (static_cast<std::size_t>(row) >= figli.size()) {
        return {};
    }
    return createIndex(row, 0, static_cast<quintptr>(figli[static_cast<std::size_t>(row)]));
}

// The shown parent is used, already cut for loops and missing parents, so parent and index read
// the same lists.
QModelIndex ModelloNodi::parent(const QModelIndex& child) const {
    const Voce* v = VocePer(child);
    if (v == nullptr || !v->parent) {
        return {};
    }
    return IndicePer(*v->parent);
}

int ModelloNodi::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    return static_cast<int>(Figli(parent).size());
}

int ModelloNodi::columnCount(const QModelIndex& /*parent*/) const { return 1; }

QVariant ModelloNodi::data(const QModelIndex& index, int role) const {
    const Voce* v = VocePer(index);
    if (v == nullptr) {
        return {};
    }
    const TNodo& n = *v->nodo;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Q(n.nome);
    case Qt::DecorationRole:
        return IconaNodo(n.imgindex);
    case Qt::ToolTipRole:
        // A long name is cut off by the tree's width.
        return n.nome.size() > kNomeLungo ? QVariant(Q(n.nome)) : QVariant();
    case Qt::FontRole:
        // The styles match exact stored names, so renaming a node can gain or lose them; setData
        // announces these roles again for that reason.
        if (n.nome == "Dati progetto" || n.nome == "Valutazione del rischio") {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (n.nome == "Gruppo privacy") {
            return QBrush(Qt::red);
        }
        return {};
    // These roles give views the key and type without reaching into the model's own types.
    case RuoloCodice:
        return n.codice;
    case RuoloTipo:
        return n.tiposin;
    default:
        return {};
    }
}

// The table is written first; only then does the shown copy change and the node move among its
// siblings, so its row may differ afterwards.
bool ModelloNodi::setData(const QModelIndex& index, const QVariant& value, int role) {
    const Voce* v = VocePer(index);
    if (v == nullptr || role != Qt::EditRole) {
        return false;
    }
    // Cp converts to the stored encoding and yields nothing when a character cannot be
    // represented; the user is told and the edit is refused.
    const auto nome = Cp(value.toString());
    if (!nome) {
        m_interazione.Informazione("Il nome contiene caratteri che il programma non pu\xF2 memorizzare.");
        return false;
    }
    const int32_t codice = v->nodo->codice;
    RinominaNodo(m_tabella, codice, *nome);
    const QModelIndex genitore = index.parent();
    emit layoutAboutToBeChanged({QPersistentModelIndex(genitore)}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the selection and the current item, are remembered by key before
    // the sort and rebuilt from the new rows, so a selected node stays selected wherever it moves.
    const QModelIndexList vecchi = persistentIndexList();
    std::vector<int32_t> chiavi;
    for (const auto& i : vecchi) {
        chiavi.push_back(static_cast<int32_t>(i.internalId()));
    }
    Voce& voce = m_voci.at(codice);
    if (!voce.rinominato) {
        // The snapshot is const, so the first rename copies the node and points nodo at the copy;
        // later renames reuse it until the next Ricarica.
        voce.rinominato = std::make_unique<TNodo>(*voce.nodo);
        voce.nodo = voce.rinominato.get();
    }
    // A name shorter than kLunghezzaNome is kept whole; only a longer one is cut to that length.
    voce.rinominato->nome = nome->substr(0, kLunghezzaNome);
    // A new name can only change the order of its own siblings, so no other list is sorted.
    Ordina(voce.parent ? m_voci.at(*voce.parent).figli : m_radici);
    QModelIndexList nuovi;
    for (const int32_t c : chiavi) {
        nuovi << IndicePer(c);
    }
    changePersistentIndexList(vecchi, nuovi);
    emit layoutChanged({QPersistentModelIndex(genitore)}, QAbstractItemModel::VerticalSortHint);
    const QModelIndex ora = IndicePer(codice);
    // The index is fetched again because the sort may have moved the row.
    emit dataChanged(ora, ora, {Qt::DisplayRole, Qt::EditRole, Qt::FontRole, Qt::ForegroundRole});
    return true;
}

Qt::ItemFlags ModelloNodi::flags(const QModelIndex& index) const {
    const Voce* v = VocePer(index);
    if (v == nullptr) {
        // An invalid index is the empty area outside the nodes; it accepts drops so that Qt asks
        // canDropMimeData, which refuses it for lack of a target.
        return Qt::ItemIsDropEnabled;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    // Only the personal databases are the user's own: renamed in place and moved or copied by
    // dragging. Every other node has a fixed place that the documents rely on.
    if (BancaDati(*v->nodo)) {
        f |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    }
    return f;
}

Qt::DropActions ModelloNodi::supportedDropActions() const { return Qt::MoveAction | Qt::CopyAction; }
Qt::DropActions ModelloNodi::supportedDragActions() const { return Qt::MoveAction | Qt::CopyAction; }

QStringList ModelloNodi::mimeTypes() const { return {kMime}; }

QMimeData* ModelloNodi::mimeData(const QModelIndexList& indexes) const {
    // Only the first index is carried, so a drag moves or copies one node.
    if (indexes.isEmpty() || VocePer(indexes.constFirst()) == nullptr) {
        return nullptr;
    }
    auto* m = new QMimeData;
    // The key travels as decimal text, for example "1234", which CodiceDa parses back.
    m->setData(kMime, QByteArray::number(static_cast<int>(indexes.constFirst().internalId())));
    return m;
}

// Text that is not a number gives no key, so the drop is refused.
std::optional<int32_t> ModelloNodi::CodiceDa(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(kMime)) {
        return std::nullopt;
    }
    bool ok = false;
    const int c = data->data(kMime).toInt(&ok);
    return ok ? std::optional<int32_t>(c) : std::nullopt;
}

bool ModelloNodi::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int /*column*/,
                                  const QModelIndex& parent) const {
    const auto codice = CodiceDa(data);
    const Voce* destinazione = VocePer(parent);
    // Only a drop on a node makes it a child; the gaps between rows take nothing.
    if (!codice || destinazione == nullptr || row != -1 || m_voci.count(*codice) == 0 ||
        !BancaDati(*m_voci.at(*codice).nodo)) {
        return false;
    }
    // A copy may go under any node, including the node itself or its current parent.
    if (action == Qt::CopyAction) {
        return true;
    }
    // A move is refused onto the node itself, onto its current parent, where nothing would change,
    // and wherever TrascinamentoAmmesso on the table says no.
    return action == Qt::MoveAction && *codice != destinazione->nodo->codice &&
           m_voci.at(*codice).parent != destinazione->nodo->codice &&
           TrascinamentoAmmesso(m_tabella, *codice, destinazione->nodo->codice);
}

bool ModelloNodi::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                               const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent) || !allaRilascio) {
        return false;
    }
    // The checks of canDropMimeData run again here, so both keys exist when the callback gets
    // them; this method does not change the model's own tree.
    allaRilascio(*CodiceDa(data), VocePer(parent)->nodo->codice, action == Qt::CopyAction);
    return true;
}

} // namespace custos::ui
