/*
 * Keeps pictures in the order they were added and hands them out by 1-based number, so 1 is the
 * first and 0 gives a null picture.
 */
#include "CImageList.h"

CImageList::CImageList(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

void CImageList::Add(const QPixmap& picture) {
    m_pictures.append(picture);
}

QPixmap CImageList::Picture(int index) const {
    if (index < 1 || index > m_pictures.size())
        return {};
    return m_pictures.at(index - 1);
}

QSize CImageList::ImageSize() const {
    // The size is divided by the pixel ratio: 32 pixels at ratio 2 count as 16.
    return m_pictures.isEmpty() ? QSize() : m_pictures.first().deviceIndependentSize().toSize();
}

CImageList* CImageList::Find(const QObject* window, const QString& name) {
    if (!window || name.isEmpty())
        return nullptr;
    const auto lists = window->findChildren<CImageList*>();
    for (CImageList* list : lists) {
        if (list->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return list;
    }
    return nullptr;
}
