// Small helpers shared by the whole program: picture file extensions,
// rounding, truncation and thumbnail sizes.
#pragma once

#include <wx/string.h>

// True for exactly ".png", ".jpg", ".jpeg", ".tiff", ".tif", ".bmp" and
// ".gif" (with the dot, case-sensitive).
bool IsRasterImageExtension(const wxString& extension);
// True for exactly ".svg" and ".svgz" (SVG compressed with gzip).
bool IsSvgExtension(const wxString& extension);
// Whether a file's name ends in ".svg" or ".svgz", in any letter case.
bool IsSvgFileName(const wxString& path);

// Rounds half away from zero (2.5 gives 3, -2.5 gives -3). Values beyond the
// int range saturate; NaN gives 0.
int RoundToInt(double value);
// Truncates toward zero (2.9 gives 2, -2.9 gives -2). Values beyond the int
// range saturate; NaN gives 0.
int TruncToInt(double value);

// Edge of a feature thumbnail in pixels for the preview size setting
// (0 small 44, 1 medium 58, 2 large 88); 0 for any other setting.
int GetPreviewEdge(int previewSize);
