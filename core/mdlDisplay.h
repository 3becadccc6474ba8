#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

// Pushes every field to a panel, going on past the ones that fail, and fails once at the end
// with error 1: the count followed by sWhat (" error(s) occured while displaying ... data").
void DisplayEachField(std::initializer_list<std::function<void()>> pushes, const QString& sSource,
                      const QString& sWhat);
