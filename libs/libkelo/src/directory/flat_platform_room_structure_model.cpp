/*
 * Shows a tree of rooms as flat rows. The Node tree is authoritative and m_rows is its depth-first
 * image, which syncRows brings in line after the tree is edited. Each open branch is fed by its
 * own RoomProxyModel: setupProxyModel creates it, populateNode does the first fill, and the three
 * handlers replay later insertions, changes and removals. Inserting a department that is marked
 * open sets up its proxy in turn, so nested branches unfold recursively.
 */
#include "directory/flat_platform_room_structure_model.h"

#include "directory/room.h"
#include "directory/room_model.h"
#include "directory/room_proxy_model.h"
#include "flog.h"

#include <QSet>
#include <algorithm>

namespace {
// Asks the branch proxies for the row's Room; RoomModel answers every role but its id role with it.
constexpr int kRoomRole = Qt::UserRole;
} // namespace

FlatPlatformRoomStructureModel::FlatPlatformRoomStructureModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_root(std::make_unique<Node>())
{
    // The root is open from the start because populateNode and the handlers skip closed nodes. It
    // never becomes a row itself, since flatten begins with its children.
    m_root->type = RootNode;
    m_root->id = RoomModel::topLevelParentId();
    m_root->expanded = true;
    setupProxyModel(m_root->id);
}

FlatPlatformRoomStructureModel::~FlatPlatformRoomStructureModel()
{
    // Rows are withdrawn while their nodes still exist; m_root frees the tree only after this body
    // has run.
    if (!m_rows.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, static_cast<int>(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    // The proxies are created without a QObject parent, so they have to be deleted here.
    // Disconnecting first keeps their signals from reaching a model that is being destroyed.
    for (RoomProxyModel* proxy : std::as_const(m_branchProxies)) {
        disconnect(proxy, nullptr, nullptr, nullptr);
        proxy->deleteLater();
    }
    m_branchProxies.clear();
}

int FlatPlatformRoomStructureModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant FlatPlatformRoomStructureModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const Node* node = m_rows.at(index.row());
    switch (role) {
    case TypeRole:
        return node->type;
    case IdRole:
        return node->id;
    case DataRole:
        return node->data;
    case DepthRole:
        return node->depth;
    case ExpandedRole:
        return node->expanded;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> FlatPlatformRoomStructureModel::roleNames() const
{
    return { { TypeRole, "type" }, { IdRole, "id" }, { DataRole, "data" }, { DepthRole, "depth" },
        { ExpandedRole, "expanded" } };
}

void FlatPlatformRoomStructureModel::setSourceModel(RoomModel* model)
{
    if (m_sourceModel == model)
        return;
    m_sourceModel = model;
    setupProxyModel(RoomModel::topLevelParentId());
    emit sourceModelChanged();
}

void FlatPlatformRoomStructureModel::setExpandedNodes(const QStringList& nodes)
{
    if (m_expandedNodes == nodes)
        return;
    // The list is stored before any node is opened. Ids that have no node yet are not lost:
    // insertRoomNodeAtRow consults this list and opens such a department when it arrives.
    m_expandedNodes = nodes;
    for (const QString& id : nodes)
        setExpandedForNode(id, true);
    emit expandedNodesChanged();
}

bool FlatPlatformRoomStructureModel::setExpandedForNode(const QString& nodeId, bool expanded)
{
    Node* node = findNode(m_root.get(), nodeId, QString());
    if (!node || node->expanded == expanded)
        return false;
    // The flag has to be set before setupProxyModel runs, because populateNode refuses to fill a
    // node that is still closed.
    node->expanded = expanded;
    const auto rowsBefore = m_rows.size();
    if (expanded) {
        if (!m_expandedNodes.contains(nodeId))
            m_expandedNodes.append(nodeId);
        setupProxyModel(nodeId);
    } else {
        m_expandedNodes.removeOne(nodeId);
        removeSubnodes(nodeId);
    }
    // When the row count changed, syncRows has already announced the remaining rows. When it did
    // not, as for a department without visible rooms, only the open flag differs and this row is
    // announced on its own.
    if (m_rows.size() == rowsBefore) {
        const int row = static_cast<int>(m_rows.indexOf(node));
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, 0), {});
    }
    emit expandedNodesChanged();
    return true;
}

FlatPlatformRoomStructureModel::Node* FlatPlatformRoomStructureModel::findNode(
    Node* start, const QString& id, const QString& parentId)
{
    if (!start)
        return nullptr;
    // A null parentId accepts the node under any parent, and the first match in depth-first order
    // wins. A given parentId tells apart two nodes of the same department while it moves from one
    // parent to another.
    if (start->id == id && (parentId.isNull() || (start->parent && start->parent->id == parentId)))
        return start;
    for (const auto& child : start->children) {
        if (Node* found = findNode(child.get(), id, parentId))
            return found;
    }
    return nullptr;
}

void FlatPlatformRoomStructureModel::flatten(Node* node, QList<Node*>& out)
{
    // A parent comes directly before its descendants: department A holding room a1, followed by
    // department B, gives A, a1, B.
    for (const auto& child : node->children) {
        out.append(child.get());
        flatten(child.get(), out);
    }
}

void FlatPlatformRoomStructureModel::updateDepths(Node* node)
{
    // The parent's depth must be final before its children are visited. The root has 0, top-level
    // rooms 1, and rooms inside a top-level department 2.
    node->depth = node->parent ? node->parent->depth + 1 : 0;
    for (const auto& child : node->children)
        updateDepths(child.get());
}

bool FlatPlatformRoomStructureModel::validateNodeInParent(const Node* node, const char* context)
{
    if (!node->parent) {
        qCritical("[ \"%s\" ] validation failed: node has no parent", context);
        return false;
    }
    const auto& siblings = node->parent->children;
    if (std::none_of(siblings.cbegin(), siblings.cend(), [node](const auto& c) { return c.get() == node; })) {
        qCritical("[ \"%s\" ] validation failed: node not found in parent's children list", context);
        return false;
    }
    return true;
}

Room* FlatPlatformRoomStructureModel::roomAt(RoomProxyModel* proxy, int row, const QModelIndex& parent)
{
    // Gives null when the row does not hold a Room, so callers have to check the result.
    return proxy->data(proxy->index(row, 0, parent), kRoomRole).value<Room*>();
}

FlatPlatformRoomStructureModel::Node* FlatPlatformRoomStructureModel::branchNode(const QString& nodeId) const
{
    if (nodeId == m_root->id)
        return m_root.get();
    // During a move a department can have a node under both its old and its new parent. The parent
    // the room now names picks the new node; if none is there, any node with this id is taken.
    if (m_sourceModel) {
        if (const Room* room = m_sourceModel->getRoom(nodeId)) {
            if (Node* node = findNode(m_root.get(), nodeId, room->parentId()))
                return node;
        }
    }
    return findNode(m_root.get(), nodeId, QString());
}

int FlatPlatformRoomStructureModel::childPosition(Node* branch, RoomProxyModel* proxy, int row, const Node* self) const
{
    // Proxy rows and child positions differ when some rooms have no node. With proxy rows X, Y, Z
    // and only X placed, Z at row 2 gets position 1, because Y is not counted.
    QSet<QString> placed;
    for (const auto& child : branch->children) {
        if (child.get() != self)
            placed.insert(child->id);
    }
    int position = 0;
    for (int r = 0; r < row; ++r) {
        const Room* room = roomAt(proxy, r);
        if (room && placed.contains(room->id()))
            ++position;
    }
    return position;
}

void FlatPlatformRoomStructureModel::syncRows()
{
    // Rows are matched by node address. Removing, moving and inserting single rows, instead of
    // resetting the model, lets views keep their selection and scroll position.
    QList<Node*> target;
    flatten(m_root.get(), target);
    const QSet<Node*> targetSet(target.cbegin(), target.cend());

    // Going backwards, a removal does not shift the rows still to be checked.
    for (int row = static_cast<int>(m_rows.size()) - 1; row >= 0; --row) {
        if (targetSet.contains(m_rows.at(row)))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    // After step i, rows 0 to i equal the target. With rows A, B, C and target C, A, B, step 0
    // moves C from 2 to 0, and the other two steps find their rows in place.
    for (int i = 0; i < target.size(); ++i) {
        const int j = static_cast<int>(m_rows.indexOf(target.at(i)));
        if (j == i)
            continue;
        if (j >= 0) {
            // Qt counts the destination in the numbering before the move, so moving a row down to
            // i is announced as i + 1, while moving it up to i is announced as i.
            beginMoveRows(QModelIndex(), j, j, QModelIndex(), j < i ? i + 1 : i);
            m_rows.move(j, i);
            endMoveRows();
        } else {
            beginInsertRows(QModelIndex(), i, i);
            m_rows.insert(i, target.at(i));
            endInsertRows();
        }
    }
    // Rows that kept their place may still have a new depth, open flag or room data, so the whole
    // range is announced; the empty role list means that any role may have changed.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(static_cast<int>(m_rows.size()) - 1, 0), {});
}

void FlatPlatformRoomStructureModel::setupProxyModel(const QString& nodeId)
{
    if (!m_sourceModel)
        return;
    // Closing a branch drops its nodes but keeps its proxy, so reopening ends up here and refills
    // the node from the proxy's current rows.
    if (RoomProxyModel* proxy = m_branchProxies.value(nodeId)) {
        populateNode(proxy, nodeId);
        return;
    }
    FLOG_DEBUG << "setting up proxy model for branch" << flog::makeField("obj", this)
               << flog::makeField("parentRoomId", nodeId);
    auto* proxy = new RoomProxyModel;
    m_branchProxies.insert(nodeId, proxy);
    proxy->setFilterParentId(nodeId);
    proxy->setSortType(RoomProxyModel::SortIndex);
    proxy->setDepartmentFilter(RoomProxyModel::ShowDepartmentsWithStaticRooms);
    proxy->setSourceModel(m_sourceModel);
    // The handlers are connected only after filter, sorting and source are set, so the initial
    // load does not trigger them; populateNode then reads the finished rows in one go.
    connect(
        proxy, &QAbstractItemModel::rowsInserted, this, [this, proxy](const QModelIndex& parent, int first, int last) {
            handleRoomProxyModelRowsInserted(parent, first, last, proxy);
        });
    connect(proxy, &QAbstractItemModel::dataChanged, this,
        [this, proxy](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            handleRoomProxyModelDataChanged(topLeft, bottomRight, roles, proxy);
        });
    // The handler needs the Room behind each row to find its node, and that can be read only
    // before the rows are gone, hence this signal and not rowsRemoved.
    connect(proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this, proxy](const QModelIndex& parent, int first, int last) {
            handleRoomProxyModelRowsAboutToBeRemoved(parent, first, last, proxy);
        });
    populateNode(proxy, nodeId);
}

void FlatPlatformRoomStructureModel::populateNode(RoomProxyModel* proxy, const QString& nodeId)
{
    if (!proxy || nodeId.isEmpty()) {
        FLOG_CRITICAL << "null model pointer or empty nodeId provided" << flog::makeField("obj", this);
        return;
    }
    Node* node = branchNode(nodeId);
    if (!node || !node->expanded) {
        FLOG_CRITICAL << "attempt to populate collapsed node" << flog::makeField("obj", this)
                      << flog::makeField("nodeId", nodeId);
        return;
    }
    // Ascending order matters: each room's position counts the siblings before it that are already
    // placed, so an empty branch fills at 0, 1, 2 and so on.
    for (int row = 0; row < proxy->rowCount(); ++row) {
        if (Room* room = roomAt(proxy, row))
            insertRoomNodeAtRow(room, row, node, proxy);
        else
            FLOG_WARNING << "failed to cast item at row" << row << flog::makeField("obj", this);
    }
}

void FlatPlatformRoomStructureModel::insertRoomNodeAtRow(Room* room, int row, Node* branch, RoomProxyModel* proxy)
{
    if (!room) {
        FLOG_CRITICAL << "insert node failed: null room pointer" << flog::makeField("obj", this);
        return;
    }
    // A room is placed only under the node of the parent it names.
    if (!branch || branch->id != room->parentId()) {
        FLOG_CRITICAL << "insert node failed: parent id not found for node" << flog::makeField("obj", this)
                      << flog::makeField("nodeId", room->id()) << flog::makeField("parentId", room->parentId());
        return;
    }
    // Never twice in one branch (a refill of a node that is already filled).
    if (std::any_of(branch->children.cbegin(), branch->children.cend(),
            [room](const auto& child) { return child->id == room->id(); }))
        return;
    auto node = std::make_unique<Node>();
    node->parent = branch;
    node->type = room->isDepartment() ? DepartmentNode : RoomNode;
    node->id = room->id();
    node->data = QVariant::fromValue(room);
    // Closing a parent removes only its own id from m_expandedNodes. Departments that were open
    // below it are still listed, so they open again when their nodes are recreated.
    node->expanded = m_expandedNodes.contains(room->id());
    // The children are held by unique_ptr, so this address stays valid after the move into the
    // vector and when the vector grows.
    Node* inserted = node.get();
    const int position = childPosition(branch, proxy, row, nullptr);
    branch->children.insert(
        branch->children.begin() + std::min<qsizetype>(position, branch->children.size()), std::move(node));
    updateDepths(m_root.get());
    syncRows();
    // This comes after syncRows, so the department has its own row before its children's rows are
    // added below it. Only departments act as branches; a plain room gets no proxy.
    if (inserted->expanded && inserted->type == DepartmentNode)
        setupProxyModel(room->id());
}

bool FlatPlatformRoomStructureModel::moveNodeInParent(Node* node, int newIndex)
{
    if (!node || !validateNodeInParent(node, "moveNodeTo")) {
        FLOG_CRITICAL << "move node failed: null node or invalid parent" << flog::makeField("obj", this);
        return false;
    }
    auto& siblings = node->parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& c) { return c.get() == node; });
    const auto from = it - siblings.begin();
    // The index refers to the siblings without this node, as childPosition counts them. Moving A
    // to 2 in A, B, C first leaves B, C, and inserting at 2 then gives B, C, A.
    const auto to = std::clamp<qsizetype>(newIndex, 0, static_cast<qsizetype>(siblings.size()) - 1);
    if (from != to) {
        // The node is taken out of its slot first; erasing the slot while it still owned the node
        // would free it.
        std::unique_ptr<Node> owned = std::move(*it);
        siblings.erase(it);
        siblings.insert(siblings.begin() + to, std::move(owned));
    }
    updateDepths(m_root.get());
    // Runs even when the position is unchanged: handleRoomProxyModelDataChanged relies on the
    // dataChanged that syncRows emits to refresh a room whose content alone has changed.
    syncRows();
    return true;
}

void FlatPlatformRoomStructureModel::releaseProxy(const QString& nodeId)
{
    RoomProxyModel* proxy = m_branchProxies.take(nodeId);
    if (!proxy)
        return;
    disconnect(proxy, nullptr, nullptr, nullptr);
    // Deletion is deferred because this can run in the middle of a signal chain, while the shared
    // source model is still notifying its proxies.
    proxy->deleteLater();
}

bool FlatPlatformRoomStructureModel::removeNode(Node* node)
{
    if (!node || !validateNodeInParent(node, "removeNode")) {
        FLOG_CRITICAL << "remove node failed: null node or invalid parent" << flog::makeField("obj", this);
        return false;
    }
    // Children go first, so that each nested department passes through the proxy handling at the
    // end of its own call. Every successful pass shortens the list by one and a failure returns,
    // so the loop ends.
    while (!node->children.empty()) {
        Node* child = node->children.back().get();
        const QString childId = child->id;
        if (!removeNode(child)) {
            FLOG_CRITICAL << "remove node failed: could not remove child" << flog::makeField("obj", this)
                          << flog::makeField("nodeId", childId);
            return false;
        }
    }
    auto& siblings = node->parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& c) { return c.get() == node; });
    if (it == siblings.end()) {
        FLOG_CRITICAL << "remove node failed! node not found in parent's children" << flog::makeField("obj", this)
                      << flog::makeField("nodeId", node->id);
        return false;
    }
    // Id and type are copied because the node is freed before they are used below.
    const QString id = node->id;
    const bool department = node->type == DepartmentNode;
    // Ownership moves to a local, so the erase frees nothing yet. m_rows still holds the address
    // until syncRows has removed the row; only then does the reset free the node.
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    updateDepths(m_root.get());
    syncRows();
    owned.reset();

    if (department && m_branchProxies.contains(id)) {
        // A department that moved has a node under its new parent too: the
        // branch proxy stays for it, and that node is filled if it is open.
        if (Node* remaining = findNode(m_root.get(), id, QString())) {
            if (remaining->expanded && remaining->children.empty())
                populateNode(m_branchProxies.value(id), id);
        } else {
            releaseProxy(id);
        }
    }
    return true;
}

void FlatPlatformRoomStructureModel::removeSubnodes(const QString& nodeId)
{
    if (nodeId.isEmpty()) {
        FLOG_CRITICAL << "remove subnodes failed: invalid node id" << flog::makeField("obj", this);
        return;
    }
    Node* node = findNode(m_root.get(), nodeId, QString());
    if (!node) {
        FLOG_WARNING << flog::makeField("obj", this) << flog::makeField("nodeId", nodeId);
        return;
    }
    // The rows leave before their nodes are freed: views read neighbouring
    // rows while a removal is announced.
    std::vector<std::unique_ptr<Node>> closed = std::move(node->children);
    node->children.clear();
    syncRows();
    while (!closed.empty())
        closed.pop_back();
}

void FlatPlatformRoomStructureModel::handleRoomProxyModelRowsInserted(
    const QModelIndex& parent, int first, int last, RoomProxyModel* model)
{
    if (last < first || first < 0 || !model) {
        FLOG_CRITICAL << "rows inserted failed: null model or invalid range!" << flog::makeField("obj", this)
                      << flog::makeField("first", first) << flog::makeField("last", last);
        return;
    }
    Node* branch = branchNode(model->filterParentId());
    // A closed branch ignores its proxy's signals. Nothing is lost by that, since opening it again
    // reads all of the proxy's rows.
    if (!branch || !branch->expanded)
        return;
    for (int row = first; row <= last; ++row) {
        if (Room* room = roomAt(model, row, parent))
            insertRoomNodeAtRow(room, row, branch, model);
        else
            FLOG_CRITICAL << "failed to retrieve item for newly inserted row!" << flog::makeField("obj", this)
                          << flog::makeField("row", row);
    }
}

void FlatPlatformRoomStructureModel::handleRoomProxyModelDataChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>&, RoomProxyModel* model)
{
    if (!model || !topLeft.isValid() || !bottomRight.isValid() || topLeft.parent() != bottomRight.parent()) {
        FLOG_CRITICAL << "data changed failed: null model or invalid indices" << flog::makeField("obj", this);
        return;
    }
    Node* branch = branchNode(model->filterParentId());
    if (!branch || !branch->expanded)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        Room* room = roomAt(model, row, topLeft.parent());
        if (!room) {
            FLOG_CRITICAL << "failed to retrieve item for changed row!" << flog::makeField("obj", this)
                          << flog::makeField("row", row);
            continue;
        }
        // Restricted to direct children of this branch, so a node of the same room under another
        // parent is not picked up.
        Node* node = findNode(branch, room->id(), branch->id);
        if (!node) {
            FLOG_CRITICAL << "data changed failed: node not found for id!" << flog::makeField("obj", this)
                          << flog::makeField("id", room->id());
            continue;
        }
        // A change may have altered the sort order, so the position is computed afresh, leaving
        // the node itself out of the count.
        moveNodeInParent(node, childPosition(branch, model, row, node));
    }
}

void FlatPlatformRoomStructureModel::handleRoomProxyModelRowsAboutToBeRemoved(
    const QModelIndex& parent, int first, int last, RoomProxyModel* model)
{
    if (last < first || first < 0 || !model) {
        FLOG_CRITICAL << "rows about to be removed failed: null model or invalid range!" << flog::makeField("obj", this)
                      << flog::makeField("first", first) << flog::makeField("last", last);
        return;
    }
    const QString branchId = model->filterParentId();
    Node* branch = findNode(m_root.get(), branchId, QString());
    if (!branch || !branch->expanded)
        return;
    for (int row = first; row <= last; ++row) {
        Room* room = roomAt(model, row, parent);
        if (!room) {
            FLOG_CRITICAL << "failed to retrieve item for row about to be removed!" << flog::makeField("obj", this)
                          << flog::makeField("row", row);
            continue;
        }
        // The parent is the branch this proxy serves, not room->parentId(): when a move causes the
        // removal, the room may already name its new parent, and the node to drop is the one under
        // the old.
        Node* node = findNode(m_root.get(), room->id(), branchId);
        if (!node) {
            FLOG_CRITICAL << "rows about to be removed failed: node not found!" << flog::makeField("obj", this)
                          << flog::makeField("id", room->id()) << flog::makeField("parentId", room->parentId());
            continue;
        }
        // This edits the tree and leaves the proxy's rows alone, so the remaining row numbers up
        // to last stay valid.
        removeNode(node);
    }
}
