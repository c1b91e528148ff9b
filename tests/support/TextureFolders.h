// Texture folders of test art for the panels with texture pickers: each
// folder under <art>/Textures with its pictures (grey 8 x 8 PNG files),
// added to the picture library and to the list of texture sets, in order.
#pragma once

#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "ui/TextureSet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qlmtest {

struct TextureFolder {
    const char* name;
    std::vector<std::string> pictures;
};

inline void AddTextureFolders(TempFolder& art, CPictureLibrary& library,
                              std::vector<std::unique_ptr<CTextureSet>>& sets,
                              const std::vector<TextureFolder>& folders)
{
    for (const TextureFolder& folder : folders) {
        for (const std::string& picture : folder.pictures) {
            const std::string path = std::string("Textures/") + folder.name + "/" + picture;
            std::filesystem::create_directories(std::filesystem::path(art.FileBytes(path)).parent_path());
            WritePng(art.File(path), 8, 8, [](int, int) { return 0xFF808080u; });
        }
        const wxString path = art.File(std::string("Textures/") + folder.name);
        library.AddFolder(path);
        auto set = std::make_unique<CTextureSet>();
        set->SetNameFromPath(path);
        set->SetFolderPath(path);
        sets.push_back(std::move(set));
    }
}

}  // namespace qlmtest
