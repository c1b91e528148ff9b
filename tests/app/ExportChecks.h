// What the first-use tests check of an exported map file.
#pragma once

#include <tinyxml2.h>

#include <string>
#include <vector>

namespace qlmtest::firstuse {

// The path elements of an SVG document, at any depth.
inline int CountSvgPaths(const tinyxml2::XMLDocument& svg)
{
    int paths = 0;
    std::vector<const tinyxml2::XMLElement*> open;
    if (svg.RootElement())
        open.push_back(svg.RootElement());
    while (!open.empty()) {
        const tinyxml2::XMLElement* e = open.back();
        open.pop_back();
        paths += std::string(e->Name()) == "path";
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            open.push_back(c);
    }
    return paths;
}

}  // namespace qlmtest::firstuse
