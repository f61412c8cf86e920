/*
 * Passes stored names through MemberName, then matches them against a mask or returns them as
 * text.
 */
#include "ui/main/EntryMask.h"

#include "engine/Masks.h"

bool EntryMatchesMask(const QString& mask, const std::string& storedName) {
    return TMemberPattern(mask.toStdString()).Matches(MemberName(storedName));
}

QString EntryMemberName(const std::string& storedName) {
    return QString::fromStdString(MemberName(storedName));
}
