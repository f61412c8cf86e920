/*
 * Offers a drag as a list of file URLs: retrieveData runs the callback on the first request,
 * remembers its outcome, failure included, and builds the URLs from the paths given at
 * construction.
 */
#include "ui/main/DropSource.h"

#include <QUrl>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

} // namespace

TDropSource::TDropSource(QStringList paths, std::function<bool()> makeCopies)
    : paths_(std::move(paths)), makeCopies_(std::move(makeCopies)) {}

QStringList TDropSource::formats() const {
    return {kUriList};
}

bool TDropSource::hasFormat(const QString& mimeType) const {
    return mimeType == kUriList;
}

QVariant TDropSource::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != kUriList) return {};
    // Targets may ask several times: the copies are made once.
    if (!made_) made_ = makeCopies_();
    if (!*made_) return {};
    QVariantList urls;
    QStringList seen;
    for (const QString& path : paths_) {
        // Entries with the same file name share one copy path, which is listed once.
        if (seen.contains(path)) continue;
        seen << path;
        urls << QUrl::fromLocalFile(path);
    }
    return urls;
}
