#pragma once

#include <QString>

#include <functional>

class QButtonGroup;
class QLineEdit;

// The "which entries" radio group of the extract and delete dialogs (rgFiles): item i is
// the group's i-th button, and the last item takes the entries whose file name matches
// the mask typed in edFiles.
inline constexpr int kMaskItem = 2;

// Numbers the buttons in their order (checkedId() is the item index) and makes any edit of
// the mask select the mask item.
void SetUpFileChoice(QButtonGroup* group, QLineEdit* mask);

// Whether OK may close the dialog: not while the mask item is chosen and the mask is empty
// (a blank is a mask). Then warn shows "You must enter a filter !" and the focus goes into
// the mask field.
bool MaskAccepted(const QButtonGroup* group, QLineEdit* mask,
                  const std::function<void(const QString& message)>& warn);
