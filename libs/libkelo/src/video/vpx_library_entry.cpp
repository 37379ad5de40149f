// The video codec library's entry point (vpx_library.h): the core library
// reaches libvpx through it alone.
#include "video/vpx_library.h"

#include <vpx/vp8cx.h>
#include <vpx/vp8dx.h>

namespace {

// vpx_codec_enc_init is a macro that adds the ABI version, so it has no address to put in the
// table; this function gives it one.
vpx_codec_err_t encoderInit(
    vpx_codec_ctx_t* ctx, vpx_codec_iface_t* iface, const vpx_codec_enc_cfg_t* config, vpx_codec_flags_t flags)
{
    return vpx_codec_enc_init(ctx, iface, config, flags);
}

vpx_codec_err_t decoderInit(
    vpx_codec_ctx_t* ctx, vpx_codec_iface_t* iface, const vpx_codec_dec_cfg_t* config, vpx_codec_flags_t flags)
{
    return vpx_codec_dec_init(ctx, iface, config, flags);
}

// The initialisers are positional and must follow the order of the members of VpxLibraryFunctions.
// Neighbours of the same type, such as the four codec interfaces, could be swapped without a
// compile error.
constexpr VpxLibraryFunctions libraryFunctions {
    &vpx_codec_vp8_cx,
    &vpx_codec_vp9_cx,
    &vpx_codec_vp8_dx,
    &vpx_codec_vp9_dx,
    &vpx_codec_enc_config_default,
    &encoderInit,
    &vpx_codec_enc_config_set,
    &vpx_codec_control_,
    &vpx_codec_encode,
    &vpx_codec_get_cx_data,
    &decoderInit,
    &vpx_codec_decode,
    &vpx_codec_get_frame,
    &vpx_codec_destroy,
    &vpx_img_wrap,
    &vpx_img_free,
    &vpx_codec_error_detail,
    &vpx_codec_err_to_string,
};

} // namespace

// The name must equal kVpxLibraryEntrySymbol; extern "C" keeps it unmangled for the lookup. The
// table is static, so the pointer holds as long as the library stays loaded.
extern "C" __attribute__((visibility("default"))) const VpxLibraryFunctions* corvane_vpx_library()
{
    return &libraryFunctions;
}
