#pragma once

#include "engine/Archiver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QCommandLineParser;
class TActionProgress;

// The jobs a file manager's menu asks of quenvar: extract archives here or into a folder,
// add files to an archive, or compress them into a new one. Each runs without the main
// window: a progress window and the questions the job needs (a key, a file to replace, the
// new archive's name), and the output log only when something went wrong. The result is
// zyk's exit status.
class TFileManagerAction {
public:
    enum class TMode { ExtractHere, ExtractTo, AddTo, Compress };
    struct TRequest {
        TMode Mode = TMode::ExtractHere;
        QString Target; // the folder of ExtractTo (empty: ask), the archive of AddTo
        QStringList Files;
    };

    explicit TFileManagerAction(TRequest request);
    virtual ~TFileManagerAction();
    TFileManagerAction(const TFileManagerAction&) = delete;
    TFileManagerAction& operator=(const TFileManagerAction&) = delete;

    // Does the job; zyk's exit status.
    int Run();
    // What went wrong, as the output log has it.
    const QStringList& Log() const { return log_; }

    // The options of the jobs, for the program's help.
    static void AddOptions(QCommandLineParser& parser);
    // The job the command line asks for; nullopt when it asks for none. error: why a
    // command line that names a job cannot be done (the job is then nullopt too).
    static std::optional<TRequest> Parse(const QStringList& arguments, QString& error);

protected:
    struct TNewArchive {
        QString Name;
        bool Encrypt = false;
    };
    // The questions, answered by the user here and by tests otherwise; nullopt or empty
    // when cancelled.
    virtual std::optional<TNewArchive> AskNewArchive(const QString& proposed);
    virtual QString AskFolder();
    virtual QStringList AskFiles(bool archives);
    // Shown only when something went wrong.
    virtual void ShowLog(const QString& summary);

private:
    int ExtractArchives(const QString& folder);
    int ExtractArchive(const QString& archive, const QString& folder);
    int AddFiles(const QString& archive, const QStringList& files, bool encrypt);
    // Opens the archive; an exit status other than 0 after reporting why it cannot be used.
    int Open(TArchiver& archiver, const QString& archive, bool forChange);
    int RunOperation(TArchiver& archiver, const QString& archive,
                     const std::function<void()>& operation);
    void Connect(TArchiver& archiver);
    void Report(const QString& file, const QString& reason);

    TRequest request_;
    std::unique_ptr<TActionProgress> progress_;
    QStringList log_;
    int failed_ = 0;
    bool aborted_ = false;
    bool stoppedAfterError_ = false;
};

// The folder "extract here" puts an archive's entries in: the archive's own folder when
// every entry lies under one top-level name, else a new folder named after the archive
// (its name without ".zyk"; " (2)" and on when a file of that name is in the way).
QString ExtractHereFolder(const QString& archive, const QStringList& storedNames);

// A name for a new archive of the files, beside them, that no file has yet.
QString ProposedArchiveName(const QStringList& files);
