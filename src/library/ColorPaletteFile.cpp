/*
 * Keeps each colour palette in an XML archive of its own and moves whole folders of them into and
 * out of a store. The store holds names and palettes in two lists matched by index, so every
 * insertion or move has to be made in both. Loading notes the files that could not be read under
 * their paths; saving looks those notes up and leaves such files alone, and deleting a file drops
 * its note. Paths for saving, deleting and looking up problems all come from ColorPalettePath,
 * which keeps the notes findable.
 */
#include "library/ColorPaletteFile.h"

#include "library/FileStem.h"
#include "records/DataFileProblems.h"
#include "records/MapArchive.h"
#include "render/BitmapTasks.h"
#include "render/FolderListing.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

const wchar_t* const kDefaultPaletteFile = L"My Palette.qlcps";
const wchar_t* const kPaletteExtension = L".qlcps";

namespace {

// Threads that read a folder's palette files at once.
constexpr int kPaletteReaders = 8;

}  // namespace

// Only an archive that fails to open fills the error. One that opens with values missing still
// counts as read, and ReadColorPalette makes up the rest.
ColorPalette ReadColorPaletteFile(const wxString& path, wxString* error)
{
    CMapArchive archive(path, MAP_FILE_XML, false);
    if (!archive.IsOk()) {
        // Not even an archive: nothing of it is a palette.
        if (error)
            *error = archive.GetError();
        (void)archive.Close();
        return ColorPalette();
    }
    ColorPalette colors = ReadColorPalette(archive);
    (void)archive.Close();
    return colors;
}

// The palette has as many entries as the count says, even when colours are missing. With a count
// of 5 and the third colour missing, entries 0 and 1 are read and entries 2 to 4 become
// 0xFF000000. Without a count the palette is empty.
ColorPalette ReadColorPalette(CMapArchive& archive)
{
    ColorPalette colors;
    int32_t count = 0;
    if (!archive.ReadInt(PropertyKey::Size, count))
        count = 0;
    // The count comes from the file and sizes both the reservation and the loop: a negative one
    // becomes 0, a huge one kMaxPaletteColors.
    count = std::clamp(count, int32_t(0), int32_t(kMaxPaletteColors));
    colors.reserve(size_t(count));
    // Once a value is missing the rest are too: the reads stop there.
    bool reading = true;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t color = 0xFF000000u;
        if (reading && !archive.ReadUInt(PropertyKey::Color, color)) {
            // Set again in case the failed read changed the variable.
            color = 0xFF000000u;
            reading = false;
        }
        colors.push_back(color);
    }
    return colors;
}

bool WriteColorPaletteFile(const wxString& path, const ColorPalette& colors, wxString* error)
{
    CMapArchive archive(path, MAP_FILE_XML, true);
    // The count goes first because ReadColorPalette needs it before it can read any colour.
    archive.WriteInt(PropertyKey::Size, int32_t(colors.size()));
    for (uint32_t color : colors)
        archive.WriteUInt(PropertyKey::Color, color);
    // The single writes are not checked; the result of closing decides whether the file counts as
    // written.
    if (archive.Close())
        return true;
    if (error) {
        *error = archive.GetError();
        // A message that already names the file is passed on as it is; any other is put behind a
        // sentence that names it, so a list of failures shows which file each belongs to.
        if (!error->Contains(path))
            *error = wxString::Format(_("The palette file %s could not be written."), path) +
                     (error->empty() ? wxString() : wxS(" ") + *error);
    }
    return false;
}

// Accepts a name with or without the extension: "Sea" and "Sea.qlcps" both give "Sea.qlcps". Only
// the part from the last dot is compared, and case counts, so "v1.2" becomes "v1.2.qlcps".
wxString ColorPalettePath(const wxString& folder, const wxString& name)
{
    const wxString extension(kPaletteExtension);
    const int dot = name.Find('.', true);
    const bool hasExtension = dot != wxNOT_FOUND && name.Mid(size_t(dot)) == extension;
    return JoinFolderPath(folder, (hasExtension ? name.Left(size_t(dot)) : name) + extension);
}

wxString ColorPaletteName(const wxString& path)
{
    return NameWithoutExtension(path);
}

bool IsColorPaletteFile(const wxString& path)
{
    return path.EndsWith(kPaletteExtension);
}

std::vector<wxString> ListColorPaletteFiles(const wxString& folder)
{
    std::vector<wxString> paths = ListFolderFiles(folder);
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const wxString& path) { return !IsColorPaletteFile(path); }),
                paths.end());
    const auto byDefault = std::find(paths.begin(), paths.end(), JoinFolderPath(folder, kDefaultPaletteFile));
    // Moves the default file to the front and keeps the others in their order.
    if (byDefault != paths.end())
        std::rotate(paths.begin(), byDefault, byDefault + 1);
    return paths;
}

// Can be called for several folders in turn on the same store. A name already there keeps its
// place and gets the palette of the later folder.
void LoadColorPaletteFolder(const wxString& folder, CColorPaletteStore& store)
{
    const std::vector<wxString> paths = ListColorPaletteFiles(folder);
    // The files are read side by side (each read touches only its own
    // archive and result), then taken in loading order.
    std::vector<ColorPalette> read(paths.size());
    std::vector<wxString> problems(paths.size());
    // Each task writes only to the slots of its own index, so no lock is needed. The loop below
    // relies on all reads being finished here.
    RunBitmapTasks(int(paths.size()), kPaletteReaders, [&](int i, int /*slot*/) {
        read[size_t(i)] = ReadColorPaletteFile(paths[size_t(i)], &problems[size_t(i)]);
    });
    for (size_t i = 0; i < paths.size(); ++i) {
        // A file that reads well now loses any earlier note, so it can be saved again. An
        // unreadable one still enters the store, with an empty palette, and its note keeps
        // SaveColorPalettes from writing that over the file.
        if (problems[i].empty())
            ForgetUnreadableDataFile(paths[i]);
        else
            NoteUnreadableDataFile(paths[i], problems[i]);
        const wxString name = ColorPaletteName(paths[i]);
        ColorPalette palette = std::move(read[i]);
        const auto same = std::find(store.Names.begin(), store.Names.end(), name);
        if (same != store.Names.end()) {
            store.Palettes[size_t(same - store.Names.begin())] = std::move(palette);
            continue;
        }
        store.Names.push_back(name);
        store.Palettes.push_back(std::move(palette));
    }
    // The default palette comes first of all the folders'.
    const auto named = std::find(store.Names.begin(), store.Names.end(), ColorPaletteName(kDefaultPaletteFile));
    if (named == store.Names.end())
        return;
    // The same offset turns both lists, which keeps each palette beside its name: A, B, My Palette
    // becomes My Palette, A, B.
    const ptrdiff_t at = named - store.Names.begin();
    std::rotate(store.Names.begin(), named, named + 1);
    std::rotate(store.Palettes.begin(), store.Palettes.begin() + at, store.Palettes.begin() + at + 1);
}

// One failure does not stop the rest: each palette that could not be saved adds a message, and an
// empty result means none failed.
std::vector<wxString> SaveColorPalettes(const wxString& folder, const std::vector<ColorPalette>& palettes,
                                        const std::vector<wxString>& names)
{
    std::vector<wxString> failures;
    if (!wxDirExists(folder)) {
        // Silences the library's own message if the folder cannot be made; what the caller gets to
        // see are the failures of the files below.
        wxLogNull quiet;
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    }
    const size_t count = std::min(palettes.size(), names.size());
    for (size_t i = 0; i < count; ++i) {
        const wxString path = ColorPalettePath(folder, names[i]);
        if (!GetUnreadableDataFileReason(path).empty()) {
            failures.push_back(
                wxString::Format(_("The palette file %s is not written over: it could not be read."), path));
            continue;
        }
        wxString error;
        if (!WriteColorPaletteFile(path, palettes[i], &error))
            failures.push_back(error);
    }
    return failures;
}

// The first existing file decides, the user's folder before the others in their given order. If
// that file was readable the answer is empty, even when a later folder holds an unreadable one of
// the same name.
wxString ColorPaletteProblem(const wxString& name, const wxString& userFolder,
                             const std::vector<wxString>& otherFolders)
{
    const auto exists = [](const wxString& path) {
        struct stat st;
        const wxScopedCharBuffer file = path.fn_str();
        // lstat does not follow links, so a link whose target is gone still counts as an existing
        // file.
        return file.data() && lstat(file.data(), &st) == 0;
    };
    if (!userFolder.empty() && exists(ColorPalettePath(userFolder, name)))
        return GetUnreadableDataFileReason(ColorPalettePath(userFolder, name));
    for (const wxString& folder : otherFolders)
        if (exists(ColorPalettePath(folder, name)))
            return GetUnreadableDataFileReason(ColorPalettePath(folder, name));
    return wxString();
}

bool RemoveColorPaletteFile(const wxString& folder, const wxString& name, wxString* error)
{
    const wxString path = ColorPalettePath(folder, name);
    const wxScopedCharBuffer file = path.fn_str();
    // A file that is already gone counts as deleted. Its note goes too, or a new palette of that
    // name would be refused by SaveColorPalettes.
    if (std::remove(file.data()) == 0 || errno == ENOENT) {
        ForgetUnreadableDataFile(path);
        return true;
    }
    if (error)
        *error = wxString::Format(_("The palette file %s could not be deleted: %s"), path,
                                  wxString::FromUTF8(std::strerror(errno)));
    return false;
}

wxString CheckNewPaletteName(const wxString& name, const std::vector<wxString>& names)
{
    if (IsSafeFileStem(name))
        return FileStemMessage(name);
    // Names are compared as the files they would become, so "Sea.qlcps" clashes with an existing
    // "Sea".
    const wxString file = ColorPalettePath(wxString(), name);
    for (const wxString& existing : names)
        if (ColorPalettePath(wxString(), existing) == file)
            return wxString::Format(_("A palette named %s already exists. Please choose another name."),
                                    ColorPaletteName(file));
    return wxString();
}

// The search starts at 1, so a new palette never takes the place of the first entry, where loading
// puts the default. For My Palette, A, C the name B gives 2 and D gives 3, the end. An empty list
// gives 0.
size_t NewPaletteIndex(const std::vector<wxString>& names, const wxString& name)
{
    for (size_t i = 1; i < names.size(); ++i)
        if (name.compare(names[i]) < 0)
            return i;
    return names.size();
}
