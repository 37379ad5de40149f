// The audio engine's calls: devices, recording, channels, mixers, splitters,
// samples and music modules, with the numeric values the audio code passes.
//
// The engine runs over PulseAudio (which also reaches PipeWire through
// pipewire-pulse) or over its null device for tests and machines without a
// sound server. Everything here is plain C++; callbacks run on engine threads
// and may call back into the engine.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using QWORD = std::uint64_t;
using BOOL = int;

using HSTREAM = DWORD;
using HRECORD = DWORD;
using HSAMPLE = DWORD;
using HCHANNEL = DWORD;
using HMUSIC = DWORD;
using HSYNC = DWORD;
using HDSP = DWORD;

// Error codes (BASS_ErrorGetCode).
inline constexpr int BASS_OK = 0;
inline constexpr int BASS_ERROR_MEM = 1;
inline constexpr int BASS_ERROR_FILEOPEN = 2;
inline constexpr int BASS_ERROR_DRIVER = 3;
inline constexpr int BASS_ERROR_HANDLE = 5;
inline constexpr int BASS_ERROR_FORMAT = 6;
inline constexpr int BASS_ERROR_INIT = 8;
inline constexpr int BASS_ERROR_START = 9;
inline constexpr int BASS_ERROR_ALREADY = 14;
inline constexpr int BASS_ERROR_ILLTYPE = 19;
inline constexpr int BASS_ERROR_ILLPARAM = 20;
inline constexpr int BASS_ERROR_DEVICE = 23;
inline constexpr int BASS_ERROR_NOPLAY = 24;
inline constexpr int BASS_ERROR_NOTAVAIL = 37;
inline constexpr int BASS_ERROR_DECODE = 38;
inline constexpr int BASS_ERROR_FILEFORM = 41;
inline constexpr int BASS_ERROR_ENDED = 45;
inline constexpr int BASS_ERROR_BUSY = 46;
inline constexpr int BASS_ERROR_DENIED = 49;
inline constexpr int BASS_ERROR_UNKNOWN = -1;

// Configuration options (BASS_SetConfig, BASS_SetConfigPtr).
inline constexpr DWORD BASS_CONFIG_BUFFER = 0;
inline constexpr DWORD BASS_CONFIG_UPDATEPERIOD = 1;
inline constexpr DWORD BASS_CONFIG_DEV_BUFFER = 27;
inline constexpr DWORD BASS_CONFIG_IOS_SESSION = 34;
inline constexpr DWORD BASS_CONFIG_DEV_DEFAULT = 36;
inline constexpr DWORD BASS_CONFIG_UNICODE = 42;
inline constexpr DWORD BASS_CONFIG_IOS_NOTIFY = 46;
inline constexpr DWORD BASS_CONFIG_DEV_PERIOD = 53;
inline constexpr DWORD BASS_CONFIG_REC_DEFAULT = 73;
inline constexpr DWORD BASS_CONFIG_SPLIT_BUFFER = 0x10610;

// Device information flags; the device type sits in the top byte.
inline constexpr DWORD BASS_DEVICE_ENABLED = 1;
inline constexpr DWORD BASS_DEVICE_DEFAULT = 2;
inline constexpr DWORD BASS_DEVICE_INIT = 4;
inline constexpr DWORD BASS_DEVICE_LOOPBACK = 8;
inline constexpr DWORD BASS_DEVICE_TYPE_MASK = 0xff000000;
inline constexpr DWORD BASS_DEVICE_TYPE_HEADPHONES = 0x04000000;
inline constexpr DWORD BASS_DEVICE_TYPE_HEADSET = 0x06000000;

// BASS_Init flags.
inline constexpr DWORD BASS_DEVICE_STEREO = 0x8000;

// Channel and sample flags.
inline constexpr DWORD BASS_SAMPLE_LOOP = 4;
inline constexpr DWORD BASS_SAMPLE_FLOAT = 0x100;
inline constexpr DWORD BASS_STREAM_AUTOFREE = 0x40000;
inline constexpr DWORD BASS_STREAM_DECODE = 0x200000;
inline constexpr DWORD BASS_MUSIC_DECODE = BASS_STREAM_DECODE;
inline constexpr DWORD BASS_RECORD_PAUSE = 0x8000;
inline constexpr DWORD BASS_SAMCHAN_STREAM = 2;
inline constexpr DWORD BASS_MIXER_NONSTOP = 0x20000;
inline constexpr DWORD BASS_MIXER_CHAN_AUTOFREE = 0x40000;
inline constexpr DWORD BASS_MIXER_CHAN_NORAMPIN = 0x800000;

// The recording period (milliseconds) travels in the high word of the flags.
constexpr DWORD BASS_MAKELONG(WORD low, WORD high) { return DWORD(low) | (DWORD(high) << 16); }

// Channel attributes.
inline constexpr DWORD BASS_ATTRIB_VOL = 2;
inline constexpr DWORD BASS_ATTRIB_SRC = 8;
inline constexpr DWORD BASS_ATTRIB_BUFFER = 13;
inline constexpr DWORD BASS_ATTRIB_GRANULE = 14;
inline constexpr DWORD BASS_ATTRIB_VOLDSP = 19;
inline constexpr DWORD BASS_ATTRIB_MIXER_THREADS = 0x15001;
inline constexpr DWORD BASS_ATTRIB_MIXER_VOL = 0x15002;

// Sync types.
inline constexpr DWORD BASS_SYNC_END = 2;
inline constexpr DWORD BASS_SYNC_SLIDE = 5;
inline constexpr DWORD BASS_SYNC_FREE = 8;
inline constexpr DWORD BASS_SYNC_DEV_FAIL = 14;
inline constexpr DWORD BASS_SYNC_MIXTIME = 0x40000000;
inline constexpr DWORD BASS_SYNC_ONETIME = 0x80000000;

// BASS_ChannelIsActive.
inline constexpr DWORD BASS_ACTIVE_STOPPED = 0;
inline constexpr DWORD BASS_ACTIVE_PLAYING = 1;
inline constexpr DWORD BASS_ACTIVE_STALLED = 2;
inline constexpr DWORD BASS_ACTIVE_PAUSED = 3;

// BASS_ChannelGetData: with no buffer, the length 0 asks for the buffered byte count.
inline constexpr DWORD BASS_DATA_AVAILABLE = 0;

// A stream procedure's answer with this bit set ends the stream after the data.
inline constexpr DWORD BASS_STREAMPROC_END = 0x80000000;

struct BASS_DEVICEINFO {
    const char* name;
    const char* driver;
    DWORD flags;
};

struct BASS_INFO {
    DWORD flags;
    DWORD minbuf;
    DWORD latency;
    DWORD speakers;
    DWORD freq;
};

struct BASS_RECORDINFO {
    DWORD flags;
    DWORD formats;
    DWORD inputs;
    BOOL singlein;
    DWORD freq;
};

using STREAMPROC = DWORD(HSTREAM handle, void* buffer, DWORD length, void* user);
using RECORDPROC = BOOL(HRECORD handle, const void* buffer, DWORD length, void* user);
using DSPPROC = void(HDSP handle, DWORD channel, void* buffer, DWORD length, void* user);
using SYNCPROC = void(HSYNC handle, DWORD channel, DWORD data, void* user);

// BASS_StreamCreate with this procedure makes a push stream fed by BASS_StreamPutData.
inline STREAMPROC* const STREAMPROC_PUSH = reinterpret_cast<STREAMPROC*>(-1);

// Library and devices.
DWORD BASS_GetVersion();
BOOL BASS_SetConfig(DWORD option, DWORD value);
BOOL BASS_SetConfigPtr(DWORD option, const void* value);
BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* win, const void* dsguid);
BOOL BASS_Free();
DWORD BASS_GetDevice();
BOOL BASS_SetDevice(DWORD device);
BOOL BASS_GetDeviceInfo(DWORD device, BASS_DEVICEINFO* info);
BOOL BASS_RecordGetDeviceInfo(DWORD device, BASS_DEVICEINFO* info);
BOOL BASS_GetInfo(BASS_INFO* info);
BOOL BASS_RecordGetInfo(BASS_RECORDINFO* info);
BOOL BASS_IsStarted();
int BASS_ErrorGetCode();

// Recording.
BOOL BASS_RecordInit(int device);
HRECORD BASS_RecordStart(DWORD freq, DWORD chans, DWORD flags, RECORDPROC* proc, void* user);
BOOL BASS_RecordFree();

// Channels.
HSTREAM BASS_StreamCreate(DWORD freq, DWORD chans, DWORD flags, STREAMPROC* proc, void* user);
DWORD BASS_StreamPutData(HSTREAM handle, const void* buffer, DWORD length);
BOOL BASS_StreamFree(HSTREAM handle);
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value);
BOOL BASS_ChannelSlideAttribute(DWORD handle, DWORD attrib, float value, DWORD time);
HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);
BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync);
HDSP BASS_ChannelSetDSP(DWORD handle, DSPPROC* proc, void* user, int priority);
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);
DWORD BASS_ChannelFlags(DWORD handle, DWORD flags, DWORD mask);
DWORD BASS_ChannelIsActive(DWORD handle);

// Samples and music.
HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags);
HSAMPLE BASS_SampleCreate(DWORD length, DWORD freq, DWORD chans, DWORD max, DWORD flags);
BOOL BASS_SampleSetData(HSAMPLE handle, const void* buffer);
HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, DWORD flags);
BOOL BASS_SampleFree(HSAMPLE handle);
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq);

// Mixers and splitters.
HSTREAM BASS_Mixer_StreamCreate(DWORD freq, DWORD chans, DWORD flags);
BOOL BASS_Mixer_StreamAddChannel(HSTREAM handle, DWORD channel, DWORD flags);
HSYNC BASS_Mixer_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);
HSTREAM BASS_Split_StreamCreate(DWORD channel, DWORD flags, const int* chanmap);
