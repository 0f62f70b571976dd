#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// What drawing an SVG costs, read from its text before it is ever rendered: the elements drawn
// once every reference is followed. An element that refers to another (a <use>, a fill with
// url(#…)) draws it, with all it holds, once more; a few elements used over and over multiply
// into millions.
namespace SvgCost {
inline constexpr qint64 MostElements = 10000;
// The elements drawn, each reference counted as what it refers to; MostElements + 1 stands for
// anything more. Nothing when a reference leads back to itself; 0 for a document that cannot be
// read (SvgSafety refuses it).
std::optional<qint64> elementsDrawn(const QByteArray& svg);
// "" when drawing the SVG stays within MostElements; otherwise why not (in Japanese).
QString refusal(const QByteArray& svg);
} // namespace SvgCost
