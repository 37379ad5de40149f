// Whether the environment names a session bus, and the connection handed out
// when it does not: nothing is started, the calls fail at once.
#include "shell/session_bus.h"
#include "log_capture.h"

#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets (or, with no value, removes) one variable and puts it back at the end.
class ScopedVariable {
public:
    // The old value is read in the initialiser list, before set() overwrites it. Asking whether
    // the variable is set keeps "unset" apart from "set but empty", so the destructor removes it
    // in the first case and restores an empty value in the second.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : m_name(name)
        , m_saved(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_saved); }

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    // The pointer is kept, not the text, so the name must outlive this object; string literals do.
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

} // namespace

TEST(SessionBusTest, AvailableOnlyWhereTheEnvironmentNamesABus)
{
    // Three runtime folders: one with a listening socket named bus, one with a plain file of that
    // name, one with nothing. The server stays in scope for the whole test because closing it
    // removes the socket.
    QTemporaryDir withSocket, withFile, empty;
    ASSERT_TRUE(withSocket.isValid() && withFile.isValid() && empty.isValid());
    QLocalServer server;
    ASSERT_TRUE(server.listen(withSocket.filePath("bus")));
    QFile file(withFile.filePath("bus"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));

    struct Row {
        const char* what;
        std::optional<QByteArray> address;
        std::optional<QByteArray> runtime;
        bool available;
    };
    // An empty QByteArray sets the variable to an empty value, while std::nullopt removes it;
    // neither names a bus.
    const Row rows[] = {
        { "address set", QByteArray("unix:path=/nowhere"), std::nullopt, true },
        { "empty address, no runtime folder", QByteArray(), std::nullopt, false },
        { "user bus socket", std::nullopt, QFile::encodeName(withSocket.path()), true },
        { "a plain file named bus", std::nullopt, QFile::encodeName(withFile.path()), false },
        { "runtime folder without bus", std::nullopt, QFile::encodeName(empty.path()), false },
        { "nothing", std::nullopt, std::nullopt, false },
    };
    for (const Row& row : rows) {
        // Both variables live for one pass of the loop, so a row cannot leak its environment into
        // the next.
        ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", row.address);
        ScopedVariable runtime("XDG_RUNTIME_DIR", row.runtime);
        EXPECT_EQ(sessionbus::available(), row.available) << row.what;
    }
    // The folder can be named by the caller.
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    EXPECT_TRUE(sessionbus::available(withSocket.path()));
    EXPECT_FALSE(sessionbus::available(empty.path()));
}

TEST(SessionBusTest, WithoutABusTheConnectionIsNotConnectedAndSaidOnce)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Both variables are replaced, since either could lead to a real bus of the session running
    // the tests.
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    ScopedVariable runtime("XDG_RUNTIME_DIR", QFile::encodeName(empty.path()));
    LogCapture log;
    EXPECT_FALSE(sessionbus::connection().isConnected());
    EXPECT_FALSE(sessionbus::connection().isConnected());
    // Two calls share one record, so the message is not repeated per call.
    const auto said = log.withMessage("no session bus; the session's services are unavailable");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].level, flog::INFO);
}
