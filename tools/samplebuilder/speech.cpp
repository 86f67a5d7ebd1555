/*
 * Speaks a line by running an external speech program, and falls back to a synthetic babble when
 * that fails. speakDutch writes the line as UTF-8 to a scratch text file, runs the program with
 * its output going to a scratch WAV file, and reads that back as a mono signal at kSampleRate.
 * Both scratch files are removed afterwards, whether the run worked or not. The result's voiced
 * flag tells callers which of the two sources they got.
 */
#include "tools/samplebuilder/speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/sound/wav_reader.h"

extern char** environ;

namespace qf::sample {

namespace {

// A fresh scratch file name in the folder (the file is created empty).
std::string scratchFile(const std::string& folder, const char* suffix) {
    std::string pattern = folder + "/.qfspeech-XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // The last suffix-length characters are kept, so the six X's just before the suffix are the
    // ones replaced; the descriptor is closed and the empty file is left for the caller to use and
    // remove.
    const int fd = mkstemps(buffer.data(), static_cast<int>(std::string_view(suffix).size()));
    if (fd < 0) raiseError(kErrPathFileAccess, "cannot make a scratch file in " + folder, "qfsamplebuilder");
    ::close(fd);
    return std::string(buffer.data());
}

// Runs the program with the arguments, output and errors to /dev/null;
// true when it started and exited with 0.
bool run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks the program up on PATH, so a bare program name works; a program that
    // cannot be found makes this return false instead of raising.
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    // Waiting again after EINTR keeps a signal from being taken for a failed run.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Mono at kSampleRate, by averaging channels and linear interpolation.
Signal toSignal(const SoundBuffer& sound) {
    const std::size_t frames = sound.frames();
    std::vector<double> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < sound.channels; ++c) sum += sound.samples[f * static_cast<std::size_t>(sound.channels) + c];
        // Channels are averaged and the 16-bit range is scaled down by 32768, giving values from
        // -1 up to just below 1.
        mono[f] = sum / sound.channels / 32768.0;
    }
    if (sound.sampleRate == kSampleRate) return Signal(mono.begin(), mono.end());
    const double step = static_cast<double>(sound.sampleRate) / kSampleRate;
    // Output sample i is read at input position i*step: with 5 frames and step 2 there are 3
    // outputs, at 0, 2 and 4.
    Signal out(frames == 0 ? 0 : static_cast<std::size_t>((frames - 1) / step) + 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double pos = i * step;
        const auto a = static_cast<std::size_t>(pos);
        // Clamped to the last frame, so the final interpolation never reads past the end.
        const std::size_t b = std::min(a + 1, frames - 1);
        out[i] = static_cast<float>(mono[a] + (mono[b] - mono[a]) * (pos - a));
    }
    return out;
}

}  // namespace

Speech speakDutch(std::string_view line, const std::string& scratchFolder, const std::string& program) {
    return speakDutch(line, scratchFolder, VoiceSettings{}, program);
}

Speech speakDutch(std::string_view line, const std::string& scratchFolder, const VoiceSettings& voice,
                  const std::string& program) {
    const std::string textFile = scratchFile(scratchFolder, ".txt");
    const std::string wavFile = scratchFile(scratchFolder, ".wav");
    Speech speech;
    try {
        writeFile(textFile, cp1252ToUtf8(line));
        std::vector<std::string> argv{program, "-v", voice.variant, "-s", std::to_string(voice.speed)};
        // A negative pitch leaves the -p option out, so the program uses its own default.
        if (voice.pitch >= 0) argv.insert(argv.end(), {"-p", std::to_string(voice.pitch)});
        argv.insert(argv.end(), {"-w", wavFile, "-f", textFile});
        if (run(argv)) {
            const SoundBuffer sound = readWavFile(wavFile);
            // An exit code of 0 alone is not enough: only a WAV with frames counts as voiced.
            if (sound.frames() > 0) {
                speech.signal = toSignal(sound);
                speech.voiced = true;
            }
        }
    } catch (const RuntimeError&) {
        speech.voiced = false;  // a broken output counts as no synthesiser
    }
    ::unlink(textFile.c_str());
    ::unlink(wavFile.c_str());
    // Both a failed run and a read error end here, so every caller gets a non-empty signal.
    if (!speech.voiced) speech.signal = babble(line);
    return speech;
}

Signal babble(std::string_view line) {
    Signal out;
    double time = 0.1;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : line) {
        hash = (hash ^ c) * 16777619u;
        if (c == ' ') {
            time += 0.09;
            continue;
        }
        // A syllable-like tone around a speaking voice's pitch.
        const double pitch = 150 + (hash % 70);
        // Each tone lasts 75 ms but the next starts 65 ms later, so tones overlap by 10 ms; a
        // space adds a 90 ms pause. "ja ja" places tones at 0.1, 0.165, 0.32 and 0.385 s.
        addTone(out, time, 0.075, pitch, 0.5, Wave::Organ);
        time += 0.065;
    }
    // Mixing in silence pads the signal to 0.1 s after the last step.
    mixInto(out, silence(time + 0.1));
    return out;
}

// Rounds up, so any part of a millisecond counts as a whole one and a non-empty signal is never 0
// ms long.
int lengthMs(const Signal& s) { return static_cast<int>((s.size() * 1000 + kSampleRate - 1) / kSampleRate); }

}  // namespace qf::sample
