// libjpeg's errors as the layer's JPEG readers take them: a fatal error
// jumps back to the reader, which gives the file up; warnings (data ending
// early, a damaged marker) are no reason to refuse a file, libjpeg goes on
// with what it has. Inside the layer only.
#pragma once

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs the stdio declarations first.
#include <jpeglib.h>

namespace Gdiplus::detail {

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

// error_exit, which must not return.
[[noreturn]] inline void JpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

// emit_message.
inline void JpegQuiet(j_common_ptr, int) {}

// The decompressor's error manager set to the two above; setjmp on back
// before its first call.
inline jpeg_error_mgr* QuietJpegErrors(JpegErrors& errors)
{
    jpeg_error_mgr* manager = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFailed;
    errors.base.emit_message = JpegQuiet;
    return manager;
}

}  // namespace Gdiplus::detail
