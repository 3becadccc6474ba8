#pragma once

#include "ILoadProfileView.h"

#include <QWidget>

class IMainWindowLinks;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The load-profile panel: the steps of the load profile as a two-level tree (steps, and each
// step's loads beneath it), the property pairs of the selected step or load beside it, and the
// commands that add, delete, edit and reorder steps and loads. The panel keeps no copy of the
// model: each item holds the StepID or LoadID of what it shows, and the object is looked up in
// the model whenever it is needed. The tree's top-level items are always the model's steps in
// the model's order.
class panLoadProfile : public QWidget, public ILoadProfileView {
    Q_OBJECT
public:
    // Every control is whole from the design size up; the main window keeps the panel so big.
    QSize minimumSizeHint() const override;
    explicit panLoadProfile(IMainWindowLinks& links, QWidget* parent = nullptr);

    // Named values kept with the tree items.
    static constexpr int StepIDRole = Qt::UserRole;
    static constexpr int LoadIDRole = Qt::UserRole + 1;
    // The look of the two levels.
    static QColor LevelColour(int level);
    static bool LevelBold(int level);
    // The step cap of Add Step.
    static constexpr qint32 MaxSteps = 256;

    QString ProjectName() const;
    void SetProjectName(const QString& name);
    qint32 SelectedStep() const override { return m_selectedStep; }
    // The control inside the panel that has the focus; nullptr when none has.
    QWidget* ActiveCtrl() const;

    // Shows the step that the model holds at lStepNum and selects it. Raises the model's error
    // when there is no such step; the tree is then unchanged.
    void DisplayNewStep(qint32 lStepNum, qint32 lStepID);
    // Shows a load of step lStepNum under its step; the selection stays as it was.
    void DisplayNewLoad(qint32 lStepNum, qint32 lLoadID) override;
    // Empties the tree and the property list; only Add Step stays enabled.
    void ClearAllLoads();

    QTreeWidget* tlsProfileDisplay() const;
    QTreeWidget* tlsPropertyDisplay() const { return m_tlsPropertyDisplay; }
    QLabel* lblProjName() const { return m_lblProjName; }
    QPushButton* cmdAddLoad() const { return m_cmdAddLoad; }
    QPushButton* cmdDeleteLoad() const { return m_cmdDeleteLoad; }
    QPushButton* cmdAddStep() const { return m_cmdAddStep; }
    QPushButton* cmdDeleteStep() const { return m_cmdDeleteStep; }
    QPushButton* cmdEdit() const { return m_cmdEdit; }
    QToolButton* cmdMoveUp() const { return m_cmdMoveUp; }
    QToolButton* cmdMoveDown() const { return m_cmdMoveDown; }

public slots:
    // The seven commands; each acts on the tree's current item.
    void AddLoad();
    void DeleteLoad();
    void AddStep();
    void DeleteStep();
    void Edit();
    void MoveUp();
    void MoveDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class ProfileTree;

    void Initialize();
    void DisplayItemProperties(QTreeWidgetItem* item);
    void UpdateCommandButtons(QTreeWidgetItem* item);
    // Property list and buttons for the current item; with none, the item buttons go off.
    void Refresh();
    void DisableItemButtons();
    void SelectionChanged(QTreeWidgetItem* current);
    void DoubleClicked(QTreeWidgetItem* item);
    void Move(int direction);
    void EditLoad(QTreeWidgetItem* item, qint32 n);
    void EditStep(QTreeWidgetItem* item, qint32 n);
    qint32 StepNumberOf(const QTreeWidgetItem* item) const;
    // The item the tree should make current once `item` is gone: a sibling, else the parent.
    QTreeWidgetItem* Successor(QTreeWidgetItem* item) const;

    IMainWindowLinks& m_links;
    qint32 m_selectedStep = 0;

    QLabel* m_lblProjName;
    QPushButton* m_cmdAddLoad;
    QPushButton* m_cmdDeleteLoad;
    QPushButton* m_cmdAddStep;
    QPushButton* m_cmdDeleteStep;
    QPushButton* m_cmdEdit;
    QToolButton* m_cmdMoveUp;
    QToolButton* m_cmdMoveDown;
    ProfileTree* m_tlsProfileDisplay;
    QTreeWidget* m_tlsPropertyDisplay;
};
