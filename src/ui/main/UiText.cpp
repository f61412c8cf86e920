/*
 * Turns numbers, dates, stored names and table texts into the text the interface shows. FormatText
 * scans a pattern once from left to right and takes one argument per placeholder through a small
 * table, whose "%.0n" entry uses FormatNumber. The date and time functions split one day count
 * into its whole days and its time of day, and format each by the default locale.
 */
#include "ui/main/UiText.h"

#include "engine/StoredNames.h"
#include "platform/DateTime.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>

QString FormatNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(std::round(value), 'f', 0);
}

namespace {

struct TPlaceholder {
    QStringView Text;
    QString (*Fill)(const QVariant&);
};

const TPlaceholder kPlaceholders[] = {
    {u"%.0n", [](const QVariant& v) { return FormatNumber(v.toDouble()); }},
    {u"%s", [](const QVariant& v) { return v.toString(); }},
    {u"%d", [](const QVariant& v) { return QString::number(v.toLongLong()); }},
};

} // namespace

QString FormatText(const QString& pattern, std::initializer_list<QVariant> args) {
    QString text;
    auto next = args.begin();
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        // Tested before the table, so "%%s" gives "%s" and takes no argument.
        if (rest.startsWith(u"%%")) {
            text += u'%';
            i += 2;
            continue;
        }
        const auto* found =
            std::find_if(std::begin(kPlaceholders), std::end(kPlaceholders),
                         [&](const TPlaceholder& p) { return rest.startsWith(p.Text); });
        // Once the arguments run out, a placeholder is copied character by character like plain
        // text.
        if (found == std::end(kPlaceholders) || next == args.end()) {
            text += pattern[i++];
            continue;
        }
        text += found->Fill(*next++);
        i += found->Text.size();
    }
    return text;
}

namespace {

QDate DateOf(double moment) {
    if (!IsValidDateTime(moment)) moment = 0;
    // Day 0 is 30 December 1899, so 2.5 gives 1 January 1900.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(moment)));
}

QTime TimeOf(double moment) {
    return QTime::fromMSecsSinceStartOfDay(TimeOfDayMSecs(moment));
}

// The locale's long time format names the time zone, which a stored time does not have.
QString LongTimeFormat() {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(u't');
    return format.trimmed();
}

} // namespace

QString FormatShortDate(double moment) {
    return QLocale().toString(DateOf(moment), QLocale::ShortFormat);
}

QString FormatLongTime(double moment) {
    return QLocale().toString(TimeOf(moment), LongTimeFormat());
}

QString FileDialogFilters(const QString& tableText) {
    const QStringList parts = tableText.split(u'|');
    QStringList filters;
    // A last description without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.a;*.b" becomes "*.a *.b", as Qt separates patterns by spaces.
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        filters << (parts[i].contains(shown) ? parts[i] : parts[i] + u' ' + shown);
    }
    return filters.join(QStringLiteral(";;"));
}

QString ShownStoredName(std::string stored) {
    // Done before DisplayText, so that a backslash it writes stays.
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return QString::fromStdString(DisplayText(stored));
}
