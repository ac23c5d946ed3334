// QorUiPsRailingStyle.cpp - the railing style sheet and its pages.
#include "QorUiPsRailingStyle.h"

#include "EdifexApp.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorUiCmdRailingStyle.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpRailingStyleComponents.h"
#include "QorUiPpRailingStylePages.h"

IMPLEMENT_DYNAMIC(QorUiPsRailingStyle, QorUiPsStyleBased)

QorUiPsRailingStyle::QorUiPsRailingStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorEdifexApp(), kCaption, parent, qorEdifexText(kSheetName).c_str(), ids, 0,
                        3)
{
  addGeneralDictPage();
  addObjectPage(new QorUiPpRailingStyleHDims);
  addObjectPage(new QorUiPpRailingStyleVDims);
  addObjectPage(new QorUiPpRailingStyleComponents);
  addObjectPage(new QorUiPpRailingStyleExtensions);
  addObjectPage(new QorUiPpMaterialAssignment);
  addObjectPage(new QorUiPpClassificationAssignment);
  addCustomPages();
  addDisplayPropsOverridePage(QorDbRailing::desc());
}

QorUiPsRailingStyle::~QorUiPsRailingStyle() = default;

KyDbEntity* QorUiPsRailingStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  // The sheet holds the style open for write in its transaction, with the
  // pages just applied: the sample is made from that object, as no second
  // opening of the style would be granted meanwhile.
  const auto* style = QorDbRailingStyle::cast(object);
  return style ? qorRailingStylePreview(*style).release() : nullptr;
}
