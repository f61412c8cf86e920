/*
 * Supplies the program's icons from the desktop's theme or from the pictures compiled in. Both
 * lists go through ThemeOrOwn, which prefers the theme's icon. The compiled pictures are found
 * under ":/" once InitResources has run.
 */
#include "ui/main/ImageLists.h"

#include <QString>

#include <array>
#include <utility>

// Must stay outside any namespace, because the macro declares a function of the global one.
void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace {

// A theme icon by name (none for pictures no theme has), else our own picture.
QIcon ThemeOrOwn(const char* themeName, const QString& own) {
    const QIcon fallback(own);
    return themeName != nullptr ? QIcon::fromTheme(QString::fromLatin1(themeName), fallback)
                                : fallback;
}

} // namespace

std::vector<QIcon> ImageList2() {
    // The position is the index: FolderTree.cpp passes 0 to 4 as plain numbers, so the order must
    // not change.
    static constexpr std::array<std::pair<const char*, const char*>, 9> kImages{{
        {nullptr, "root"},
        {"folder", "folder"},
        {"folder-open", "folder-open"},
        {"drive-harddisk", "drive"},
        {"computer", "computer"},
        {nullptr, "key"},
        {"application-x-executable", "program"},
        {"text-x-generic", "notepad"},
        {"system-software-install", "install"},
    }};
    std::vector<QIcon> images;
    for (const auto& [theme, own] : kImages)
        images.push_back(ThemeOrOwn(theme, QStringLiteral(":/icons/list/%1.svg").arg(own)));
    return images;
}

QIcon ImageList1(int index) {
    struct TImage {
        int Index;
        const char* Theme;
        const char* Own;
    };
    static constexpr std::array<TImage, 9> kImages{{
        {5, "document-preview", "view"},
        {7, "document-new", "new"},
        {8, "document-open", "open"},
        {9, "edit-delete", "delete"},
        {10, "list-add", "add"},
        {11, "preferences-system", "preferences"},
        {12, "internet-web-browser", "website"},
        {13, "help-about", "about"},
        {14, "archive-extract", "extract"},
    }};
    // The indexes have gaps, so they are searched for; an unknown one, such as 6, gives a null
    // icon.
    for (const TImage& image : kImages)
        if (image.Index == index)
            return ThemeOrOwn(image.Theme, QStringLiteral(":/icons/tools/%1.svg").arg(image.Own));
    return {};
}

QIcon ApplicationIcon() {
    return QIcon(QStringLiteral(":/icons/quenvar.svg"));
}
