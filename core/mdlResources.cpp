/*
 * Answers text lookups by number from a table parsed once out of an embedded text file. The first
 * lookup triggers the parse, and the result stays for the life of the program. Brand texts are
 * only a choice between two numbers, followed by an ordinary lookup.
 */
#include "mdlResources.h"

#include "CError.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace {

QHash<int, QString> ReadTable() {
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/StringTable.txt"));
    // If the file cannot be opened the table stays empty, and each lookup then raises
    // ResourceNotFound.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // A line without a tab has tab at -1 and is skipped even if it is a number; a repeated
        // number keeps its last text.
        if (tab > 0 && ok)
            table.insert(id, line.mid(tab + 1));
    }
    return table;
}

const QHash<int, QString>& Table() {
    static const QHash<int, QString> table = ReadTable();
    return table;
}

} // namespace

QString LoadResString(int id) {
    const auto it = Table().constFind(id);
    if (it == Table().constEnd())
        throw CError(ErrNum::ResourceNotFound, QStringLiteral("LoadResString"),
                     QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return *it;
}

QString LoadBrandString(BrandText which, int brandLabel) {
    // The pairs are not a fixed offset apart (87/88 beside 10/20), so each is listed.
    struct Pair {
        int first;
        int second;
    };
    Pair pair{};
    switch (which) {
    case BrandText::Maker:
        pair = {10, 20};
        break;
    case BrandText::Product:
        pair = {11, 21};
        break;
    case BrandText::HelpFilePath:
        pair = {12, 22};
        break;
    case BrandText::WebMenu:
        pair = {87, 88};
        break;
    }
    return LoadResString(brandLabel == 0 ? pair.first : pair.second);
}
