#include "ui/main/DropSource.h"

#include "ui/main/ScopeGuards.h"

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

} // namespace

TDropSource::TDropSource(TMakeCopies makeCopies) : makeCopies_(std::move(makeCopies)) {}

QStringList TDropSource::formats() const {
    return {kUriList};
}

bool TDropSource::hasFormat(const QString& mimeType) const {
    return mimeType == kUriList;
}

QVariant TDropSource::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != kUriList) return {};
    // Targets may ask several times: the copies are made once. A request that comes while
    // they are being made (the extraction lets window events through) gets nothing yet.
    if (making_) return {};
    if (!urls_) {
        making_ = true;
        const TFinally made([this] { making_ = false; });
        urls_ = makeCopies_();
    }
    if (!*urls_) return {};
    QVariantList urls;
    for (const QUrl& url : **urls_)
        urls << url;
    return urls;
}
