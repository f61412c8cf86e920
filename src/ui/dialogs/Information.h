#pragma once

#include "engine/ArchiveTypes.h"
#include "i18n/TranslatableForm.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class Information;
}

// What the information dialog shows of the open archive besides its header.
struct TArchiveFacts {
    QString FileName; // the archive's full path
    qint64 FileSize = 0;
    int EntryCount = 0;
    int CompressionRatio = 0; // whole percent
    QDateTime Date;
    bool ReadAsSolid = false; // the archive is read as one solid stream
    bool Segmented = false;   // the archive spans several segments
    // How the archive is written and protected, as the header tells.
    QString Format;
    QString Cipher;
    QString KeyDerivation;
};

// The properties of the open archive. The attribute check boxes only display: a click puts
// them back to the archive's value.
//
//     Information->ShowArchive(header, facts);
//     Information->exec();
class TInformation : public TTranslatableForm<QDialog> {
    Q_OBJECT

public:
    // The folder is shortened to this many characters.
    static constexpr int kMaxPathLength = 50;

    explicit TInformation(QWidget* parent = nullptr);
    ~TInformation() override;

    void ShowArchive(const TArchiveHeader& header, const TArchiveFacts& facts);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowAttributes();

    std::unique_ptr<Ui::Information> ui;
    std::uint8_t flags_ = 0;
    bool readAsSolid_ = false;
};
