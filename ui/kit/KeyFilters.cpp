#include "KeyFilters.h"

#include "EntryBox.h"
#include "mdlBeep.h"
#include "mdlUtility.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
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

// The filters beep for every key they drop; text judged as a whole beeps once.
class HushedBeeps {
public:
    HushedBeeps() : m_saved(SetBeepHandler({})) {}
    ~HushedBeeps() { SetBeepHandler(std::move(m_saved)); }
    HushedBeeps(const HushedBeeps&) = delete;
    HushedBeeps& operator=(const HushedBeeps&) = delete;

private:
    std::function<void()> m_saved;
};

// Where the box stands before a change: its text and what is selected, or the cursor.
struct BoxState {
    QString text;
    int start = 0;  // of the selection, or the cursor when nothing is selected
    int length = 0; // of the selection

    static BoxState Of(const QLineEdit* box) {
        const bool selected = box->hasSelectedText();
        return {box->text(), selected ? box->selectionStart() : box->cursorPosition(),
                selected ? box->selectionLength() : 0};
    }
};

// The filters judge the keys as they are typed. Text that reaches the box another way (a paste
// by keys, menu or Edit command, a drop, an input method, insert() from code) is judged by the
// same filters one character at a time, as if typed over the selection, before the box takes it:
// the box's validator sees every such change and refuses the whole text when a character would
// have been dropped or changed. Text set from code (setText) and undo and redo are not judged.
class KeyFilterChain : public QValidator {
public:
    explicit KeyFilterChain(QLineEdit* box)
        : QValidator(box), m_box(box), m_before(BoxState::Of(box)), m_taken(box->text()) {
        box->installEventFilter(this);
        box->setValidator(this);
        const auto remember = [this] { Remember(); };
        connect(box, &QLineEdit::textChanged, this, remember);
        connect(box, &QLineEdit::selectionChanged, this, remember);
        connect(box, &QLineEdit::cursorPositionChanged, this, remember);
        // The box's own length limit cuts a text short before the validator sees it.
        connect(box, &QLineEdit::inputRejected, this, [this] {
            m_cutText = m_box->text();
            m_cut = true;
        });
    }
    void Add(KeyFilter filter) { m_filters.append(std::move(filter)); }

    State validate(QString& input, int&) const override {
        const bool cut = m_cut && m_cutText == input;
        m_cut = false;
        const int typed = std::exchange(m_typedCode, 0);
        if (!IsJudged(input))
            return Take(input);
        const auto [replaced, inserted] = ChangeFrom(m_before, input);
        if (inserted.isEmpty() || (typed != 0 && inserted == QString(QChar(typed))))
            return Take(input);
        if (!cut && TakesAsTyped(replaced, inserted))
            return Take(input);
        Beep();
        return Invalid;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        m_typedCode = 0;
        m_cut = false;
        if (m_holdState) {
            m_holdState = false;
            Remember();
        }
        if (event->type() == QEvent::InputMethod) {
            // The box moves its cursor over the new text before the validator is asked.
            m_holdState = true;
            return false;
        }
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
        // Judged already: the validator lets this one character through.
        m_typedCode = code;
        if (code != typed) {
            m_box->insert(QString(QChar(code)));
            return true;
        }
        return false;
    }

private:
    void Remember() {
        if (m_holdState)
            return;
        m_before = BoxState::Of(m_box);
        m_cut = false;
    }

    // Text the box holds already is not judged again (the box asks when it is left or Enter is
    // pressed); nor is text set from code, which clears the undo history, nor an undo, which
    // leaves a redo behind.
    bool IsJudged(const QString& input) const {
        return input != m_taken && m_box->isUndoAvailable() && !m_box->isRedoAvailable();
    }

    State Take(const QString& input) const {
        m_taken = input;
        m_holdState = false;
        return Acceptable;
    }

    // What the change replaced (as a selection of the old text) and what it put in its place.
    static std::pair<BoxState, QString> ChangeFrom(const BoxState& before, const QString& after) {
        const QString& old = before.text;
        const int end = before.start + before.length;
        const int kept = static_cast<int>(old.size()) - end;
        if (before.start <= after.size() - kept && after.startsWith(old.left(before.start)) &&
            after.endsWith(old.mid(end)))
            return {before, after.mid(before.start, after.size() - kept - before.start)};
        // The box moved in a way it did not report: take the smallest change.
        int prefix = 0;
        const int shorter = static_cast<int>(qMin(old.size(), after.size()));
        while (prefix < shorter && old.at(prefix) == after.at(prefix))
            ++prefix;
        int suffix = 0;
        while (suffix < shorter - prefix &&
               old.at(old.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
            ++suffix;
        return {BoxState{old, prefix, static_cast<int>(old.size()) - suffix - prefix},
                after.mid(prefix, after.size() - suffix - prefix)};
    }

    // Types the text into a copy of the box as it stood, one character at a time, the first over
    // the selection: true when the filters and the box's length let every character in unchanged.
    bool TakesAsTyped(const BoxState& before, const QString& inserted) const {
        QLineEdit copy;
        copy.setMaxLength(m_box->maxLength());
        copy.setText(before.text);
        if (before.length > 0)
            copy.setSelection(before.start, before.length);
        else
            copy.setCursorPosition(before.start);
        const HushedBeeps hushed;
        for (const QChar ch : inserted) {
            int code = ch.unicode();
            for (const KeyFilter& filter : m_filters) {
                filter(&copy, code);
                if (code == 0)
                    break;
            }
            if (code != ch.unicode())
                return false;
            const BoxState at = BoxState::Of(&copy);
            const QString expected = at.text.left(at.start) + ch + at.text.mid(at.start + at.length);
            copy.insert(QString(ch));
            if (copy.text() != expected)
                return false;
        }
        return true;
    }

    QLineEdit* m_box;
    QVector<KeyFilter> m_filters;
    BoxState m_before;                // the box before the change the validator is asked about
    mutable QString m_taken;          // the text last let in
    mutable bool m_holdState = false; // an input method's change is on its way
    mutable int m_typedCode = 0;      // a typed key the filters passed, on its way in
    mutable bool m_cut = false;       // the box cut the text below short
    QString m_cutText;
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
