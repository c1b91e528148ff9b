// Saving a file so that the old one survives any failure. Everything the
// program saves (maps, templates, presets, palettes, feature lists, exports
// and notes) goes through here.
//
// The content goes to a new temporary file in the target's own folder, which
// is flushed to the disk, given the target's permissions (and, where
// allowed, its owner) and then renamed over the target; last the folder
// itself is flushed. A symbolic link is followed: the file it points to is
// replaced and the link stays. Only a regular file is ever replaced: a
// target that is (or a link names) a folder, a named pipe, a socket or a
// device is refused with the words opening uses ("... is not a regular
// file"), and so is a link to a file that does not exist, and every file in
// the program's own folder (IsInProgramFolder), which is never written. If any step fails, the old file is left
// exactly as it was, the temporary file is removed and the failure is
// reported with the file's name and the system's reason.
//
// A save that never finished (the program was killed mid-write) leaves its
// temporary file behind. The writer holds an advisory lock (flock) on its
// temporary file from its creation until it is renamed or removed, so a
// leftover is known at once: its lock is free. Opening a writer, and opening
// a map (RemoveLeftoverTemps), removes such leftovers of the same target:
// only files named as this writer names its temporaries, regular files owned
// by the user, whose lock can be taken (a save under way, in this process or
// another, keeps its own).
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

class CAtomicFile {
public:
    // Nothing happens on the disk before Open.
    explicit CAtomicFile(const wxString& path);
    // Discards the temporary file unless Commit succeeded.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Follows symbolic links, refuses a target that is not a regular file,
    // removes stale temporaries of the target and creates the temporary
    // file.
    [[nodiscard]] bool Open();
    // Appends bytes to the temporary file.
    [[nodiscard]] bool Write(const void* data, size_t size);
    // Flushes and closes the temporary file and renames it over the target.
    // A writer that cannot write through Write (an image encoder that takes
    // a file name) may write to GetTempPath() instead, in place (opening it
    // with truncation), before calling Commit.
    [[nodiscard]] bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    // The temporary file while open; empty otherwise.
    wxString GetTempPath() const;
    // The file that is replaced (the target of the links, if any); known
    // after Open.
    wxString GetTargetPath() const;
    // Why the last step failed, with the file's name; empty after success.
    const wxString& GetError() const { return m_error; }

private:
    bool Fail(const wxString& what, int error);
    bool Refuse(const wxString& message);
    void ReleaseLock();

    wxString m_path;
    std::string m_target;  // in the file-name encoding
    std::string m_temp;
    int m_fd = -1;
    int m_lockFd = -1;  // holds the temporary file's lock until it is renamed or removed
    unsigned m_mode = 0;
    bool m_existed = false;
    unsigned m_uid = 0;
    unsigned m_gid = 0;
    wxString m_error;
};

// Removes the temporary files that killed saves of the file at path left
// beside it (the file a link names, for a link). Failures are ignored.
void RemoveLeftoverTemps(const wxString& path);
// Removes the leftover temporary files of any file in the folder (for the
// program's own folders, such as the auto-save folder).
void RemoveLeftoverTempsIn(const wxString& folder);
// Removes the leftover temporary files in the folder of the files whose
// names (without the folder) accepts takes: the files one command writes
// under names of its own making (an export's tiles).
void RemoveLeftoverTempsOf(const wxString& folder, const std::function<bool(const wxString& target)>& accepts);

// Writes a whole file through CAtomicFile. On failure returns false and, when
// error is given, stores the reason there.
[[nodiscard]] bool WriteFileAtomically(const wxString& path, const void* data, size_t size,
                                       wxString* error = nullptr);
[[nodiscard]] bool WriteFileAtomically(const wxString& path, const std::string& content, wxString* error = nullptr);
// Copies the regular file from to the file to through CAtomicFile (what is
// at to is replaced, when it may be); false with the reason, naming the
// file, when error is given.
[[nodiscard]] bool CopyFileAtomically(const wxString& from, const wxString& to, wxString* error = nullptr);

// Test seam: the steps of a save, and a fault that makes one of them fail
// with a given system error code in every writer until it is cleared. Tests
// use it where the real failure cannot be arranged (a read-only folder is
// writable for root).
enum class AtomicFileStep { CreateTemp, Write, Sync, Close, Rename, SyncFolder };
void SetAtomicFileFault(AtomicFileStep step, int error);
void ClearAtomicFileFault();
// Test seam: a function called before every step of every writer (null
// removes it). Crash tests count the steps with it and end the process at a
// chosen one.
using AtomicFileStepObserver = void (*)(AtomicFileStep step);
void SetAtomicFileStepObserver(AtomicFileStepObserver observer);
// Test seam: the user id the clean-up of stale temporaries takes as the
// program's own (the real one again after ClearAtomicFileOwner), so that
// tests can show that other users' files are left alone.
void SetAtomicFileOwner(unsigned uid);
void ClearAtomicFileOwner();
