#pragma once

#include <QImage>

// The program's own pictures, drawn in code: the application icon and the splash picture. The
// build writes them into Resources/ beside the program; the windows fall back on them when the
// files are missing.
QImage DrawApplicationIcon(int size);
QImage DrawSplashPicture(); // 504 x 360
