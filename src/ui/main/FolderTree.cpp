// The folder tree: one node per folder of the stored names, filtering the list to the
// entries of the selected folder while it is shown.
#include "ui/main/MainWindow.h"

#include "engine/StoredNames.h"
#include "i18n/TranslationTable.h"
#include "ui/main/ScopeGuards.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTreeWidget>

namespace {

// The id the top node gets: ResetTree sets NextFolderId back to 1 and adds that node before any
// other, so the two must stay in step. It is also the answer for names without a folder and for
// the time when the tree is empty.
constexpr int kRootId = 1;
constexpr int IdRole = Qt::UserRole;
// The image number is kept beside the icon because the sort order and the server test in
// CurrentFolderPath need it, and an icon cannot be turned back into its number.
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int kIconSize = 16;

int NodeImage(const QTreeWidgetItem* node) {
    return node->data(0, ImageRole).toInt();
}

int NodeId(const QTreeWidgetItem* node) {
    return node->data(0, IdRole).toInt();
}

// Siblings are ordered by image (root, folders, drives, servers), then by text without
// regard to case.
bool NodeBefore(const QTreeWidgetItem* node, int image, const QString& text) {
    if (NodeImage(node) != image) return NodeImage(node) < image;
    return QString::compare(node->text(0), text, Qt::CaseInsensitive) < 0;
}

bool SameText(const QTreeWidgetItem* node, const QString& text) {
    return QString::compare(node->text(0), text, Qt::CaseInsensitive) == 0;
}

// The drive part of a directory: "C:", or "\\server\share" of a network path.
QString DrivePart(const QString& path) {
    if (path.size() >= 2 && path[1] == u':') return path.left(2);
    // FolderIdFor passes paths that end in a backslash: "\\server\share\docs\" gives
    // "\\server\share", while "\\server\" has no share and comes back whole, its last backslash
    // included.
    if (!path.startsWith(QStringLiteral("\\\\"))) return {};
    const qsizetype server = path.indexOf(u'\\', 2);
    if (server < 0) return path;
    const qsizetype share = path.indexOf(u'\\', server + 1);
    return share < 0 ? path : path.left(share);
}

} // namespace

void TMain::SetupFolderTree() {
    QTreeWidget* tree = ui->tvDirectory;
    tree->setIconSize(QSize(kIconSize, kIconSize));
    // The selected folder stays marked while the list has the focus.
    QPalette palette = tree->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    tree->setPalette(palette);
    ui->Splitter1->setSizes({140, 436});
    // Only the list beside the tree takes up the extra width when the window grows.
    ui->Splitter1->setStretchFactor(1, 1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addActions({ui->Expandall1, ui->Collapseall1});
    connect(tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports this position relative to its viewport, not to the widget's frame,
        // so the viewport has to map it.
        PopupMenu2->popup(ui->tvDirectory->viewport()->mapToGlobal(at));
    });
    // Fires for selections made by code as well, so ResetTree and SelectNodePath refresh the list
    // merely by setting the current item.
    connect(tree, &QTreeWidget::currentItemChanged, this, &TMain::RefreshFolder);
    connect(ui->Treeview1, &QAction::triggered, this, &TMain::Treeview1Click);
    connect(ui->Expandall1, &QAction::triggered, this, &TMain::Expandall1Click);
    connect(ui->Collapseall1, &QAction::triggered, this, &TMain::Collapseall1Click);
}

QTreeWidgetItem* TMain::SelectedNode() const {
    return ui->tvDirectory->currentItem();
}

QIcon TMain::NodeIcon(int image, int selectedImage) {
    // The pair stays unique as long as selectedImage is below 16: a folder's 1 and 2 give 18, a
    // drive's 3 and 3 give 51.
    const int key = image * 16 + selectedImage;
    if (const auto found = NodeIcons.constFind(key); found != NodeIcons.constEnd()) return *found;
    QIcon icon;
    icon.addPixmap(Images.at(static_cast<std::size_t>(image)).pixmap(kIconSize), QIcon::Normal);
    icon.addPixmap(Images.at(static_cast<std::size_t>(selectedImage)).pixmap(kIconSize),
                   QIcon::Selected);
    return NodeIcons.insert(key, icon).value();
}

QTreeWidgetItem* TMain::AddNode(QTreeWidgetItem* parent, const QString& text, int image,
                                int selectedImage) {
    auto node = std::make_unique<QTreeWidgetItem>(QStringList{text});
    node->setIcon(0, NodeIcon(image, selectedImage));
    node->setData(0, IdRole, NextFolderId++);
    node->setData(0, ImageRole, image);
    QTreeWidget* tree = ui->tvDirectory;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    int at = 0;
    // Stops at the first sibling that does not sort before the new node, which keeps the siblings
    // ordered without a later sort: "docs" among the folders "Bin" and "Src" goes in at 1.
    while (at < count &&
           NodeBefore(parent ? parent->child(at) : tree->topLevelItem(at), image, text))
        ++at;
    // From here the parent or the tree owns the node; the returned pointer is valid only until the
    // tree is cleared.
    QTreeWidgetItem* added = node.release();
    if (parent)
        parent->insertChild(at, added);
    else
        tree->insertTopLevelItem(at, added);
    return added;
}

// Names that differ only in case share one node, which keeps the spelling that came first.
QTreeWidgetItem* TMain::FindOrAddTopNode(const QString& text, int image) {
    QTreeWidget* tree = ui->tvDirectory;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (SameText(tree->topLevelItem(i), text)) return tree->topLevelItem(i);
    return AddNode(nullptr, text, image, image);
}

QTreeWidgetItem* TMain::FindOrAddChild(QTreeWidgetItem* parent, const QString& text, int image,
                                       int selectedImage) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (SameText(parent->child(i), text)) return parent->child(i);
    return AddNode(parent, text, image, selectedImage);
}

// Returns the id of the folder a stored name lies in and creates the missing nodes on the way.
// "docs/a/b.txt" becomes "docs\a\", so "docs" is found or added below the root, then "a" below it,
// and the id of "a" is returned.
int TMain::FolderIdFor(const std::string& storedName) {
    QString path = QString::fromStdString(StoredNameToUtf8(storedName));
    path.replace(u'/', u'\\');
    // Cuts off the file name but keeps the last backslash. Without any backslash lastIndexOf gives
    // -1, the length becomes 0 and the entry belongs to the root.
    path.truncate(path.lastIndexOf(u'\\') + 1);
    if (path.isEmpty()) return kRootId;
    // Folded because the nodes are matched without regard to case too; "Docs\" and "docs\" lead to
    // the same id and need one cache entry.
    const QString key = path.toCaseFolded();
    if (const auto known = FolderIds.constFind(key); known != FolderIds.constEnd()) return *known;

    // The root has image 0 and so sorts before drives (3) and servers (4), which keeps it at index
    // 0 when those are added beside it.
    QTreeWidgetItem* root = ui->tvDirectory->topLevelItem(0);
    QTreeWidgetItem* parent = root;
    if (const QString drive = DrivePart(path); !drive.isEmpty()) {
        path.remove(0, drive.size());
        if (drive.contains(u':')) {
            parent = FindOrAddTopNode(drive, 3);
        } else {
            // "\\server\share": the server at the top, the share below it.
            const QString rest = drive.mid(2);
            const qsizetype slash = rest.indexOf(u'\\');
            QString share = slash < 0 ? QString() : rest.mid(slash + 1);
            if (share.endsWith(u'\\')) share.chop(1);
            parent = FindOrAddTopNode(slash < 0 ? rest : rest.left(slash), 4);
            if (!share.isEmpty()) parent = FindOrAddChild(parent, share, 3, 3);
        }
        if (path.startsWith(u'\\')) path.remove(0, 1);
    }
    // Returns before the insert below, so this stopgap id is not remembered for the path.
    if (parent == nullptr) return kRootId; // no archive open: there is no root yet
    int id = NodeId(parent);
    if (!path.isEmpty()) {
        if (root != nullptr) root->setExpanded(true);
        id = AddFolderPath(parent, path, false);
    }
    FolderIds.insert(key, id);
    return id;
}

// Below the first level a folder name loses its surrounding blanks.
int TMain::AddFolderPath(QTreeWidgetItem* parent, const QString& path, bool trimHead) {
    if (parent == nullptr) return kRootId;
    const qsizetype slash = path.indexOf(u'\\');
    QString head = slash < 0 ? path : path.left(slash);
    if (trimHead) head = head.trimmed();
    // The backslash that ends the path leaves an empty rest, and this is what ends the recursion
    // at the deepest folder.
    const QString rest = slash < 0 ? QString() : path.mid(slash + 1).trimmed();
    QTreeWidgetItem* child = FindOrAddChild(parent, head, 1, 2);
    return rest.isEmpty() ? NodeId(child) : AddFolderPath(child, rest, true);
}

void TMain::ResetTree() {
    // The ids and the cache belong to the nodes about to be deleted, so all of them start afresh
    // together; the counter must be back at 1 before the root is added.
    NextFolderId = 1;
    ListedFolder = 1;
    FolderIds.clear();
    const TWaitCursor wait;
    ui->tvDirectory->clear();
    if (Archiver1.Active()) {
        QTreeWidgetItem* root = AddNode(nullptr, GetTranslation(803), 0, 0);
        root->setExpanded(true);
        ui->tvDirectory->setCurrentItem(root);
    }
}

void TMain::SetTreeVisible(bool visible) {
    if (visible == TreeShown) return;
    TreeShown = visible;
    ui->Treeview1->setChecked(visible);
    ui->tvDirectory->setVisible(visible);
    if (!visible) {
        // Ids start at 1, so -1 matches no folder and stands for a list that is not limited to
        // one.
        ShowFolder(-1);
        return;
    }
    ListedFolder = -1;
    if (QTreeWidgetItem* root = ui->tvDirectory->topLevelItem(0))
        ui->tvDirectory->setCurrentItem(root);
    // Needed besides setCurrentItem, which sends no signal when the root was the current item
    // already.
    RefreshFolder();
}

void TMain::Treeview1Click() {
    SetTreeVisible(!TreeShown);
}

void TMain::Expandall1Click() {
    ui->tvDirectory->expandAll();
}

void TMain::Collapseall1Click() {
    ui->tvDirectory->collapseAll();
}

// The selected folder as a path ending in a backslash: empty for the root or without a selection,
// "C:\docs\" below a drive, "\\server\share\" for a share. The root's own text is left out.
QString TMain::CurrentFolderPath() const {
    QString path;
    const QTreeWidgetItem* node = SelectedNode();
    const QTreeWidgetItem* top = node;
    for (; node != nullptr; node = node->parent()) {
        if (NodeId(node) != kRootId) path.prepend(node->text(0) + u'\\');
        top = node;
    }
    if (top != nullptr && NodeImage(top) == 4) path.prepend(QStringLiteral("\\\\"));
    return path;
}

// Unlike CurrentFolderPath this includes the root's text, as SelectNodePath matches from the top
// level down. Texts outlast a rebuilt tree, whereas node pointers and ids do not.
QStringList TMain::SelectedNodePath() const {
    QStringList path;
    for (const QTreeWidgetItem* node = SelectedNode(); node != nullptr; node = node->parent())
        path.prepend(node->text(0));
    return path;
}

// The deepest node the path still reaches becomes the selected one: a folder that went
// leaves its nearest remaining parent selected.
void TMain::SelectNodePath(const QStringList& path) {
    QTreeWidget* tree = ui->tvDirectory;
    QTreeWidgetItem* found = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        const int count = found ? found->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && next == nullptr; ++i) {
            QTreeWidgetItem* node = found ? found->child(i) : tree->topLevelItem(i);
            if (node->text(0) == text) next = node;
        }
        if (next == nullptr) break;
        found = next;
    }
    if (found == nullptr || found == SelectedNode()) return;
    // Only the ancestors are expanded, so that the node can be seen; whether it is open itself
    // stays as it was.
    for (QTreeWidgetItem* parent = found->parent(); parent != nullptr; parent = parent->parent())
        parent->setExpanded(true);
    tree->setCurrentItem(found);
    tree->scrollToItem(found);
}
