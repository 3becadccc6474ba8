/*
 * Pairs the text in a box with the exact model value behind it, so that rounding for display loses
 * nothing. In Fahrenheit, 21.1111111111 degrees C shows as 70, and while the box reads 70 the
 * stored value stands.
 */
#include "CShownValue.h"

#include "mdlConvert.h"
#include "mdlFormat.h"

#include <QLineEdit>

void CShownValue::Show(QLineEdit* box, double model, bool metric) {
    Keep(ShownText(ToDisplay(model, metric)), model);
    box->setText(m_text);
}

void CShownValue::Keep(const QString& text, double model) {
    m_text = text;
    m_model = model;
    m_valid = true;
}

// The comparison is by text, not by number: typing 70.0 over 70 ends the match.
bool CShownValue::StandsFor(const QLineEdit* box) const {
    return m_valid && box->text() == m_text;
}

double CShownValue::ToModel(double shown, bool metric) const {
    if (metric)
        return shown;
    return m_quantity == Quantity::Altitude ? FeetToMeters(shown) : FahrenheitToCelsius(shown);
}

double CShownValue::ToDisplay(double model, bool metric) const {
    if (metric)
        return model;
    return m_quantity == Quantity::Altitude ? MetersToFeet(model) : CelsiusToFahrenheit(model);
}

QString CShownValue::ShownText(double value) {
    return FormatGeneral(RoundHalfEven(value, 1));
}
