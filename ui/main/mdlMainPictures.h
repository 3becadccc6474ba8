#pragma once

#include <QPixmap>
#include <QString>

// The main window's own pictures, drawn in code.
// Toolbar: 16 x 16, by the keys "New", "Open", "Save", "Print", "Export", "Copy", "Cut", "Paste",
// "Help"; an unknown key gives an empty square.
QPixmap DrawToolbarPicture(const QString& key);
// Side bar: 32 x 32, 1 project, 2 power system, 3 load profile, 4 gensets.
QPixmap DrawSideBarPicture(int index);
