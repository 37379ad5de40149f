// The room tree as a flat list: one row per visible room, with its depth and
// open state, for a plain list view that draws indented rows. Every open
// branch mirrors a RoomProxyModel of the rooms directly below it (static
// rooms and departments that hold some, in sort-index order) and follows its
// insertions, changes and removals.
#pragma once

#include "directory/room_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class RoomProxyModel;
class Room;

class FlatPlatformRoomStructureModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(RoomModel* sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(QStringList expandedNodes READ expandedNodes WRITE setExpandedNodes NOTIFY expandedNodesChanged)

public:
    enum Roles {
        TypeRole = 257,
        IdRole = 258,
        DataRole = 259,
        DepthRole = 260,
        ExpandedRole = 261,
    };
    enum NodeType {
        RootNode = 0,
        DepartmentNode = 1,
        RoomNode = 2,
    };

    explicit FlatPlatformRoomStructureModel(QObject* parent = nullptr);
    ~FlatPlatformRoomStructureModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    RoomModel* sourceModel() const { return m_sourceModel; }
    void setSourceModel(RoomModel* model);
    QStringList expandedNodes() const { return m_expandedNodes; }
    void setExpandedNodes(const QStringList& nodes);

    // Opens or closes the node of |nodeId|; true when it exists and changed.
    Q_INVOKABLE bool setExpandedForNode(const QString& nodeId, bool expanded);

signals:
    void sourceModelChanged();
    void expandedNodesChanged();

public slots:
    void handleRoomProxyModelRowsInserted(const QModelIndex& parent, int first, int last, RoomProxyModel* model);
    void handleRoomProxyModelDataChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles, RoomProxyModel* model);
    void handleRoomProxyModelRowsAboutToBeRemoved(
        const QModelIndex& parent, int first, int last, RoomProxyModel* model);

private:
    struct Node {
        Node* parent = nullptr;
        int type = RootNode;
        QString id;
        std::vector<std::unique_ptr<Node>> children;
        QVariant data;
        bool expanded = false;
        int depth = 0;
    };

    static Node* findNode(Node* start, const QString& id, const QString& parentId);
    static void flatten(Node* node, QList<Node*>& out);
    static void updateDepths(Node* node);
    static bool validateNodeInParent(const Node* node, const char* context);
    static Room* roomAt(RoomProxyModel* proxy, int row, const QModelIndex& parent = QModelIndex());

    // The open node a branch proxy fills: the root, or the node of the
    // department under the parent it now has.
    Node* branchNode(const QString& nodeId) const;
    // Where proxy row |row| goes among |branch|'s children (rooms the tree
    // could not place are not counted); |self| is left out of the count.
    int childPosition(Node* branch, RoomProxyModel* proxy, int row, const Node* self) const;
    void syncRows();
    void setupProxyModel(const QString& nodeId);
    void populateNode(RoomProxyModel* proxy, const QString& nodeId);
    void insertRoomNodeAtRow(Room* room, int row, Node* branch, RoomProxyModel* proxy);
    bool moveNodeInParent(Node* node, int newIndex);
    bool removeNode(Node* node);
    void removeSubnodes(const QString& nodeId);
    void releaseProxy(const QString& nodeId);

    std::unique_ptr<Node> m_root;
    QList<Node*> m_rows;
    QPointer<RoomModel> m_sourceModel;
    QMap<QString, RoomProxyModel*> m_branchProxies;
    QStringList m_expandedNodes;
};
