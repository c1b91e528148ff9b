// One rectangular area of the map, with the scale and the size of the map
// to be made from it: what the new-map-from-area and the export-area
// dialogs edit. A plain value: it checks and computes nothing, and every
// setter stores its value as it comes (limits are the dialogs').
#pragma once

#include <wx/string.h>

class CMapArea {
public:
    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    // The area's left and top edges and its size, map pixels.
    int GetX() const { return m_x; }
    void SetX(int x) { m_x = x; }
    int GetY() const { return m_y; }
    void SetY(int y) { m_y = y; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    // The scale of the result, percent.
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    // The size of the resulting map, pixels.
    int GetMapWidth() const { return m_mapWidth; }
    void SetMapWidth(int width) { m_mapWidth = width; }
    int GetMapHeight() const { return m_mapHeight; }
    void SetMapHeight(int height) { m_mapHeight = height; }

private:
    wxString m_name;
    int m_x = 0;
    int m_y = 0;
    int m_width = 500;
    int m_height = 500;
    float m_scale = 100.0f;
    int m_mapWidth = 500;
    int m_mapHeight = 500;
};
