#pragma once

#include <QMimeData>
#include <QStringList>

#include <functional>
#include <optional>

// The data of a drag out of the contents list: the URLs of local copies that are made only
// when the drop target first asks for them, so that a cancelled drag extracts nothing. When
// making them fails the target receives no data, which cancels the drop.
class TDropSource : public QMimeData {
    Q_OBJECT

public:
    TDropSource(QStringList paths, std::function<bool()> makeCopies);

    const QStringList& Paths() const { return paths_; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QStringList paths_;
    std::function<bool()> makeCopies_;
    mutable std::optional<bool> made_;
};
