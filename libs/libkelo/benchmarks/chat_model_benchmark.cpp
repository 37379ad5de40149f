// Adding chat messages to the chat model, beside the bare work of the same
// additions: the same message items created and kept in a list with an index
// by id. Run at 1000 and at 100000 messages: the ratio stays the same when
// an addition costs an index look-up, and grows with the rows if it walked them.
#include "benchmark_ratios.h"
#include "room/chat_model.h"
#include "room/user_model.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QDateTime sentAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);

QList<ChatMsgInfo> messages(int count)
{
    QList<ChatMsgInfo> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        out.append(ChatMsgInfo(QString::number(i), QStringLiteral("u-%1").arg(i % 20), QStringLiteral("Sender"),
            ChatMsgType::RoomChat, QStringLiteral("a message with www.example.org in it"), QStringLiteral("s-1"),
            sentAt.addMSecs(i), QStringLiteral("en"), QStringLiteral("en"), ChatMsgType::ToGroup));
    }
    return out;
}

void OursChatModel(benchmark::State& state)
{
    const QList<ChatMsgInfo> infos = messages(int(state.range(0)));
    UserModel users;
    for (int i = 0; i < 20; ++i) {
        UserInfo user;
        user.id = QStringLiteral("u-%1").arg(i);
        user.name = QStringLiteral("User %1").arg(i);
        users.userUpdate(user, {});
    }
    for (auto _ : state) {
        auto model = std::make_unique<ChatModel>(&users);
        for (const ChatMsgInfo& info : infos)
            model->addChatMsgWithTime(info, sentAt);
        benchmark::DoNotOptimize(model->size());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BareListAndIndex(benchmark::State& state)
{
    const QList<ChatMsgInfo> infos = messages(int(state.range(0)));
    for (auto _ : state) {
        QList<ChatMsg*> rows;
        QMap<QString, ChatMsg*> index;
        for (const ChatMsgInfo& info : infos) {
            auto* msg = new ChatMsg(info.fromDisplayName, QString(), info, sentAt);
            rows.append(msg);
            index.insert(info.msgId, msg);
        }
        benchmark::DoNotOptimize(rows.size());
        state.PauseTiming();
        qDeleteAll(rows);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(OursChatModel)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareListAndIndex)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchratio::run(argc, argv,
        { { "chat model / bare list and index, messages:", "OursChatModel", "BareListAndIndex", true } }, 5);
}
