/*
 * Runs the callbacks in order, counts those that throw a std::exception, and reports the count in
 * one CError after the last.
 */
#include "mdlDisplay.h"

#include "CError.h"
#include "mdlFormat.h"

#include <exception>

void DisplayEachField(std::initializer_list<std::function<void()>> pushes, const QString& sSource,
                      const QString& sWhat) {
    int failures = 0;
    for (const auto& push : pushes) {
        try {
            push();
        } catch (const std::exception&) {
            ++failures;
        }
    }
    if (failures != 0)
        throw CError(1, sSource, FormatGeneral(failures) + sWhat);
}
