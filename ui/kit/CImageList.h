#pragma once

#include <QObject>
#include <QPixmap>
#include <QVector>

// A named list of pictures of one size, placed on a window for its controls to draw from; a
// control finds it by its object name among the window's children.
class CImageList : public QObject {
    Q_OBJECT
public:
    explicit CImageList(const QString& name, QObject* parent = nullptr);

    void Add(const QPixmap& picture);
    int Count() const { return static_cast<int>(m_pictures.size()); }
    QPixmap Picture(int index) const; // 1-based; a null picture out of range
    QSize ImageSize() const;          // pixels: the first picture's size, or empty

    // The first image list among the window's descendants whose name equals `name` without
    // regard to case; nullptr when there is none.
    static CImageList* Find(const QObject* window, const QString& name);

private:
    QVector<QPixmap> m_pictures;
};
