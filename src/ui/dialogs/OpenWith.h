#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <vector>

class QListWidget;

// Asks which program opens a stored file: one of the programs of the desktop that take its
// type (the default one first), or the internal text viewer, which is always the last line.
// Made for one showing; the caller fills it, shows it and reads Chosen() after OK.
class TOpenWith : public QDialog {
    Q_OBJECT

public:
    struct TChoice {
        QString Name;
        QIcon Icon;
    };

    TOpenWith(const QString& fileName, const QString& typeName,
              const std::vector<TChoice>& programs, QWidget* parent = nullptr);

    // The row chosen: a program's index, or ProgramCount() for the internal viewer.
    int Chosen() const;
    int ProgramCount() const { return programCount_; }

private:
    QListWidget* lbPrograms;
    int programCount_;
};
