#include "KeyFilters.h"

#include "EntryBox.h"
#include "mdlUtility.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVector>

namespace {

const char* const kFilterProperty = "ampelloKeyFilters";

// The character code of a typed character; 0 for keys that type nothing the filters judge.
int TypedCode(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    if (c == kKeyBackspace)
        return c;
    if (c < 0x20 || c == 0x7f)
        return 0;
    return c;
}

class KeyFilterChain : public QObject {
public:
    explicit KeyFilterChain(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }
    void Add(KeyFilter filter) { m_filters.append(std::move(filter)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int typed = TypedCode(static_cast<QKeyEvent*>(event));
        if (typed == 0)
            return false;
        int code = typed;
        for (const KeyFilter& filter : m_filters) {
            filter(m_box, code);
            if (code == 0)
                return true;
        }
        if (code != typed) {
            m_box->insert(QString(QChar(code)));
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_box;
    QVector<KeyFilter> m_filters;
};

KeyFilterChain* ChainOf(QLineEdit* box) {
    auto* chain = static_cast<KeyFilterChain*>(box->property(kFilterProperty).value<QObject*>());
    if (!chain) {
        chain = new KeyFilterChain(box);
        box->setProperty(kFilterProperty, QVariant::fromValue<QObject*>(chain));
    }
    return chain;
}

} // namespace

void AddKeyFilter(QLineEdit* box, KeyFilter filter) {
    ChainOf(box)->Add(std::move(filter));
}

void BindDecimalKeys(QLineEdit* box) {
    AddKeyFilter(box, [](QLineEdit* b, int& key) { FilterDecimalKey(b->text(), key); });
}

void BindDigitKeys(QLineEdit* box) {
    AddKeyFilter(box, [](QLineEdit* b, int& key) { FilterDigitKey(b->text(), key); });
}

void BindEmptyWhenAllSelected(QLineEdit* box) {
    AddKeyFilter(box, [](QLineEdit* b, int&) {
        if (b->selectedText() == b->text())
            b->clear();
    });
}

void BindLengthLimit(QLineEdit* box, int maxLength) {
    AddKeyFilter(box, [maxLength](QLineEdit* b, int& key) { LimitEntryLength(b, maxLength, key); });
}
