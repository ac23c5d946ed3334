// QorRegDefsPs.cpp - a property sheet's active page remembered.
#include "QorRegDefsPs.h"

#include <cstring>
#include <string>

#include "KyAfxPropertySheet.h"
#include "QorRegDefs.h"

namespace {

constexpr const char* kSheetPagesWord = "PropSheets";

std::string activePageValue(const CPropertySheet& sheet)
{
  return std::string(sheet.GetRuntimeClass()->m_lpszClassName) + "-ActivePage";
}

} // namespace

void QorRegDefsPs::restoreActivePage(CPropertySheet* sheet, QorAppOvx* application)
{
  if (!sheet || !application)
    return;
  const QorRegDefsUi settings(nullptr, application, kSheetPagesWord);
  const std::string page = settings.getString(activePageValue(*sheet), "");
  if (page.empty())
    return;
  for (int i = 0; i < sheet->GetPageCount(); ++i)
    if (std::strcmp(sheet->GetPage(i)->GetRuntimeClass()->m_lpszClassName, page.c_str()) == 0) {
      sheet->SetActivePage(i);
      return;
    }
}

void QorRegDefsPs::saveActivePage(CPropertySheet* sheet, QorAppOvx* application)
{
  if (!sheet || !application || !sheet->GetActivePage())
    return;
  const QorRegDefsUi settings(nullptr, application, kSheetPagesWord);
  settings.setString(activePageValue(*sheet),
                     sheet->GetActivePage()->GetRuntimeClass()->m_lpszClassName);
}

void QorRegDefsPs::saveActivePageOfParent(CWnd* page, QorAppOvx* application)
{
  if (page)
    saveActivePage(dynamic_cast<CPropertySheet*>(page->GetParent()), application);
}
