#pragma once

#include <QList>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <optional>

// The data of a drag out of the contents list: the URLs of local copies that are made only
// when the drop target first asks for them, so that a cancelled drag extracts nothing. The
// copies exist, complete, before the target receives a URL. A target may ask after the drag
// loop has ended (the desktop's drag protocol lets it), so the data carries all it needs.
// When making the copies fails the target receives no data, which cancels the drop.
class TDropSource : public QMimeData {
    Q_OBJECT

public:
    using TMakeCopies = std::function<std::optional<QList<QUrl>>()>;
    explicit TDropSource(TMakeCopies makeCopies);

    // Whether the copies have been made (the target asked for the data).
    bool CopiesMade() const { return urls_.has_value(); }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    TMakeCopies makeCopies_;
    mutable std::optional<std::optional<QList<QUrl>>> urls_;
    mutable bool making_ = false;
};
