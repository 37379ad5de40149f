// The stand-ins of the QML tests' App against the real classes: every
// property, signal and invokable a stand-in declares must exist in the real
// class under the same name, with the same number of arguments and the same
// types (enumerations included; a stand-in's pointer type counts as the real
// class it stands for). A rename in the core then fails here, not in a view.
#include "test_app.h"

#include "app/app.h"
#include "audio/audio_device_manager.h"
#include "capture/video_device_manager.h"
#include "directory/platform_manager.h"
#include "meetings/meeting_manager.h"
#include "room/stream_manager.h"
#include "shell/feature_manager.h"
#include "shell/gpu_detector.h"
#include "shell/system_utilities.h"
#include "fileshare/file_share_manager.h"
#include "meetings/toolbox_manager.h"
#include "meetings/transcription_manager.h"
#include "transport/upstream_handler.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>
#include <map>
#include <string>

namespace {

// Both pointers refer to static meta-objects, so a Pair owns nothing and no instance of either
// class is needed.
struct Pair {
    const QMetaObject* standIn;
    const QMetaObject* real;
};

const std::vector<Pair>& pairs()
{
    static const std::vector<Pair> table = {
        { &TestApp::staticMetaObject, &App::staticMetaObject },
        { &StandInAppState::staticMetaObject, &AppState::staticMetaObject },
        { &StandInClientService::staticMetaObject, &ClientService::staticMetaObject },
        { &StandInProxyManager::staticMetaObject, &ProxyManager::staticMetaObject },
        { &StandInPortChecker::staticMetaObject, &PortChecker::staticMetaObject },
        { &StandInPortCheckerChannel::staticMetaObject, &PortCheckerChannel::staticMetaObject },
        { &StandInPlatformManager::staticMetaObject, &PlatformManager::staticMetaObject },
        { &StandInMeetingManager::staticMetaObject, &MeetingManager::staticMetaObject },
        { &StandInAudioDeviceManager::staticMetaObject, &AudioDeviceManager::staticMetaObject },
        { &StandInStreamManager::staticMetaObject, &StreamManager::staticMetaObject },
        { &StandInUpstreamHandler::staticMetaObject, &UpstreamHandler::staticMetaObject },
        { &StandInWebRTCAudioProcessor::staticMetaObject, &WebRTCAudioProcessor::staticMetaObject },
        { &StandInTranscriptionManager::staticMetaObject, &TranscriptionManager::staticMetaObject },
        { &StandInFileShareManager::staticMetaObject, &FileShareManager::staticMetaObject },
        { &StandInSystemUtilities::staticMetaObject, &SystemUtilities::staticMetaObject },
        { &StandInAccessibilityManager::staticMetaObject, &AccessibilityManager::staticMetaObject },
        { &StandInFeatureManager::staticMetaObject, &FeatureManager::staticMetaObject },
        { &StandInGPUDetector::staticMetaObject, &GPUDetector::staticMetaObject },
        { &StandInToolboxManager::staticMetaObject, &ToolboxManager::staticMetaObject },
    };
    return table;
}

// A type as the real class would name it: a stand-in's pointer becomes the
// pointer of the class it stands for.
QByteArray asReal(QByteArray type)
{
    // Only an exact pointer name is mapped: "StandInAppState*" becomes "AppState*", while a list
    // of such pointers or a plain value type passes through unchanged.
    for (const Pair& pair : pairs()) {
        const QByteArray standIn = QByteArray(pair.standIn->className()) + '*';
        if (type == standIn)
            return QByteArray(pair.real->className()) + '*';
    }
    return type;
}

// The meta-type's name is preferred because it is fully qualified, while the name moc stored
// follows the spelling in the declaration. The fallback serves types for which no meta-type is
// available.
QByteArray typeName(const QMetaType& type, const char* fallback)
{
    return type.isValid() ? QByteArray(type.name()) : QByteArray(fallback);
}

// Slots and Q_INVOKABLE methods count as one kind, as QML calls both in the same way.
bool isInvokable(const QMetaMethod& method)
{
    return method.methodType() == QMetaMethod::Slot || method.methodType() == QMetaMethod::Method;
}

QString signatureOf(const QMetaMethod& method)
{
    QStringList types;
    for (int i = 0; i < method.parameterCount(); ++i)
        types << QString::fromLatin1(asReal(typeName(method.parameterMetaType(i), method.parameterTypes().at(i))));
    return QStringLiteral("%1 %2(%3)")
        .arg(QString::fromLatin1(asReal(typeName(method.returnMetaType(), method.typeName()))),
            QString::fromLatin1(method.name()), types.join(u','));
}

// What differs, one line per member; empty when the stand-in matches.
QStringList differences(const Pair& pair)
{
    QStringList found;
    const QMetaObject* standIn = pair.standIn;
    const QMetaObject* real = pair.real;
    for (int i = standIn->propertyOffset(); i < standIn->propertyCount(); ++i) {
        const QMetaProperty property = standIn->property(i);
        // The search includes the base classes of the real class, so a property it inherits counts
        // as present.
        const int index = real->indexOfProperty(property.name());
        if (index < 0) {
            found << QStringLiteral("property %1: not in %2").arg(property.name(), real->className());
            continue;
        }
        const QMetaProperty counterpart = real->property(index);
        const QByteArray expected = typeName(counterpart.metaType(), counterpart.typeName());
        const QByteArray actual = asReal(typeName(property.metaType(), property.typeName()));
        if (actual != expected)
            found << QStringLiteral("property %1: %2 where %3 has %4")
                         .arg(property.name(), QString::fromLatin1(actual), real->className(), QString::fromLatin1(expected));
        // Independent of the type check above, so one property can add two lines.
        if (property.isEnumType() != counterpart.isEnumType())
            found << QStringLiteral("property %1: enumeration in one class only").arg(property.name());
    }
    // A method with default arguments appears once for each shorter form:
    // copyAttendanceListToClipboard is listed with one parameter and with none, and both forms
    // need a counterpart.
    for (int i = standIn->methodOffset(); i < standIn->methodCount(); ++i) {
        const QMetaMethod method = standIn->method(i);
        if (method.methodType() == QMetaMethod::Constructor)
            continue;
        const QString wanted = signatureOf(method);
        bool matched = false;
        QStringList candidates;
        // Walks all methods of the real class, inherited ones included, since overloads share a
        // name and any one of them may match. The loop goes on after a match; the candidates are
        // used only in the message for a failure.
        for (int j = 0; j < real->methodCount(); ++j) {
            const QMetaMethod other = real->method(j);
            if (other.name() != method.name())
                continue;
            // A signal must be matched by a signal, but a slot may stand for an invokable method
            // and the other way round.
            const bool sameKind = method.methodType() == QMetaMethod::Signal
                ? other.methodType() == QMetaMethod::Signal
                : isInvokable(other);
            candidates << signatureOf(other);
            if (sameKind && signatureOf(other) == wanted)
                matched = true;
        }
        if (!matched)
            found << QStringLiteral("%1 %2: %3 has %4")
                         .arg(method.methodType() == QMetaMethod::Signal ? QStringLiteral("signal") : QStringLiteral("method"),
                             wanted, real->className(), candidates.isEmpty() ? QStringLiteral("none") : candidates.join(u"; "));
    }
    return found;
}

} // namespace

TEST(TestAppMeta, EveryStandInMatchesTheRealClass)
{
    for (const Pair& pair : pairs()) {
        SCOPED_TRACE(pair.standIn->className());
        // Something to compare: a stand-in without members would pass for anything.
        EXPECT_GT(pair.standIn->methodCount() - pair.standIn->methodOffset()
                + pair.standIn->propertyCount() - pair.standIn->propertyOffset(), 0);
        // Compared as text instead of testing for emptiness, so a failure prints every difference
        // of the pair at once.
        EXPECT_EQ(differences(pair).join(u'\n').toStdString(), "");
    }
}

// The comparison itself: a class that differs in each way is caught.
class Mismatched : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool connected MEMBER m_connected NOTIFY connectedChanged)
    Q_PROPERTY(int enabled MEMBER m_enabled)
    Q_PROPERTY(bool nowhere MEMBER m_connected)

public:
    // Differs from the real method by its extra parameter. The bodies in this class do not matter,
    // as only the meta-object is read.
    Q_INVOKABLE bool sendReaction(const QString& reactionId, int extra) { return reactionId.size() > extra; }
    Q_INVOKABLE void renamedAway() { }

signals:
    // The same name as the real signal but with int as its argument, so this tests the comparison
    // of signal parameters.
    void connectedChanged(int connected);

private:
    bool m_connected = false;
    int m_enabled = 0;
};

TEST(TestAppMeta, TheComparisonNamesEveryKindOfDifference)
{
    // The pair is built on the spot and stays out of pairs(), so the test above does not meet it.
    const QStringList found = differences({ &Mismatched::staticMetaObject, &ClientService::staticMetaObject });
    const QString text = found.join(u'\n');
    EXPECT_TRUE(text.contains("property enabled: int where ClientService has bool")) << text.toStdString();
    EXPECT_TRUE(text.contains("property nowhere: not in ClientService")) << text.toStdString();
    // The reference parameter shows as plain QString, because moc normalises const references to
    // the value type.
    EXPECT_TRUE(text.contains("method bool sendReaction(QString,int)")) << text.toStdString();
    EXPECT_TRUE(text.contains("method void renamedAway(): ClientService has none")) << text.toStdString();
    EXPECT_TRUE(text.contains("signal void connectedChanged(int)")) << text.toStdString();
    // The exact count also proves that nothing else is reported: enabled, nowhere, sendReaction,
    // renamedAway and connectedChanged make five, while the property connected agrees and adds no
    // line.
    EXPECT_EQ(found.size(), 5) << text.toStdString();
}

TEST(TestAppMeta, EnumerationsCompareByType)
{
    // AppState's own enumerations, named with their class, on both sides.
    const QMetaProperty standIn = StandInAppState::staticMetaObject.property(
        StandInAppState::staticMetaObject.indexOfProperty("viewState"));
    const QMetaProperty real = AppState::staticMetaObject.property(AppState::staticMetaObject.indexOfProperty("viewState"));
    // Needed beside the name check: a property missing on both sides would give two null names,
    // which EXPECT_STREQ accepts as equal.
    EXPECT_TRUE(standIn.isEnumType());
    EXPECT_STREQ(standIn.metaType().name(), real.metaType().name());
}

// The chat panels' members are in the comparison (a stand-in that lost one
// would let a renamed core member pass), and the byte rule is the core's: the
// UTF-8 of the whole text.
TEST(TestAppMeta, TheChatMembersAreCompared)
{
    const QMetaObject& meta = StandInClientService::staticMetaObject;
    for (const char* signature : { "sendChat(QString,QString,QString)", "canSendChat(QString)", "sendChatStatus(bool)",
             "connectedChanged(bool)" })
        EXPECT_GE(meta.indexOfMethod(signature), meta.methodOffset()) << signature;
    StandInClientService service;
    // One byte for each character, so this text sits exactly on the limit and one more character
    // exceeds it.
    const QString ascii(ClientService::maxChatMessageBytes, u'a');
    EXPECT_TRUE(service.canSendChat(ascii));
    EXPECT_FALSE(service.canSendChat(ascii + u'a'));
    // U+00E4 takes two bytes in UTF-8, so 2500 characters make 5000 bytes. U+20AC takes three:
    // 1667 of them make 5001 bytes and are refused, while 1666 make 4998 and two ASCII letters
    // bring that to 5000. Together the lines pin the limit at 5000 bytes and show that characters
    // are not what is counted.
    EXPECT_TRUE(service.canSendChat(QString(2500, QChar(0x00e4))));
    EXPECT_FALSE(service.canSendChat(QString(1667, QChar(0x20ac))));
    EXPECT_TRUE(service.canSendChat(QString(1666, QChar(0x20ac)) + u'a' + u'a'));
}

#include "test_app_meta_test.moc"
