#include "ui/dialogs/Add.h"

#include "ui_Add.h"

#include "ui/dialogs/DialogFrame.h"

TAdd::TAdd(QWidget* parent) : TTranslatableForm(parent), ui(std::make_unique<Ui::Add>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    FFiles.setFilter(QDir::Files);
    ui->FileListBox1->setModel(&FFiles);
    ShowFilesOf(Directory());
    connect(ui->Folders, &TFolderSelection::DirectoryChanged, this, &TAdd::ShowFilesOf);
    connect(ui->FileListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TAdd::FileListBox1Change);
    connect(ui->FileListBox1, &QListView::doubleClicked, this, &TAdd::FileListBox1DblClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TAdd::~TAdd() = default;

TAddOptions& TAdd::Options() const {
    return *ui->Options;
}

QString TAdd::Name() const {
    return ui->edName->text();
}

QString TAdd::Directory() const {
    return ui->Folders->Directory();
}

void TAdd::showEvent(QShowEvent* event) {
    TTranslatableForm::showEvent(event);
    Options().HideCipherList();
    Options().FitItemLists();
    CenterOnScreen(this);
}

void TAdd::LanguageChanged() {
    Options().RefillItemLists();
}

void TAdd::ShowFilesOf(const QString& folder) {
    // The empty selection this reports is ignored by FileListBox1Change, so edName keeps its text.
    ui->FileListBox1->clearSelection();
    ui->FileListBox1->setRootIndex(FFiles.setRootPath(folder));
}

// Only a file the user picks goes into edName: the focus alone, or a change of folder,
// leaves the typed name or mask alone.
void TAdd::FileListBox1Change() {
    const QModelIndexList chosen = ui->FileListBox1->selectionModel()->selectedIndexes();
    if (!chosen.isEmpty()) ui->edName->setText(FFiles.fileName(chosen.front()));
}

void TAdd::FileListBox1DblClick(const QModelIndex& file) {
    if (!file.isValid()) return;
    ui->edName->setText(FFiles.fileName(file));
    accept();
}
