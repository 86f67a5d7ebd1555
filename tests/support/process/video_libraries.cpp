// In the sanitizer build every test program keeps the video libraries
// loaded for its whole run. The engine loads them with its video module
// while a clip plays and lets them go with the last clip; some of the
// system libraries that they bring allocate memory as they load, which is
// lost when they are unloaded, and the leak checker would count that as a
// leak of the test that played the clip. (The plain build checks no leaks
// and does not load them at every start.)
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// One function of each, so that the program needs them all.
[[maybe_unused]] const unsigned kVersions[] = {avformat_version(), avcodec_version(), avutil_version(),
                                               swscale_version(), swresample_version()};

}  // namespace
