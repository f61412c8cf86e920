/*
 * Strips or doubles the "&" marks of interface texts.
 */
#include "i18n/Accelerators.h"

#include <QRegularExpression>

QString WithoutAccelerators(const QString& text) {
    static const QRegularExpression trailingMark(QStringLiteral("\\s*\\(&[^&]\\)(\\.*:?)\\s*$"));
    QString marked = text;
    // Trailing dots and a colon survive through the captured group: "Save (&S)..." becomes
    // "Save...".
    if (!text.contains(QStringLiteral("&&"))) marked.replace(trailingMark, QStringLiteral("\\1"));
    QString plain;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        // The character after "&" is copied unexamined, so "&&" yields one "&".
        if (marked[i] == u'&' && i + 1 < marked.size())
            ++i;
        else if (marked[i] == u'&')
            continue;
        plain += marked[i];
    }
    return plain;
}

QString EscapedAccelerators(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}
