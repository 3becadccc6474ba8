/*
 * One application-wide event filter, created on first use, stops presses, keys and shortcuts from
 * taking the focus out of a checked box until its check passes. For such an event it finds the
 * window's focused box and the control the event would reach, and runs the check unless that
 * control has validation switched off. A refused event is swallowed, so the focus does not move.
 * Separate watchers report a focus that has already left, without being able to stop it.
 */
#include "EntryCheck.h"

#include "EntryBox.h"
#include "MessageBoxes.h"
#include "mdlBeep.h"
#include "mdlLog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <exception>

namespace {

const char* const kCausesValidation = "causesValidation";

QWidget* TopLevelOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window)
            return top;
    }
    return nullptr;
}

QWidget* FocusProxyEnd(QWidget* widget) {
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The box itself, something inside it, or a control that hands its focus to it.
bool LeavesFocusInBox(QWidget* target, QWidget* box) {
    return target == box || box->isAncestorOf(target) || FocusProxyEnd(target) == box;
}

// The control that a press on `hit` would give the focus to, walking out as the system does;
// a control with an explicit validation switch counts without taking the focus.
QWidget* ClickTarget(QWidget* hit) {
    // An explicit switch ends the walk even when it is off; the caller then lets the press through
    // instead of charging it to a parent. A disabled control is passed over in favour of what
    // contains it.
    for (QWidget* w = hit; w; w = w->parentWidget()) {
        if (w->isEnabled() && w->property(kCausesValidation).isValid())
            return w;
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return w;
        // Stops at the window, so that a press in a dialog does not count for the window that owns
        // it.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The stop found here should be the one Qt's own Tab handling picks, because its validation switch
// decides whether the check runs.
bool TakesTabFocus(QWidget* w, QWidget* top, QWidget* box) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(top) &&
           w->isEnabled() && w->window() == top && FocusProxyEnd(w) != box;
}

QWidget* TabTarget(QWidget* box, bool forward) {
    QWidget* top = box->window();
    QWidget* w = box;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // The focus chain is a ring, so arriving back at the box means there is no other stop and
        // the key passes unchecked.
        if (!w || w == box)
            return nullptr;
        if (TakesTabFocus(w, top, box))
            return w;
    }
}

QWidget* DefaultButtonTarget(QWidget* box) {
    auto* dialog = qobject_cast<QDialog*>(box->window());
    if (!dialog)
        return nullptr;
    const auto buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->isDefault() && button->isVisibleTo(dialog))
            return button->isEnabled() ? button : nullptr;
    }
    return nullptr;
}

// Holds the checks by box and filters the application's events. The running flag is shared by the
// filter and Run, and the release flag links a refused press to the release that follows it.
class FocusGuard : public QObject {
public:
    explicit FocusGuard(QObject* parent) : QObject(parent) {}

    void Set(QWidget* box, EntryCheck check) {
        if (!check) {
            m_checks.remove(box);
            return;
        }
        // Keys are bare addresses, so a destroyed box must drop its entry, or a later widget at
        // the same address would inherit the check. Replacing a check keeps the existing
        // connection.
        if (!m_checks.contains(box))
            connect(box, &QObject::destroyed, this, [this, box] { m_checks.remove(box); });
        m_checks.insert(box, std::move(check));
    }

    bool Has(const QWidget* box) const { return m_checks.contains(const_cast<QWidget*>(box)); }

    bool Run(QWidget* box) {
        const auto it = m_checks.constFind(box);
        // A check may show a message box, whose event loop can lead back here; the nested call
        // passes at once instead of starting the check again.
        if (it == m_checks.constEnd() || m_running)
            return true;
        const EntryCheck check = it.value(); // the check may replace itself
        m_running = true;
        bool passed = true;
        try {
            passed = check();
        } catch (const std::exception& e) {
            // A check that fails on its own must not trap the user in the box.
            LogMessageQuietly(QStringLiteral("Entry check failed: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            LogMessageQuietly(QStringLiteral("Entry check failed"));
        }
        m_running = false;
        return passed;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // While a check runs everything passes, so a message box it shows can be answered.
        if (m_running)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The application filter sees a press at the window and again at the widget. Handling
            // the window's alone keeps one press from being checked twice.
            if (!watched->isWindowType())
                return false;
            // A new press clears the flag, so a release that did not arrive cannot cost a later
            // click its own.
            m_swallowRelease = false;
            return MousePressRefused(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            // The release of a refused press goes too, so that no control gets a release without
            // its press.
            if (watched->isWindowType() && m_swallowRelease) {
                m_swallowRelease = false;
                return true;
            }
            return false;
        case QEvent::KeyPress:
            return KeyRefused(watched, static_cast<QKeyEvent*>(event));
        case QEvent::Shortcut:
            return ShortcutRefused(watched);
        case QEvent::Show:
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                LeaveMenuLetterToTheMenu(button);
            return false;
        default:
            return false;
        }
    }

private:
    // The press reaches the window before the system hands the focus on, so this is the one
    // place where a press can still be refused.
    bool MousePressRefused(QWindow* window, QMouseEvent* event) {
        QWidget* top = TopLevelOf(window);
        QWidget* box = BoxOf(top);
        if (!box)
            return false;
        QWidget* hit = top->childAt(event->position().toPoint());
        QWidget* target = ClickTarget(hit ? hit : top);
        // No target means the press moves no focus, as on a plain label, so there is nothing to
        // check.
        if (!target || LeavesFocusInBox(target, box) || !CausesValidation(target))
            return false;
        if (Run(box))
            return false;
        m_swallowRelease = true;
        return true;
    }

    bool KeyRefused(QObject* watched, QKeyEvent* event) {
        auto* receiver = qobject_cast<QWidget*>(watched);
        QWidget* box = receiver ? BoxOf(receiver->window()) : nullptr;
        // The same key may also be seen at the window or be passed on to a parent. Counting just
        // the delivery to the box runs the check once.
        if (!box || receiver != box)
            return false;
        // Shift and the keypad flag are ignored so that Shift+Tab and the keypad's Enter are
        // handled; combinations with Ctrl or Alt pass.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (mods != Qt::NoModifier)
            return false;
        QWidget* target = nullptr;
        switch (event->key()) {
        case Qt::Key_Tab:
            target = TabTarget(box, !(event->modifiers() & Qt::ShiftModifier));
            break;
        case Qt::Key_Backtab:
            target = TabTarget(box, false);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            target = DefaultButtonTarget(box);
            break;
        default:
            return false;
        }
        if (!target || !CausesValidation(target))
            return false;
        return !Run(box);
    }

    bool ShortcutRefused(QObject* watched) {
        auto* control = qobject_cast<QWidget*>(watched);
        QWidget* box = control ? BoxOf(control->window()) : nullptr;
        if (!box)
            return false;
        // A label's access key sends the focus to its buddy, so the buddy is what gets judged. The
        // letter of the box's own label therefore runs no check.
        if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
            control = label->buddy();
        if (LeavesFocusInBox(control, box) || !CausesValidation(control))
            return false;
        return !Run(box);
    }

    // A button lets go of a letter that a menu title of its window claims, keeping its caption:
    // with both claiming it Qt would fire neither, and the user reaching for the menu must never
    // set off a button. The button is still reached by the mouse, Tab and Space.
    static void LeaveMenuLetterToTheMenu(QAbstractButton* button) {
        const QKeySequence key = button->shortcut();
        auto* window = qobject_cast<QMainWindow*>(button->window());
        auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
        if (key.isEmpty() || !bar)
            return;
        const auto titles = bar->actions();
        for (const QAction* title : titles) {
            // A title "&File" gives Alt+F, so a button captioned "&Find" in that window loses its
            // Alt+F.
            if (QKeySequence::mnemonic(title->text()) == key) {
                button->setShortcut(QKeySequence());
                return;
            }
        }
    }

    // The window's own focus widget when it is a checked box. The application's focus widget
    // is null while the window is inactive (after a message box, without a window manager),
    // and a press there must still be checked.
    QWidget* BoxOf(QWidget* top) const {
        QWidget* box = top ? top->focusWidget() : nullptr;
        return box && Has(box) && box->window() == top ? box : nullptr;
    }

    QHash<QWidget*, EntryCheck> m_checks;
    bool m_running = false;
    bool m_swallowRelease = false;
};

FocusGuard* Guard() {
    // The guard belongs to the application object and dies with it. The QPointer then turns null,
    // and a later application object gets a new guard; without one the result is null.
    static QPointer<FocusGuard> guard;
    if (!guard && qApp) {
        guard = new FocusGuard(qApp);
        qApp->installEventFilter(guard);
    }
    return guard;
}

// Belongs to its box and is deleted with it. It calls the handler and passes the event on, so the
// box still does its own focus-out work.
class LeaveBoxWatcher : public QObject {
public:
    LeaveBoxWatcher(QWidget* box, std::function<void()> handler)
        : QObject(box), m_handler(std::move(handler)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut &&
            IsLeaveTheBoxReason(static_cast<QFocusEvent*>(event)->reason()))
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void InstallAccessKeyRule() {
    // Creating the guard is enough: it applies the rule when a button is shown, so buttons shown
    // before this call are not touched.
    Guard();
}

void SetEntryCheck(QWidget* box, EntryCheck check) {
    if (FocusGuard* guard = Guard())
        guard->Set(box, std::move(check));
}

bool HasEntryCheck(const QWidget* box) {
    FocusGuard* guard = Guard();
    return guard && guard->Has(box);
}

bool RunEntryCheck(QWidget* box) {
    FocusGuard* guard = Guard();
    // No guard, no box or no check all count as passed.
    return !guard || !box || guard->Run(box);
}

bool CheckFocusedBox() {
    return RunEntryCheck(QApplication::focusWidget());
}

void SetCausesValidation(QWidget* control, bool on) {
    control->setProperty(kCausesValidation, on);
}

bool CausesValidation(const QWidget* control) {
    // A control without the property causes validation; opting out takes an explicit false.
    const QVariant v = control->property(kCausesValidation);
    return !v.isValid() || v.toBool();
}

bool IsLeaveTheBoxReason(Qt::FocusReason reason) {
    // Switching windows or opening a popup or menu takes the focus for a while without the user
    // moving on to another field.
    switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

void OnLeaveBox(QWidget* box, std::function<void()> handler) {
    // Each call adds a watcher, so handlers on one box add up instead of replacing one another.
    new LeaveBoxWatcher(box, std::move(handler));
}

void RefuseEntry(QLineEdit* box, const QString& message) {
    ShowErrorBox(message, box->window());
    SetBoxColour(box, BoxColour::Failed);
    Beep();
}
