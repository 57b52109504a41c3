// Emscripten's OpenAL has no extension header and no loopback device. The
// loopback calls the audio back-end makes after asking for the extension (which
// the browser never has) are stubs here, so the same source builds.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_SOFT_loopback
#define ALC_SOFT_loopback 1
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
inline ALCdevice* alcLoopbackOpenDeviceSOFT(const ALCchar*) {
  return nullptr;
}
inline ALCboolean alcIsRenderFormatSupportedSOFT(ALCdevice*, ALCsizei, ALCenum, ALCenum) {
  return ALC_FALSE;
}
inline void alcRenderSamplesSOFT(ALCdevice*, ALCvoid*, ALCsizei) {}
#endif
#ifndef ALC_HRTF_SOFT
#define ALC_HRTF_SOFT 0x1992
#endif
#ifndef ALC_OUTPUT_LIMITER_SOFT
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#endif
