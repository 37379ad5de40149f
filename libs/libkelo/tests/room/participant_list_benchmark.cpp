// A participant list under load: participants join one by one, their records
// change (hands raised and lowered, subroom moves, renames, state changes),
// then all leave; through the participant model under a name-sorted
// participant filter, the chain every participant list uses. The reference
// does the same row insertions, single-row changes and removals on a plain
// list model of value rows under Qt's sort-filter proxy, sorting by the same
// locale-aware name comparison.
//
// Ratios to read (targets): joins and leaves, ours / reference <= 2 (at least
// half the reference's rate); updates at 500, ours / reference <= 2; ours at
// 500 / ours at 50 <= 2 (an update costs about the same in a larger room).
#include "benchmark_ratios.h"
#include "flog.h"
#include "room/user_model.h"
#include "room/user_proxy_model.h"
#include "utils.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kUpdates = 20000;

struct Row {
    QString id;
    QString name;
    QString subroomId;
    UserHandState::State hand = UserHandState::Hidden;
    qint64 handTime = 0;
    UserState::Enum state = UserState::Connected;
};

// Names that spread over the alphabet, as a room's do.
QString nameOf(int i)
{
    static const char* const first[] = { "Ada", "Bruno", "Chiara", "Dmitri", "Elif", "Farid", "Greta", "Hana", "Ivo",
        "Jun", "Katya", "Lior", "Mateo", "Nia", "Oskar", "Priya" };
    static const char* const last[] = { "Okafor", "Lindqvist", "M\u00fcller", "Nakamura", "Rossi", "\u00c5berg",
        "Silva", "Kowalski", "Dubois", "Haddad", "O'Brien", "Petrov", "Yilmaz" };
    return QString::fromUtf8(first[i % 16]) + ' ' + QString::fromUtf8(last[(i / 16) % 13]) + ' ' + QString::number(i);
}

std::vector<Row> participants(int count)
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        Row row;
        row.id = QStringLiteral("user-%1").arg(i, 4, 10, QLatin1Char('0'));
        row.name = nameOf(i);
        rows.push_back(row);
    }
    return rows;
}

// The |step|th change: each participant in turn raises or lowers a hand,
// moves to another subroom, is renamed back and forth, or changes state.
void change(Row& row, int step)
{
    switch (step % 4) {
    case 0:
        row.hand = row.hand == UserHandState::Raised ? UserHandState::Lowered : UserHandState::Raised;
        row.handTime = step;
        break;
    case 1:
        row.subroomId = row.subroomId == "subroom-a" ? QStringLiteral("subroom-b") : QStringLiteral("subroom-a");
        break;
    case 2:
        row.name = row.name.startsWith('~') ? row.name.mid(1) : '~' + row.name;
        break;
    default:
        row.state = row.state == UserState::Connected ? UserState::OnBreak : UserState::Connected;
        break;
    }
}

UserInfo infoOf(const Row& row)
{
    UserInfo info;
    info.id = row.id;
    info.name = row.name;
    info.subroomId = row.subroomId;
    info.audio = true;
    info.handState = row.hand;
    info.handStateChangeTime = row.handTime;
    info.state = row.state;
    return info;
}

// Ours: the participant model under a participant filter sorted by name.
struct Ours {
    Ours()
    {
        proxy.setSortType(UserSortProxyModel::SortName);
        proxy.setSourceModel(&model);
    }
    void join(const Row& row) { model.userUpdate(infoOf(row), {}); }
    void update(const Row& row) { model.userUpdate(infoOf(row), {}); }
    void leave(const Row& row) { model.userLeft(row.id); }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int rows() const { return proxy.rowCount(); }

    UserModel model;
    UserProxyModel proxy;
};

// The reference: value rows under Qt's proxy with the same name comparison.
class RowModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return m_rows.at(size_t(index.row())).name;
    }
    const Row& at(int row) const { return m_rows.at(size_t(row)); }
    void append(const Row& row)
    {
        const int at = int(m_rows.size());
        beginInsertRows({}, at, at);
        m_rows.push_back(row);
        m_index.clear();
        endInsertRows();
    }
    // Finds the row through an index by id, as the participant model does:
    // a scan of the rows would cost the reference time in proportion to the
    // room's size that the chain under test does not spend.
    void update(const Row& row)
    {
        if (m_index.isEmpty()) {
            for (size_t i = 0; i < m_rows.size(); ++i)
                m_index.insert(m_rows[i].id, int(i));
        }
        const int at = m_index.value(row.id, -1);
        m_rows[size_t(at)] = row;
        emit dataChanged(index(at), index(at));
    }
    // A scan, as the erase moves the later rows anyway.
    void remove(const QString& id)
    {
        const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&id](const Row& row) { return row.id == id; });
        const int at = int(it - m_rows.begin());
        beginRemoveRows({}, at, at);
        m_rows.erase(it);
        m_index.clear();
        endRemoveRows();
    }

private:
    std::vector<Row> m_rows;
    // Row by id; rebuilt after rows came or went.
    QHash<QString, int> m_index;
};

class NameSortProxy : public QSortFilterProxyModel {
protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const auto* model = static_cast<const RowModel*>(sourceModel());
        const Row& a = model->at(left.row());
        const Row& b = model->at(right.row());
        const int names = utils::localeAwareCompare(a.name, b.name);
        return names != 0 ? names < 0 : utils::localeAwareCompare(a.id, b.id) < 0;
    }
};

struct Reference {
    Reference()
    {
        proxy.setDynamicSortFilter(true);
        proxy.setSourceModel(&model);
        proxy.sort(0);
    }
    void join(const Row& row) { model.append(row); }
    void update(const Row& row) { model.update(row); }
    void leave(const Row& row) { model.remove(row.id); }
    void settle() { }
    int rows() const { return proxy.rowCount(); }

    RowModel model;
    NameSortProxy proxy;
};

template <class Chain> void joinsAndLeaves(benchmark::State& state)
{
    const std::vector<Row> rows = participants(500);
    for (auto _ : state) {
        Chain chain;
        for (const Row& row : rows)
            chain.join(row);
        if (chain.rows() != 500)
            state.SkipWithError("participants lost");
        for (const Row& row : rows)
            chain.leave(row);
        chain.settle();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

template <class Chain> void updates(benchmark::State& state, int count)
{
    std::vector<Row> rows = participants(count);
    Chain chain;
    for (const Row& row : rows)
        chain.join(row);
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kUpdates; ++i, ++step) {
            Row& row = rows[size_t(step % count)];
            change(row, step / count + step);
            chain.update(row);
        }
    }
    if (chain.rows() != count)
        state.SkipWithError("participants lost");
    state.SetItemsProcessed(state.iterations() * kUpdates);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    flog::globalLogger.setLevel(flog::WARN);
    benchmark::RegisterBenchmark("OursJoinLeave500", joinsAndLeaves<Ours>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReferenceJoinLeave500", joinsAndLeaves<Reference>)->Unit(benchmark::kMillisecond);
    for (const int count : { 50, 500 }) {
        const std::string n = std::to_string(count);
        benchmark::RegisterBenchmark(("OursUpdates" + n).c_str(), [count](benchmark::State& s) {
            updates<Ours>(s, count);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReferenceUpdates" + n).c_str(), [count](benchmark::State& s) {
            updates<Reference>(s, count);
        })->Unit(benchmark::kMillisecond);
    }
    std::vector<benchratio::Pair> pairs {
        { "500 joins and 500 leaves, ours / reference (target <= 2)", "OursJoinLeave500", "ReferenceJoinLeave500" },
        { "20000 updates at 500, ours / reference (target <= 2)", "OursUpdates500", "ReferenceUpdates500" },
        { "20000 updates at 50, ours / reference", "OursUpdates50", "ReferenceUpdates50" },
        { "20000 updates, ours at 500 / ours at 50 (target <= 2)", "OursUpdates500", "OursUpdates50" },
        { "20000 updates, reference at 500 / reference at 50", "ReferenceUpdates500", "ReferenceUpdates50" },
    };
    return benchratio::run(argc, argv, std::move(pairs), 5);
}
