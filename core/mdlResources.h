#pragma once

#include <QString>

// The numbered string table. Texts are returned exactly as stored; an unknown number is error 326.
QString LoadResString(int id);

// Texts that differ between the two brands, taken by the application's brand label (0 or 1).
enum class BrandText { Maker, Product, HelpFilePath, WebMenu };
QString LoadBrandString(BrandText which, int brandLabel);
