#pragma once

#include "engine/Archiver.h"
#include "i18n/TranslatableForm.h"
#include "platform/SourceFile.h"
#include "ui/main/EntryColumns.h"
#include "ui/main/WindowKey.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ui {
class Main;
}

class QAction;
class QDialog;
class QLineEdit;
class QActionGroup;
class QMenu;
class QScrollBar;
class QTimer;
class QTreeWidgetItem;
class TFileListModel;
class TFileListDelegate;
class TSFXGenerator;

class TAddDropedFiles;
class TExtract;
class TDelete;
class TInformation;
class TConfiguration;
class TEnterCryptKey;
class TSFXConfig;
class THelpOnSFX;
class TArchComment;
class TAdd;
class TSFXComments;
class TView;
class TTextViewer;
class TLastOutput;
class TFilters;
class THelp;
class TAddOptions;
class QDrag;
struct TConfigurationValues;

// The main window: the archive's contents in a sortable list beside a folder tree, the
// menus and tool bar, the status bar and progress panel. It owns the archive component
// for the whole run.
//
// Its members are split over files by concern: MainWindow.cpp (life of the window),
// LongLivedWindows.cpp (the windows it creates at start),
// ContentsList.cpp and FolderTree.cpp (list, tree, status texts), ListColumns.cpp
// (columns, sort orders, font), ArchiveEvents.cpp (the component's events),
// CommandStates.cpp (busy guard, title, enabling).
class TMain : public TTranslatableForm<QMainWindow> {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // The windows that live as long as the program, created once after the main window
    // and reused for every showing.
    struct TWindows {
        TAddDropedFiles* AddDropedFiles = nullptr;
        TExtract* Extract = nullptr;
        TDelete* Delete = nullptr;
        TInformation* Information = nullptr;
        TConfiguration* Configuration = nullptr;
        TEnterCryptKey* EnterCryptKey = nullptr;
        TSFXConfig* SFXConfig = nullptr;
        THelpOnSFX* HelpOnSFX = nullptr;
        TArchComment* ArchComment = nullptr;
        TAdd* Add = nullptr;
        TSFXComments* SFXComments = nullptr;
        TView* View = nullptr;
        TTextViewer* TextViewer = nullptr;
        TLastOutput* LastOutput = nullptr;
        TFilters* Filters = nullptr;
        THelp* fmHelp = nullptr;
    };
    void CreateLongLivedWindows();

    // The arguments the program was started with (without the program's name); the
    // first one names an archive to open once the window runs.
    void SetCommandLine(const QStringList& arguments) { commandLine_ = arguments; }

    // A second start of the program asked this one to come to the front.
    void ActivateFromSecondInstance();
    // A second start handed over an archive: it is opened in place of the open one,
    // after asking to stop a running operation (stopConfirmed: asked already, and the
    // operation is being stopped).
    void OpenFromSecondInstance(const QString& archive, bool stopConfirmed = false);

    // Declared first: the archive component refers to it until its own end.
    std::unique_ptr<TSFXGenerator> SFXGenerator1;
    TArchiver Archiver1;

    // ---- Contents list and folder tree
    void AddListItem(int index);
    void ClearList();
    void ResetTree();
    void ShowFolder(int folder);
    void RefreshFolder();
    void SetTreeVisible(bool visible);
    QString CurrentFolderPath() const;
    void CaptureSelection();
    bool IsSelectedIndex(int index) const;
    static QString FormatSize(std::int64_t n);
    QString SelectionSummary() const;
    void UpdateTotals();
    void UpdateSelectionStatus();
    void ShowProgress(bool on);
    int FolderIdFor(const std::string& storedName);
    int TypeIconFor(const std::string& storedName);

    // ---- Columns and sort orders
    void SetSortColumn(int column);
    void ReSort();
    int SortColumnIndex() const { return SortColumn; }
    bool SortIsAscending() const { return SortAscending; }

    // ---- Status bar
    // Drawn at once unless paintNow is false: then with the next waiting window events.
    void SetStatusText(const QString& text, bool paintNow = true);
    void OnApplicationHint(const QString& hint);

    // ---- Busy guard, title and command states
    bool RefuseWhenBusy();
    void UpdateTitle();
    void UpdateCommandStates();

    // ---- Archive commands
    // Opens the archive, as a whole or (singleSegment) only the segment the name gives.
    void OpenArchiveFile(const QString& name, bool singleSegment = false);
    void AddRecentArchive(const QString& name);
    void RemoveRecentArchive(const QString& name);
    // Whether the add filters let a file of this stored name into the archive.
    bool FilterAccepts(const QString& name) const;
    // The add filters as the filters window sets them: kind 0 requires a match, 1 excludes.
    void SetAddFilters(int kind, const QStringList& masks) {
        FilterKind = kind;
        FilterMasks = masks;
    }
    // What the add filters do, in a sentence for the add dialogs; empty without filters.
    QString ActiveFiltersText() const;
    QStringList ActiveFilterMasks() const;

    // ---- Drag and drop, viewing
    // Files dropped on the window, in drop order.
    void DropFiles(const QStringList& paths);
    void StartDrag();
    void ViewEntry(bool askHow);
    // The focused entry opened with a program the user picks from those that take its type,
    // or with the internal viewer.
    void OpenEntryWith();

protected:
    // Shows a dialog modally and returns its result; tests answer the dialogs here.
    virtual int ExecDialog(QDialog& dialog);
    // Runs a drag out of the list until the target drops or the user cancels.
    virtual Qt::DropAction ExecDrag(QDrag& drag);
    // The archive name chosen in the save or open file dialog; empty on Cancel.
    enum class TArchiveNameDialog { New, Open, OpenSegment };
    virtual QString AskArchiveName(TArchiveNameDialog purpose);

    void LanguageChanged() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Life of the window
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();
    void CloseOnceIdle();
    void FormDestroy();
    void Timer1Timer();
    void ApplyArchiverSettings();
    void ConnectControls();
    void ReadMarkerFiles();
    void CenterTimingWindow();

    // ---- The component's events
    void AssignArchiverEvents();
    void DetachArchiverEvents();
    void Archiver1StartOperation();
    void Archiver1FinishOperation();
    void Archiver1FileProgress(int percent);
    void Archiver1DisplayMessage(const std::string& msg);
    void Archiver1BeforeOpen();
    void Archiver1AfterOpen();
    void Archiver1BeforeClose();
    void Archiver1AfterClose();
    void Archiver1ClearFileList();
    void CleanupTempFiles();
    void SetArchiveCommandsEnabled(bool enabled);
    void Archiver1ShowTiming(TDateTime elapsed, TDateTime remaining);
    void Archiver1Error(const std::exception& e, const TFileEntry& entry);
    void Archiver1Problem(const std::string& file, const std::string& reason);
    void Archiver1FormatChanged();
    void Archiver1EnterCryptKey(std::string& key);
    void Archiver1RequestCryptKey(std::string& key);
    std::string AskKey(const std::string& prompt, const std::string& proposed);
    // Gives the component the key kept for the open archive; false when it must be asked
    // for (none kept, or the kept one was just refused, which the user is told).
    bool HandOverKeptKey(std::string& key);
    void KeepKey(const std::string& key);
    void Archiver1ShowComment(const std::string& comment);
    void Archiver1ExtractFile(const TFileEntry& entry, bool& accept);
    void Archiver1ExtractFileByIndex(int index, bool& accept);
    void Archiver1FileExtracted(const TFileEntry& entry, const std::string& destPath);
    void Archiver1AddFile(TFileEntry& entry, bool& accept);
    void Archiver1DeleteFile(const TFileEntry& entry, bool& accept);
    void Archiver1DeleteFileByIndex(int index, bool& accept);

    // ---- Archive commands
    // Connects a menu item's trigger or a button's click to a handler.
    template <class TSender>
    void Bind(TSender* sender, void (TMain::*handler)()) {
        if constexpr (std::is_base_of_v<QAction, TSender>)
            connect(sender, &QAction::triggered, this, handler);
        else
            connect(sender, &QAbstractButton::clicked, this, handler);
    }
    void ConnectCommands();
    void Newarchive1Click();
    void SetSFXStartComment();
    void Openarchive1Click();
    void Closearchive1Click();
    void Rename1Click();
    void Resetarchive1Click();
    void Deletearchive1Click();
    void Add1Click();
    void Extract1Click();
    void ExtractSelected();
    void Delete1Click();
    // How many entries the delete dialog's choice takes; the selection is captured.
    int EntriesToDelete();
    void Checkintegrity1Click();
    void Action1Click();
    void RecentArchiveClick(QAction* item);
    void DropLastRecentSeparator();
    void btnAbortClick();
    void LoadAddOptions(TAddOptions& controls) const;
    // The format the next add writes: that of the open archive, else the configured one.
    int AddFormat() const;
    void TakeAddOptions(const TAddOptions& controls, const QString& mask);

    // ---- Drag and drop, viewing
    void ConnectViewing();
    void OpenDroppedArchive(const QStringList& paths);
    void lbFilesMouseDown(QPoint at);
    bool lbFilesMouseMove(QPoint at);
    void lbFilesMouseUp();
    void MakeTempFolder();
    QString TempCopyPath(const std::string& storedName);
    // The entries of one drag: where each copy goes and the archive they come from. Copies
    // whose file names collide keep their folders, and the drag offers the top folder.
    struct TDraggedEntry {
        std::string Name;
        int Index = 0;
        bool KeepsFolders = false;
    };
    struct TDragPlan {
        QString Folder;
        std::string Archive;
        std::vector<TDraggedEntry> Entries;
    };
    TDragPlan PlanDrag();
    // Makes the copies of a drag when the target first asks for them, also after the drag
    // loop has ended (the target may ask late); the URLs to offer, or none to cancel the drop.
    std::optional<QList<QUrl>> DropSourceDrop(const TDragPlan& plan);
    void ExtractDragged(const TDragPlan& plan, bool keepingFolders);
    // The entry of this stored name, at the index hint when it is still there.
    int IndexOfEntry(const std::string& name, int hint);
    // When another program changed the open archive since the last operation: reads it again
    // and selects the same entries by name, so that offsets and indexes taken from the list
    // are those of the archive as it is now.
    void ReReadIfChanged();
    void RememberArchiveStamp();
    void UseEntryCopy(const std::function<void(const QString&)>& use);
    void ShowInTextViewer(const QString& copy);
    void ChooseProgramFor(const QString& copy);
    void TranslateOpenWith();
    void WriteLinkTarget(const TFileEntry& entry, const QString& copy);
    bool RunAndWait(const QStringList& command);

    // ---- Information, configuration and self-extractor commands
    void ConnectSettingsCommands();
    void Opensegment1Click();
    void Information1Click();
    int ExecSFXConfig(int captionId, int okId);
    void MakeEXEfile1Click();
    void SFXConfiguration1Click();
    void SetArchiveComment1Click();
    void Configuration1Click();
    void ApplyConfiguration(const TConfigurationValues& values, std::int32_t maxSegmentSize);
    TConfigurationValues CurrentConfiguration() const;
    void Filters1Click();
    void ViewlastOutput1Click();
    void tbAboutClick();
    void ToolButton5Click();
    void ToolButton4Click();

    // ---- Settings of the user, kept between runs
    void LoadSettings();
    bool SaveSettings();
    // Tells the user when the settings could not be written.
    void SaveSettingsReporting();

    // ---- The filter box over the list, the Help menu
    void SetupListFilter();
    bool ListFilterAccepts(const TFileEntry& entry) const;
    void ApplyListFilter();
    void ShowListFilter();
    void HideListFilter();
    void Contents1Click();

    // ---- Contents list and folder tree
    void SetupContentsList();
    void SetupFolderTree();
    QTreeWidgetItem* SelectedNode() const;
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int image,
                             int selectedImage);
    QTreeWidgetItem* FindOrAddTopNode(const QString& text, int image);
    QTreeWidgetItem* FindOrAddChild(QTreeWidgetItem* parent, const QString& text, int image,
                                    int selectedImage);
    int AddFolderPath(QTreeWidgetItem* parent, const QString& path, bool trimHead);
    // The texts of the nodes from the top of the tree down to the selected one.
    QStringList SelectedNodePath() const;
    void SelectNodePath(const QStringList& path);
    QIcon NodeIcon(int image, int selectedImage);
    int ShellIconIndex(const QString& extension);
    std::int64_t ListedSize(int row) const;
    void BuildList(int folder);
    void Selectall1Click();
    void Selectnone1Click();
    void Invertselection1Click();
    void Treeview1Click();
    void Expandall1Click();
    void Collapseall1Click();

    // ---- Columns and sort orders
    void SetupColumns();
    int ColumnWidth(int section) const;
    void SizeColumnsToFont();
    void SortList();
    void UpdateSortIndicator();
    void Originalorder1Click(QAction* item);
    void Font1Click();
    void ReportLongTask(std::uint32_t startTick, int percent, int textId);

    std::unique_ptr<Ui::Main> ui;
    TWindows windows_;
    QStringList commandLine_;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* OpenWith1 = nullptr; // Actions menu and the list's menu: "Open with..."
    QMenu* PopupMenu2 = nullptr;
    QActionGroup* SortItems = nullptr;
    TFileListModel* Files = nullptr;
    TFileListDelegate* FileCells = nullptr;
    std::vector<QIcon> Images; // ImageList2
    QHash<int, QIcon> NodeIcons;
    bool shown_ = false;
    // The filter box over the list: only entries whose name holds its text are listed.
    QLineEdit* edtListFilter = nullptr;

    // ---- Private state of the window
    QString InitialTitle;
    QString InitialCaption;
    std::pair<QString, QString> SortItemCaptions; // Segment1, Path1
    bool TreeShown = true;
    int NextFolderId = 1;
    int ListedFolder = 1;
    QString LastClosedName;
    // The folder of the archive chosen last in a file dialog: where the next one starts.
    QString LastArchiveFolder;
    // Closing was confirmed while an operation ran: the window closes once it has ended.
    bool CloseWhenIdle = false;
    // The percentage the component reported last: the timing window waits for slow starts.
    int LastPercent = 0;
    // The entries the running or last operation could not handle (errors and problems).
    int OperationProblems = 0;
    // When the status bar was last drawn at once for a message of the component.
    std::uint32_t LastStatusPaintTick = 0;
    // The whole seconds the timing window shows (elapsed, remaining); -1 before the first.
    std::pair<std::int32_t, std::int32_t> ShownTimingSeconds{-1, -1};
    // The folder selected when the operation started: the tree is built anew meanwhile.
    QStringList FolderBeforeOperation;
    QAction* RecentSeparator = nullptr;
    QScrollBar* HScrollBar = nullptr;
    TSortCompare SortCompare = nullptr;
    bool SortAscending = true;
    std::uint32_t SortStartTick = 0;
    bool AddToCurrentFolder = true;
    QHash<QString, int> IconCache;
    bool Dragging = false;
    // While a drag's copies are made: the directory indexes of the pass under way, and where
    // each entry was written.
    QSet<int> DragPass;
    QHash<QString, QString> DragCopies; // stored name: the copy
    int DragCount = 0;
    // Private to the user, made at the first drag or view and removed with the window.
    QString TempFolder;
    QStringList TempFiles;
    int MouseDownX = 0;
    int MouseDownY = 0;
    bool MouseIsDown = false;
    int SortColumn = -1;
    bool FilterOnAdd = true;
    int FilterKind = 1;
    QStringList FilterMasks;
    // The files the add filters left out in the running or last operation, as zyk names them.
    QStringList FilteredOut;
    // The archive's file as the list last showed it; another program may change it meanwhile.
    TFileStamp ReadStamp;
    // Reading the directory met damage: the list shows what could be read.
    bool ArchiveDamaged = false;
    // The key of the open archive, given once and kept until it closes.
    TWindowKey ArchiveKey;
    // The key was handed to the component in the running operation: asked again, it was wrong.
    bool KeyGivenThisOperation = false;
    // Per directory index: selected in the list when the running operation started.
    std::vector<bool> SelectedIndexes;
    // The folder id found for a directory part (case-folded) since the last ResetTree:
    // entries of one folder come in runs, and the tree is then not searched again.
    QHash<QString, int> FolderIds;
};
