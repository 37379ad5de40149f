/*
 * Translates libvpx result codes into names for the log and into exceptions. Callers wrap a libvpx
 * call in checkVpxResult(), or use vpxErrorName() alone when they throw with fields of their own.
 */
#include "video/vpx_result.h"

#include "flog.h"
#include "video/vpx_library.h"

#include <string>

const char* vpxErrorName(vpx_codec_err_t result)
{
    switch (result) {
    case VPX_CODEC_OK:
        return "VPX_CODEC_OK";
    case VPX_CODEC_ERROR:
        return "VPX_CODEC_ERROR";
    case VPX_CODEC_MEM_ERROR:
        return "VPX_CODEC_MEM_ERROR";
    case VPX_CODEC_ABI_MISMATCH:
        return "VPX_CODEC_ABI_MISMATCH";
    case VPX_CODEC_INCAPABLE:
        return "VPX_CODEC_INCAPABLE";
    case VPX_CODEC_UNSUP_BITSTREAM:
        return "VPX_CODEC_UNSUP_BITSTREAM";
    case VPX_CODEC_UNSUP_FEATURE:
        return "VPX_CODEC_UNSUP_FEATURE";
    case VPX_CODEC_CORRUPT_FRAME:
        return "VPX_CODEC_CORRUPT_FRAME";
    case VPX_CODEC_INVALID_PARAM:
        return "VPX_CODEC_INVALID_PARAM";
    case VPX_CODEC_LIST_END:
        return "VPX_CODEC_LIST_END";
    }
    // Reached by a value outside the cases above, for example one that a different libvpx returns.
    return "UNKNOWN";
}

void checkVpxResult(vpx_codec_ctx_t* ctx, vpx_codec_err_t result, const char* name)
{
    if (result == VPX_CODEC_OK)
        return;
    // A result of libvpx's: its library is open.
    const VpxLibraryFunctions& vpx = vpxlibrary::required();
    // The context is null for calls made before one exists, such as fetching the default
    // configuration; the exception then carries just the general error text.
    const char* details = ctx ? vpx.errorDetail(ctx) : nullptr;
    throw FLOG_EXCEPTION(std::string(name) + " failed")
        << flog::makeField("code", vpxErrorName(result)) << flog::makeField("error", vpx.errorText(result))
        << flog::makeField("details", details);
}
