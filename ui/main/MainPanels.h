#pragma once

#include "IPwrSysView.h"

class CDbRows;
class QWidget;

// What the main window needs of its power-system panel at start-up, beyond what CPwrSys::Display
// pushes into it: the two lists filled from the genset database. Both raise CError on a failure
// (an empty set of rows, which a failed query gives, is one); the voltage list then holds its
// built-in voltages, the connection list keeps the rows added so far.
class IPwrSysPanel : public IPwrSysView {
public:
    virtual void SetConnections(const CDbRows& rows) = 0;
    virtual void SetVoltages(const CDbRows& rows) = 0;
};

// The factories of the three panels that come from their own editors: each returns the panel
// widget, parented to `parent`. The power-system panel's widget also implements IPwrSysPanel.
// Until the editors are in place, each returns a labelled stand-in.
QWidget* CreatePwrSysPanel(QWidget* parent);
QWidget* CreateLoadProfilePanel(QWidget* parent);
QWidget* CreateRecommendPanel(QWidget* parent);
