// ReadSpeechLengths: fills SpeechesConnections from a SPEECHES.DAT file
// (level/formats/speech_list.h).
#pragma once

#include <string>

namespace qf {

class RecordListFile;

// Replaces SpeechesConnections by an empty collection and adds, for every
// record, the speech length under the name cut of its fill, trimmed of
// blanks and upper-cased. Errors are ignored whatever the switches: a name
// that is there already keeps its first length, a missing file or count
// adds nothing, and a file that breaks off keeps what was read before it.
void ReadSpeechLengths(const std::string& Path);
// The same on a file opened already (bytes held in memory, say).
void ReadSpeechLengths(const RecordListFile& file);

// The speech lengths of a strip package (the intro's, the end strip's): its
// member "SPEECHES.DAT" is extracted into the install folder, read with
// ReadSpeechLengths and deleted again; a file of that name lying there
// before is deleted first. Every step's error is skipped; a package without
// the member leaves no speech lengths.
void readPackedSpeechLengths(const std::string& grp, const std::string& dat);

}  // namespace qf
