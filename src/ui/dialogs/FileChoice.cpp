/*
 * Ties a radio group to a mask field, so that editing the mask chooses its item and OK is refused
 * without one.
 */
#include "ui/dialogs/FileChoice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

void SetUpFileChoice(QButtonGroup* group, QLineEdit* mask) {
    const QList<QAbstractButton*> buttons = group->buttons();
    for (qsizetype item = 0; item < buttons.size(); ++item)
        group->setId(buttons[item], static_cast<int>(item));
    // textChanged, unlike textEdited, also fires for setText, so a mask set by code selects the
    // mask item too.
    QObject::connect(mask, &QLineEdit::textChanged, group,
                     [group] { group->button(kMaskItem)->setChecked(true); });
}

bool MaskAccepted(const QButtonGroup* group, QLineEdit* mask,
                  const std::function<void(const QString& message)>& warn) {
    if (group->checkedId() != kMaskItem || !mask->text().isEmpty()) return true;
    warn(QStringLiteral("You must enter a filter !"));
    mask->setFocus();
    return false;
}
