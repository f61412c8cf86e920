/*
 * Puts freshly translated texts into the widgets of a form: combo boxes, button groups and header
 * sections. Item lists arrive as one text that SplitLines cuts up, and GrowToContents then makes
 * room for longer words.
 */
#include "i18n/TranslatableForm.h"

#include "i18n/TranslationTable.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>

void GrowToContents(QWidget* window) {
    if (!window->isWindow() || window->layout() == nullptr) return;
    // Without this the size hint could still be that of the old texts.
    window->layout()->activate();
    // A size the user has enlarged is kept, as far as the screen has room for it.
    QSize wanted = window->size().expandedTo(window->sizeHint());
    if (const QScreen* screen = window->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    if (wanted != window->size()) window->resize(wanted);
}

QStringList SplitLines(const QString& text) {
    // "\r\n" comes first, or the pair would count as two breaks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.back().isEmpty()) lines.removeLast();
    return lines;
}

void RefillItems(QComboBox* list, int id) {
    // A refill is not a choice of the user: the form's change handlers stay quiet.
    const QSignalBlocker quiet(list);
    const int selected = list->currentIndex();
    list->clear();
    list->addItems(SplitLines(GetTranslation(id)));
    // An index of -1 is restored too, since addItems selects the first item of an emptied list.
    if (selected < list->count()) list->setCurrentIndex(selected);
}

void RefillItems(QButtonGroup* group, int id) {
    const QStringList lines = SplitLines(GetTranslation(id));
    const QList<QAbstractButton*> buttons = group->buttons();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Buttons beyond the last line are hidden; surplus lines are ignored.
        const bool hasLine = i < lines.size();
        buttons[i]->setText(hasLine ? lines[i] : QString());
        buttons[i]->setVisible(hasLine);
    }
}

void RefillHeaderSections(QAbstractItemModel* model, const QList<int>& ids) {
    for (qsizetype section = 0; section < ids.size(); ++section)
        model->setHeaderData(static_cast<int>(section), Qt::Horizontal,
                             GetTranslation(ids[section]));
}
