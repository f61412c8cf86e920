// The filter box over the contents list (Ctrl+F): the list narrows to the entries whose name
// holds the text as it is typed, letter case aside; Escape clears and closes it. And the
// Help menu's entry to the help window (F1).
#include "ui/main/MainWindow.h"

#include "i18n/Accelerators.h"
#include "i18n/TranslationTable.h"
#include "ui/dialogs/Help.h"
#include "ui/main/FileListModel.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace {

// The box itself: Escape closes it.
class TListFilterBox : public QLineEdit {
public:
    TListFilterBox(QWidget* parent, std::function<void()> close)
        : QLineEdit(parent), close_(std::move(close)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            close_();
        else
            QLineEdit::keyPressEvent(event);
    }

private:
    std::function<void()> close_;
};

} // namespace

void TMain::SetupListFilter() {
    edtListFilter = new TListFilterBox(ui->paFiles, [this] { HideListFilter(); });
    edtListFilter->setObjectName(QStringLiteral("edtListFilter"));
    edtListFilter->setClearButtonEnabled(true);
    edtListFilter->hide();
    static_cast<QBoxLayout*>(ui->paFiles->layout())->insertWidget(0, edtListFilter);
    connect(edtListFilter, &QLineEdit::textChanged, this, &TMain::ApplyListFilter);
    // Enter goes from the box to the list, as in a file manager's filter bar.
    connect(edtListFilter, &QLineEdit::returnPressed, ui->lbFiles, qOverload<>(&QWidget::setFocus));
    Bind(ui->Filterlist1, &TMain::ShowListFilter);
    Bind(ui->Contents1, &TMain::Contents1Click);
}

void TMain::ShowListFilter() {
    edtListFilter->setPlaceholderText(WithoutAccelerators(GetTranslation(828)));
    edtListFilter->show();
    edtListFilter->setFocus();
    edtListFilter->selectAll();
}

void TMain::HideListFilter() {
    edtListFilter->clear();
    edtListFilter->hide();
    ui->lbFiles->setFocus();
}

bool TMain::ListFilterAccepts(const TFileEntry& entry) const {
    if (edtListFilter == nullptr || edtListFilter->text().isEmpty()) return true;
    // The name as the list shows it.
    return CellText(0, entry, Files->Context())
        .contains(edtListFilter->text(), Qt::CaseInsensitive);
}

// The folder on show is listed anew with the filter's text.
void TMain::ApplyListFilter() {
    if (!Archiver1.Active()) return;
    const QTreeWidgetItem* node = SelectedNode();
    if (TreeShown && node == nullptr) return;
    ListedFolder = 0;
    ShowFolder(TreeShown ? node->data(0, Qt::UserRole).toInt() : -1);
}

void TMain::Contents1Click() {
    if (windows_.fmHelp == nullptr) return;
    windows_.fmHelp->show();
    windows_.fmHelp->raise();
    windows_.fmHelp->activateWindow();
}
