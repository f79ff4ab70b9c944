/*
 * Cuts text at grapheme boundaries, so an emoji made of several code units is kept whole or left
 * out.
 */
#include "online/client/ChatText.h"

#include <QTextBoundaryFinder>

namespace ChatText {

QString firstCharacters(const QString& text, qsizetype count)
{
    if (count <= 0)
        return {};
    if (text.size() <= count) // a cluster is at least one code unit
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype seen = 0; seen < count; ++seen) {
        const qsizetype next = finder.toNextBoundary();
        // No boundary is left, so the text has fewer clusters than asked for.
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

} // namespace ChatText
