#pragma once

#include <QString>

// One item of the side bar.
class CBarItem {
public:
    QString Title;       // printed under the icon
    qint16 IconIndex{};  // 1-based picture in the host's large image list
    QString Key;         // the item's key in the bar's collection
    qint32 RaiseValue{}; // handed to the host when the item is selected
};
