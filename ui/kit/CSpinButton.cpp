/*
 * Steps the number in a bound text box with two arrow buttons. A click reads the box, adds the
 * increment, clamps the sum to the range and goes through SetValue, which writes the box and then
 * raises Change.
 */
#include "CSpinButton.h"

#include "EntryCheck.h"
#include "Twips.h"
#include "mdlFormat.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kDesignWidth = 255; // twips, the up-down's width

} // namespace

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The arrows take no focus, so a press would otherwise go unnoticed by the entry guard. Its
    // outward walk from the arrow stops here because the switch is set explicitly, and the focused
    // box is checked before the step, even when it is the buddy.
    SetCausesValidation(this, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        // The arrows take what the button is given, whatever their own hint.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepDown(); });
}

void CSpinButton::SetBuddy(QLineEdit* box) {
    m_buddy = box;
    updateGeometry();
}

QSize CSpinButton::sizeHint() const {
    const int height = m_buddy ? m_buddy->sizeHint().height() : TwipsToPixelsY(285, this);
    return {TwipsToPixelsX(kDesignWidth, this), height};
}

void CSpinButton::SetRange(int minimum, int maximum) {
    m_min = minimum;
    // A reversed range collapses to its minimum, 5 to 2 becoming 5 to 5, because std::clamp needs
    // ordered bounds. The box is not rewritten and Change is not raised here.
    m_max = std::max(minimum, maximum);
    m_value = std::clamp(m_value, m_min, m_max);
}

void CSpinButton::SetValue(int value) {
    m_value = std::clamp(value, m_min, m_max);
    if (m_buddy)
        m_buddy->setText(FormatGeneral(m_value));
    // Raised even when the clamped value equals the old one.
    emit Change();
}

int CSpinButton::BoxValue() const {
    double number = 0;
    if (!m_buddy || !TryParseNumber(m_buddy->text(), &number))
        return m_value;
    try {
        return std::clamp(RoundToLong(number, QStringLiteral("CSpinButton::Step")), m_min, m_max);
    } catch (...) {
        // Beyond the whole-number range: the nearer end of the range.
        return number < 0 ? m_min : m_max;
    }
}

void CSpinButton::Step(int direction) {
    // The sum is widened so that it cannot overflow before the clamp. In a range of 0 to 10 with
    // increment 4, a box at 9 steps up to 13 and is held at 10.
    const long long next =
        static_cast<long long>(BoxValue()) + static_cast<long long>(direction) * m_increment;
    SetValue(static_cast<int>(std::clamp<long long>(next, m_min, m_max)));
}
