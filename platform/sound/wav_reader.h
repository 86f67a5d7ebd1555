// Reading WAV files: RIFF/WAVE with uncompressed PCM, 8 or 16 bit, mono or
// stereo, at any rate from 1 to kMaxSampleRate Hz.
//
// Every size read from the file is checked. Failures are RuntimeErrors:
//   5  not a RIFF/WAVE file, no "fmt " or "data" chunk, or a format other
//      than the one above ("Invalid WAV file: ..." names the reason);
//   9  a chunk that claims more bytes than the file holds;
//   7  a sound too long to hold in memory (more than kMaxSamples samples);
//   53, 75, 76 ... (files only) the classic file errors of files.h.
// A data chunk that ends inside a frame loses that partial frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/sound/sound_buffer.h"

namespace qf {

inline constexpr std::size_t kMaxSamples = std::size_t{1} << 30;

// Decodes a whole WAV file held in memory. 8-bit samples (unsigned) become
// 16-bit signed ones: 0x80 -> 0, 0xFF -> 32512, 0x00 -> -32768.
SoundBuffer decodeWav(std::span<const std::uint8_t> bytes);

// Reads and decodes the file at `path`, a game path (paths.h: either
// separator, letter case need not match). The description of an error of
// the decoder ends with ": " and the file's real path.
// With maxBytes >= 0 only the first maxBytes bytes of the file are read.
SoundBuffer readWavFile(const std::string& path, std::int64_t maxBytes = -1);

}  // namespace qf
