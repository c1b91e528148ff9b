#include "document/DataRecovery.h"

#include "document/ConfigFile.h"
#include "document/KeptRecords.h"
#include "records/AtomicFile.h"
#include "records/MapArchive.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const wxString kGroup = wxS("/Autosave");

// Sets apart the index keys of documents whose keys are alike: key, the
// mark, a number from 2. A control character, so no path or title has it in
// practice, and it is escaped in the configuration.
const wxUniChar kSuffixMark(0x1F);

bool IsHexDigit(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    return static_cast<int>(c.GetValue() - 'A' + 10);
}

// A copy just written can be read back as a map of this program's format.
bool IsReadableCopy(const wxString& path)
{
    CMapArchive archive(path, DetectFileKind(path), false);
    if (!archive.IsOk())
        return false;
    int major = 0, minor = 0;
    archive.GetFileVersion(&major, &minor);
    return major == CMapArchive::kFormatMajor && minor == CMapArchive::kFormatMinor;
}

// Puts a copy's bytes together, writes them through the atomic writer and
// checks that the file reads back: the failure, or nothing. Runs on a worker
// thread as well: it touches nothing but the copy and the file.
wxString WriteCopyFile(const wxString& path, const CRecoveryCopy& copy)
{
    const std::string& bytes = copy.Bytes();
    if (!copy.Error().empty())
        return wxString(copy.Error().wc_str());
    wxString error;
    if (!WriteFileAtomically(path, bytes, &error))
        return error;
    if (!IsReadableCopy(path))
        return wxString::Format(_("The copy \"%s\" could not be read back."), path);
    return wxString();
}

// Whether a file name is one MakeAutoSavePath gives: a UUID in its text
// form, a dot and at least one more character.
bool IsCopyName(const wxString& name)
{
    if (name.length() < 38 || name[36] != '.')
        return false;
    for (size_t i = 0; i < 36; ++i) {
        const wxUniChar c = name[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !IsHexDigit(c))
            return false;
    }
    return true;
}

// Restores the configuration's path when it goes.
class ConfigPath {
public:
    ConfigPath(wxConfigBase* config, const wxString& path) : m_config(config), m_old(config->GetPath())
    {
        m_config->SetPath(path);
    }
    ~ConfigPath() { m_config->SetPath(m_old.empty() ? wxString(wxS("/")) : m_old); }
    ConfigPath(const ConfigPath&) = delete;
    ConfigPath& operator=(const ConfigPath&) = delete;

private:
    wxConfigBase* m_config;
    wxString m_old;
};

}  // namespace

// ---- construction ------------------------------------------------------------------------

CDataRecovery::CDataRecovery(int flags, int interval, CDataRecoveryHost* host)
    : m_flags(flags), m_interval(interval), m_host(host)
{
}

CDataRecovery::~CDataRecovery()
{
    FinishPendingCopies();
    wxArrayString failed;
    failed.swap(m_failedRemovals);
    for (const wxString& path : failed)
        (void)std::remove(path.fn_str());
    if (m_timerRunning && m_host)
        m_host->StopTimer();
}

void CDataRecovery::SetConfig(wxFileConfig* config, const wxString& file)
{
    m_config = config;
    m_configFile = file;
    m_savedIndex.reset();
}

bool CDataRecovery::Init(const wxString& baseFolder)
{
    if (AutoSaves()) {
        if (!wxDirExists(baseFolder)) {
            wxLogNull quiet;  // told of by the first copy that fails
            wxMkdir(baseFolder, 0777);
        }
        m_folder = baseFolder + wxS("/Autosave");
    }
    // The timer runs from the first unsaved edit on, not from the start: a
    // copy is due one interval after a change that nothing holds yet.
    m_timed = (m_flags & FEATURE_TIMER) && m_host;
    if (m_timed)
        for (CAtlavantDoc* document : m_host->GetDocuments())
            if (document && document->IsModified()) {
                StartTimer();
                break;
            }
    return true;
}

void CDataRecovery::StartTimer()
{
    if (!m_timed || m_timerRunning)
        return;
    m_host->StartTimer(m_interval);
    m_timerRunning = true;
}

void CDataRecovery::StopTimer()
{
    if (!m_timerRunning)
        return;
    m_host->StopTimer();
    m_timerRunning = false;
}

void CDataRecovery::SetInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (m_timerRunning && m_host) {
        m_host->StopTimer();
        m_host->StartTimer(m_interval);
    }
}

// ---- the index in the configuration ------------------------------------------------------

wxConfigBase* CDataRecovery::Config() const
{
    return m_config ? m_config : wxConfigBase::Get(false);
}

bool CDataRecovery::IndexIsHeld() const
{
    return m_config && !m_configFile.empty() && IsConfigFileHeld(m_configFile);
}

bool CDataRecovery::SaveConfig()
{
    SettleIndexWrite(true, nullptr);
    if (m_config && !m_configFile.empty())
        return SaveConfigFile(*m_config, m_configFile);
    wxConfigBase* config = Config();
    return config && FlushConfig(*config);
}

wxString CDataRecovery::EscapeEntryName(const wxString& key)
{
    wxString name;
    name.reserve(key.length());
    for (wxUniChar c : key) {
        if (c == '/')
            name += '>';
        else if (c == '%' || c == '>' || c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            name += wxString::Format(wxS("%%%02X"), static_cast<unsigned>(c.GetValue()));
        else
            name += c;
    }
    return name;
}

wxString CDataRecovery::UnescapeEntryName(const wxString& name)
{
    wxString key;
    key.reserve(name.length());
    const size_t n = name.length();
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar c = name[i];
        if (c == '>') {
            key += '/';
        } else if (c == '%' && i + 2 < n && IsHexDigit(name[i + 1]) && IsHexDigit(name[i + 2])) {
            key += wxUniChar(HexValue(name[i + 1]) * 16 + HexValue(name[i + 2]));
            i += 2;
        } else {
            key += c;  // a "%" an older version wrote as it was
        }
    }
    return key;
}

bool CDataRecovery::WriteIndex()
{
    return SaveIndex() && !m_index.empty();
}

bool CDataRecovery::SaveIndex()
{
    wxString failure;
    return StartIndexWrite(true, &failure) && failure.empty();
}

bool CDataRecovery::StartIndexWrite(bool wait, wxString* failure)
{
    SettleIndexWrite(true, nullptr);
    wxConfigBase* config = Config();
    if (!config) {
        // No index can name any copy: the older ones serve nothing.
        RemoveSuperseded();
        m_savedIndex.reset();
        return false;
    }
    {
        // The group holds exactly the index: entries of documents that are
        // gone do not linger on the disk.
        ConfigPath root(config, wxS("/"));
        config->DeleteGroup(kGroup);
        ConfigPath group(config, kGroup);
        for (const auto& [key, path] : m_index)
            config->Write(EscapeEntryName(key), path);
    }
    if (IndexIsHeld() || !m_config || m_configFile.empty()) {
        // A settings file that could not be read is not written: the index
        // is kept in memory, and the next start finds the copies in the
        // folder, which then holds the newest copy of each map alone.
        const bool saved = IndexIsHeld() || SaveConfig();
        if (saved) {
            m_savedIndex = m_index;
            RemoveSuperseded();
        } else {
            m_savedIndex.reset();
        }
        return saved;
    }
    // The settings file's writer removes the copies this index no longer
    // names once it is on the disk.
    IndexWrite write;
    write.removals.swap(m_superseded);
    m_savedIndex = m_index;
    if (wait) {
        TakeIndexWrite(write, WriteConfigFileNow(*m_config, m_configFile, write.removals), failure);
        return true;
    }
    write.ticket = QueueConfigFile(*m_config, m_configFile, write.removals);
    m_indexWrite = std::move(write);
    return true;
}

bool CDataRecovery::SettleIndexWrite(bool wait, wxString* failure)
{
    if (!m_indexWrite)
        return true;
    if (!wait && !IsConfigFileWriteDone(m_indexWrite->ticket))
        return false;
    const IndexWrite write = std::move(*m_indexWrite);
    m_indexWrite.reset();
    TakeIndexWrite(write, TakeConfigFileWrite(write.ticket), failure);
    return true;
}

void CDataRecovery::TakeIndexWrite(const IndexWrite& write, const ConfigFileWrite& outcome, wxString* failure)
{
    for (const wxString& path : outcome.failedRemovals)
        m_failedRemovals.Add(path);
    if (!outcome.written) {
        // The disk may name the copies it was to remove: they wait for the
        // next index.
        m_savedIndex.reset();
        m_superseded.insert(m_superseded.begin(), write.removals.begin(), write.removals.end());
        if (failure)
            *failure = outcome.error.empty() ? wxString(wxS("?")) : outcome.error;
    }
}

bool CDataRecovery::ReadIndex()
{
    wxConfigBase* config = Config();
    if (!config)
        return false;
    ConfigPath root(config, wxS("/"));
    if (!config->HasGroup(kGroup) && !config->HasEntry(kGroup))
        return false;
    int read = 0;
    {
        ConfigPath group(config, kGroup);
        wxString name;
        long cookie = 0;
        for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie)) {
            // The configuration is outside input: an entry is taken only
            // when it names one of this manager's copies (or none), so that
            // recovery never offers, opens or deletes any other file.
            const wxString path = config->Read(name, wxString());
            if (!path.empty() && !IsIndexedCopy(path))
                continue;
            m_index[UnescapeEntryName(name)] = path;
            ++read;
        }
    }
    config->DeleteGroup(kGroup);
    m_savedIndex.reset();
    return read > 0;
}

// ---- keys ----------------------------------------------------------------------------------

wxString CDataRecovery::GetDocumentFileName(const CAtlavantDoc* document)
{
    if (!document)
        return wxString();
    wxString name = document->GetFilePath();
    if (name.empty())
        name = document->GetTitle() + wxS(".qlm");
    if (!wxFileName(name).HasExt())
        name += wxS(".qlm");
    return name;
}

wxString CDataRecovery::BaseKeyOf(const wxString& indexKey)
{
    const int mark = indexKey.Find(kSuffixMark, true);
    if (mark == wxNOT_FOUND)
        return indexKey;
    const wxString number = indexKey.Mid(static_cast<size_t>(mark) + 1);
    if (number.empty() || !number.IsNumber())
        return indexKey;
    return indexKey.Left(static_cast<size_t>(mark));
}

wxString CDataRecovery::GetDocumentKey(const CAtlavantDoc* document) const
{
    const auto it = m_keys.find(document);
    return it == m_keys.end() ? wxString() : it->second;
}

wxString CDataRecovery::Register(CAtlavantDoc* document, const wxString& key)
{
    for (int n = 1;; ++n) {
        const wxString candidate = n == 1 ? key : key + kSuffixMark + wxString::Format(wxS("%d"), n);
        bool taken = false;
        for (const auto& [other, otherKey] : m_keys)
            if (other != document && otherKey.IsSameAs(candidate, false))
                taken = true;
        // An entry alike only in letter case would share its line of the
        // configuration file; an entry of the same key that no document
        // holds (a recovered copy) is the document's own.
        for (const auto& entry : m_index)
            if (entry.first != candidate && entry.first.IsSameAs(candidate, false))
                taken = true;
        if (!taken) {
            m_keys[document] = candidate;
            return candidate;
        }
    }
}

void CDataRecovery::Forget(const CAtlavantDoc* document)
{
    if (const auto found = m_keys.find(document); found != m_keys.end())
        m_copySizes.erase(found->second);
    m_keys.erase(document);
    m_titlesBefore.erase(document);
}

wxString CDataRecovery::MakeUuid()
{
    std::random_device source;
    unsigned char bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const uint32_t value = source();
        for (size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    wxString text;
    for (size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += wxString::Format(wxS("%02x"), bytes[i]);
    }
    return text;
}

wxString CDataRecovery::MakeAutoSavePath(const wxString& key)
{
    const wxString last = key.AfterLast('/');
    const wxString uuid = MakeUuid();
    if (!wxDirExists(m_folder)) {
        // A folder that cannot be made fails the copy, which the host hears
        // of once (OnAutoSaveFailed), not at every save.
        wxLogNull quiet;
        wxMkdir(m_folder, 0777);
    }
    return m_folder + wxS("/") + uuid + wxS(".") + last;
}

wxString CDataRecovery::MakeRecoveredTitle(const wxString& title)
{
    return wxString::Format(_("%s [Recovered]"), title);
}

wxString CDataRecovery::GetTitleBeforeRecovery(const CAtlavantDoc* document) const
{
    const auto it = m_titlesBefore.find(document);
    return it == m_titlesBefore.end() ? wxString() : it->second;
}

// ---- saving --------------------------------------------------------------------------------

void CDataRecovery::RemoveAutoSaveFile(const wxString& path)
{
    if (path.empty())
        return;
    if (std::remove(path.fn_str()) != 0)
        m_failedRemovals.Add(path);
}

void CDataRecovery::RemoveAllAutoSaveFiles()
{
    FinishPendingCopies();
    for (auto& [key, path] : m_index) {
        const wxString old = path;
        path.clear();
        RemoveAutoSaveFile(old);
    }
}

void CDataRecovery::RemoveSuperseded()
{
    std::vector<wxString> paths;
    paths.swap(m_superseded);
    for (const wxString& path : paths)
        RemoveAutoSaveFile(path);
}

bool CDataRecovery::AutoSaveDocument(CAtlavantDoc* document, bool keepModified)
{
    if (!AutoSaves() || !document)
        return false;
    FinishPendingCopies();
    WriteCopy(document, keepModified, nullptr);
    return true;
}

CDataRecovery::CopyOutcome CDataRecovery::WriteCopy(CAtlavantDoc* document, bool keepModified, wxString* error,
                                                    bool background)
{
    wxString key = GetDocumentKey(document);
    if (key.empty())
        key = Register(document, GetDocumentFileName(document));
    if (key.empty())
        return CopyOutcome::None;
    const auto found = m_index.find(key);
    const wxString old = found == m_index.end() ? wxString() : found->second;

    if (!document->IsModified() && !document->HasUnconfirmedEdit()) {
        // The document's own file holds everything: no copy is needed.
        m_index[key].clear();
        RemoveAutoSaveFile(old);
        return CopyOutcome::None;
    }

    m_index.emplace(key, wxString());
    const wxString path = MakeAutoSavePath(BaseKeyOf(key));
    // The copy is the map's binary form, whatever its own file: its bytes
    // are taken here, the file written and its header read back after. On
    // failure the old copy and the index stay as they were.
    // The bytes are made from the last copy's (only what the edits since
    // changed is written again; the rest is taken from the last copy as it
    // stands) and stay as they are: the worker puts them together as it
    // writes them, and the next copy takes from them in turn.
    // A copy written in the background that has no records to take (the
    // first) has them made there from the history's current state: this
    // thread only notes the items.
    const bool inBackground = background && keepModified && (m_flags & FEATURE_BACKGROUND);
    std::shared_ptr<const CRecoveryCopy> bytes;
    size_t& lastSize = m_copySizes[key];
    if (!document->EncodeRecoveryCopy(bytes, lastSize + lastSize / 8, error, inBackground))
        return CopyOutcome::Failed;
    lastSize = bytes->Size();
    if (inBackground) {
        PendingCopy pending;
        pending.document = document;
        pending.key = key;
        pending.path = path;
        // The worker has its own copy of the path: no text is shared
        // between the threads. Its thread is not joined: the copy is taken
        // once its outcome is set, when the worker holds nothing of the
        // manager's or of the map's any more, and the end of the thread
        // (which gives back the memory it worked in: some milliseconds after
        // a first copy) is not waited for on this thread.
        std::promise<wxString> outcome;
        pending.written = outcome.get_future();
        std::thread([target = wxString(path.wc_str()), bytes = std::move(bytes),
                     outcome = std::move(outcome)]() mutable {
            wxString failure = WriteCopyFile(target, *bytes);
            bytes.reset();
            target = wxString();
            wxWakeUpIdle();
            outcome.set_value(std::move(failure));
        }).detach();
        m_pending.push_back(std::move(pending));
        return CopyOutcome::Pending;
    }
    return TakeCopy(document, key, path, keepModified, WriteCopyFile(path, *bytes), error);
}

CDataRecovery::CopyOutcome CDataRecovery::TakeCopy(CAtlavantDoc* document, const wxString& key, const wxString& path,
                                                   bool keepModified, const wxString& failure, wxString* error,
                                                   bool saveIndex)
{
    if (!failure.empty()) {
        if (wxFileName::FileExists(path))
            RemoveAutoSaveFile(path);
        if (error)
            *error = failure;
        return CopyOutcome::Failed;
    }
    const auto found = m_index.find(key);
    const wxString old = found == m_index.end() ? wxString() : found->second;
    m_index[key] = path;
    if (!old.empty() && old.CmpNoCase(path) != 0)
        m_superseded.push_back(old);
    if (document)
        document->Modify(keepModified);
    // The old copy goes only once the index on the disk names the new one.
    if (saveIndex)
        WriteIndex();
    else
        m_savedIndex.reset();
    return CopyOutcome::Written;
}

void CDataRecovery::FinishPendingCopies()
{
    CollectCopies(true);
}

void CDataRecovery::CollectCopies(bool wait)
{
    for (size_t i = 0; i < m_pending.size();) {
        if (!wait && m_pending[i].written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        PendingCopy done = std::move(m_pending[i]);
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(i));
        const wxString failure = done.written.get();
        // The map was registered again meanwhile: its copy belongs to no
        // entry.
        if (GetDocumentKey(done.document) != done.key) {
            if (wxFileName::FileExists(done.path))
                RemoveAutoSaveFile(done.path);
            continue;
        }
        // The idle step's copies leave their maps modified: the map itself is
        // not touched. The index that names them is written once all are
        // taken.
        wxString error;
        if (TakeCopy(nullptr, done.key, done.path, true, failure, &error, false) == CopyOutcome::Failed &&
            m_stepSaved) {
            m_stepSaved = false;
            m_stepReason = error;
        }
    }
    // The program's thread does not wait for the settings file's writer
    // unless asked to (or the copies are not written in the background).
    const bool waitForIndex = wait || !(m_flags & FEATURE_BACKGROUND);
    if (!m_stepOpen) {
        SettleIndexWrite(waitForIndex, nullptr);
        return;
    }
    if (!m_pending.empty())
        return;
    bool indexFailed = false;
    wxString failure;
    if (!m_indexWrite && !IsIndexOnDisk())
        indexFailed = !StartIndexWrite(waitForIndex, &failure);
    if (!SettleIndexWrite(waitForIndex, &failure))
        return;
    m_stepOpen = false;
    if ((indexFailed || !failure.empty() || !IsIndexOnDisk()) && m_stepSaved) {
        m_stepSaved = false;
        m_stepReason = _("The list of the auto-saved copies could not be saved.");
    }
    NoteSaveOutcome(m_stepSaved, m_stepReason);
}

bool CDataRecovery::AutoSaveAll()
{
    if (!AutoSaves())
        return true;
    FinishPendingCopies();
    bool all = true;
    if (m_host)
        for (CAtlavantDoc* document : m_host->GetDocuments())
            all = AutoSaveDocument(document, false) && all;
    return all;
}

bool CDataRecovery::RunIdleStep()
{
    CollectCopies(false);
    if (!m_due)
        return false;
    // The copies of the last step are taken before new ones are made.
    FinishPendingCopies();
    bool copied = false;
    bool saved = true;
    wxString reason;
    if (AutoSaves() && m_host) {
        for (CAtlavantDoc* document : m_host->GetDocuments()) {
            if (!document)
                continue;
            wxString error;
            const CopyOutcome outcome = WriteCopy(document, true, &error, true);
            copied = copied || outcome != CopyOutcome::None;
            if (outcome == CopyOutcome::Failed && saved) {
                saved = false;
                reason = error;
            }
        }
    }
    m_due = false;
    // A step with nothing to copy tells nothing either way (its index is
    // written all the same), and the timer waits for the next unsaved edit.
    // One that copies tells once its copies are taken and the index that
    // names them is on the disk: the index is written after the copies, by
    // the settings file's writer.
    if (!copied) {
        StopTimer();
        if (!IsIndexOnDisk())
            (void)StartIndexWrite(!(m_flags & FEATURE_BACKGROUND), nullptr);
        return true;
    }
    m_stepOpen = true;
    m_stepSaved = saved;
    m_stepReason = reason;
    // Copies being written are taken at a later idle step.
    if (m_pending.empty())
        CollectCopies(false);
    return true;
}

void CDataRecovery::NoteSaveOutcome(bool saved, const wxString& reason)
{
    if (m_failing == !saved)
        return;
    m_failing = !saved;
    if (!m_host)
        return;
    if (m_failing)
        m_host->OnAutoSaveFailed(wxString::Format(_("Auto-save failed: %s"), reason));
    else
        m_host->OnAutoSaveWorking();
}

bool CDataRecovery::SaveEverythingNow()
{
    // Whatever runs after this (a close of the documents, the exit, the
    // answer to a recovery question still open) keeps the copies for the
    // next start.
    m_keepOnExit = true;
    m_ending = true;
    m_due = false;
    if (!AutoSaves() || !m_host)
        return false;
    FinishPendingCopies();
    bool all = true;
    for (CAtlavantDoc* document : m_host->GetDocuments()) {
        if (!document)
            continue;
        try {
            all = WriteCopy(document, true, nullptr) != CopyOutcome::Failed && all;
        } catch (...) {
            // The failure that ends the program may have left this map
            // unwritable: the others still get their copies.
            all = false;
        }
    }
    return SaveIndex() && all;
}

// ---- document notices ----------------------------------------------------------------------

void CDataRecovery::OnDocumentModified(CAtlavantDoc* document)
{
    if (!KeepsIndex() || m_busy || !document)
        return;
    const auto registered = m_keys.find(document);
    if (registered != m_keys.end()) {
        const wxString old = registered->second;
        Forget(document);
        const auto entry = m_index.find(old);
        if (entry != m_index.end()) {
            // Kept until an index without it is on the disk.
            if (!entry->second.empty())
                m_superseded.push_back(entry->second);
            m_index.erase(entry);
        }
    }
    const wxString key = Register(document, GetDocumentFileName(document));
    m_index[key].clear();
}

void CDataRecovery::OnFirstUnsavedEdit(CAtlavantDoc* document)
{
    if (document)
        StartTimer();
}

void CDataRecovery::OnDocumentSaved(CAtlavantDoc* document)
{
    if (!KeepsIndex() || !document)
        return;
    FinishPendingCopies();
    OnDocumentClosed(document);
    const wxString key = Register(document, GetDocumentFileName(document));
    m_index[key].clear();
}

void CDataRecovery::OnDocumentClosed(CAtlavantDoc* document)
{
    if (!KeepsIndex())
        return;
    FinishPendingCopies();
    const auto registered = m_keys.find(document);
    if (registered != m_keys.end()) {
        const auto entry = m_index.find(registered->second);
        if (entry != m_index.end()) {
            RemoveAutoSaveFile(entry->second);
            m_index.erase(entry);
        }
    }
    Forget(document);
    PruneConfig();
}

void CDataRecovery::PruneConfig()
{
    wxConfigBase* config = Config();
    if (!config)
        return;
    bool changed = false;
    {
        ConfigPath root(config, wxS("/"));
        if (!config->HasGroup(kGroup))
            return;
        ConfigPath group(config, kGroup);
        std::vector<wxString> stale;
        wxString name;
        long cookie = 0;
        for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
            if (!m_index.count(UnescapeEntryName(name)))
                stale.push_back(name);
        for (const wxString& entry : stale)
            changed = config->DeleteEntry(entry, true) || changed;
    }
    m_savedIndex.reset();
    if (changed)
        SaveConfig();
}

// ---- exit ----------------------------------------------------------------------------------

void CDataRecovery::BeforeDocumentsClose()
{
    FinishPendingCopies();
    if (!m_keepOnExit)
        return;
    AutoSaveAll();
    WriteIndex();
}

bool CDataRecovery::AfterDocumentsClosed()
{
    FinishPendingCopies();
    if (m_keepOnExit)
        return false;
    if (m_host && !m_host->GetDocuments().empty())
        return false;  // a close was cancelled: every copy still counts
    RemoveAllAutoSaveFiles();
    m_index.clear();
    if (wxConfigBase* config = Config()) {
        {
            ConfigPath root(config, wxS("/"));
            config->DeleteGroup(kGroup);
        }
        m_savedIndex.reset();
        if (SaveConfig())
            RemoveSuperseded();
    }
    return true;
}

bool CDataRecovery::IsIndexedCopy(const wxString& path) const
{
    return IsAutoSaveCopy(path) && IsCopyName(wxFileName(path).GetFullName());
}

bool CDataRecovery::IsAutoSaveCopy(const wxString& path) const
{
    if (m_folder.empty() || path.empty())
        return false;
    wxFileName file(path);
    wxFileName folder = wxFileName::DirName(m_folder);
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return file.GetPath() == folder.GetPath();
}

// ---- start-up ------------------------------------------------------------------------------

bool CDataRecovery::RecoverAtStart()
{
    ReadIndex();
    RemoveCopiesOfSavedMaps();
    // A copy in the folder exists only because a run ended without closing
    // its map, and nothing tells whether an index that does not name it was
    // lost or cut short: every such copy is offered too.
    AdoptFolderCopies();
    SweepFolder();
    const bool listed = std::any_of(m_index.begin(), m_index.end(), [](const auto& e) { return !e.second.empty(); });
    if (listed) {
        FindRecoverableFiles();
        RecoverDocuments();
    }
    return listed;
}

void CDataRecovery::RemoveCopiesOfSavedMaps()
{
    for (auto& [key, path] : m_index) {
        const wxString file = BaseKeyOf(key);
        if (path.empty() || file.find('/') == wxString::npos)
            continue;
        struct stat copy {};
        struct stat map {};
        if (stat(path.fn_str(), &copy) != 0 || stat(file.fn_str(), &map) != 0 || !S_ISREG(map.st_mode))
            continue;
        const auto newer = [](const timespec& a, const timespec& b) {
            return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
        };
        // The map was saved after its copy was written (the copy's removal
        // at that save did not happen): the file holds the newer work.
        if (newer(map.st_mtim, copy.st_mtim)) {
            RemoveAutoSaveFile(path);
            path.clear();
        }
    }
}

std::vector<wxString> CDataRecovery::ListUnindexedCopies() const
{
    std::vector<wxString> stray;
    if (m_folder.empty() || !wxDirExists(m_folder))
        return stray;
    // The copies the index names, by file name (each has a UUID of its own):
    // the folder may be spelt differently in the index.
    std::set<wxString> named;
    for (const auto& entry : m_index)
        if (!entry.second.empty())
            named.insert(entry.second.AfterLast('/'));
    wxDir dir(m_folder);
    if (!dir.IsOpened())
        return stray;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name)) {
        if (!IsCopyName(name) || named.count(name))
            continue;
        // Only the user's own regular files.
        const wxString path = m_folder + wxS("/") + name;
        struct stat info {};
        if (lstat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid())
            stray.push_back(path);
    }
    return stray;
}

bool CDataRecovery::AdoptFolderCopies()
{
    bool adopted = false;
    for (const wxString& path : ListUnindexedCopies()) {
        // The copy's name ends with its map's key as far as its last path
        // component ("Harbor.qlm"); alike keys get a numbered suffix.
        const wxString key = wxFileName(path).GetFullName().Mid(37);
        for (int n = 1;; ++n) {
            const wxString candidate = n == 1 ? key : key + kSuffixMark + wxString::Format(wxS("%d"), n);
            const bool taken = std::any_of(m_index.begin(), m_index.end(),
                                           [&](const auto& entry) { return entry.first.IsSameAs(candidate, false); });
            if (!taken) {
                m_index[candidate] = path;
                break;
            }
        }
        adopted = true;
    }
    if (adopted)
        m_savedIndex.reset();
    return adopted;
}

void CDataRecovery::SweepFolder()
{
    if (m_folder.empty() || !wxDirExists(m_folder))
        return;
    RemoveLeftoverTempsIn(m_folder);
}

wxString CDataRecovery::GetRecoveryQuestion()
{
    return _("One or more auto-saved documents were found.") + wxS("\r\n") +
           _("These are more recently saved than the currently open documents and contain changes that were made "
             "before \nthe application closed.") +
           wxS("\r\n\r\n") + _("Do you want to recover these auto-saved documents?") + wxS("\r\n\r\n") +
           _("Note that if you choose to recover the auto-saved documents, you must explicitly save them to "
             "overwrite the original documents. \nIf you choose to not recover the auto-saved versions, they will "
             "be deleted.");
}

void CDataRecovery::PromptRecovery()
{
    const bool recover = m_host && m_host->AskRecover(GetRecoveryQuestion());
    for (const auto& [key, path] : m_index)
        if (!path.empty())
            m_choices[key] = recover;
}

bool CDataRecovery::RecoverDocuments()
{
    m_choices.clear();
    m_busy = true;
    if ((m_flags & (FEATURE_INDEX | FEATURE_RECOVER)) == (FEATURE_INDEX | FEATURE_RECOVER) && !m_index.empty()) {
        auto offered = [](const wxString& path) { return !path.empty() && wxFileName::FileExists(path); };
        bool any = false;
        for (const auto& entry : m_index)
            any = any || offered(entry.second);
        if (any) {
            PromptRecovery();
            // The program began to end while the question was up: the copies
            // and their index stay as they are for the next start.
            if (m_ending) {
                m_choices.clear();
                m_busy = false;
                return true;
            }
            const std::map<wxString, wxString> entries = m_index;
            for (const auto& [key, path] : entries) {
                if (!offered(path))
                    continue;
                const auto choice = m_choices.find(key);
                if (choice != m_choices.end() && choice->second) {
                    RecoverEntry(key, path);
                } else {
                    m_index[key].clear();
                    RemoveAutoSaveFile(path);
                }
            }
            // Reading the index took the group out of the configuration: the
            // recovered copies are named there again at once.
            WriteIndex();
        }
    }
    m_choices.clear();
    m_busy = false;
    return true;
}

void CDataRecovery::RecoverEntry(const wxString& indexKey, const wxString& path)
{
    if (!m_host)
        return;
    m_host->BeginRecovery();
    CAtlavantDoc* document = m_host->OpenDocument(path);
    if (!document) {
        m_host->EndRecovery();
        return;  // the copy and its entry stay
    }
    const wxString key = BaseKeyOf(indexKey);
    wxString title;
    if (key.find_first_of(wxS(":/")) != wxString::npos) {
        // The map had a file: it saves over it again.
        document->SetFilePath(key);
        title = wxFileName(key).GetFullName();
    } else {
        document->SetFilePath(wxString());
        const int dot = key.Find('.', true);
        title = dot > 0 ? key.Left(static_cast<size_t>(dot)) : key;
    }
    // The entry keeps the copy's path, so the next save replaces that copy.
    m_keys[document] = indexKey;
    m_titlesBefore[document] = title;
    document->SetTitle(MakeRecoveredTitle(title));
    document->Modify(true);
    m_host->EndRecovery();
}
