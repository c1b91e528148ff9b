// The program's configuration file, written through the atomic writer: a
// write killed half-way leaves the previous file whole, so the settings and
// the auto-save index never vanish with a crash.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxConfigBase;
class wxFileConfig;

// Settings files are written by a thread of their own, one write after the
// other in the order they were asked for, each through CAtomicFile (a file
// fsync, then the folder's): the calling thread only puts the bytes
// together. A write may be given files to remove once it is on the disk (the
// auto-save copies an index no longer names); they stay when it fails.
// The file written always has its owner's read and write bits. A file held
// (IsConfigFileHeld) is not written: the write fails, and the reason says it
// is held.
struct ConfigFileWrite {
    bool written = false;
    // Why it failed, with the file's name.
    wxString error;
    // The files to remove that could not be removed.
    std::vector<wxString> failedRemovals;
};
using ConfigWriteTicket = unsigned long long;
// Puts every group and entry of config together now and asks the writer to
// write them to path, then to remove the files of removeAfter. The
// configuration is marked clean (its own flush writes nothing more). The
// ticket answers IsConfigFileWriteDone and TakeConfigFileWrite.
ConfigWriteTicket QueueConfigFile(wxFileConfig& config, const wxString& path,
                                  std::vector<wxString> removeAfter = {});
// The same write, waited for: made on the calling thread when no other is
// asked or under way, else after them.
ConfigFileWrite WriteConfigFileNow(wxFileConfig& config, const wxString& path,
                                   const std::vector<wxString>& removeAfter = {});
// Whether the write of the ticket is done.
bool IsConfigFileWriteDone(ConfigWriteTicket ticket);
// Waits for the write of the ticket and gives its outcome, once.
ConfigFileWrite TakeConfigFileWrite(ConfigWriteTicket ticket);

// Writes config to path through the writer and waits for it
// (WriteConfigFileNow). On failure returns false and, when error is given,
// stores the reason. A configuration saved this way is made from a stream
// (not from a file name), so that its own flush never writes the file behind
// the writer.
[[nodiscard]] bool SaveConfigFile(wxFileConfig& config, const wxString& path, wxString* error = nullptr);
// Whether the settings file at path is held for the rest of the run: it was
// there but could not be read when LoadConfigFile read it, so that what it
// holds is unknown, and writing the defaults over it would lose it. The
// settings are then kept in memory only.
bool IsConfigFileHeld(const wxString& path);

// The configuration held in the file at path, made from a stream as
// SaveConfigFile wants it; empty when there is no such regular file or it
// cannot be read. It holds the groups and entries read (in the reader's
// order, by name) and nothing of the lines the reader could not take, or of
// comments: what the program saves reads back as it was.
//
// The file is read line by line: a line that is not UTF-8 text (a byte of
// another encoding, a zero byte) or that is neither a group, an entry
// ("name=value"), a comment nor blank costs that line alone, and every
// other line is read. The numbers of the lines left out (from 1, in file
// order) go to droppedLines when it is given, and unreadable, when given,
// says whether something is at path that could not be read at all (no
// regular file, or one that cannot be opened). Such a file is held
// (IsConfigFileHeld) from then on.
std::unique_ptr<wxFileConfig> LoadConfigFile(const wxString& path, std::vector<size_t>* droppedLines = nullptr,
                                             bool* unreadable = nullptr);
// What the user is told of a configuration file whose lines were left out:
// the file, the lines (the first few), and that every other setting was
// kept. Empty when no line was left out.
wxString DescribeDroppedConfigLines(const wxString& path, const std::vector<size_t>& droppedLines);
// What the user is told of a configuration file that could not be read at
// all: the file, that every setting is at its default, and that the file is
// left as it is, the settings kept until the program ends.
wxString DescribeUnreadableConfigFile(const wxString& path);

// The program's own configuration and its file: FlushConfig saves that one
// through SaveConfigFile. Null forgets it.
void SetProgramConfigFile(wxFileConfig* config, const wxString& path);
// Saves a configuration: the program's own through the atomic writer, any
// other by its own Flush. Whether it was saved.
bool FlushConfig(wxConfigBase& config);
