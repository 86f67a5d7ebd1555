/*
 * Renders the two clip kinds frame by frame and writes them, together with a melody sound track,
 * into an AVI file. clipOf reads and checks the size, length and frame rate from the description.
 * frameOf picks the painter by the "paint" key and draws the picture for a given time; makeVideo
 * and videoFrame both go through it, so a gallery frame matches the encoded one. makeVideo renders
 * the tune once, fits it to the clip's length, then hands it to the writer in per-frame slices
 * between the pictures.
 */
#include "tools/samplebuilder/videos.h"

#include <algorithm>
#include <cmath>

#include "art/paint/paint_kit.h"
#include "platform/video/codec/avi_writer.h"
#include "tools/samplebuilder/pictures.h"
#include "tools/samplebuilder/synth.h"

namespace qf::sample {

using namespace qf::art;

namespace {

// 0 before `from`, rising to 1 over `over` seconds.
double ramp(double t, double from, double over) { return std::clamp((t - from) / over, 0.0, 1.0); }

// A factor of 1 or more leaves the surface untouched; otherwise every pixel goes through shade
// with factor f, which both painters use for fading.
void fade(Surface& s, double f) {
    if (f >= 1) return;
    for (int y = 0; y < s.height(); ++y) {
        Pixel* row = s.row(y);
        for (int x = 0; x < s.width(); ++x) row[x] = shade(row[x], f);
    }
}

// The emblem grows from 30 % to full radius between 0.2 and 1.2 s, its colours blended in from
// black by the same growth. "QF" appears from 0.8 s and the description's text from 1.2 s, and the
// whole frame fades out over its last 0.6 s.
Surface logoFrame(const DescriptionSection& d, int w, int h, double t, double length) {
    Surface s(w, h, rgb(0, 0, 0));
    const int cx = w / 2;
    const int cy = h * 2 / 5;
    // The emblem: a gold ring that grows, with "QF" inside.
    const double grow = ramp(t, 0.2, 1.0);
    const int radius = static_cast<int>(std::lround(h / 5.0 * (0.3 + 0.7 * grow)));
    fillCircle(s, cx, cy, radius, mix(rgb(0, 0, 0), rgb(240, 200, 112), grow));
    fillCircle(s, cx, cy, radius * 85 / 100, mix(rgb(0, 0, 0), rgb(60, 40, 22), grow));
    drawCentredText(s, FontDesc{"Times New Roman", h / 12.0, true, true}, {cx - radius, cy - radius, 2 * radius, 2 * radius},
                    "QF", mix(rgb(0, 0, 0), rgb(255, 230, 160), ramp(t, 0.8, 0.6)));
    // Sparkles circling the ring.
    for (int i = 0; i < 6; ++i) {
        // Six sparkles spaced 1.047 rad apart, six of which make about one turn, rotate at 2.2 rad
        // a second, 12 pixels outside the ring.
        const double a = t * 2.2 + i * 1.047;
        const int x = cx + static_cast<int>(std::lround((radius + 12) * std::cos(a)));
        const int y = cy + static_cast<int>(std::lround((radius + 12) * std::sin(a)));
        fillCircle(s, x, y, 2, mix(rgb(0, 0, 0), rgb(255, 250, 220), grow));
    }
    drawCentredText(s, FontDesc{"Arial", h / 16.0, true}, {0, cy + h / 4, w, h / 8}, ansi(d.get("text")),
                    mix(rgb(0, 0, 0), rgb(230, 220, 200), ramp(t, 1.2, 0.8)));
    fade(s, 1.0 - ramp(t, length - 0.6, 0.6));
    return s;
}

Surface trailerFrame(const DescriptionSection& d, int w, int h, double t, double length) {
    Surface s(w, h, rgb(0, 0, 0));
    paintScenery(s, t * 60);
    const std::vector<std::string> captions = d.all("caption");
    if (!captions.empty()) {
        // Each caption has an equal share of the clip, fading in and out.
        const double share = length / static_cast<double>(captions.size());
        // With 3 captions in a 6 s clip, each gets 2 s; at t = 4.5 the index is 2 and local is
        // 0.5. The min keeps the index in range when t reaches the length.
        const auto index = std::min(captions.size() - 1, static_cast<std::size_t>(t / share));
        const double local = t - share * static_cast<double>(index);
        // Each caption fades in between 0.1 and 0.5 s into its share, and fades out over 0.35 s
        // starting 0.4 s before its share ends.
        const double alpha = std::min(ramp(local, 0.1, 0.4), 1.0 - ramp(local, share - 0.4, 0.35));
        // The text is drawn white on a separate black strip. Each pixel's low 8 bits then serve as
        // coverage for tinting the scene, so antialiased edges blend into the scenery.
        Surface text(w, h / 6, 0);
        drawCentredText(text, FontDesc{"Times New Roman", h / 14.0, true, true}, text.bounds(), ansi(captions[index]),
                        rgb(255, 255, 255));
        const int top = h * 3 / 4;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < w; ++x) {
                const double cover = (text.pixel(x, y) & 0xFF) / 255.0 * alpha;
                if (cover > 0) s.setPixel(x, top + y, mix(s.pixel(x, top + y), rgb(250, 230, 180), cover));
            }
        }
    }
    // A half-second fade from black at the start and to black at the end.
    fade(s, std::min(ramp(t, 0, 0.5), 1.0 - ramp(t, length - 0.5, 0.5)));
    return s;
}

struct Clip {
    int width = 0;
    int height = 0;
    double length = 0;  // seconds
    int fps = 0;
};

Clip clipOf(const DescriptionSection& d) {
    Clip c;
    d.size("size", c.width, c.height);
    // Width and height must be multiples of 4, seconds 1 to 30 and fps 5 to 30; fps defaults to
    // 15.
    if (c.width % 4 != 0 || c.height % 4 != 0) d.fail("a clip's width and height must be multiples of 4");
    c.length = d.number("seconds");
    if (c.length < 1 || c.length > 30) d.fail("\"seconds\" must be 1 to 30");
    c.fps = d.number("fps", 15);
    if (c.fps < 5 || c.fps > 30) d.fail("\"fps\" must be 5 to 30");
    return c;
}

Surface frameOf(const DescriptionSection& d, const Clip& c, double seconds) {
    const std::string& painter = d.get("paint");
    if (painter == "logo") return logoFrame(d, c.width, c.height, seconds, c.length);
    if (painter == "trailer") return trailerFrame(d, c.width, c.height, seconds, c.length);
    d.fail("unknown painter \"" + painter + "\"");
}

}  // namespace

// Reads and checks the clip's settings again on every call.
Surface videoFrame(const DescriptionSection& d, double seconds) { return frameOf(d, clipOf(d), seconds); }

void makeVideo(const DescriptionSection& d, const std::string& path) {
    const Clip clip = clipOf(d);
    AviWriterOptions options;
    options.width = clip.width;
    options.height = clip.height;
    options.framesPerSecond = clip.fps;
    options.codec = AviVideoCodec::MsVideo1;
    options.sound = SoundFormat{kSampleRate, 1};
    AviWriter writer(path, options);

    const double tempo = d.number("tempo");
    Signal sound = renderMelody(d.get("notes"), tempo, waveNamed(d.get("wave", "bell")), 0.6);
    if (d.has("bass")) mixInto(sound, renderMelody(d.get("bass"), tempo, Wave::Sine, 0.3));
    // The track is cut or padded to length × 22050 samples, so its end matches the last picture
    // whatever the melody's own length.
    sound.resize(static_cast<std::size_t>(clip.length * kSampleRate), 0.0f);  // exactly as long as the pictures
    normalize(sound, 0.7);
    const std::vector<std::int16_t> pcm = toPcm(sound);

    // For 10 s at 15 fps this gives 150 frames, each with 1470 samples of sound.
    const int frames = static_cast<int>(std::lround(clip.length * clip.fps));
    const std::size_t perFrame = static_cast<std::size_t>(kSampleRate / clip.fps);
    for (int i = 0; i < frames; ++i) {
        writer.addFrame(frameOf(d, clip, static_cast<double>(i) / clip.fps));
        const std::size_t from = static_cast<std::size_t>(i) * perFrame;
        // The last frame takes whatever remains, so the rounding down in perFrame loses no sound.
        // At 8 fps for 3 s, perFrame is 2756; 23 frames take 63388 of the 66150 samples, and the
        // last takes 2762.
        const std::size_t count = i + 1 == frames ? pcm.size() - std::min(pcm.size(), from) : perFrame;
        // A slice starting past the track's end is skipped, and the min stops a slice from running
        // beyond it.
        if (from < pcm.size() && count > 0) writer.addSound(pcm.data() + from, std::min(count, pcm.size() - from));
    }
    writer.finish();
}

}  // namespace qf::sample
