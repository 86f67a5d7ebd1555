// ReadSpeechLengths: fills SpeechesConnections from a SPEECHES.DAT file
// (level/formats/speech_list.h).
#pragma once

#include <string>

namespace qf {

// Replaces SpeechesConnections by an empty collection and adds, for every
// record, the speech length under the name cut of its fill, trimmed of
// blanks and upper-cased. Errors are ignored whatever the switches: a name
// that is there already keeps its first length, a missing file or count
// adds nothing, and a file that breaks off keeps what was read before it.
void ReadSpeechLengths(const std::string& Path);

}  // namespace qf
