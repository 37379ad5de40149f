// The environment the client sets up before Qt exists: what it removes,
// overwrites and keeps, the working directory and the surface format.
#include "entry/process_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QColorSpace>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Each row of the first test gives these three the same starting value, and the checks expect the
// fixed values whatever that was.
const char* const kWritten[]
    = { "QV4_JS_MAX_STACK_SIZE", "QSG_USE_SIMPLE_ANIMATION_DRIVER", "QT_QUICK_FLICKABLE_WHEEL_DECELERATION" };

void setOrUnset(const char* name, const std::optional<QByteArray>& value)
{
    // No value and an empty value are different cases: std::nullopt removes the variable, while an
    // empty QByteArray is still written.
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

TEST(ProcessEnvironment, RemovesOverwritesAndKeeps)
{
    // 102400 bytes, to show that a long value is neither cut short for the resolver nor left in
    // place for the others.
    const QByteArray huge(100 * 1024, 'x');
    const struct {
        const char* what;
        std::optional<QByteArray> resolver;
        std::optional<QByteArray> userValue;
        std::optional<QByteArray> tmpdir;
        QByteArray expectedResolver;
    } rows[] = {
        { "nothing set", std::nullopt, std::nullopt, std::nullopt, "native" },
        { "empty resolver", QByteArray(""), QByteArray("1"), QByteArray("/tmp/elsewhere"), "native" },
        { "ares kept", QByteArray("ares"), QByteArray("0"), QByteArray(""), "ares" },
        { "100 KiB values", huge, huge, huge, huge },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The environment belongs to the process, so every variable is set or removed afresh;
        // otherwise a row would start from what the row before left.
        setOrUnset("GRPC_DNS_RESOLVER", row.resolver);
        setOrUnset("TMPDIR", row.tmpdir);
        for (const char* name : kWritten)
            setOrUnset(name, row.userValue);
        prepareProcessEnvironment();
        EXPECT_FALSE(qEnvironmentVariableIsSet("TMPDIR"));
        EXPECT_EQ(qgetenv("GRPC_DNS_RESOLVER"), row.expectedResolver);
        EXPECT_EQ(qgetenv("QV4_JS_MAX_STACK_SIZE"), "16777216");
        EXPECT_EQ(qgetenv("QSG_USE_SIMPLE_ANIMATION_DRIVER"), "1");
        EXPECT_EQ(qgetenv("QT_QUICK_FLICKABLE_WHEEL_DECELERATION"), "5000");
    }
    // Starts from another value, so the check can pass only if the call overwrites it.
    qputenv("QML_DISABLE_DISK_CACHE", "0");
    disableQmlDiskCache();
    EXPECT_EQ(qgetenv("QML_DISABLE_DISK_CACHE"), "1");
}

TEST(ProcessEnvironment, TheWorkingDirectoryIsTheExecutablesFolder)
{
    const QString before = QDir::currentPath();
    // Moving away first keeps the check from passing just because the test was started in the
    // executable's folder.
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    enterExecutableFolder();
    EXPECT_EQ(QDir::currentPath(), QCoreApplication::applicationDirPath());
    QDir::setCurrent(before);
}

TEST(ProcessEnvironment, SurfacesAreSrgbWithAnAlphaBuffer)
{
    setDefaultSurfaceFormat();
    EXPECT_EQ(QSurfaceFormat::defaultFormat().colorSpace(), QColorSpace(QColorSpace::SRgb));
    EXPECT_TRUE(QQuickWindow::hasDefaultAlphaBuffer());
}
