// The plain types of the GDI+ interface: numbers, colours (ARGB), points,
// sizes and rectangles, colour matrices, bitmap lock data, the enumerations
// and status codes, and the opaque handles of the library's objects. Code
// that only passes these values around includes this header, not the flat
// function declarations (GdiPlusFlat.h, for the layer's own use) or the
// wrapper classes (GdiPlus.h).
//
// Layout follows the library's ABI:
//   - WCHAR is 16-bit (wchar_t is 32-bit on Linux): strings go through
//     CUtf16Buffer;
//   - BOOL is int;
//   - BitmapData is larger than the classic 32-byte layout (the library writes
//     88 bytes), so ours carries private room after the public fields.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Gdiplus {

typedef float REAL;
typedef int INT;
typedef unsigned int UINT;
typedef int BOOL;
// Alpha is the top byte, then red, green and blue: 0xFF0000FF is opaque blue. In memory on a
// little-endian machine the bytes run blue, green, red, alpha.
typedef uint32_t ARGB;
typedef uint16_t WCHAR;
typedef unsigned char BYTE;
typedef uint16_t LANGID;
typedef int PixelFormat;
typedef UINT GraphicsState;
typedef UINT GraphicsContainer;

// The numbers are shared with the library, which returns them from its flat functions, so they
// must not be renumbered. Success is zero: a status used as a condition is true on failure.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
    ProfileNotFound = 21
};
typedef Status GpStatus;

// Two nested circles drawn in the same direction show the difference: Alternate leaves the inner
// one as a hole, Winding fills it.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
// The last two are mirror images. With 0 to 10 as the existing area and 5 to 15 as the new one,
// Exclude leaves 0 to 5 and Complement leaves 10 to 15.
enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5
};
// Prepend applies the new transform before the existing one. On a matrix that scales by 2, a
// prepended move by 10 takes x = 0 to 20, an appended one takes it to 10.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4
};
// A point is 1/72 inch and a document unit 1/300 inch, so 12 points at 96 dots per inch are 16
// pixels.
enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6
};
// The low three bits hold the kind of point and the higher ones are flags: 0x83 is a Bezier point
// that closes its figure. Mask before comparing, above all for Start, which is zero and cannot be
// tested as a bit.
enum PathPointType {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
    PathPointTypeBezier3 = 3
};
enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    // Shares its value with SmoothingModeAntiAlias, so a switch cannot have a case for both.
    SmoothingModeAntiAlias8x4 = 4,
    SmoothingModeAntiAlias8x8 = 5
};
enum PixelOffsetMode {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault = 0,
    PixelOffsetModeHighSpeed = 1,
    PixelOffsetModeHighQuality = 2,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4
};
enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7
};
// SourceCopy replaces the pixel with its alpha instead of blending: a half-transparent colour
// drawn over an opaque pixel leaves that pixel half transparent.
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum CompositingQuality {
    CompositingQualityInvalid = -1,
    CompositingQualityDefault = 0,
    CompositingQualityHighSpeed = 1,
    CompositingQualityHighQuality = 2,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4
};
enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};
// Values from 0x10 to 0x14 are the anchor caps; the plain caps stay below that bit.
enum LineCap {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xff
};
// The numbers match the LineCap values of the same shapes; 1, the square cap there, has no dash
// counterpart.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum DashStyle {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5
};
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
// Values 0 to 4 match BrushType number for number, so a change to one enumeration must be made in
// the other.
enum PenType {
    PenTypeSolidColor = 0,
    PenTypeHatchFill = 1,
    PenTypeTextureFill = 2,
    PenTypePathGradient = 3,
    PenTypeLinearGradient = 4,
    PenTypeUnknown = -1
};
enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4
};
// These are bits: BoldItalic is Bold | Italic. Other mixes have no name, such as bold underlined,
// which is 1 | 4 = 5, and need a cast from int in C++.
enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringTrimming {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5
};
// Flags to be joined with |, which gives an int rather than this type.
enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x0001,
    StringFormatFlagsDirectionVertical = 0x0002,
    StringFormatFlagsNoFitBlackBox = 0x0004,
    StringFormatFlagsDisplayFormatControl = 0x0020,
    StringFormatFlagsNoFontFallback = 0x0400,
    StringFormatFlagsMeasureTrailingSpaces = 0x0800,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsLineLimit = 0x2000,
    StringFormatFlagsNoClip = 0x4000
};
// A run of characters whose box MeasureCharacterRanges reports.
struct CharacterRange {
    INT First = 0;
    INT Length = 0;
};
enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4
};
enum ColorMatrixFlags {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2
};
// Bits that can be joined. With UserInputBuf the caller provides the pixel memory, and must set
// Scan0 and Stride in the BitmapData before locking.
enum ImageLockMode {
    ImageLockModeRead = 0x0001,
    ImageLockModeWrite = 0x0002,
    ImageLockModeUserInputBuf = 0x0004
};

// Pixel formats (index | bits per pixel << 8 | flags).
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
// By the layout above, 0x0026200A has index 0x0A and 0x20 = 32 bits per pixel, and has the
// PixelFormatAlpha bit set.
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
// Colour channels are stored multiplied by alpha, so none exceeds it: half-transparent white is
// 0x80808080.
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
// This and PixelFormatAlpha are single flags to test with &, not whole formats; their
// bits-per-pixel byte is zero.
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;

// GpPointF is this same type, so arrays of it go to the library as they are. The two floats must
// stay first, in this order and alone; the same holds for the other point and rectangle types with
// a Gp name.
struct PointF {
    REAL X = 0;
    REAL Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    // An exact comparison without tolerance; a point with a NaN coordinate does not even equal
    // itself.
    bool Equals(const PointF& o) const { return X == o.X && Y == o.Y; }
    bool operator==(const PointF& o) const { return Equals(o); }
    PointF operator+(const PointF& o) const { return PointF(X + o.X, Y + o.Y); }
    PointF operator-(const PointF& o) const { return PointF(X - o.X, Y - o.Y); }
};

struct Point {
    INT X = 0;
    INT Y = 0;
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
    bool operator==(const Point& o) const { return X == o.X && Y == o.Y; }
};

struct SizeF {
    REAL Width = 0;
    REAL Height = 0;
    SizeF() = default;
    SizeF(REAL w, REAL h) : Width(w), Height(h) {}
};

struct RectF {
    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    // A negative width or height counts as empty too, but a NaN does not, since comparisons with
    // it are false.
    bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not. With X = 0
    // and Width = 10, x = 0 is inside and x = 10 is not, so rectangles side by side share no
    // point.
    bool Contains(REAL x, REAL y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    bool Contains(const PointF& p) const { return Contains(p.X, p.Y); }
    bool Equals(const RectF& o) const
    {
        return X == o.X && Y == o.Y && Width == o.Width && Height == o.Height;
    }
    bool operator==(const RectF& o) const { return Equals(o); }
    // Moves each side out by the given amount: X = 10, Width = 20 with dx = 3 becomes X = 7, Width
    // = 26. Negative amounts shrink it without a floor: dx = -15 gives Width = -10.
    void Inflate(REAL dx, REAL dy)
    {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    void Offset(REAL dx, REAL dy)
    {
        X += dx;
        Y += dy;
    }
    // The comparisons are strict, so rectangles that merely touch do not intersect: 0 to 10 and 10
    // to 20 give false.
    bool IntersectsWith(const RectF& o) const
    {
        return GetLeft() < o.GetRight() && GetTop() < o.GetBottom() && GetRight() > o.GetLeft() &&
               GetBottom() > o.GetTop();
    }
    static bool Union(RectF& out, const RectF& a, const RectF& b);
    static bool Intersect(RectF& out, const RectF& a, const RectF& b);
};

struct Rect {
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
};

// A colour is a row (r, g, b, a, 1) multiplied by the matrix, so the fifth row is added: m[4][0] =
// 0.1 raises red by 0.1. There are no default values, so a local one must be filled before use.
struct ColorMatrix {
    REAL m[5][5];
};

// Layout the library writes through GdipBitmapLockBits: the public fields
// followed by private state (88 bytes in all on 64-bit Linux).
struct BitmapData {
    UINT Width;
    UINT Height;
    // Bytes from one row to the next, padding included and possibly negative. Row y starts y *
    // Stride bytes from Scan0, so step through a byte pointer and do not work it out from Width.
    INT Stride;
    // The type is written with its namespace because the field has the same name.
    Gdiplus::PixelFormat PixelFormat;
    void* Scan0;
    uintptr_t Reserved;
    // The fields above take 32 bytes on 64-bit Linux, so this makes 96 and covers the 88 the
    // library writes. Without it a lock would overwrite whatever lies behind the object.
    unsigned char LibraryPrivate[64];
};
static_assert(sizeof(BitmapData) >= 88, "the library writes 88 bytes of BitmapData");

// The palette of an indexed image: Count entries follow the header.
struct ColorPalette {
    UINT Flags;
    UINT Count;
    // Stands for Count entries, so the memory must be sized by hand: 256 colours need 8 + 256 * 4
    // = 1032 bytes. Copying the struct by value takes only the first entry.
    ARGB Entries[1];
};

struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = 0;
    BOOL SuppressExternalCodecs = 0;
};
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// 16 bytes without padding. The first three fields are numbers in the machine's byte order, the
// last eight are plain bytes.
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID CLSID;

// Strings are 16-bit here (the library's WCHAR).
struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    // The strings lie in the same buffer as the array the library fills, so they are valid only as
    // long as that buffer, which must have the byte size the library asks for.
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    uint32_t Flags;
    uint32_t Version;
    uint32_t SigCount;
    uint32_t SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

struct EncoderParameter {
    GUID Guid;
    // Counts values of the given Type, not bytes.
    uint32_t NumberOfValues;
    uint32_t Type;
    // Points to the caller's memory, which must stay alive until the save call returns.
    void* Value;
};
struct EncoderParameters {
    UINT Count;
    // Room for one parameter; more need a larger allocation with Count set to match.
    EncoderParameter Parameter[1];
};
// The JPEG encoder's quality parameter (one long value, 0 to 100).
inline constexpr GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
// This long is 32 bits wide, unlike C++ long on 64-bit Linux, so Value must point to a 32-bit
// integer.
constexpr uint32_t EncoderParameterValueTypeLong = 4;

// The handles are declared but not defined here: code can pass pointers to them, but must create
// and free the objects through the library's functions.
struct GpGraphics;
struct GpPath;
struct GpPathIterator;
struct GpRegion;
struct GpMatrix;
struct GpPen;
struct GpBrush;
struct GpCustomLineCap;
struct GpImage;
struct GpImageAttributes;
struct GpFontFamily;
struct GpFont;
struct GpFontCollection;
struct GpStringFormat;
// The aliases from here to GpAdjustableArrowCap name the same types, so no cast is needed between
// them. The compiler will not notice a solid brush passed where a path gradient is expected.
typedef GpImage GpBitmap;
typedef GpBrush GpSolidFill;
typedef GpBrush GpTexture;
typedef GpBrush GpLineGradient;
typedef GpBrush GpPathGradient;
typedef GpCustomLineCap GpAdjustableArrowCap;
typedef PointF GpPointF;
typedef Point GpPoint;
typedef RectF GpRectF;
typedef Rect GpRect;
typedef FillMode GpFillMode;
typedef Unit GpUnit;
typedef MatrixOrder GpMatrixOrder;
typedef WrapMode GpWrapMode;
typedef LineCap GpLineCap;
typedef DashCap GpDashCap;
typedef LineJoin GpLineJoin;
typedef DashStyle GpDashStyle;
typedef PenType GpPenType;
typedef BrushType GpBrushType;
// Called by the library during an image draw with the caller's own pointer; a nonzero result stops
// the drawing.
typedef BOOL (*DrawImageAbort)(void*);

}  // namespace Gdiplus
