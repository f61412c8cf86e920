// The columns of the contents list, its sort orders and its font.
#include "ui/main/MainWindow.h"

#include "i18n/TranslationTable.h"
#include "platform/Clock.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ScopeGuards.h"
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QFontDialog>
#include <QHeaderView>
#include <QMenu>

#include <cmath>

namespace {

constexpr int kMinItemHeight = 18;

// The height of the font's characters in pixels.
int FontPixelHeight(const QFont& font, int dpi) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
}

} // namespace

void TMain::SetupColumns() {
    QHeaderView* header = ui->lbFiles->header();
    header->setObjectName(QStringLiteral("hcFiles"));
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int section = 0; section < kColumnCount; ++section)
        header->resizeSection(section, kColumns[static_cast<std::size_t>(section)].StartWidth);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &TMain::SetSortColumn);
    // A section of width 0 offers no divider to drag: the header's menu widens the two
    // that start so.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        QMenu menu(this);
        for (const auto& [section, width] : {std::pair{6, 60}, {7, 150}}) {
            QAction* item = menu.addAction(Files->headerData(section, Qt::Horizontal).toString());
            item->setCheckable(true);
            item->setChecked(header->sectionSize(section) > 0);
            connect(item, &QAction::toggled, header, [header, section, width](bool on) {
                header->resizeSection(section, on ? width : 0);
            });
        }
        menu.exec(header->mapToGlobal(at));
    });

    SortItems = new QActionGroup(this);
    int tag = -1;
    for (QAction* item : {ui->Originalorder1, ui->Name1, ui->Date1, ui->Time1, ui->Size1,
                          ui->Ratio1, ui->Packed1, ui->Segment1, ui->Path1}) {
        item->setData(tag++);
        SortItems->addAction(item);
    }
    connect(SortItems, &QActionGroup::triggered, this, &TMain::Originalorder1Click);
    connect(ui->Font1, &QAction::triggered, this, &TMain::Font1Click);
}

void TMain::Originalorder1Click(QAction* item) {
    SetSortColumn(item->data().toInt());
}

void TMain::SetSortColumn(int column) {
    SortColumn = column;
    for (QAction* item : SortItems->actions())
        item->setChecked(item->data().toInt() == column);
    if (column >= 0) {
        const TSortCompare compare = CompareFor(column);
        SortAscending = compare == SortCompare ? !SortAscending : true;
        SortCompare = compare;
        UpdateSortIndicator();
        ReSort();
        return;
    }
    SortCompare = nullptr;
    UpdateSortIndicator();
    // The stored order comes back by listing the folder anew, even the one on show.
    const QTreeWidgetItem* node = SelectedNode();
    if (TreeShown && node == nullptr) return;
    ListedFolder = 0;
    ShowFolder(TreeShown ? node->data(0, Qt::UserRole).toInt() : -1);
}

void TMain::UpdateSortIndicator() {
    QHeaderView* header = ui->lbFiles->header();
    header->setSortIndicatorShown(SortColumn >= 0);
    // Qt draws a downward arrow for its ascending order; the list shows an upward
    // triangle while ascending.
    if (SortColumn >= 0)
        header->setSortIndicator(SortColumn,
                                 SortAscending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TMain::ReSort() {
    if (SortCompare == nullptr) return;
    SortList();
    ui->lbFiles->viewport()->update();
}

void TMain::SortList() {
    const int count = Files->rowCount();
    if (SortCompare == nullptr || count == 0) return;
    const TWaitCursor wait;
    SortStartTick = TickCount();
    SetStatusText(GetTranslation(813));
    const TFinally restore([this] {
        ShowProgress(false);
        ui->btnAbort->setEnabled(true);
    });
    Files->Sort(SortCompare, SortAscending, [this, count](int hi) {
        const int percent = count < 2 ? 0 : static_cast<int>(std::lround(hi * 100.0 / (count - 1)));
        ReportLongTask(SortStartTick, percent, 813);
    });
}

void TMain::Font1Click() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, ui->lbFiles->font(), this);
    if (!chosen) return;
    ui->lbFiles->setFont(font);
    FileCells->ItemHeight = std::max(FontPixelHeight(font, logicalDpiY()), kMinItemHeight);
    ui->lbFiles->doItemsLayout();
    ui->tvDirectory->setFont(font);
}
