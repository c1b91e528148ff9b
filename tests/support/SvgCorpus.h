// A corpus of SVG files not made here: icons of the icon themes that the
// test set-up installs (tools/packages.txt), and their renderings by the
// reference renderer (rsvg-convert), made at test time and kept in a folder
// of the build (never committed). Shared by the corpus test, the SVG fuzz
// target and the SVG benchmark.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace qlmtest {

struct SvgCorpusFile {
    std::string source;  // the theme
    std::string path;
};

struct SvgCorpusSource {
    const char* name;
    const char* folder;
    size_t every;  // every n-th file, in name order
};

// Where the corpus comes from: all of one theme's scalable icons, and every
// n-th of the others' (regular files only: the themes link many names to
// one file), about 1,300 in all.
inline const std::vector<SvgCorpusSource>& SvgCorpusSources()
{
    static const std::vector<SvgCorpusSource> sources = {
        {"tango", "/usr/share/icons/Tango/scalable", 1},
        {"adwaita", "/usr/share/icons/Adwaita/scalable", 4},
        {"breeze", "/usr/share/icons/breeze", 25},
        {"elementary", "/usr/share/icons/elementary", 20},
        {"deepin", "/usr/share/icons/bloom", 30},
        {"papirus", "/usr/share/icons/Papirus", 250},
        {"numix", "/usr/share/icons/Numix", 80},
        {"mate", "/usr/share/icons/mate", 8},
    };
    return sources;
}

// The corpus files, source by source; a source whose folder is missing adds
// nothing (the caller checks the count).
inline std::vector<SvgCorpusFile> SvgCorpus()
{
    namespace fs = std::filesystem;
    std::vector<SvgCorpusFile> out;
    for (const SvgCorpusSource& source : SvgCorpusSources()) {
        std::error_code ec;
        if (!fs::is_directory(source.folder, ec))
            continue;
        std::vector<std::string> files;
        for (auto it = fs::recursive_directory_iterator(source.folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            if (it->is_symlink(ec) || !it->is_regular_file(ec))
                continue;
            if (it->path().extension() == ".svg")
                files.push_back(it->path().string());
        }
        std::sort(files.begin(), files.end());
        for (size_t i = 0; i < files.size(); i += source.every)
            out.push_back({source.name, files[i]});
    }
    return out;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a program (found on the PATH) with the arguments, no shell between;
// its standard output goes to outputFile when one is named. True when it
// ran and exited with 0.
inline bool RunProgram(const std::vector<std::string>& args, const std::string& outputFile = std::string())
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The reference renderer's version line, empty when it is not installed.
inline std::string ReferenceRendererVersion()
{
    const std::string out =
        (std::filesystem::temp_directory_path() / ("qlm-rsvg-version-" + std::to_string(getpid()))).string();
    std::string version;
    if (RunProgram({"rsvg-convert", "--version"}, out))
        version = ReadWholeFile(out);
    std::remove(out.c_str());
    return version;
}

// The reference rendering of an SVG file at width x height (keeping the
// document's proportions within that size when keepAspect), as a PNG file
// in the cache folder, made when it is not there yet. The name depends on
// the file's content, the size and the renderer's version. Empty when the
// renderer failed.
inline std::string ReferenceRendering(const std::string& svgPath, int width, int height, bool keepAspect,
                                      const std::string& cacheFolder, const std::string& version)
{
    std::filesystem::create_directories(cacheFolder);
    const size_t key = std::hash<std::string>()(ReadWholeFile(svgPath) + "\n" + version + "\n" +
                                                std::to_string(width) + "x" + std::to_string(height) +
                                                (keepAspect ? "a" : ""));
    std::ostringstream name;
    name << cacheFolder << "/" << std::hex << key << ".png";
    const std::string png = name.str();
    if (std::filesystem::exists(png))
        return png;
    const std::string partial = png + ".part" + std::to_string(getpid());
    std::vector<std::string> args = {"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height)};
    if (keepAspect)
        args.push_back("-a");
    args.insert(args.end(), {svgPath, "-o", partial});
    if (!RunProgram(args)) {
        std::remove(partial.c_str());
        return std::string();
    }
    std::filesystem::rename(partial, png);
    return png;
}

}  // namespace qlmtest
