// The stage capture controller of the product's main window on the assembled
// core, signed in to the local test platform's studio (three participants
// sending test video through the media server, two of them speaking), under
// Xvfb. A participant who records, before the user came in or while the user
// is there, gives a "Recording started" notice with their name and one play of
// its sound. The user's own recording is told to the room (ACTIVE) and told
// again after the signalling is cut and the client reconnects, still running;
// its end is told too (INACTIVE), and its folder is handed to the desktop. The
// MP4 reads back: its sound carries the participants' tones and is silent in
// the pause; a picture of the stage shows the gallery with the three
// participants' videos and the word mark, and its last picture, taken in the
// pause, is the intermission.
#include "platform_fixture.h"

#include "stagecapture/capture_media.h"

#include "audio/audio_device_manager.h"
#include "audio/audio_source.h"
#include "room/notification_info.h"
#include "room/notification_manager.h"
#include "session/client_service.h"
#include "stagecapture/capture_time.h"
#include "stagecapture/local_recorder.h"
#include "stagecapture/qml_media_generator.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QMediaRecorder>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QVideoFrame>

#include <cmath>
#include <dlfcn.h>
#include <iostream>
#include <map>
#include <optional>
#include <set>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

// Mesa's llvmpipe registers the code it generates with the unwinder while
// holding the unwinder's lock, and the address sanitizer's unwinding on
// malloc then waits for that lock forever: draw with softpipe, chosen before
// the first window, and kept loaded so that its allocations left at exit are
// still known by name to the leak suppressions.
const bool softpipe = [] {
    qputenv("GALLIUM_DRIVER", "softpipe");
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

const QString kRoom = QStringLiteral("studio");

class UrlSink : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened.append(url); }
    void played() { qInfo() << "started sound played"; }
    void recorderChanged() { emit recorderArrived(); }

signals:
    void recorderArrived();

public:
    QList<QUrl> opened;
};

// The first channel of the file's first sound stream, decoded, and its rate.
struct Sound {
    std::vector<float> samples;
    int rate = 0;
};

Sound decodeSound(const std::string& path)
{
    Sound sound;
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
        return sound;
    avformat_find_stream_info(context, nullptr);
    const int streamIndex = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0) {
        avformat_close_input(&context);
        return sound;
    }
    const AVCodecParameters* parameters = context->streams[streamIndex]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, parameters);
    if (avcodec_open2(codec, decoder, nullptr) == 0) {
        sound.rate = codec->sample_rate;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        const auto take = [&] {
            while (avcodec_receive_frame(codec, frame) == 0) {
                for (int i = 0; i < frame->nb_samples; ++i) {
                    switch (frame->format) {
                    case AV_SAMPLE_FMT_FLTP:
                        sound.samples.push_back(reinterpret_cast<const float*>(frame->extended_data[0])[i]);
                        break;
                    case AV_SAMPLE_FMT_FLT:
                        sound.samples.push_back(
                            reinterpret_cast<const float*>(frame->extended_data[0])[i * frame->ch_layout.nb_channels]);
                        break;
                    case AV_SAMPLE_FMT_S16P:
                        sound.samples.push_back(reinterpret_cast<const int16_t*>(frame->extended_data[0])[i] / 32768.0f);
                        break;
                    default:
                        break;
                    }
                }
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(context, packet) >= 0) {
            if (packet->stream_index == streamIndex)
                avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            take();
        }
        avcodec_send_packet(codec, nullptr);
        take();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&codec);
    avformat_close_input(&context);
    return sound;
}

double rms(const Sound& sound, double fromSeconds, double toSeconds)
{
    const auto from = size_t(std::max(0.0, fromSeconds * sound.rate));
    const auto to = std::min(sound.samples.size(), size_t(toSeconds * sound.rate));
    if (to <= from)
        return -1;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(sound.samples[i]) * sound.samples[i];
    return std::sqrt(sum / double(to - from));
}

// The share of the sound's energy between |fromSeconds| and |toSeconds| that
// lies at |frequency|: about 1 for a pure tone at it, near 0 for one far off.
// Goertzel's filter over tenths of a second, whose bins are 10 Hz apart.
double shareAt(const Sound& sound, double frequency, double fromSeconds, double toSeconds)
{
    const auto block = size_t(sound.rate / 10);
    const auto from = size_t(std::max(0.0, fromSeconds * sound.rate));
    const auto to = std::min(sound.samples.size(), size_t(toSeconds * sound.rate));
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / sound.rate);
    double power = 0, energy = 0;
    for (size_t start = from; start + block <= to; start += block) {
        double s1 = 0, s2 = 0;
        for (size_t i = start; i < start + block; ++i) {
            const double s0 = sound.samples[i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
            energy += double(sound.samples[i]) * sound.samples[i];
        }
        power += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
    return energy > 0 ? 2 * power / (double(block) * energy) : 0;
}

// The sound's level in each half second, for the failure messages.
std::string levels(const Sound& sound)
{
    std::string text;
    const double seconds = double(sound.samples.size()) / sound.rate;
    for (double from = 0; from < seconds; from += 0.5)
        text += QString::number(rms(sound, from, from + 0.5), 'f', 4).toStdString() + " ";
    return text;
}

QString recordingState(const QJsonObject& capture) { return capture.value(QStringLiteral("recording")).toString(); }

// The room's records of the user's stage-capture updates, in order.
QStringList recordingStates(const QJsonObject& records)
{
    QStringList states;
    for (const QJsonValue& value : records.value(QStringLiteral("stageCaptures")).toArray()) {
        const QJsonObject capture = value.toObject();
        if (capture.value(QStringLiteral("room")).toString() == kRoom
            && capture.value(QStringLiteral("user")).toString() == QLatin1String("user-ada"))
            states.append(recordingState(capture));
    }
    return states;
}

// The last picture of the file's video shown at or before |seconds|.
capturetest::Picture pictureUntil(const std::string& path, double seconds)
{
    capturetest::Picture picture;
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
        return picture;
    avformat_find_stream_info(context, nullptr);
    const int streamIndex = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex >= 0) {
        const AVStream* stream = context->streams[streamIndex];
        const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        AVCodecContext* codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, stream->codecpar);
        if (avcodec_open2(codec, decoder, nullptr) == 0) {
            AVPacket* packet = av_packet_alloc();
            AVFrame* frame = av_frame_alloc();
            bool past = false;
            const auto take = [&] {
                while (!past && avcodec_receive_frame(codec, frame) == 0) {
                    const double shown = double(frame->best_effort_timestamp) * av_q2d(stream->time_base);
                    past = shown > seconds + 0.0005;
                    if (!past && frame->format == AV_PIX_FMT_YUV420P)
                        picture = capturetest::pictureOf(frame);
                    av_frame_unref(frame);
                }
            };
            while (!past && av_read_frame(context, packet) >= 0) {
                if (packet->stream_index == streamIndex)
                    avcodec_send_packet(codec, packet);
                av_packet_unref(packet);
                take();
            }
            avcodec_send_packet(codec, nullptr);
            take();
            av_frame_free(&frame);
            av_packet_free(&packet);
        }
        avcodec_free_context(&codec);
    }
    avformat_close_input(&context);
    return picture;
}

// The items below |item| named |name|, in the order of the item tree.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    if (!item)
        return;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, found);
}

QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    collect(root, name, found);
    return found;
}

// The gallery's tiles in the capture scene whose participant's video shows.
QList<QQuickItem*> tilesWithVideo(QQuickItem* scene)
{
    QList<QQuickItem*> tiles;
    for (QQuickItem* tile : itemsNamed(scene, QStringLiteral("VideoGrid tile"))) {
        const auto video = tile->property("item").value<QQuickItem*>();
        if (tile->isVisible() && video && video->property("videoSourceSize").toSizeF().width() > 1)
            tiles.append(tile);
    }
    return tiles;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb pixel(const capturetest::Picture& picture, int x, int y)
{
    const uint8_t* p = picture.rgba.data() + (size_t(y) * size_t(picture.size.width()) + size_t(x)) * 4;
    return { p[0], p[1], p[2] };
}

bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Within |area| of |picture|: the share of pixels far from |background|, and
// the number of colours (each channel cut to 8 steps) covering at least 2 %.
std::pair<double, int> contentOf(const capturetest::Picture& picture, QRect area, Rgb background)
{
    area &= QRect(QPoint(0, 0), picture.size);
    std::map<int, int> counts;
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const Rgb c = pixel(picture, x, y);
            differing += near(c, background, 24) ? 0 : 1;
            ++counts[(c.r >> 5) << 6 | (c.g >> 5) << 3 | (c.b >> 5)];
        }
    }
    const int total = std::max(1, area.width() * area.height());
    int colours = 0;
    for (const auto& [colour, count] : counts)
        colours += count * 50 >= total ? 1 : 0;
    return { double(differing) / total, colours };
}

QString mp4Below(const QString& folder)
{
    QDirIterator it(folder, { QStringLiteral("*.mp4") }, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

class StageCapturePlatformTest : public PlatformFixture { };

TEST_F(StageCapturePlatformTest, ARecordingReadsBackAndTheRoomHearsOfItAndOfOthersRecording)
{
    // (In a process of its own. It records in real time, drawing in software
    // under the sanitizer: on a loaded machine that takes minutes.)
    if (!isChildRun()) {
        // The child's account of the recording's sound, kept in the run's log.
        const QString output = runChild(currentTestName(), {}, 480000);
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("by half seconds")))
                std::cout << line.toStdString() << std::endl;
        return;
    }
    // The studio of the capture runs, with Aino and Cem speaking (tones).
    startPlatform(QStringLiteral(CORVANE_TEST_FIXTURES "/stage_capture_studio.json"));
    UrlSink desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    App& client = startApp(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/Main.qml")));
    QStringList titles, messages;
    QObject::connect(client.notificationManager(), &NotificationManager::notificationReceived, &desktop,
        [&](NotificationInfo* info) {
            qInfo() << "notice" << info->title() << info->message();
            titles.append(info->title());
            messages.append(info->message());
        });
    AppState* state = client.appState();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; }, 60000)) << joined(steps(log));
    // The window makes its controllers after its first frame.
    QObject* capture = nullptr;
    ASSERT_TRUE(waitFor([&] {
        capture = window()->property("stageCapture").value<QObject*>();
        return capture != nullptr;
    }, 30000));
    QObject* startedSound = capture->findChild<QObject*>(QStringLiteral("captureStartedSound"));
    ASSERT_TRUE(startedSound);
    QSignalSpy startedPlays(startedSound, SIGNAL(played()));
    QObject::connect(startedSound, SIGNAL(played()), &desktop, SLOT(played()));

    client.clientService()->requestAuthentication(QStringLiteral("ada@acme.test"), QStringLiteral("capture-demo"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; }, 60000)) << joined(steps(log));
    // Bea records before the user comes in.
    platform().setCapture(kRoom, QStringLiteral("p-bea"), true, std::nullopt);
    client.clientService()->joinRoom(kRoom);
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::QuickSetup; }, 60000)) << joined(steps(log));
    state->enterRoom();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Stage; }, 60000)) << joined(steps(log));

    // Bea, who was recording already, is announced with the started sound.
    EXPECT_TRUE(waitFor([&] { return messages.join('|').contains(QLatin1String("Bea Example")); }, 30000))
        << titles.join('|').toStdString() << " / " << messages.join('|').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Recording started"))) << titles.join('|').toStdString();
    EXPECT_TRUE(waitFor([&] { return startedPlays.count() == 1; })) << startedPlays.count();
    // Past the sound's cool-down, in which a second play would be dropped.
    EXPECT_TRUE(waitFor([&] { return !startedSound->property("cooldownRunning").toBool(); }));

    // Aino starts while the user is there: one notice, one play.
    titles.clear();
    messages.clear();
    platform().setCapture(kRoom, QStringLiteral("p-aino"), true, std::nullopt);
    EXPECT_TRUE(waitFor([&] { return messages.join('|').contains(QLatin1String("Aino Example")); }, 30000))
        << messages.join('|').toStdString();
    EXPECT_EQ(titles, QStringList { QStringLiteral("Recording started") });
    EXPECT_EQ(window()->property("stageCapture").value<QObject*>(), capture) << "the window's one controller";
    EXPECT_TRUE(waitFor([&] { return startedPlays.count() == 2; })) << startedPlays.count() << " "
        << startedSound->property("cooldownRunning").toBool();
    QTest::qWait(300);
    EXPECT_EQ(startedPlays.count(), 2) << "one play per notice";

    // A picture the sanitizer build renders in time: 640 x 360 at 10 frames a second.
    QObject* settings = capture->property("settings").value<QObject*>();
    ASSERT_TRUE(settings);
    for (const auto& [name, value] : { std::pair { "captureWidth", 640 }, { "captureHeight", 360 },
             { "captureFrameRate", 10 } }) {
        QObject* setting = settings->property(name).value<QObject*>();
        ASSERT_TRUE(setting) << name;
        setting->setProperty("value", value);
    }

    // What the user hears (the participants' tones) goes into the recording.
    // What the recorder takes is followed as it reaches it: the file's sound
    // is timed by its samples, not by the clock, so on a loaded machine the
    // pause starts in it where the count of samples stood, not where the
    // clock says; its pictures are timed from the first block or picture it
    // took, whichever came first.
    AudioDeviceManager* audio = client.audioDeviceManager();
    audio->setOutputOpen(true);
    size_t recordedFrames = 0;
    std::optional<int64_t> fileStart;
    int recordedPictures = 0;
    int64_t lastPictureAt = 0;
    QObject* counted = nullptr;
    const auto countRecorded = [&] {
        auto* recorder = qobject_cast<LocalRecorder*>(capture->property("recorder").value<QObject*>());
        if (!recorder || recorder == counted)
            return;
        counted = recorder;
        const QPointer<LocalRecorder> taking(recorder);
        const auto taken = [taking] {
            return taking && taking->recorderState() == QMediaRecorder::RecordingState;
        };
        auto* source = qobject_cast<AudioSource*>(recorder->audioSource());
        ASSERT_TRUE(source);
        QObject::connect(source, &AudioSource::audioDataOut, &desktop, [&, taken](const AudioData& block) {
            if (!taken() || block.numChannels <= 0)
                return;
            if (!fileStart)
                fileStart = stagecapture::captureTimeMs();
            recordedFrames += size_t(block.samples.size() / block.numChannels);
        });
        auto* generator = qobject_cast<QmlMediaGenerator*>(recorder->videoSource());
        ASSERT_TRUE(generator);
        QObject::connect(generator, &QmlMediaGenerator::videoFrameReady, &desktop, [&, taken](QVideoFrame frame) {
            if (!taken())
                return;
            if (!fileStart)
                fileStart = frame.startTime();
            lastPictureAt = frame.startTime();
            ++recordedPictures;
        });
    };
    // (The recorder may come with the bundle this start loads, and start in
    // the same call: counted from its arrival on.)
    QObject::connect(capture, SIGNAL(recorderChanged()), &desktop, SLOT(recorderChanged()));
    QObject::connect(&desktop, &UrlSink::recorderArrived, &desktop, countRecorded);
    countRecorded();
    ASSERT_TRUE(QMetaObject::invokeMethod(capture, "startRecording"));
    ASSERT_TRUE(waitFor([&] { return capture->property("isRecording").toBool(); }, 30000)) << joined(steps(log));
    QElapsedTimer recording;
    recording.start();
    EXPECT_EQ(client.clientService()->localRecordingState(), QMediaRecorder::RecordingState);
    EXPECT_TRUE(waitFor([&] { return recordingStates(records()).contains(QStringLiteral("ACTIVE")); }, 30000))
        << recordingStates(records()).join(',').toStdString();

    // The gallery, once the three participants' videos show in the captured
    // scene: where its tiles and the word mark lie in the picture.
    const auto scene = capture->property("feed").value<QQuickItem*>();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(waitFor([&] { return tilesWithVideo(scene).size() == 3; }, 60000))
        << tilesWithVideo(scene).size() << " of " << itemsNamed(scene, QStringLiteral("VideoGrid tile")).size()
        << " tiles show video";
    // A few pictures of it, then the time of the last one in the file: the
    // picture looked at is the last one up to it, made before the cut below.
    const int picturesWithVideo = recordedPictures;
    ASSERT_TRUE(waitFor([&] { return recordedPictures >= picturesWithVideo + 5; }, 60000))
        << recordedPictures - picturesWithVideo << " pictures since the videos show";
    ASSERT_TRUE(fileStart);
    const double galleryAt = double(lastPictureAt - *fileStart) / 1000;
    const double toPicture = 640.0 / scene->width();
    const auto inPicture = [&](QQuickItem* item) {
        const QRectF area = item->mapRectToItem(scene, QRectF(0, 0, item->width(), item->height()));
        return QRectF(area.topLeft() * toPicture, area.size() * toPicture).toAlignedRect();
    };
    QList<QRect> tileAreas;
    for (QQuickItem* tile : tilesWithVideo(scene))
        tileAreas.append(inPicture(tile));
    const QList<QQuickItem*> wordMarks = itemsNamed(scene, QStringLiteral("captureWordMark"));
    ASSERT_EQ(wordMarks.size(), 1);
    const QRect wordMarkArea = inPicture(wordMarks.first());
    ASSERT_EQ(tileAreas.size(), 3);

    // Cut off and back: the running recording is announced again.
    const qsizetype before = recordingStates(records()).size();
    platform().dropSignalling(kRoom);
    EXPECT_TRUE(waitFor([&] {
        const QStringList states = recordingStates(records());
        return states.size() > before && states.last() == QLatin1String("ACTIVE");
    }, 60000)) << recordingStates(records()).join(',').toStdString();
    EXPECT_TRUE(capture->property("isRecording").toBool());

    // The stage, then two and a half seconds of the intermission.
    QTest::qWait(int(std::max<qint64>(0, 3000 - recording.elapsed())));
    ASSERT_EQ(counted, capture->property("recorder").value<QObject*>());
    const size_t fadeFrom = recordedFrames;
    capture->setProperty("sessionProgramPause", true);
    // The recording's sound fades out (a quarter second, longer where the
    // loaded interface thread draws slowly) and stays silent.
    const auto recorder = capture->property("recorder").value<QObject*>();
    ASSERT_TRUE(recorder);
    const auto captureSound = recorder->property("audioSource").value<QObject*>();
    ASSERT_TRUE(captureSound);
    EXPECT_TRUE(waitFor([&] { return captureSound->property("volume").toFloat() == 0.0f; }, 30000))
        << captureSound->property("volume").toFloat();
    // Two and a half seconds of the recording's sound from here on.
    const size_t pausedFrom = recordedFrames;
    EXPECT_TRUE(waitFor([&] { return recordedFrames - pausedFrom >= 48000 * 5 / 2; }, 60000))
        << recordedFrames - pausedFrom << " samples since the pause";
    const size_t recordedUntil = recordedFrames;
    ASSERT_TRUE(QMetaObject::invokeMethod(capture, "stopRecording"));
    ASSERT_TRUE(waitFor([&] { return !capture->property("isRecording").toBool(); }, 30000));
    EXPECT_TRUE(waitFor([&] { return recordingStates(records()).last() == QLatin1String("INACTIVE"); }, 30000))
        << recordingStates(records()).join(',').toStdString();
    EXPECT_EQ(client.clientService()->localRecordingState(), QMediaRecorder::StoppedState);

    // The folder goes to the desktop; the file lies in it.
    ASSERT_TRUE(waitFor([&] { return !desktop.opened.isEmpty(); }, 30000));
    const QUrl folder = desktop.opened.last();
    ASSERT_TRUE(folder.isLocalFile()) << folder.toString().toStdString();
    const QString path = mp4Below(folder.toLocalFile());
    ASSERT_FALSE(path.isEmpty()) << folder.toLocalFile().toStdString();
    EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)))
        << path.toStdString();

    // The file holds all the sound the recorder took, up to an encoder's
    // frame. It carries what the user heard, the participants' tones (440
    // and 660 Hz), and is silent once its volume reached 0 in the pause.
    const Sound sound = decodeSound(path.toStdString());
    ASSERT_EQ(sound.rate, 48000) << path.toStdString();
    const double seconds = double(sound.samples.size()) / sound.rate;
    const double took = double(recordedUntil) / sound.rate;
    EXPECT_NEAR(seconds, took, 0.1) << "seconds of sound in the file, of those the recorder took";
    const double fadeAt = double(fadeFrom) / sound.rate;
    const double pauseAt = double(pausedFrom) / sound.rate;
    EXPECT_GT(fadeAt, 2.0) << "seconds of sound before the pause";
    const double tone = rms(sound, 0.2, fadeAt);
    EXPECT_GT(tone, 0.01) << "the sound's level before the pause " << tone;
    const double tones = shareAt(sound, 440, 0.2, fadeAt) + shareAt(sound, 660, 0.2, fadeAt);
    const double between = shareAt(sound, 550, 0.2, fadeAt);
    qInfo() << "sound" << seconds << "s, taken" << took << "s, fade at" << fadeAt << "s, pause at" << pauseAt
            << "s, at the tones" << tones << "between" << between << "; by half seconds:" << levels(sound).c_str();
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer slows the participants' decoding and the mixing so far that their
    // sound reaches the recording with gaps and concealment (once 0.45, its level halved
    // after the first second); the address-sanitizer run of this test checks the share.
    EXPECT_GT(tones, 0.5) << "of the sound before the pause is the tones; at 550 Hz " << between;
#endif
    EXPECT_LT(between, 0.05) << "of the sound before the pause lies between the tones";
    const double pause = rms(sound, pauseAt + 0.5, seconds - 0.3);
    EXPECT_GE(pause, 0.0) << "no sound in the pause";
    EXPECT_LT(pause, 0.001) << "the sound's level in the pause " << pause << " from " << pauseAt << " s of " << seconds
                            << " s; by half seconds: " << levels(sound);

    // The gallery: each of the three tiles shows its participant's picture
    // (several colours, little of the background's), and the word mark lies
    // in the bottom right corner.
    const QString pictureFolder = QStringLiteral(CORVANE_SCREENSHOT_DIR "/stage_capture_platform");
    QDir().mkpath(pictureFolder);
    const capturetest::Picture gallery = pictureUntil(path.toStdString(), galleryAt);
    ASSERT_EQ(gallery.size, QSize(640, 360)) << "a picture up to " << galleryAt << " s";
    QImage(gallery.rgba.data(), 640, 360, QImage::Format_RGBA8888).save(pictureFolder + QStringLiteral("/gallery.png"));
    const Rgb background = pixel(gallery, 2, 2);
    for (const QRect& area : tileAreas) {
        const auto [share, colours] = contentOf(gallery, area.adjusted(area.width() / 10, area.height() / 10,
                                                             -area.width() / 10, -area.height() / 10), background);
        EXPECT_GT(share, 0.8) << "of the tile at " << area.x() << "," << area.y() << " " << area.width() << "x"
                              << area.height() << " differs from the background";
        EXPECT_GE(colours, 3) << "colours in the tile at " << area.x() << "," << area.y();
    }
    EXPECT_GT(wordMarkArea.left(), 640 * 3 / 4) << wordMarkArea.left();
    EXPECT_GT(wordMarkArea.top(), 360 * 9 / 10) << wordMarkArea.top();
    EXPECT_GT(contentOf(gallery, wordMarkArea, background).first, 0.05) << "the word mark shows";

    // The last picture, in the pause, is the intermission: the brand colour
    // nearly throughout (a gradient of two neighbouring shades).
    const capturetest::FileInfo info = capturetest::readBack(path.toStdString());
    const capturetest::StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(video) << info.error;
    const auto pictures = capturetest::decodePictures(path.toStdString(), { video->packets - 1 });
    ASSERT_EQ(pictures.size(), 1u) << "decoded pictures of " << path.toStdString();
    const capturetest::Picture& picture = pictures.begin()->second;
    EXPECT_EQ(picture.size, QSize(640, 360));
    const std::vector<uint8_t>& last = picture.rgba;
    QImage(last.data(), picture.size.width(), picture.size.height(), QImage::Format_RGBA8888)
        .save(pictureFolder + QStringLiteral("/intermission.png"));
    // Blue throughout, the background's drifting lights included: only the
    // logo and the word mark are not.
    size_t blue = 0;
    for (size_t i = 0; i + 3 < last.size(); i += 4)
        blue += last[i + 2] > last[i] + 60 && last[i + 2] > last[i + 1] ? 1 : 0;
    const double blueShare = double(blue) / double(last.size() / 4);
    EXPECT_GT(blueShare, 0.9) << "of the intermission is the brand's blue";

    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace

#include "stage_capture_platform_xvfb_test.moc"
