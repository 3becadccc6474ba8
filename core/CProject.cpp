#include "CProject.h"

#include "CDefaults.h"
#include "CError.h"
#include "IProjectView.h"
#include "mdlFormat.h"

#include <functional>
#include <initializer_list>

namespace {

QDateTime NowToTheSecond() {
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

} // namespace

CProject::CProject(const CDefaults* defaults) : m_pDefaults(defaults) {
    ResetDefaults();
}

void CProject::Display(IProjectView& panProj) const {
    int failures = 0;
    const std::initializer_list<std::function<void()>> pushes = {
        [&] { panProj.SetCreatedDateTime(m_dtCreated); },
        [&] { panProj.SetCustomerName(m_sCustomer); },
        [&] { panProj.SetDescription(m_sDescription); },
        [&] { panProj.SetModifiedDateTime(m_dtLastModified); },
        [&] { panProj.SetProjectName(m_sProjName); },
        [&] { panProj.SetUserName(m_sUserName); },
    };
    for (const auto& push : pushes) {
        try {
            push();
        } catch (const std::exception&) {
            ++failures;
        }
    }
    if (failures != 0)
        throw CError(1, QStringLiteral("CProject::Display"),
                     FormatGeneral(failures) +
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
    m_dtLastModified = m_dtCreated;
}

void CProject::SetModifyTime() {
    m_dtLastModified = NowToTheSecond();
}
