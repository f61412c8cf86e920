#pragma once

#include <QIcon>

#include <vector>

// Makes the program's pictures (compiled into the program) available under ":/".
void InitResources();

// The nine 16 x 16 images of the list and the tree, by index: 0 root, 1 closed folder,
// 2 open folder, 3 disk drive, 4 computer, 5 key, 6 program, 7 note pad, 8 install
// program. The desktop's theme provides those it has; our own pictures stand in for the rest.
std::vector<QIcon> ImageList2();

// The tool bar image with the given index (5 view, 7 new, 8 open, 9 delete, 10 add,
// 11 preferences, 12 web site, 13 about, 14 extract).
QIcon ImageList1(int index);

// The program's own icon.
QIcon ApplicationIcon();
