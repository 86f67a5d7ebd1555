// The log: "Quillory.log" in the install folder, and its copy in the text
// box of the live log window, which listens to the writers as their sink.
//
// Each call appends one line: the text alone for an empty prefix, else the
// prefix padded with blanks to 25 characters followed by the text (a prefix
// of 25 characters or more runs straight into the text). A line is one
// line whatever its text holds: control bytes but tab are shown as "\xNN"
// (control_bytes.h), in the file and the window alike, so that no name
// from a level file can break a line or forge one. The file is opened
// and closed within every call. "-NOLOG" silences both writers; without
// "-NOERRHANDLE" their own failures are ignored.
#pragma once

#include <string>
#include <string_view>

namespace qf {

inline constexpr const char* kLogFileName = "Quillory.log";
inline constexpr std::size_t kLogPrefixWidth = 25;

// Where the writers send every line besides the file: the live log window
// (debug/frm_log.cpp) registers itself as the sink when the program starts.
// Each call is one step of the writer; an error it raises is handled as the
// writer handles the failure of any of its steps.
class LogSink {
public:
    virtual ~LogSink() = default;
    // Appends `text` (one line with its CR LF) to the copy, loading the
    // window when it is not; raises 7 when the copy can take no more.
    virtual void append(std::string_view text) = 0;
    // The copy becomes `text` alone (a full window starts again).
    virtual void replace(std::string_view text) = 0;
    // Shows the copy's newest line.
    virtual void scrollToEnd() = 0;
};

// Registers the sink (nullptr: the lines go to the file only). The sink
// stays registered for the program's life; engine runs do not change it.
void setLogSink(LogSink* sink);

// One log line as the writers form it.
std::string FormatLogLine(std::string_view prefix, std::string_view text);

// Clears CurrentError first; when the window's text box is full (error 7),
// the window restarts with the new line.
void WriteLog(std::string_view prefix, std::string_view text);

// For error reports: leaves CurrentError as it is; a line that the full
// text box cannot take is missing from the window.
void WriteErrorLog(std::string_view prefix, std::string_view text);

// From now on every message box of the window system is written to the log
// as it is asked for, before it shows: one line under kMessageBoxLogPrefix,
// "Showing Message Box '<title>': <text>" (line breaks and tabs made
// blanks). The line never keeps a box from showing and leaves CurrentError
// as it was.
inline constexpr const char* kMessageBoxLogPrefix = "MsgBox:";
void LogMessageBoxes();

// A status line on the backdrop that the log gets too (empty prefix).
void PrintAndLog(const std::string& line);

// The log file's path: InstallDir (AppDir until the install folder is
// known) followed by "Quillory.log".
std::string LogFilePath();

}  // namespace qf
