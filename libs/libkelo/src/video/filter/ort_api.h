// The ONNX Runtime C and C++ API headers, with the API table installed by hand
// (OrtUtils) instead of being looked up at load time: the runtime is opened
// with dlopen, never linked.
#pragma once

#ifndef ORT_API_MANUAL_INIT
#define ORT_API_MANUAL_INIT
#endif
#include <onnxruntime_cxx_api.h>
