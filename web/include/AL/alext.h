#pragma once
// Emscripten's OpenAL has no extension header. The backend asks for the
// loopback and thread-context extensions at run time and goes without them
// when they are absent, as they are in the browser; these declarations only
// let that code compile. Values as the extensions define them.
#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_SOFT_loopback
#define ALC_SOFT_loopback 1
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#ifndef ALC_EXT_thread_local_context
#define ALC_EXT_thread_local_context 1
typedef ALCboolean(*PFNALCSETTHREADCONTEXTPROC)(ALCcontext*);
typedef ALCcontext*(*PFNALCGETTHREADCONTEXTPROC)(void);
#endif
