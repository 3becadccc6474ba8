#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

// Up and down arrows bound to a text box (the box stays a plain text box, so it can hold blank or
// invalid text, which a spin box cannot). A click reads the box's number, steps it by the
// increment within the range and writes the whole number back; when the box holds no number the
// step starts from the last value written. It takes part in entry checks (see EntryCheck.h)
// without taking the focus, so the focus stays in the box. Place it against the box's right
// edge (no spacing between them).
class CSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButton(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* box);
    QLineEdit* Buddy() const { return m_buddy; }

    void SetRange(int minimum, int maximum);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetIncrement(int increment) { m_increment = increment; }
    int Increment() const { return m_increment; }

    int Value() const { return m_value; }
    void SetValue(int value); // clamps, writes the box and raises Change

    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    // As tall as its box, the two arrows sharing the height, as a bound up-down is.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The value changed by a click or from code.
    void Change();

private:
    void Step(int direction);
    int BoxValue() const;

    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 10;
    int m_increment = 1;
    int m_value = 0;
};
