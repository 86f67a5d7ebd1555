// Spoken Dutch lines for the sample game, made with espeak-ng's Dutch voice.
//
// espeak-ng runs as a child process with an argument vector (no shell);
// the line goes to it through a scratch text file ("-f"), so no text can
// be taken for an option. Its output is the same for the same text and
// voice. When the program cannot be started or fails, the line becomes a
// synthesised babble of tones of about the same length instead.
#pragma once

#include <string>
#include <string_view>

#include "tools/samplebuilder/synth.h"

namespace qf::sample {

// The voice that says a line: espeak-ng's Dutch voice with a variant
// ("nl+m3"), a pitch (0 to 99; -1 leaves espeak-ng's own) and words a
// minute.
struct VoiceSettings {
    std::string variant = "nl";
    int pitch = -1;
    int speed = 150;
};

struct Speech {
    Signal signal;       // mono at kSampleRate
    bool voiced = false; // true when espeak-ng spoke it, false for the babble
};

// Speaks `line` (Windows-1252). Scratch files go into `scratchFolder` and
// are removed again.
Speech speakDutch(std::string_view line, const std::string& scratchFolder,
                  const std::string& program = "espeak-ng");
Speech speakDutch(std::string_view line, const std::string& scratchFolder, const VoiceSettings& voice,
                  const std::string& program = "espeak-ng");

// The stand-in for a line when no speech synthesiser is available.
Signal babble(std::string_view line);

// The length in milliseconds of a signal (what the speech-length files hold).
int lengthMs(const Signal& s);

}  // namespace qf::sample
