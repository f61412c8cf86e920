// The columns of the contents list, its sort orders and its font.
#include "ui/main/MainWindow.h"

#include "i18n/TranslationTable.h"
#include "platform/Clock.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ScopeGuards.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QDate>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinItemHeight = 18;

// The columns' design widths are for an 8-point font with lines of this height.
constexpr double kDesignLineHeight = 13.0;

// TDateTime counts days from 30 December 1899.
double DaysOf(QDate date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

// The widest texts a value column shows in the user's locale: sizes are 32-bit, and a
// date or a time may be of any month or hour.
QStringList WidestValues(int column) {
    QStringList values;
    switch (column) {
    case 1:
        for (int month = 1; month <= 12; ++month)
            values << FormatShortDate(DaysOf(QDate(2028, month, 28)));
        break;
    case 2: // 23:58:58 and 11:58:58, for the locales that add AM and PM
        values << FormatLongTime(46000 + 86338 / 86400.0)
               << FormatLongTime(46000 + 43138 / 86400.0);
        break;
    case 3:
    case 5:
        values << FormatNumber(2147483647.0);
        break;
    case 4:
        values << QStringLiteral("100%") << QStringLiteral("-100%");
        break;
    case 6:
        values << QStringLiteral("65535");
        break;
    case 8:
        values << QStringLiteral("drwxrwxrwx");
        break;
    default:
        break;
    }
    return values;
}

} // namespace

// Wide enough for the title with the sort mark and for every value the column can show,
// in the list's real font; never narrower than the design width scaled to that font.
int TMain::ColumnWidth(int section) const {
    const QHeaderView* header = ui->lbFiles->header();
    const QStyle* style = ui->lbFiles->style();
    const QFontMetrics cells(ui->lbFiles->font());
    const QFontMetrics titles(header->font());
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int width = titles.horizontalAdvance(Files->headerData(section, Qt::Horizontal).toString()) +
                3 * headerMargin + style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    const int cellMargin =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ui->lbFiles) + 1) + 2;
    for (const QString& value : WidestValues(section))
        width = std::max(width, cells.horizontalAdvance(value) + cellMargin);
    const double scale = std::max(1.0, cells.height() / kDesignLineHeight);
    const int design = kColumns[static_cast<std::size_t>(section)].StartWidth;
    return std::max(width, static_cast<int>(std::lround(design * scale)));
}

// Rows as high as the font needs; the columns that are shown as wide as they need. A
// column the user made wider stays so.
void TMain::SizeColumnsToFont() {
    FileCells->ItemHeight =
        std::max(QFontMetrics(ui->lbFiles->font()).height() + 4, kMinItemHeight);
    QHeaderView* header = ui->lbFiles->header();
    header->setMinimumHeight(QFontMetrics(header->font()).height() + 4);
    for (int section = 0; section < kColumnCount; ++section)
        if (header->sectionSize(section) > 0)
            header->resizeSection(section,
                                  std::max(header->sectionSize(section), ColumnWidth(section)));
    ui->lbFiles->doItemsLayout();
}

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
    // A section of width 0 offers no divider to drag: the header's menu widens the ones
    // that start so.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        QMenu menu(this);
        for (const auto& [section, design] : {std::pair{6, 60}, {7, 150}, {8, 80}}) {
            QAction* item = menu.addAction(Files->headerData(section, Qt::Horizontal).toString());
            item->setCheckable(true);
            item->setChecked(header->sectionSize(section) > 0);
            const int width = std::max(design, ColumnWidth(section));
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
    ui->tvDirectory->setFont(font);
    SizeColumnsToFont();
}
