#include "document/ConfigFile.h"

#include "records/AtomicFile.h"
#include "render/gdiplus/RegularFile.h"

#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <string_view>
#include <vector>

namespace {

// The most line numbers the message of a damaged file names.
constexpr size_t kLinesNamed = 10;

wxFileConfig* g_programConfig = nullptr;
wxString g_programConfigFile;

// The settings files that could not be read in this run (IsConfigFileHeld).
std::mutex g_heldLock;
std::set<wxString> g_held;

void HoldConfigFile(const wxString& path)
{
    const std::lock_guard<std::mutex> hold(g_heldLock);
    g_held.insert(wxString(path.wc_str()));
}

// Copies the entries of the group at path and of every group below it, as
// they are stored (no environment variable expanded).
void CopyGroup(wxFileConfig& from, wxFileConfig& to, const wxString& path)
{
    from.SetPath(path.empty() ? wxString(wxS("/")) : path);
    std::vector<wxString> entries;
    std::vector<wxString> groups;
    wxString name;
    long index = 0;
    for (bool more = from.GetFirstEntry(name, index); more; more = from.GetNextEntry(name, index))
        entries.push_back(name);
    for (bool more = from.GetFirstGroup(name, index); more; more = from.GetNextGroup(name, index))
        groups.push_back(name);
    for (const wxString& entry : entries) {
        wxString value;
        if (from.Read(entry, &value))
            to.Write(path + wxS("/") + entry, value);
    }
    for (const wxString& group : groups)
        CopyGroup(from, to, path + wxS("/") + group);
}

// Whether a line (without its end) is one the reader takes: UTF-8 text
// without a zero byte that is blank, a comment, a group ("[name]") or an
// entry ("name=value").
bool IsReadableLine(std::string_view line)
{
    if (line.find('\0') != std::string_view::npos)
        return false;
    if (!line.empty() && wxString::FromUTF8(line.data(), line.size()).empty())
        return false;
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return true;
    switch (line[start]) {
    case ';':
    case '#':
        return true;
    case '[':
        return line.find(']', start) != std::string_view::npos;
    default:
        return line.find('=', start) != std::string_view::npos && line[start] != '=';
    }
}

// The readable lines of the bytes, each ended by "\n"; the numbers of the
// others go to dropped. Lines end at "\n", "\r\n" or a lone "\r", as the
// reader ends them.
std::string ReadableLines(const std::string& bytes, std::vector<size_t>* dropped)
{
    std::string kept;
    kept.reserve(bytes.size());
    size_t number = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find_first_of("\r\n", at);
        const size_t stop = end == std::string::npos ? bytes.size() : end;
        const std::string_view line(bytes.data() + at, stop - at);
        ++number;
        if (IsReadableLine(line)) {
            kept.append(line);
            kept += '\n';
        } else if (dropped) {
            dropped->push_back(number);
        }
        at = stop;
        if (at < bytes.size())
            at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
    }
    return kept;
}

}  // namespace

void SetProgramConfigFile(wxFileConfig* config, const wxString& path)
{
    g_programConfig = config;
    g_programConfigFile = config ? path : wxString();
}

bool FlushConfig(wxConfigBase& config)
{
    if (&config == g_programConfig && !g_programConfigFile.empty())
        return SaveConfigFile(*g_programConfig, g_programConfigFile);
    return config.Flush();
}

bool IsConfigFileHeld(const wxString& path)
{
    const std::lock_guard<std::mutex> hold(g_heldLock);
    return g_held.count(path) > 0;
}

bool SaveConfigFile(wxFileConfig& config, const wxString& path, wxString* error)
{
    if (IsConfigFileHeld(path)) {
        if (error)
            *error = wxString::Format(_("\"%s\" is not written: it could not be read, and the settings are kept "
                                        "in memory until the program ends"),
                                      path);
        return false;
    }
    wxMemoryOutputStream out;
    if (!config.Save(out, wxConvUTF8)) {
        if (error)
            *error = wxString::Format(_("Cannot write \"%s\": the settings could not be put together"), path);
        return false;
    }
    std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    if (!WriteFileAtomically(path, bytes, error))
        return false;
    // The writer keeps the old file's permissions: one its owner could not
    // read or write would be lost to every later start.
    struct stat info {};
    const wxCharBuffer name = path.fn_str();
    if (name.data() && stat(name.data(), &info) == 0 && (info.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR))
        (void)chmod(name.data(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR);
    return true;
}

std::unique_ptr<wxFileConfig> LoadConfigFile(const wxString& path, std::vector<size_t>* droppedLines,
                                             bool* unreadable)
{
    std::string bytes;
    off_t size = 0;
    const wxCharBuffer name = path.fn_str();
    FILE* file = name.data() ? OpenRegularFileStream(name.data(), &size) : nullptr;
    if (file) {
        bytes.resize(static_cast<size_t>(size > 0 ? size : 0));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    struct stat info {};
    const bool held = !file && name.data() && lstat(name.data(), &info) == 0;
    if (held)
        HoldConfigFile(path);
    if (unreadable)
        *unreadable = held;
    // The reader decodes the whole text at once and takes nothing of a
    // text that is not UTF-8 throughout: it is given the readable lines
    // alone.
    if (droppedLines)
        droppedLines->clear();
    bytes = ReadableLines(bytes, droppedLines);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxFileConfig read(in, wxConvUTF8);
    // Only what was read: the reader keeps the lines it could
    // not take (a group without its bracket, a line without "=", a key found
    // twice in a group) and writes them back with the rest, where, moved by
    // the groups the program rewrites (the art folders), they come to stand
    // in other groups and are read there.
    wxMemoryInputStream empty(nullptr, 0);
    auto config = std::make_unique<wxFileConfig>(empty, wxConvUTF8);
    read.SetExpandEnvVars(false);
    CopyGroup(read, *config, wxString());
    config->SetPath(wxS("/"));
    return config;
}

wxString DescribeDroppedConfigLines(const wxString& path, const std::vector<size_t>& droppedLines)
{
    if (droppedLines.empty())
        return wxString();
    wxString lines;
    for (size_t i = 0; i < droppedLines.size() && i < kLinesNamed; ++i)
        lines += (i == 0 ? wxString() : wxString(wxS(", "))) + wxString::Format(wxS("%zu"), droppedLines[i]);
    if (droppedLines.size() > kLinesNamed)
        lines += wxString::Format(_(" and %zu more"), droppedLines.size() - kLinesNamed);
    return wxString::Format(wxPLURAL("The settings file \"%s\" is damaged: line %s could not be read and was left "
                                     "out, and the setting it held is at its default. Every other setting of the "
                                     "file was read and is kept.",
                                     "The settings file \"%s\" is damaged: lines %s could not be read and were "
                                     "left out, and the settings they held are at their defaults. Every other "
                                     "setting of the file was read and is kept.",
                                     droppedLines.size()),
                            path, lines);
}

wxString DescribeUnreadableConfigFile(const wxString& path)
{
    return wxString::Format(_("The settings file \"%s\" could not be read: every setting is at its default. The file "
                              "is left as it is: the settings of this session are kept until the program ends and "
                              "are not written to it."),
                            path);
}
