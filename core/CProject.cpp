/*
 * Holds the header data of one project and hands it to a panel field by field. Construction fills
 * the names through ResetDefaults; both dates stay null until a time is stamped or set.
 */
#include "CProject.h"

#include "CDefaults.h"
#include "CError.h"
#include "IProjectView.h"
#include "mdlDisplay.h"
#include "mdlFormat.h"

#include <functional>
#include <initializer_list>

namespace {

QDateTime NowToTheSecond() {
    QDateTime now = QDateTime::currentDateTime();
    // Rebuilding the time from hour, minute and second drops the milliseconds: 16:04:37.512
    // becomes 16:04:37, as fine as a date in the project file can be read back.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

} // namespace

CProject::CProject(const CDefaults* defaults) : m_pDefaults(defaults) {
    ResetDefaults();
}

void CProject::Display(IProjectView& panProj) const {
    DisplayEachField({
                         [&] { panProj.SetCreatedDateTime(m_dtCreated); },
                         [&] { panProj.SetCustomerName(m_sCustomer); },
                         [&] { panProj.SetDescription(m_sDescription); },
                         [&] { panProj.SetModifiedDateTime(m_dtLastModified); },
                         [&] { panProj.SetProjectName(m_sProjName); },
                         [&] { panProj.SetUserName(m_sUserName); },
                     },
                     QStringLiteral("CProject::Display"),
                     QStringLiteral(" error(s) occured while displaying project data"));
}

void CProject::ResetDefaults() {
    m_sUserName = m_pDefaults ? m_pDefaults->UserName() : QString();
    m_sCustomer = m_pDefaults ? m_pDefaults->CustomerName() : QString();
    m_sProjName.clear();
    m_sDescription.clear();
}

void CProject::SetCreationTime() {
    m_dtCreated = NowToTheSecond();
    // Copied instead of asking the clock again, so a new project cannot show two dates a second
    // apart.
    m_dtLastModified = m_dtCreated;
}

void CProject::SetModifyTime() {
    m_dtLastModified = NowToTheSecond();
}
