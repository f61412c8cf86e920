#pragma once

#include <QString>

// The "&" marks of the interface texts: they underline a menu or button letter, and mean
// nothing where a text is shown as it is (window titles, header sections).

// A text without its accelerator marks: "&&" stays one "&", and a mark in parentheses
// at the end, as East Asian texts write it ("解壓縮(&E)"), goes with its parentheses.
QString WithoutAccelerators(const QString& text);

// A text that a menu or button shows literally: every "&" doubled.
QString EscapedAccelerators(QString text);

class QWidget;

// The letter a text's "&" marks (upper-cased), or a null character when it marks none.
QChar AcceleratorOf(const QString& text);

// Gives every Alt+letter of a window one owner, in every language: the menu bar's titles
// come first, then the window's buttons, group titles, tab titles and labels with a
// buddy, in the order they were made; each menu's items are a set of their own. A text
// whose letter is taken moves its mark to the first letter of its own that is free (a
// mark in parentheses, "(&E)", takes the first free Latin letter), or loses it when none
// is.
void GiveAcceleratorsOneOwner(QWidget* window);
