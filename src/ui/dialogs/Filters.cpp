#include "ui/dialogs/Filters.h"

TFilters::TFilters(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("Filters"));
}
