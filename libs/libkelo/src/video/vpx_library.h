// libvpx as the video code reaches it: the calls of the VP8/VP9 encoder and
// decoder contexts (vpx_encoder_ctx.h, vpx_decoder_ctx.h) go through a library
// of its own, libkelo_vpx.so beside the code of the core library
// (vpx_library_entry.cpp), opened the first time an encoder or decoder is
// made: a run of the client that sends and receives no video never loads
// libvpx.
#pragma once

// libvpx's headers define a typed wrapper of vpx_codec_control_() for every
// control, which an unoptimised build emits whether called or not: code that
// includes them would need libvpx itself. The video code includes them only
// through this header, and its controls go untyped through the table.
#ifndef VPX_DISABLE_CTRL_TYPECHECKS
#define VPX_DISABLE_CTRL_TYPECHECKS 1
#endif

#include <QString>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_encoder.h>

// What the codec library offers, through its one entry point: libvpx's
// functions, with the ABI versions of the library's own build filled in.
struct VpxLibraryFunctions {
    vpx_codec_iface_t* (*vp8Encoder)();
    vpx_codec_iface_t* (*vp9Encoder)();
    vpx_codec_iface_t* (*vp8Decoder)();
    vpx_codec_iface_t* (*vp9Decoder)();
    vpx_codec_err_t (*encoderConfigDefault)(vpx_codec_iface_t* iface, vpx_codec_enc_cfg_t* config, unsigned usage);
    vpx_codec_err_t (*encoderInit)(
        vpx_codec_ctx_t* ctx, vpx_codec_iface_t* iface, const vpx_codec_enc_cfg_t* config, vpx_codec_flags_t flags);
    vpx_codec_err_t (*encoderConfigSet)(vpx_codec_ctx_t* ctx, const vpx_codec_enc_cfg_t* config);
    // vpx_codec_control(): a control identifier and its one value.
    vpx_codec_err_t (*control)(vpx_codec_ctx_t* ctx, int id, ...);
    vpx_codec_err_t (*encode)(vpx_codec_ctx_t* ctx, const vpx_image_t* image, vpx_codec_pts_t pts,
        unsigned long duration, vpx_enc_frame_flags_t flags, unsigned long deadline);
    const vpx_codec_cx_pkt_t* (*encodedPacket)(vpx_codec_ctx_t* ctx, vpx_codec_iter_t* iter);
    vpx_codec_err_t (*decoderInit)(
        vpx_codec_ctx_t* ctx, vpx_codec_iface_t* iface, const vpx_codec_dec_cfg_t* config, vpx_codec_flags_t flags);
    vpx_codec_err_t (*decode)(vpx_codec_ctx_t* ctx, const uint8_t* data, unsigned size, void* user, long deadline);
    vpx_image_t* (*decodedImage)(vpx_codec_ctx_t* ctx, vpx_codec_iter_t* iter);
    vpx_codec_err_t (*destroy)(vpx_codec_ctx_t* ctx);
    vpx_image_t* (*imageWrap)(
        vpx_image_t* image, vpx_img_fmt_t format, unsigned width, unsigned height, unsigned align, unsigned char* data);
    void (*imageFree)(vpx_image_t* image);
    const char* (*errorDetail)(vpx_codec_ctx_t* ctx);
    const char* (*errorText)(vpx_codec_err_t result);
};

// The codec library's entry point, an extern "C" function looked up by name.
using VpxLibraryEntryFunction = const VpxLibraryFunctions* (*)();
inline constexpr char kVpxLibraryEntrySymbol[] = "corvane_vpx_library";

namespace vpxlibrary {

// libvpx's functions, opening the library on the first call; null when it
// cannot be opened (the reason is logged once and kept in error()).
const VpxLibraryFunctions* functions();

// libvpx's functions for an encoder or decoder context being made; throws
// flog::exception when the library cannot be opened.
const VpxLibraryFunctions& required();

// Why the library could not be opened; empty when it is open or was not
// needed yet.
QString error();

// The file the codec library is opened from; empty when the folder of this
// code is unknown.
QString path();

// For tests, before the library's first use: opens |path| instead.
void setPathForTesting(const QString& path);

} // namespace vpxlibrary
