#pragma once

#include <QString>

// The "&" marks of the interface texts: they underline a menu or button letter, and mean
// nothing where a text is shown as it is (window titles, header sections).

// A text without its accelerator marks: "&&" stays one "&", and a mark in parentheses
// at the end, as East Asian texts write it ("解壓縮(&E)"), goes with its parentheses.
QString WithoutAccelerators(const QString& text);

// A text that a menu or button shows literally: every "&" doubled.
QString EscapedAccelerators(QString text);
