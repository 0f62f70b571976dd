#include "report/SvgCost.h"

#include "domain/AmountText.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace SvgCost {

namespace {

struct Element {
    QList<qsizetype> children;
    QStringList references; // ids of elements it draws again
};

// The ids that `text` refers to with url(#id). Takes a QString: matching a view has other names
// before and after Qt 6.5.
void addUrlReferences(const QString& text, QStringList& references)
{
    static const QRegularExpression url(QStringLiteral(R"(url\s*\(\s*['"]?\s*#([^'"\s)]+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (auto it = url.globalMatch(text); it.hasNext();)
        references.append(it.next().captured(1));
}

// Every element of the document in the order it starts (the root first), and the elements by id.
// Nothing for a document that cannot be read.
std::optional<QList<Element>> elementsOf(const QByteArray& svg, QHash<QString, qsizetype>& byId)
{
    QXmlStreamReader xml(svg);
    QList<Element> elements;
    QList<qsizetype> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Element element;
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const QStringView value = attribute.value().trimmed();
                if (attribute.name() == QLatin1String("href") && value.startsWith(QLatin1Char('#')))
                    element.references.append(value.sliced(1).toString());
                else
                    addUrlReferences(value.toString(), element.references);
            }
            const qsizetype index = elements.size();
            if (!open.isEmpty())
                elements[open.last()].children.append(index);
            if (const QString id = xml.attributes().value(QLatin1String("id")).toString(); !id.isEmpty())
                byId.insert(id, index);
            elements.append(element);
            open.append(index);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters: // a style sheet's url(#…)
            if (!open.isEmpty())
                addUrlReferences(xml.text().toString(), elements[open.last()].references);
            break;
        default:
            break;
        }
    }
    if (xml.hasError() || elements.isEmpty())
        return std::nullopt;
    return elements;
}

} // namespace

std::optional<qint64> elementsDrawn(const QByteArray& svg)
{
    QHash<QString, qsizetype> byId;
    const std::optional<QList<Element>> read = elementsOf(svg, byId);
    if (!read)
        return 0;
    const QList<Element>& elements = *read;
    // What each element draws: itself, its children, and what it refers to. Worked out depth
    // first without recursion, as a document may nest deeply; an element met again while its
    // own count is under way refers back to itself.
    const auto drawnBy = [&elements, &byId](qsizetype index) {
        QList<qsizetype> next = elements.at(index).children;
        for (const QString& id : elements.at(index).references)
            if (const auto found = byId.constFind(id); found != byId.cend())
                next.append(*found);
        return next;
    };
    enum class State : quint8 { New, Counting, Counted };
    QList<State> state(elements.size(), State::New);
    QList<qint64> drawn(elements.size(), 0);
    struct Step {
        qsizetype element;
        QList<qsizetype> next;
        qsizetype done = 0;
    };
    QList<Step> path{{0, drawnBy(0)}};
    state[0] = State::Counting;
    while (!path.isEmpty()) {
        if (path.last().done < path.last().next.size()) {
            const qsizetype to = path.last().next.at(path.last().done++);
            if (state.at(to) == State::Counting)
                return std::nullopt;
            if (state.at(to) == State::New) {
                state[to] = State::Counting;
                path.append({to, drawnBy(to)});
            }
            continue;
        }
        const Step step = path.takeLast();
        qint64 total = 1;
        for (const qsizetype to : step.next)
            total = std::min(MostElements + 1, total + drawn.at(to));
        drawn[step.element] = total;
        state[step.element] = State::Counted;
    }
    return drawn.at(0);
}

QString refusal(const QByteArray& svg)
{
    const std::optional<qint64> drawn = elementsDrawn(svg);
    if (!drawn)
        return QStringLiteral("この SVG ファイルは図形が自分自身を使っている（use などが元の図形に戻る）ため、印影に使えません。");
    if (*drawn > MostElements)
        return QStringLiteral("この SVG ファイルは描く図形が多すぎるため（use などで繰り返すものを含めて %L1 個を超えます）、"
                              "印影に使えません。")
            .arg(MostElements);
    return {};
}

} // namespace SvgCost
