// libvpx results as exceptions.
#pragma once

#include "video/vpx_library.h"

// The enumerator's name of a libvpx result ("VPX_CODEC_CORRUPT_FRAME"), or
// "UNKNOWN".
const char* vpxErrorName(vpx_codec_err_t result);

// Returns for VPX_CODEC_OK; otherwise throws flog::exception "<name> failed"
// with the fields code, error and details (the context's error detail, or
// "nullptr").
void checkVpxResult(vpx_codec_ctx_t* ctx, vpx_codec_err_t result, const char* name);
