#pragma once
#include <QByteArray>

// An SVG small as a file and huge to draw: `times` rectangles (`rectangle` gives their place
// and size) in a group, a group using that one `times` times, and so on, `levels` groups deep,
// the last one drawn once. No outside reference: only counting what it draws finds it out.
inline QByteArray fannedOutSvg(int levels, int times, const QByteArray& rectangle = "width='100' height='100'")
{
    QByteArray inside = "<defs><g id='g0'>";
    for (int i = 0; i < times; ++i)
        inside += "<rect " + rectangle + " fill='red'/>";
    inside += "</g>";
    for (int level = 1; level < levels; ++level) {
        inside += "<g id='g" + QByteArray::number(level) + "'>";
        for (int i = 0; i < times; ++i)
            inside += "<use xlink:href='#g" + QByteArray::number(level - 1) + "'/>";
        inside += "</g>";
    }
    inside += "</defs><use xlink:href='#g" + QByteArray::number(levels - 1) + "'/>";
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 100 100'>" +
           inside + "</svg>";
}
