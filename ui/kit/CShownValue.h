#pragma once

#include <QString>

class QLineEdit;

// An altitude or temperature box: the model holds metres and degrees C, the box shows them in the
// display units rounded to one decimal. While the box still holds the text that was shown, it
// stands for the exact model value behind it, so 21.1111111111 never becomes 21.1 by being shown.
class CShownValue {
public:
    enum class Quantity { Altitude, Temperature };

    explicit CShownValue(Quantity quantity) : m_quantity(quantity) {}

    // Writes the model value into the box in the display units and remembers it.
    void Show(QLineEdit* box, double model, bool metric);
    // Remembers the text as standing for that model value (a number typed and accepted).
    void Keep(const QString& text, double model);
    void Forget() { m_valid = false; }
    // True while the box holds exactly the text this value was shown or kept as.
    bool StandsFor(const QLineEdit* box) const;
    double Model() const { return m_model; }

    // A number in the display units to the model's unit, and back.
    double ToModel(double shown, bool metric) const;
    double ToDisplay(double model, bool metric) const;
    // The text a number in the display units is shown as.
    static QString ShownText(double value);

private:
    Quantity m_quantity;
    bool m_valid = false;
    QString m_text;
    double m_model = 0;
};
