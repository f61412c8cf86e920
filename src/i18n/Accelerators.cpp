/*
 * Strips, doubles and reads the "&" marks of interface texts, and settles which text of a window
 * owns which letter. GiveAcceleratorsOneOwner gathers the texts as pairs of accessors, first those
 * of the window itself, then those of each menu, and Distribute resolves each gathering with its
 * own set of taken letters. The widgets are changed in place, so texts set afterwards need another
 * call.
 */
#include "i18n/Accelerators.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>

#include <functional>
#include <vector>

QString WithoutAccelerators(const QString& text) {
    static const QRegularExpression trailingMark(QStringLiteral("\\s*\\(&[^&]\\)(\\.*:?)\\s*$"));
    QString marked = text;
    // The dots or colon after the parentheses are kept: "解壓縮(&E)..." becomes "解壓縮...". A text with
    // a literal "&&" skips this step and loses only the mark itself, not the parentheses.
    if (!text.contains(QStringLiteral("&&"))) marked.replace(trailingMark, QStringLiteral("\\1"));
    QString plain;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        // Stepping onto the character after the "&" drops the mark and keeps that character, even
        // when it is a second "&": "A && &B" gives "A & B". A lone "&" at the end is dropped.
        if (marked[i] == u'&' && i + 1 < marked.size())
            ++i;
        else if (marked[i] == u'&')
            continue;
        plain += marked[i];
    }
    return plain;
}

QString EscapedAccelerators(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

QChar AcceleratorOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toUpper();
        // Both halves of "&&" are passed over, or the second would be read as a mark on the
        // character after it.
        ++i;
    }
    return {};
}

namespace {

// A text whose mark was taken by another, marked at its first character that is still free
// (a mark in parentheses takes a free Latin letter instead); without a mark when none is.
QString WithFreeAccelerator(const QString& text, QSet<QChar>& taken) {
    static const QRegularExpression trailingMark(QStringLiteral("\\(&[^&]\\)"));
    if (!text.contains(QStringLiteral("&&")) && text.contains(trailingMark)) {
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            if (!taken.contains(QChar(letter))) {
                taken.insert(QChar(letter));
                return QString(text).replace(trailingMark,
                                             QStringLiteral("(&%1)").arg(QChar(letter)));
            }
    }
    // Also reached when A to Z are all taken; the parentheses are then gone from the text. The
    // search runs on the plain text, so that an old mark or a doubled "&" does not disturb the
    // positions.
    const QString plain = WithoutAccelerators(text);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar letter = plain[i].toUpper();
        if (!plain[i].isLetterOrNumber() || taken.contains(letter)) continue;
        taken.insert(letter);
        // The halves are escaped separately, which keeps a literal "&" doubled and the new mark
        // single. With S taken, "&Save" becomes "S&ave".
        return EscapedAccelerators(plain.left(i)) + u'&' + EscapedAccelerators(plain.mid(i));
    }
    return EscapedAccelerators(plain);
}

// One set of owners: each text read and written back through its own accessors.
struct TOwner {
    std::function<QString()> Get;
    std::function<void(const QString&)> Set;
};

void Distribute(const std::vector<TOwner>& owners) {
    // Marks stay where the translator put them while they are free, so a later text never
    // takes the letter an earlier one moved to; only the texts that collide move.
    QSet<QChar> taken;
    // Points into owners, which must not change until the second pass is over. For "&Open",
    // "&Options", "&Print" the first pass gives O and P to the first and last, and the second
    // turns the middle one into "Op&tions".
    std::vector<const TOwner*> colliding;
    // A design value ("#702:&Add") waits for the registry to read it first.
    static const QRegularExpression designValue(QStringLiteral("^#[^:]*:"));
    for (const TOwner& owner : owners) {
        const QString text = owner.Get();
        const QChar own = AcceleratorOf(text);
        // A text without a mark is not given one, and a design value neither claims its letter nor
        // is rewritten.
        if (own.isNull() || designValue.match(text).hasMatch()) continue;
        if (taken.contains(own))
            colliding.push_back(&owner);
        else
            taken.insert(own);
    }
    for (const TOwner* owner : colliding)
        owner->Set(WithFreeAccelerator(owner->Get(), taken));
}

std::vector<TOwner> MenuItems(QMenu* menu) {
    std::vector<TOwner> owners;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            owners.push_back({[action] { return action->text(); },
                              [action](const QString& text) { action->setText(text); }});
    return owners;
}

std::vector<TOwner> WindowOwners(QWidget* window) {
    // The bar is looked up through menuWidget() because menuBar() would create one in a window
    // that has none.
    std::vector<TOwner> owners;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget())
        if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget()))
            for (QAction* action : bar->actions())
                owners.push_back({[action] { return action->text(); },
                                  [action](const QString& text) { action->setText(text); }});
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // findChildren also descends into dialogs and menus that are windows of their own; their
        // letters do not compete with this window's.
        if (widget->window() != window) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            owners.push_back({[button] { return button->text(); },
                              [button](const QString& text) { button->setText(text); }});
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            owners.push_back({[group] { return group->title(); },
                              [group](const QString& text) { group->setTitle(text); }});
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            owners.push_back({[label] { return label->text(); },
                              [label](const QString& text) { label->setText(text); }});
        else if (auto* pages = qobject_cast<QTabWidget*>(widget))
            for (int page = 0; page < pages->count(); ++page)
                owners.push_back(
                    {[pages, page] { return pages->tabText(page); },
                     [pages, page](const QString& text) { pages->setTabText(page, text); }});
    }
    return owners;
}

} // namespace

void GiveAcceleratorsOneOwner(QWidget* window) {
    Distribute(WindowOwners(window));
    for (QMenu* menu : window->findChildren<QMenu*>())
        Distribute(MenuItems(menu));
}
