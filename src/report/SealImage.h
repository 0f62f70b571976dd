#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <chrono>

// The issuer's seal as a file is chosen and as it is printed: a PNG or a self-contained SVG.
namespace SealImage {

inline constexpr qint64 LargestFile = 5 * 1024 * 1024;

struct Chosen {
    QString kind;     // "png" or "svg"; empty when refused
    QByteArray bytes; // what is stored
    QString error;    // why the file was refused (in Japanese)
};

// The file's contents checked: a file over 5 MB, one that is neither a PNG nor an SVG (whatever
// its name), a damaged one, an SVG that reaches outside itself or draws too much, and one that
// takes longer than LongestDrawing to draw are refused. With
// `whiteToTransparent` the light background of a scanned seal is taken out; the result is a PNG.
Chosen choose(const QByteArray& bytes, bool whiteToTransparent);
// The image as PNG bytes.
QByteArray pngOf(const QImage& image);

// The seal ready to print, its longer side `longSidePixels` for an SVG (a PNG keeps its own
// pixels); a null image when the stored seal cannot be used.
QImage render(const QString& kind, const QByteArray& bytes, int longSidePixels = 1200);

// Why a seal is not drawn at all, read from its bytes: an SVG that reaches outside itself or
// draws too much. "" when it may be drawn.
QString refusal(const QString& kind, const QByteArray& bytes);

// How long the user waits for a seal to be drawn at most.
inline constexpr std::chrono::milliseconds LongestDrawing{3000};
// As render, drawn on another thread and waited for at most `bound`: a null image, and `late`
// set, when it takes longer (the drawing then finishes on its own, unused).
QImage renderWithin(const QString& kind, const QByteArray& bytes, int longSidePixels, std::chrono::milliseconds bound,
                    bool* late);

} // namespace SealImage
